#pragma once

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tarvo::bench {

// The anchor of the database benchmarks: a plain libpq program, one connection over the private
// cluster's socket, one PQexec per query.
class PlainLibpq {
public:
    struct ResultDeleter {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    using Result = std::unique_ptr<PGresult, ResultDeleter>;

    PlainLibpq(const std::string& socketDir, const std::string& database)
        : connection_(PQconnectdb(("host=" + socketDir + " port=5432 user=postgres dbname=" + database).c_str()))
    {
        if (PQstatus(connection_.get()) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(connection_.get()));
    }

    // The rows of a query; throws when it fails.
    Result Query(const std::string& sql) const
    {
        Result result(PQexec(connection_.get(), sql.c_str()));
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(connection_.get()));
        return result;
    }

private:
    struct ConnectionDeleter {
        void operator()(PGconn* connection) const { PQfinish(connection); }
    };
    std::unique_ptr<PGconn, ConnectionDeleter> connection_;
};

}  // namespace tarvo::bench
