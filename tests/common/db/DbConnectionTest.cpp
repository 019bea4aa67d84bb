/*
 * Runs CDbConnection against a real PostgreSQL cluster from the test support code. It checks
 * logins and their mapped error codes, server errors turned into the program's texts and log
 * records, and binding and reading back values of every parameter type. It also covers output and
 * temporary parameters, transactions, a session terminated by the server, select top rewriting and
 * opening through a data source. SetUp prepares the schema and opens a fresh superuser connection
 * for each test. params_ is that connection's own parameter buffer, which tests fill, execute and
 * Clear before the next statement. Tests that check logging read the records through an ErrorLog.
 */
#include "DbTestSupport.h"
#include "common/db/DbRecordset.h"

#include <cstdlib>
#include <regex>

using namespace dbtest;

namespace {

class DbConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only tests that look at the error log write one (into a file of their own).
        SetErrorLogFile("", "");
        EnsureSchema();
        ASSERT_EQ(OpenSuperuser(db_), 1) << db_.GetErrorCodeText();
        // Points into db_, so it stays valid only as long as db_ and carries values into the next
        // statement unless cleared.
        params_ = db_.GetParams();
        ASSERT_NE(params_, nullptr);
    }

    // The single value of a one-row query.
    std::string Scalar(const std::string& sql)
    {
        // Returns the first column of the first row as text. A failed query gives the error text
        // in angle brackets, and an empty result gives "<no row>", so either appears inside the
        // failed assertion's message instead of stopping the test.
        CDbRecordset rs;
        if (!rs.Open(sql, &db_))
            return "<" + db_.GetErrorCodeText() + ">";
        return rs.IsEOF() ? "<no row>" : rs.GetString(rs.GetColumnName(0));
    }

    CDbConnection db_;
    CDbParams* params_ = nullptr;
};

TEST_F(DbConnectionTest, LoginsAndTheirErrors)
{
    struct Case {
        const char* user;
        const char* password;
        std::string server;
        int expectedResult;
        int expectedCode;
        const char* expectedText;
    };
    const std::string socket = Cluster().SocketDir();
    // These cases cover the superuser over the socket with no password and the restricted user
    // with its right password. A wrong password and an unknown user both map to 18456 with the
    // same text. A socket directory that does not exist maps to 10054. Success leaves the code at
    // -1 with an empty text.
    const Case cases[] = {
        {"postgres", "", socket, 1, -1, ""},
        {"limitat", "parola", socket, 1, -1, ""},
        {"limitat", "gresita", socket, 0, 18456, "Nu aveţi drepturi suficiente pentru a accesa aplicatia."},
        {"nimeni", "x", socket, 0, 18456, "Nu aveţi drepturi suficiente pentru a accesa aplicatia."},
        {"postgres", "", socket + "/nu-exista", 0, 10054, "Eroare: cod=10054 ,"},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh connection so no error survives from the previous case.
        CDbConnection con;
        EXPECT_EQ(con.Open(c.user, c.password, c.server, tarvo::test::PgCluster::kTestDatabase), c.expectedResult)
            << c.user;
        EXPECT_EQ(con.IsOpen(), c.expectedResult) << c.user;
        EXPECT_EQ(con.GetLastErrorInfo().nativeError, c.expectedCode) << c.user << ": " << con.GetErrorCodeText();
        // rfind at position 0 tests that the text starts with the expected one; the empty expected
        // text of the successful cases always matches.
        EXPECT_EQ(con.GetErrorText().rfind(c.expectedText, 0), 0u) << c.user << ": " << con.GetErrorText();
    }
}

TEST_F(DbConnectionTest, EmptyUserUsesTheDriversOwnLogin)
{
    // With no user in the connection string libpq takes PGUSER (trust over the socket).
    const char* old = std::getenv("PGUSER");
    // Copied because the string getenv returned may no longer be valid after setenv. The variable
    // is restored on both paths so later tests see the original environment.
    const std::string saved = old ? old : "";
    setenv("PGUSER", "postgres", 1);
    CDbConnection con;
    EXPECT_EQ(con.Open("", "", Cluster().SocketDir(), tarvo::test::PgCluster::kTestDatabase), 1)
        << con.GetErrorCodeText();
    if (old)
        setenv("PGUSER", saved.c_str(), 1);
    else
        unsetenv("PGUSER");
}

