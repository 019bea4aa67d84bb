/*
 * Creates the demo agent database once, on the first call, and builds its ODBC connection string
 * from the shared test cluster.
 */
#include "DemoDatabase.h"

#include "AgentDatabase.h"
#include "PgCluster.h"

namespace tarvo::test {

const std::string& DemoDatabaseName()
{
    static const std::string name = [] {
        CreateAgentDatabase("agent_demo", true);
        return std::string("agent_demo");
    }();
    return name;
}

std::string DemoConnectionString()
{
    return PgCluster::Get().OdbcConnectionString(DemoDatabaseName());
}

}  // namespace tarvo::test
