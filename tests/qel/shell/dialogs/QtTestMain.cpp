#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need one application object for the whole binary.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
