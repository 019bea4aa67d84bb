#include "common/base/ProgramLocale.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need one application object for the whole binary.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetProgramNumericLocale();  // as the programs set up theirs
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
