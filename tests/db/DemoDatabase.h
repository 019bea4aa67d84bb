#pragma once

#include <string>

namespace tarvo::test {

// The demo agent's database of this test binary, created on first use and shared by the tests
// that only read it or roll their changes back.
const std::string& DemoDatabaseName();
std::string DemoConnectionString();

}  // namespace tarvo::test
