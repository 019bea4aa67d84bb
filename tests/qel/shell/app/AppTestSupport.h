#pragma once

#include "common/records/AppSettings.h"
#include "common/settings/SettingsFile.h"
#include "qel/shell/app/QelApp.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace tarvo::test {

// The QApplication of a widget test binary (QtTestEnvironment.cpp makes it before the tests).
inline QApplication& QtApp()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

struct SettingValue {
    std::string section;
    std::string key;
    std::string value;
};

// A private application folder for one test: the program's folder points at it while the test
// runs; the process-wide settings start empty.
class AppFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QtApp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path()
                  / ("qel-app-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-"
                     + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        CQelApp::SetAppPath(folder_.string());
        theSettings = AppSettings{};
    }

    void TearDown() override
    {
        theApp.DestroyMainWnd();
        CQelApp::SetAppPath("");
        std::filesystem::remove_all(folder_);
    }

public:
    // Writes the settings file of the application folder.
    void WriteSettings(const std::vector<SettingValue>& values, const std::string& root = "TARVO")
    {
        CSettingsFile file;
        ASSERT_TRUE(file.Load(root, ""));
        for (const auto& v : values)
            file.SetString(v.section, v.key, v.value);
        ASSERT_TRUE(file.Save(CQelApp::SettingsFilePath()));
    }

protected:
    std::filesystem::path folder_;
};

}  // namespace tarvo::test