// A failed statement leaves code 208 behind; after Close and a new Open, the code is back to -1
// and the text is empty.
TEST_F(DbConnectionTest, OpenForgetsTheErrorOfEarlierCalls)
{
    ErrorLog log;
    EXPECT_EQ(db_.ExecuteCommand("select * from nu_exista"), 0);
    EXPECT_EQ(db_.GetLastErrorInfo().nativeError, 208);
    db_.Close();
    ASSERT_EQ(OpenSuperuser(db_), 1);
    EXPECT_EQ(db_.GetLastErrorInfo().nativeError, -1);
    EXPECT_EQ(db_.GetErrorText(), "");
}

TEST_F(DbConnectionTest, ServerErrorsBecomeTheProgramsTextsAndLogRecords)
{
    CDbConnection limited;
    ASSERT_EQ(limited.Open("limitat", "parola", Cluster().SocketDir(), tarvo::test::PgCluster::kTestDatabase), 1);
    struct Case {
        CDbConnection* connection;
        const char* sql;
        int code;
        const char* text;
    };
    // The first case passes the function's own message through unchanged, percent sign and
    // diacritics included, with code 50001. The permission case gets the program's fixed text with
    // 229. A missing relation gets "Eroare: cod=208 ," followed by the server's message.
    const Case cases[] = {
        {&db_, "select refuza('Stoc insuficient: 100% din cantitate, ăâîșț')", 50001,
            "Stoc insuficient: 100% din cantitate, ăâîșț"},
        {&limited, "select * from secret", 229, "Nu aveţi drepturi suficiente pentru a executa această operaţie."},
        {&db_, "select * from nu_exista", 208, "Eroare: cod=208 ,relation \"nu_exista\" does not exist"},
    };
    for (const Case& c : cases) {
        // A fresh ErrorLog for each case makes Records count only this statement's record.
        ErrorLog log;
        EXPECT_EQ(c.connection->ExecuteCommand(c.sql), 0) << c.sql;
        EXPECT_EQ(c.connection->GetLastErrorInfo().nativeError, c.code) << c.sql;
        EXPECT_EQ(c.connection->GetErrorText().rfind(c.text, 0), 0u) << c.connection->GetErrorText();
        EXPECT_EQ(log.Records(), 1) << c.sql;
        // "\n[tag][ctime] (source) message( cod N ; state: S )", the message as the server sent it.
        const std::regex record(R"(^\n\[test\]\[\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}\] \(PostgreSQL Unicode\) (.*)\( cod (-?\d+) ; state: 0 \)$)");
        std::smatch m;
        const std::string text = log.Text();
        ASSERT_TRUE(std::regex_match(text, m, record)) << text;
        // Group 2 is the logged code, and group 1 is the raw server message. That raw message, not
        // the program's text from GetErrorText, must be what GetLastErrorInfo keeps.
        EXPECT_EQ(m[2].str(), std::to_string(c.code));
        EXPECT_EQ(c.connection->GetLastErrorInfo().message, m[1].str());
        // An ordinary statement error does not close the connection.
        EXPECT_EQ(c.connection->IsOpen(), 1);
    }
}

// Only "a" becomes NULL, and coalesce turns it into -7; b and c keep their bound values.
TEST_F(DbConnectionTest, SetNullOnTheFirstOfThreeLeavesTheOthers)
{
    params_->AddInt("a", 11);
    params_->AddInt("b", 22);
    params_->AddInt("c", 33);
    params_->SetNull("a");
    ASSERT_EQ(db_.ExecuteCommand("insert into valori(a, b, c, s) values (:a, :b, :c, 'setnull')"), 1)
        << db_.GetErrorCodeText();
    params_->Clear();
    EXPECT_EQ(Scalar("select coalesce(a, -7) || ',' || b || ',' || c from valori where s = 'setnull'"), "-7,22,33");
}

