#pragma once

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "ScriptedMessages.h"
#include "common/base/ProgramLocale.h"
#include "common/records/AppSettings.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"
#include "qel/shell/dialogs/DlgItem.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace tarvo::test {

// The one application object of the binary, never destroyed (Qt's statics go first at exit).
inline QApplication& QtApp()
{
    static int argc = 1;
    static char name[] = "qel-exchange-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        SetProgramNumericLocale();  // as the programs set up theirs
        return made;
    }();
    return *app;
}

inline constexpr char kExchangeDb[] = "qel_exchange";

inline std::string Sql(const std::string& sql)
{
    std::string out = PgCluster::Get().Psql(kExchangeDb, sql);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

inline int SqlInt(const std::string& sql)
{
    return std::stoi(Sql(sql));
}

// theDb connected as the superuser to one demo agent database for the binary; each test gets
// an empty application folder of its own (WithPachetor puts the exchange library in it) and a
// scratch folder for package files.
class ExchangeDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QtApp();
        static bool created = false;
        if (!created) {
            CreateAgentDatabase(kExchangeDb, true);
            created = true;
        }
        if (!theDb.IsConnected()) {
            ASSERT_EQ(theDb.Connect(PgCluster::Get().SocketDir(), kExchangeDb, "postgres", ""), 1);
        }
        theSettings.agentPersonId = kDemoAgentId;
    }

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path()
            / ("qel-exchange-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "app");
        std::filesystem::create_directories(folder_ / "files");
        SetApplicationFolder((folder_ / "app").string());
    }

    void TearDown() override
    {
        SetApplicationFolder("");
        std::filesystem::remove_all(folder_);
    }

    void WithPachetor()
    {
        std::filesystem::create_symlink(TARVO_PACHETOR_PATH, folder_ / "app" / "pachetor.so");
    }

    [[nodiscard]] std::string FilePath(const std::string& name) const { return (folder_ / "files" / name).string(); }

    std::filesystem::path folder_;
    ScriptedMessages messages_;
};

template <class W>
W* Item(const QWidget* dialog, int id)
{
    auto* w = qobject_cast<W*>(FindDlgItem(dialog, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

}  // namespace tarvo::test
