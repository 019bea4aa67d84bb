#pragma once

#include "DataServiceTestServer.h"
#include "common/db/DbConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace pachetor_test {

// The data service over a PostgreSQL database of the test cluster standing for the central
// one: statements ("call"), queries ("dynaset") and one transaction at a time, with the
// parameters of the request's XML list bound by name. The sequence queries, written for the
// central side's dialect ("SELECT SEQ_X.NEXTVAL as id FROM DUAL"), are answered with nextval.
class CentralService {
public:
    explicit CentralService(std::string database);
    ~CentralService();

    [[nodiscard]] std::string Handle(const ServiceForm& form);
    // The SQL texts of the statements and queries received, in order.
    [[nodiscard]] std::vector<std::string> Statements() const { return statements_; }

private:
    [[nodiscard]] bool Bind(const std::string& list, std::string& error);
    [[nodiscard]] std::string Query(const std::string& sql);
    [[nodiscard]] std::string Call(const std::string& sql);
    [[nodiscard]] std::string Error();

    std::string database_;
    std::unique_ptr<CDbConnection> connection_;
    bool inTransaction_ = false;
    std::vector<std::string> statements_;
};

}  // namespace pachetor_test