TEST_F(DbConnectionTest, EmptyAsNullBindsNulls)
{
    // With the flag set, AddInt of -1 and an empty string are stored as NULL. With the flag clear
    // they are stored as -1 and an empty text, which is why the expected result ends in a bare
    // comma.
    for (int flag : {0, 1}) {
        const std::string tag = "gol" + std::to_string(flag);
        params_->SetEmptyAsNull(flag);
        params_->AddInt("a", -1);
        params_->AddString("t", "");
        params_->AddString("tag", tag);
        ASSERT_EQ(db_.ExecuteCommand("insert into valori(a, t, s) values (:a, :t, :tag)"), 1) << db_.GetErrorCodeText();
        params_->Clear();
        EXPECT_EQ(Scalar("select coalesce(a::text, 'NULL') || ',' || coalesce(t, 'NULL') from valori where s = '" + tag + "'"),
            flag ? "NULL,NULL" : "-1,");
    }
    params_->SetEmptyAsNull(0);
}

TEST_F(DbConnectionTest, EveryTypeRoundTripsThroughParameters)
{
    const unsigned char bytes[] = {0, 1, 127, 128, 255, 0, 42};
    DbGuid guid;
    // The bytes i*17 run from 0 to 255 in steps of 17, since 15*17 is 255, so both ends of the
    // byte range are stored.
    for (int i = 0; i < 16; ++i)
        guid.bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 17);
    const std::string romanian = "Pădure de fag: ăâîșț ĂÂÎȘȚ";
    params_->AddInt("a", 2147483647);
    params_->AddString("s", romanian);
    params_->AddDate("d", DateTime(2024, 2, 29, 13, 14, 15));
    params_->AddDouble("f", 1234.5678);
    params_->AddFloat("r", 2.5f);
    params_->AddBool("flag", 1);
    params_->AddCurrency("m", DoubleToCurrency(-12345.6789));
    params_->AddGuid("g", guid);
    // The length is passed explicitly because the bytes contain zeros.
    params_->AddBytes("bin", bytes, DbParamIo::Input, static_cast<int>(sizeof bytes));
    params_->AddString("t", std::string(10000, 'x'));
    ASSERT_EQ(db_.ExecuteCommand("insert into valori(a, s, d, f, r, flag, m, g, bin, t, c) "
                                 "values (:a, :s, :d, :f, :r, :flag, :m, :g, :bin, :t, 77)"),
        1)
        << db_.GetErrorCodeText();
    params_->Clear();

    CDbRecordset rs;
    // flag is cast to int so GetInt can read it. The column value 77 marks this test's row.
    ASSERT_EQ(rs.Open("select a, s, d, f, r, flag::int as flag, m, g, bin, t from valori where c = 77", &db_), 1)
        << db_.GetErrorCodeText();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetInt("a"), 2147483647);
    EXPECT_EQ(rs.GetString("s"), romanian);
    EXPECT_EQ(rs.GetDateTime("d"), DateTime(2024, 2, 29, 13, 14, 15));
    EXPECT_DOUBLE_EQ(rs.GetDouble("f"), 1234.5678);
    EXPECT_FLOAT_EQ(rs.GetFloat("r"), 2.5f);
    EXPECT_EQ(rs.GetInt("flag"), 1);
    // The currency value -12345.6789 reads back through GetCurrency and as text as -12345.
    EXPECT_EQ(rs.GetCurrency("m"), -12345);
    EXPECT_EQ(rs.GetString("m"), "-12345");
    EXPECT_EQ(rs.GetGuid("g"), guid);
    int length = 0;
    const unsigned char* blob = rs.GetBlob("bin", &length);
    ASSERT_EQ(length, static_cast<int>(sizeof bytes));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob), sizeof bytes),
        std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    EXPECT_EQ(rs.GetString("t"), std::string(10000, 'x'));
}

