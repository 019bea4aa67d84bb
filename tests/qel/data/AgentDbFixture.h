#pragma once

#include "MemorySinks.h"

#include "AgentDatabase.h"
#include "PgCluster.h"
#include "tests/support/ScriptedMessages.h"

#include "common/records/AppSettings.h"
#include "common/records/PersoanaJuridicaRecord.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/AppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace tarvo::test {

// The agent that every test database is personalised for.
constexpr int kAgentId = 3;

// A CAgentDataAccess connected as the superuser to an agent database of this binary's cluster
// (created on first use, with the agent registered through the data access itself). Messages
// are answered without a window; "sqlerror.log" goes to a temporary folder.
class AgentDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logFolder_ = std::filesystem::temp_directory_path() / ("qel-data-db-" + std::to_string(::getpid()));
        std::filesystem::create_directories(logFolder_);
        SetApplicationFolder(logFolder_.string());
        theSettings.agentPersonId = kAgentId;
    }
    void TearDown() override
    {
        db_.Disconnect();
        SetApplicationFolder("");
        std::filesystem::remove_all(logFolder_);
    }

    // Connects db_ to the database `name`, creating it the first time: without demo data (the
    // agent is then registered through the data access), or with the demo agent's.
    void Use(const std::string& name, bool withDemo = false)
    {
        static std::set<std::string> made;
        name_ = name;
        const bool fresh = made.insert(name).second;
        if (fresh)
            CreateAgentDatabase(name, withDemo);
        ASSERT_EQ(db_.Connect(PgCluster::Get().SocketDir(), name, "postgres", ""), 1) << Shown();
        if (fresh && !withDemo) {
            CPersoanaJuridicaRecord agent;
            agent.id = kAgentId;
            agent.denumire = "SC AGENT SRL";
            agent.cf_atribut = "RO";
            agent.cf_cnp_numar = "12345678";
            ASSERT_EQ(db_.InsertPersoanaJuridica(&agent, 1), 1) << Shown();
        }
    }

    // One value of a query run beside the program, through psql.
    std::string Sql(const std::string& sql) const
    {
        std::string out = PgCluster::Get().Psql(name_, sql);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }
    int SqlInt(const std::string& sql) const { return std::stoi(Sql(sql)); }

    std::string Shown() const
    {
        std::string all;
        for (const std::string& t : messages_.Texts())
            all += t + "\n";
        return all;
    }

    ScriptedMessages messages_;
    CAgentDataAccess db_;
    std::string name_;
    std::filesystem::path logFolder_;
};

}  // namespace tarvo::test
