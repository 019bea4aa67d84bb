#pragma once

#include <string>

namespace tarvo::test {

// The demo agent of db/demo: its legal person's id (the settings file's PERSOANA/id) and the
// login that the demo data creates.
constexpr int kDemoAgentId = 3;
constexpr const char* kDemoLogin = "sa";
// The demo login's password when TARVO_DEMO_PASSWORD is not set.
constexpr const char* kDemoPasswordDefault = "tarvo-demo";

// The import and export agents, present in every agent database.
constexpr int kImportAgentId = 1;
constexpr int kExportAgentId = 2;

// Creates the agent database `name` in this test binary's cluster (PgCluster) with
// db/create-database.sh: schema and reference data, and the demo agent's data unless withDemo
// is false. Throws std::runtime_error with the script's output when it fails. Returns the ODBC
// connection string of the superuser.
std::string CreateAgentDatabase(const std::string& name, bool withDemo = true);

// ODBC connection string of the demo login for an agent database made with the demo data.
std::string DemoLoginConnectionString(const std::string& name);

// The demo login's password: TARVO_DEMO_PASSWORD, else kDemoPasswordDefault.
std::string DemoPassword();

}  // namespace tarvo::test