// Bytes inputs are sent from the parameter's own buffer: every size, the long-binary ones over
// 8 000 bytes included, is stored exactly.
TEST_F(DbConnectionTest, BytesInputsAreStoredExactly)
{
    // Pre-incremented, so the five sizes are stored in rows tagged 101 to 105.
    int c = 100;
    for (const size_t size : {size_t{0}, size_t{1}, size_t{8000}, size_t{8001}, (size_t{3} << 20) + 7}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 256) & 0xFF);
        params_->AddBytes("bin", bytes.data(), DbParamIo::Input, static_cast<int>(size));
        params_->AddInt("c", ++c);
        ASSERT_EQ(db_.ExecuteCommand("insert into valori(bin, c) values (:bin, :c)"), 1) << db_.GetErrorCodeText();
        params_->Clear();

        CDbRecordset rs;
        ASSERT_EQ(rs.Open("select bin from valori where c = " + std::to_string(c), &db_), 1)
            << db_.GetErrorCodeText();
        ASSERT_FALSE(rs.IsEOF());
        // Starts at -1 so a getter that never sets the length fails the next check.
        int length = -1;
        const unsigned char* blob = rs.GetBlob("bin", &length);
        ASSERT_EQ(length, static_cast<int>(size));
        // For size 0 the returned pointer is not read.
        EXPECT_TRUE(size == 0 || std::string(reinterpret_cast<const char*>(blob), size) == bytes);
    }
}

TEST_F(DbConnectionTest, OutputParametersOfAFunctionComeBack)
{
    // id_ret is a temporary output, nume a temporary input, eticheta a kept input/output value,
    // and pastrat a plain input.
    params_->AddInt("id_ret", 0, DbParamIo::Output, 1);
    params_->AddString("nume", "Șerban", DbParamIo::Input, 1);
    params_->AddString("eticheta", "Aviz ăâ", DbParamIo::InputOutput);
    params_->AddInt("pastrat", 5);
    std::string sql = "{call salveaza(:id_ret, :nume, :eticheta)} ";
    ASSERT_EQ(db_.Execute(sql), 1) << db_.GetErrorCodeText();
    // Execute rewrites the caller's string in place, replacing each bound name with a placeholder.
    EXPECT_EQ(sql, "{call salveaza(?, ?, ?)} ");
    // Temporary inputs are dropped after the statement; outputs and the rest stay.
    EXPECT_FALSE(params_->HasParam("nume"));
    EXPECT_TRUE(params_->HasParam("pastrat"));
    const int id = params_->GetInt("id_ret");
    EXPECT_GT(id, 0);
    // A temporary value can be read once; a second read gives -1.
    EXPECT_EQ(params_->GetInt("id_ret"), -1);
    EXPECT_EQ(params_->GetString("eticheta"), "Aviz ăâ / Șerban");
    EXPECT_EQ(Scalar("select nume from miscari where id = " + std::to_string(id)), "Șerban");
    params_->Clear();

    // With the drop flag clear, temporary inputs stay too.
    db_.SetDropTemporaryParams(0);
    params_->AddInt("x", 3, DbParamIo::Input, 1);
    ASSERT_EQ(db_.ExecuteCommand("select :x + :x"), 1) << db_.GetErrorCodeText();
    EXPECT_TRUE(params_->HasParam("x"));
    db_.SetDropTemporaryParams(1);
    params_->Clear();
}

