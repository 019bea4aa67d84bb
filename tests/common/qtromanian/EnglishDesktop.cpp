// The QApplication of these tests runs as on a desktop in English (LANG=C.UTF-8, set here
// whatever the test runner's language), with Qt's file-dialog memory in a folder of its own.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class EnglishDesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LANGUAGE"})
            ::unsetenv(name);
        ::setenv("LANG", "C.UTF-8", 1);
        // QFileDialog remembers its folder and column widths in the user's Qt settings.
        ::setenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit().constData(), 1);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    QTemporaryDir settings_;
    int argc_ = 1;
    char name_[16] = "qtromanian-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// gtest owns the environment.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new EnglishDesktopEnvironment);

}  // namespace
