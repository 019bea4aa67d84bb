#include "common/base/ProgramLocale.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One application object for every widget test of the binary.
class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        SetProgramNumericLocale();  // as the programs set up theirs
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "controls-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kQtApp =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