TEST_F(DbConnectionTest, AFailedTransactionLeavesNothing)
{
    // The first insert succeeds inside the transaction and the second fails. After the rollback,
    // neither this connection nor a separate psql session sees the row.
    ASSERT_EQ(db_.BeginTransaction(), 1);
    params_->AddString("nume", "tranzactie");
    ASSERT_EQ(db_.ExecuteCommand("insert into miscari(nume) values (:nume)"), 1) << db_.GetErrorCodeText();
    params_->Clear();
    EXPECT_EQ(db_.ExecuteCommand("insert into miscari(nume) values (null)"), 0);
    EXPECT_EQ(db_.RollbackTransaction(), 1);
    EXPECT_EQ(Scalar("select count(*) from miscari where nume = 'tranzactie'"), "0");
    EXPECT_EQ(Psql("select count(*) from miscari where nume = 'tranzactie'"), "0\n");

    // The committed path keeps its rows, and statements after it commit on their own again.
    ASSERT_EQ(db_.BeginTransaction(), 1);
    ASSERT_EQ(db_.ExecuteCommand("insert into miscari(nume) values ('confirmat')"), 1);
    EXPECT_EQ(db_.CommitTransaction(), 1);
    // This insert runs after the commit without a transaction of its own. psql seeing both rows
    // shows the commit took effect and this statement committed by itself.
    ASSERT_EQ(db_.ExecuteCommand("insert into miscari(nume) values ('autocommit')"), 1);
    EXPECT_EQ(Psql("select count(*) from miscari where nume in ('confirmat', 'autocommit')"), "2\n");
    // The server's default isolation level is unchanged after the transactions.
    EXPECT_EQ(Psql("select setting from pg_settings where name = 'default_transaction_isolation'"), "read committed\n");
}

TEST_F(DbConnectionTest, AConnectionKilledByTheServerIsClosed)
{
    ErrorLog log;
    // The session's own backend process is terminated from a separate psql session, so the next
    // statement meets a dead connection.
    const std::string pid = Scalar("select pg_backend_pid()");
    ASSERT_FALSE(pid.empty());
    Psql("select pg_terminate_backend(" + pid + ")");

    params_->AddInt("x", 1);
    // The lost connection maps to 10054, writes two log records and marks the connection closed.
    EXPECT_EQ(db_.ExecuteCommand("select :x"), 0);
    EXPECT_EQ(db_.GetLastErrorInfo().nativeError, 10054);
    EXPECT_EQ(log.Records(), 2) << log.Text();
    EXPECT_NE(log.Text().find("] Conexiunea asta este busita, " + db_.GetLastErrorInfo().message), std::string::npos)
        << log.Text();
    EXPECT_EQ(db_.IsOpen(), 0);
    // The parameter buffer survives for callers that still hold it.
    ASSERT_EQ(db_.GetParams(), params_);
    params_->Clear();

    // On the closed connection the statement fails without a server call. The code is 0, the
    // connection's own message is set, and no log record is added.
    EXPECT_EQ(db_.ExecuteCommand("select 1"), 0);
    EXPECT_EQ(db_.GetLastErrorInfo().nativeError, 0);
    EXPECT_EQ(db_.GetLastErrorInfo().message, "Conexiunea nu este deschisa.");
    EXPECT_EQ(db_.GetErrorText(), "Eroare de comunicatie.Conexiunea s-a intrerupt.");
    EXPECT_EQ(log.Records(), 2);

    // Reopen reconnects, and an ordinary query works again.
    EXPECT_EQ(db_.Reopen(), 1);
    EXPECT_EQ(Scalar("select 5"), "5");
}

TEST_F(DbConnectionTest, SelectTopIsRewrittenForPostgreSql)
{
    EXPECT_EQ(db_.GetDbmsName(), "PostgreSQL");
    CDbRecordset rs;
    ASSERT_EQ(rs.Open("select top 2 x from generate_series(1, 5) x order by x desc", &db_), 1)
        << db_.GetErrorCodeText();
    std::vector<int> got;
    for (; !rs.IsEOF(); rs.MoveNext())
        got.push_back(rs.GetInt("x"));
    // Both the row count of 2 and the descending order show the top clause was applied together
    // with the order by.
    EXPECT_EQ(got, (std::vector<int>{5, 4}));
}

TEST_F(DbConnectionTest, AServerNameThatIsADataSourceIsUsedAsOne)
{
    // The server argument names a registered data source, and the database argument is empty; the
    // session still lands in the test database.
    TempDataSource source("AgentTest", "");
    CDbConnection con;
    ASSERT_EQ(con.Open("postgres", "", "AgentTest", ""), 1) << con.GetErrorCodeText();
    CDbRecordset rs;
    ASSERT_EQ(rs.Open("select current_database()::varchar(100) as db", &con), 1);
    EXPECT_EQ(rs.GetString("db"), tarvo::test::PgCluster::kTestDatabase);
}

}  // namespace
