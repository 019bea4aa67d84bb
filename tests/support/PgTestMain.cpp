// Test main of the database tests: one private PostgreSQL cluster for the whole binary.
#include "PgCluster.h"

#include <gtest/gtest.h>

#include <exception>
#include <iostream>

namespace {

class PgClusterEnvironment : public ::testing::Environment {
public:
    void SetUp() override { cluster_.Start(); }
    void TearDown() override { cluster_.Remove(); }

private:
    tarvo::test::PgCluster cluster_;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PgClusterEnvironment);  // gtest takes ownership
    try {
        return RUN_ALL_TESTS();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
