/*
 * Tests CDbRecordset against a live PostgreSQL test cluster: opening a query on a connection or
 * the default one, walking rows with IsEOF and MoveNext, and reading values by case-insensitive
 * column name or by position. The fixture turns the error log off, creates the shared schema once,
 * and opens a superuser connection in db_ for every test. The tests cover how NULLs and absent
 * columns read, the text form of each column type, texts over 8192 characters that positions skip,
 * blob progress, nested recordsets on one connection, fetch-size limits, and failure when the
 * server drops the session mid-walk.
 */
#include "DbTestSupport.h"
#include "common/db/DbRecordset.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace dbtest;

namespace {

class DbRecordsetTest : public ::testing::Test {
protected:
    // Logging is switched off first so that only a test's own ErrorLog collects records. An ASSERT
    // that fails here stops the test before its body runs.
    void SetUp() override
    {
        // Only tests that look at the error log write one (into a file of their own).
        SetErrorLogFile("", "");
        EnsureSchema();
        ASSERT_EQ(OpenSuperuser(db_), 1) << db_.GetErrorCodeText();
    }

    // Every test passes this connection to Open, or sets it as the default connection.
    CDbConnection db_;
};

TEST_F(DbRecordsetTest, NoRowsMeansEndAtOnce)
{
    CDbRecordset rs;
    // Nothing is selected, so the recordset is at its end straight after Open.
    ASSERT_EQ(rs.Open("select id from valori where id < 0", &db_), 1);
    EXPECT_EQ(rs.IsEOF(), 1);
    // Past the end, MoveNext returns -1 and getters read as for a NULL.
    EXPECT_EQ(rs.MoveNext(), -1);
    EXPECT_EQ(rs.GetInt("id"), -1);
}

TEST_F(DbRecordsetTest, OpenFailsWithoutAConnectionOrOnABadText)
{
    // With no default connection, an Open without a connection argument returns 0.
    SetDefaultConnection(nullptr);
    CDbRecordset none;
    EXPECT_EQ(none.Open("select 1"), 0);
    // The log starts after the connectionless Open, so only the bad SQL's failure is counted; that
    // failure leaves the connection open.
    ErrorLog log;
    CDbRecordset bad;
    EXPECT_EQ(bad.Open("select from from", &db_), 0);
    EXPECT_EQ(log.Records(), 1);
    EXPECT_EQ(db_.IsOpen(), 1);
}

TEST_F(DbRecordsetTest, NullsReadAsTheDefaults)
{
    CDbRecordset rs;
    ASSERT_EQ(rs.Open("select null::int as i, null::smallint as sh, null::float8 as d, null::real as r, "
                      "null::varchar(20) as s, null::timestamp as t, null::bytea as b, null::text as lt, "
                      "null::numeric(19,4) as m, null::uuid as g",
                  &db_),
        1)
        << db_.GetErrorCodeText();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetInt("i"), -1);
    EXPECT_EQ(rs.GetLong("i"), -1);
    EXPECT_EQ(rs.GetShort("sh"), -1);
    // 255 is the NULL default -1 seen as an unsigned byte.
    EXPECT_EQ(rs.GetByte("sh"), 255);
    EXPECT_EQ(rs.GetDouble("d"), -1.0);
    EXPECT_EQ(rs.GetFloat("r"), -1.0f);
    EXPECT_EQ(rs.GetString("s"), "");
    EXPECT_TRUE(rs.GetDateTime("t").IsNull());
    EXPECT_EQ(rs.GetDateLocalText("t"), "");
    // length starts at 7, so the check shows that GetBlob writes 0 for a NULL rather than leaving
    // the value alone.
    int length = 7;
    EXPECT_EQ(rs.GetBlob("b", &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(rs.GetString("lt"), "");
    EXPECT_EQ(rs.GetCurrency("m"), -1);
    EXPECT_EQ(rs.GetGuid("g"), DbGuid{});
    // A name that is no column reads like a NULL.
    EXPECT_EQ(rs.GetInt("nu_exista"), -1);
    EXPECT_EQ(rs.GetString("nu_exista"), "");
    // The positional getters must agree with the named ones on every NULL column.
    for (int i = 0; i < rs.GetColumnCount(); ++i) {
        EXPECT_EQ(rs.IsNullAt(i), 1) << rs.GetColumnName(i);
        EXPECT_EQ(rs.GetTextAt(i), "") << i;
        EXPECT_EQ(rs.GetDateTextAt(i), "") << i;
    }
}

TEST_F(DbRecordsetTest, TextOfEachColumnType)
{
    CDbRecordset rs;
    ASSERT_EQ(rs.Open("select 42 as i, 2.5::float8 as d, 1234.56789::numeric(10,5) as n, 'Țară'::varchar(10) as s, "
                      "timestamp '2024-03-05 10:20:30' as t, 98765.4321::numeric(19,4) as m, "
                      "'Ăă'::nvarchar_test as w",
                  &db_),
        0);  // an unknown type fails the open
    // This is the same query with the unknown type swapped for a smallint.
    ASSERT_EQ(rs.Open("select 42 as i, 2.5::float8 as d, 1234.56789::numeric(10,5) as n, 'Țară'::varchar(10) as s, "
                      "timestamp '2024-03-05 10:20:30' as t, 98765.4321::numeric(19,4) as m, 7::smallint as sh",
                  &db_),
        1)
        << db_.GetErrorCodeText();
    // A float8 shows three decimals (2.5 gives "2.500"), and numeric(10,5) is rounded to three
    // (1234.56789 gives "1234.568"). A timestamp shows as dd-mm-yyyy, and a numeric(19,4) shows
    // only its whole part (98765.4321 gives "98765").
    const std::vector<std::string> expected = {"42", "2.500", "1234.568", "Țară", "05-03-2024", "98765", "7"};
    ASSERT_EQ(rs.GetColumnCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rs.GetTextAt(static_cast<int>(i)), expected[i]) << rs.GetColumnName(static_cast<int>(i));
        EXPECT_EQ(rs.GetString(rs.GetColumnName(static_cast<int>(i))), expected[i]);
    }
    // The local date text uses dots. The lookups with "T" and "SH" show that names match in any
    // case.
    EXPECT_EQ(rs.GetDateLocalText("t"), "05.03.2024");
    EXPECT_EQ(rs.GetDateTime("T").Format("%H:%M:%S"), "10:20:30");
    EXPECT_EQ(rs.GetShort("SH"), 7);
    EXPECT_EQ(rs.GetIntAt(0), 42);
    EXPECT_DOUBLE_EQ(rs.GetDoubleAt(1), 2.5);
    // Position 5 is m; as currency it gives the same whole part as its text.
    EXPECT_EQ(rs.GetCurrencyAt(5), 98765);
    // A position past the last column has an empty name.
    EXPECT_EQ(rs.GetColumnName(99), "");
}

TEST_F(DbRecordsetTest, ColumnNamesIgnoreCase)
{
    CDbRecordset rs;
    // The quoted alias keeps its mixed case on the server, but lookups still match it in any case.
    ASSERT_EQ(rs.Open("select 3 as \"ID_Tip\", 4 as denumire", &db_), 1);
    for (const char* name : {"id_tip", "ID_TIP", "Id_Tip"})
        EXPECT_EQ(rs.GetInt(name), 3) << name;
    EXPECT_EQ(rs.GetInt("DENUMIRE"), 4);
    // Only whole names match: a prefix, an extension or an empty name reads as absent.
    for (const char* absent : {"id", "id_tip_", "", "denumirea"})
        EXPECT_EQ(rs.GetInt(absent), -1) << absent;

    // Many columns, names that share beginnings, and a name given twice: the first one wins.
    std::string sql = "select 1 as c";
    // The columns are named c, c2 … c40. "C7" then repeats c7 up to case, and x comes after the
    // repeat.
    for (int i = 2; i <= 40; ++i)
        sql += ", " + std::to_string(i) + " as c" + std::to_string(i);
    sql += ", 99 as \"C7\", 100 as x";
    CDbRecordset many;
    ASSERT_EQ(many.Open(sql, &db_), 1);
    EXPECT_EQ(many.GetInt("C"), 1);
    for (int i = 2; i <= 40; ++i)
        EXPECT_EQ(many.GetInt("c" + std::to_string(i)), i) << i;
    // x is still found, although it follows the repeated name.
    EXPECT_EQ(many.GetInt("X"), 100);
    // No column is named c41, so it reads as -1.
    EXPECT_EQ(many.GetInt("c41"), -1);
}

TEST_F(DbRecordsetTest, TextsLongerThan8192CharactersAreLongColumns)
{
    // a is exactly at the 8192 bound and stays ordinary; b is one over it, and c is text of no
    // fixed length.
    Psql("create table lungimi (a varchar(8192), b varchar(8193), c text, d varchar(300))");
    // Each Romanian letter takes two bytes in UTF-8, so one copy is 6 characters in 11 bytes, and
    // 2000 copies make 12000 characters in 22000 bytes.
    const std::string romanian(std::string("ăâîșț") + "x");  // 6 characters
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += romanian;  // 12000 characters
    CDbParams* p = db_.GetParams();
    p->AddString("a", std::string(8192, 'a'));
    p->AddString("b", std::string(8193, 'b'));
    p->AddString("c", longText);
    p->AddString("d", "scurt");
    ASSERT_EQ(db_.ExecuteCommand("insert into lungimi values (:a, :b, :c, :d)"), 1) << db_.GetErrorCodeText();
    // The parameters stay on the connection until cleared, so later commands on db_ would
    // otherwise carry them.
    p->Clear();

    CDbRecordset rs;
    std::vector<int> progress;
    rs.SetBlobProgress([&](int bytes) { progress.push_back(bytes); });
    ASSERT_EQ(rs.Open("select a, b, c, d from lungimi", &db_), 1) << db_.GetErrorCodeText();
    // a and d are ordinary; b and c are long.
    ASSERT_EQ(rs.GetColumnCount(), 2);
    // Positions count only ordinary columns: 0 is a and 1 is d.
    EXPECT_EQ(rs.GetTextAt(0), std::string(8192, 'a'));
    EXPECT_EQ(rs.GetTextAt(1), "scurt");
    EXPECT_EQ(rs.GetString("b"), std::string(8193, 'b'));
    EXPECT_EQ(rs.GetString("c"), longText);
    int length = 0;
    // GetBlobAt numbers the long columns among themselves, so 1 is c. Its length is in bytes
    // (22000), not characters.
    const unsigned char* c = rs.GetBlobAt(1, &length);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(length, static_cast<int>(longText.size()));
    EXPECT_FALSE(progress.empty());
}

TEST_F(DbRecordsetTest, ALongBinaryValueComesBackWholeWithProgress)
{
    CDbRecordset rs;
    std::vector<int> progress;
    rs.SetBlobProgress([&](int bytes) { progress.push_back(bytes); });
    // Each byte i is written as two hex digits of i % 256, joined in order and decoded, which
    // gives a 200000-byte bytea.
    ASSERT_EQ(rs.Open("select decode(string_agg(lpad(to_hex(i % 256), 2, '0'), '' order by i), 'hex') as pachet "
                      "from generate_series(0, 199999) i",
                  &db_),
        1)
        << db_.GetErrorCodeText();
    int length = 0;
    const unsigned char* data = rs.GetBlob("PACHET", &length);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(length, 200000);
    bool same = true;
    for (int i = 0; i < length && same; ++i)
        same = data[i] == static_cast<unsigned char>(i % 256);
    EXPECT_TRUE(same);
    // A zero byte follows the data.
    EXPECT_EQ(data[length], 0);
    // Progress reports the running byte count at each 100000-byte step, so 200000 bytes give two
    // calls.
    EXPECT_EQ(progress, (std::vector<int>{100000, 200000}));
    // The only column is long, so no positions remain.
    EXPECT_EQ(rs.GetColumnCount(), 0);
}

TEST_F(DbRecordsetTest, NestedRowsetsOnOneConnection)
{
    // Both reading modes are run. The inner recordset opens while the outer one is still open on
    // the same connection.
    for (int whole : {0, 1}) {
        CDbRecordset outer;
        outer.SetReadWhole(whole);
        ASSERT_EQ(outer.Open("select x from generate_series(1, 3) x order by x", &db_), 1);
        std::vector<int> sums;
        for (; !outer.IsEOF(); outer.MoveNext()) {
            CDbParams* p = db_.GetParams();
            p->AddInt("x", outer.GetInt("x"));
            CDbRecordset inner;
            inner.SetReadWhole(whole);
            ASSERT_EQ(inner.Open("select y from generate_series(1, :x) y", &db_), 1) << db_.GetErrorCodeText();
            // The parameter is cleared after each inner Open, or the next row's AddInt would add a
            // second x.
            p->Clear();
            int sum = 0;
            for (; !inner.IsEOF(); inner.MoveNext())
                sum += inner.GetInt("y");
            sums.push_back(sum);
        }
        // Row x sums 1..x: 1, 1+2=3, 1+2+3=6.
        EXPECT_EQ(sums, (std::vector<int>{1, 3, 6})) << "read whole: " << whole;
    }
}

TEST_F(DbRecordsetTest, FetchSizeAndRowProgress)
{
    CDbRecordset rs;
    // SetFetchSize returns the size it keeps: 1000 is lowered to 500, and 0 is raised to 1.
    EXPECT_EQ(rs.SetFetchSize(1000), 500);
    EXPECT_EQ(rs.SetFetchSize(0), 1);
    EXPECT_EQ(rs.SetFetchSize(7), 7);
    int last = 0;
    // The callback receives the number of the row reached, so after the walk it holds 1200.
    rs.SetRowProgress([&](int row) { last = row; });
    ASSERT_EQ(rs.Open("select x from generate_series(1, 1200) x", &db_), 1);
    int count = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        ++count;
    EXPECT_EQ(count, 1200);
    EXPECT_EQ(last, 1200);
    rs.Close();
    // Close puts the fetch size back to 1; Open again reuses the connection.
    EXPECT_EQ(rs.GetConnection(), &db_);
    // With no connection argument, Open uses the one kept from the earlier Open.
    ASSERT_EQ(rs.Open("select 1 as x"), 1);
    EXPECT_EQ(rs.GetInt("x"), 1);
}

TEST_F(DbRecordsetTest, ARowThatCannotBeReadEndsTheWalkWithAFailure)
{
    // Fetching from a server-side cursor two rows at a time, the third row is read only after
    // the server has dropped the session.
    TempDataSource source("AgentCursor", "UseDeclareFetch=1\nFetch=2\n");
    CDbConnection con;
    ASSERT_EQ(con.Open("postgres", "", "AgentCursor", ""), 1) << con.GetErrorCodeText();
    CDbRecordset pidQuery;
    // The server process id lets the test end this session from outside.
    ASSERT_EQ(pidQuery.Open("select pg_backend_pid() as pid", &con), 1);
    const int pid = pidQuery.GetInt("pid");
    pidQuery.Close();

    ErrorLog log;
    CDbRecordset rs;
    ASSERT_EQ(rs.Open("select x from generate_series(1, 10) x", &con), 1) << con.GetErrorCodeText();
    EXPECT_EQ(rs.GetInt("x"), 1);
    // Two rows arrive in the first fetch, so moving to the second needs no server call.
    EXPECT_EQ(rs.MoveNext(), 2);
    EXPECT_EQ(rs.GetInt("x"), 2);
    // The session is ended between fetches; the third row needs a fetch, which fails.
    Psql("select pg_terminate_backend(" + std::to_string(pid) + ")");
    EXPECT_EQ(rs.MoveNext(), -1);
    EXPECT_EQ(rs.IsEOF(), 1);
    EXPECT_EQ(rs.GetInt("x"), -1);
    EXPECT_GE(log.Records(), 1);
    // After the failed fetch, the connection reports itself closed.
    EXPECT_EQ(con.IsOpen(), 0);
}

// Every value of a row as the getters give it, by name and by position.
std::string RowPicture(const CDbRecordset& rs)
{
    std::string out = std::to_string(rs.GetInt("ID")) + "|" + std::to_string(rs.GetShort("s")) + "|" +
                      std::to_string(rs.GetCurrency("m")) + "|" + rs.GetDateTime("d").Format("%Y-%m-%d %H:%M:%S") +
                      "|" + std::to_string(rs.GetDouble("r")) + "|";
    for (const unsigned char b : rs.GetGuid("g").bytes)
        out += std::to_string(b) + ".";
    for (int i = 0; i < rs.GetColumnCount(); ++i)
        out += "|" + std::to_string(rs.IsNullAt(i)) + ":" + rs.GetTextAt(i) + ":" + rs.GetString(rs.GetColumnName(i));
    return out;
}

TEST_F(DbRecordsetTest, RowsReadABlockAtATimeEqualRowsReadOneByOne)
{
    // 1 203 rows cross the block sizes; NULLs in every column but the id; Romanian letters; a
    // text of unknown length that is longer than any buffer bound for it every 97th row.
    Psql("create extension if not exists citext; "
         "create table blocuri (id int, t varchar(20), u citext, n numeric(12,2), m numeric(19,4), d timestamp, "
         "g uuid, r float8, s smallint); "
         "insert into blocuri select i, case when i % 7 = 0 then null else 'ăâîșț ' || i end, "
         "case when i % 11 = 0 then null when i % 97 = 0 then repeat('ș', 20000) || i else 'Serie ' || i end, "
         "case when i % 3 = 0 then null else i * 1.25 end, case when i % 13 = 0 then null else i * 1000.1234 end, "
         "case when i % 5 = 0 then null else timestamp '2024-01-01' + i * interval '61 minutes' end, "
         "case when i % 17 = 0 then null else md5(i::text)::uuid end, "
         "case when i % 19 = 0 then null else i * 0.5 end, case when i % 23 = 0 then null else i % 300 end "
         "from generate_series(1, 1203) i");
    const std::string query = "select id, t, u, n, m, d, g, r, s from blocuri order by id";

    std::vector<std::vector<std::string>> reads;
    // Streaming modes use block sizes 1, 500 and 7, and a fourth run reads the whole result with
    // size 1. 1203 rows leave a partial last block for 500 (203 rows) and for 7 (6 rows).
    for (const auto& [fetchSize, whole] : {std::pair{1, 0}, std::pair{500, 0}, std::pair{7, 0}, std::pair{1, 1}}) {
        CDbRecordset rs;
        rs.SetFetchSize(fetchSize);
        rs.SetReadWhole(whole);
        ASSERT_EQ(rs.Open(query, &db_), 1) << db_.GetErrorCodeText();
        std::vector<std::string>& rows = reads.emplace_back();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int id = rs.GetInt("id");
            rows.push_back(RowPicture(rs));
            // Values known from how the rows were made.
            EXPECT_EQ(rs.GetString("t"), id % 7 == 0 ? "" : "ăâîșț " + std::to_string(id)) << id;
            std::string u = "Serie " + std::to_string(id);
            // Every 97th row gets a 20000-letter text, unless it is also a multiple of 11, such as
            // 1067 = 11 × 97, which is NULL.
            if (id % 97 == 0) {
                u.clear();
                for (int k = 0; k < 20000; ++k)
                    u += "ș";
                u += std::to_string(id);
            }
            EXPECT_EQ(rs.GetString("U"), id % 11 == 0 ? "" : u) << id;
            EXPECT_EQ(rs.GetShort("s"), id % 23 == 0 ? -1 : id % 300) << id;
            EXPECT_EQ(rs.GetDateTime("d").IsNull(), id % 5 == 0) << id;
        }
        EXPECT_EQ(rows.size(), 1203u) << "fetch size " << fetchSize << " whole " << whole;
    }
    // Each mode's row pictures must equal those of the one-row-at-a-time mode.
    for (std::size_t mode = 1; mode < reads.size(); ++mode)
        EXPECT_TRUE(reads[mode] == reads[0]) << "mode " << mode;
}

TEST_F(DbRecordsetTest, TheDefaultConnectionServesRecordsetsWithoutOne)
{
    SetDefaultConnection(&db_);
    CDbRecordset rs;
    ASSERT_EQ(rs.Open("select 'ăâîșț'::varchar(10) as t"), 1);
    EXPECT_EQ(rs.GetString("t"), "ăâîșț");
    EXPECT_EQ(rs.GetConnection(), &db_);
    // The default connection is cleared because db_ is destroyed with the fixture.
    SetDefaultConnection(nullptr);
}

}  // namespace
