/*
 * Helpers shared by the database tests: the cluster and psql, a schema made once per binary, and a
 * superuser connection. ErrorLog and TempDataSource set process-wide state in their constructors
 * (the library's error-log file, the ODBCINI variable) and undo it in their destructors.
 */
#pragma once

#include "PgCluster.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace dbtest {

inline tarvo::test::PgCluster& Cluster()
{
    return tarvo::test::PgCluster::Get();
}

inline std::string Psql(const std::string& sql)
{
    return Cluster().Psql(tarvo::test::PgCluster::kTestDatabase, sql);
}

// Objects every test of the binary uses, made once.
inline void EnsureSchema()
{
    // The flag keeps the creates from running twice, which would fail on objects that already
    // exist. It is set only after Psql returns.
    static bool done = false;
    if (done)
        return;
    Psql(R"sql(
create table valori (id serial primary key, a int, b int, c int, s varchar(200), d timestamp, f float8,
                     r real, flag boolean, m numeric(19,4), g uuid, bin bytea, t text, sh smallint);
create table miscari (id serial primary key, nume varchar(50) not null);
create table secret (x int);
create role limitat login password 'parola';
revoke all on secret from public;
grant select, insert on valori to limitat;
create function salveaza(inout id_ret int, in nume varchar, inout eticheta varchar) as $$
begin
  insert into miscari(nume) values (nume) returning id into id_ret;
  eticheta := eticheta || ' / ' || nume;
end $$ language plpgsql;
create function refuza(mesaj varchar) returns void as $$
begin raise exception '%', mesaj; end $$ language plpgsql;
)sql");
    done = true;
}

// A private error-log file for one test.
class ErrorLog {
public:
    ErrorLog()
    {
        char name[] = "/tmp/dblib-log-XXXXXX";
        // mkstemp only reserves a unique name; the file is closed at once and reopened by path.
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path_ = name;
        SetErrorLogFile(path_, "test");
    }
    ~ErrorLog()
    {
        SetErrorLogFile("", "");
        std::remove(path_.c_str());
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::string Text() const
    {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every record starts on a new line with "[tag][".
    int Records() const
    {
        const std::string text = Text();
        int n = 0;
        // Only records tagged "test", the tag set in the constructor, are counted.
        for (size_t p = text.find("\n[test]["); p != std::string::npos; p = text.find("\n[test][", p + 1))
            ++n;
        return n;
    }

private:
    std::string path_;
};

// An ODBC data source of the test cluster, listed in a private odbc.ini while it lives.
class TempDataSource {
public:
    TempDataSource(const std::string& name, const std::string& extraLines)
    {
        char file[] = "/tmp/dblib-odbcini-XXXXXX";
        const int fd = mkstemp(file);
        if (fd >= 0)
            close(fd);
        path_ = file;
        // The data source points the driver at the cluster's socket directory on port 5432 and the
        // test database. extraLines adds driver options, such as a cursor fetch size.
        std::ofstream(path_) << "[" << name << "]\nDriver=" << tarvo::test::PgCluster::OdbcDriver()
                             << "\nServername=" << Cluster().SocketDir() << "\nPort=5432\nDatabase="
                             << tarvo::test::PgCluster::kTestDatabase << "\n" << extraLines;
        // Overwriting ODBCINI makes the ODBC driver manager read this file instead of the user's.
        setenv("ODBCINI", path_.c_str(), 1);
    }
    ~TempDataSource()
    {
        unsetenv("ODBCINI");
        std::remove(path_.c_str());
    }
    TempDataSource(const TempDataSource&) = delete;
    TempDataSource& operator=(const TempDataSource&) = delete;

private:
    std::string path_;
};

inline int OpenSuperuser(CDbConnection& c)
{
    // Connects as postgres with an empty password through the cluster's socket directory.
    return c.Open("postgres", "", Cluster().SocketDir(), tarvo::test::PgCluster::kTestDatabase);
}

}  // namespace dbtest
