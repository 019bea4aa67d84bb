// The parameter buffer, the parameter rewriting and the driver dialect, without a database.
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbParams.h"
#include "common/db/DriverDialect.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace tarvo::db;

namespace {

// Add returns the 1-based position of a new parameter and -1 for a name already bound. A duplicate
// only replaces the value: io, the temporary flag and the nullable mark from SetNull stay, and the
// count stays 2.
TEST(DbParams, DuplicateNameOverwritesOnlyTheValue)
{
    CDbParams p;
    EXPECT_EQ(p.AddInt("id", 5, DbParamIo::Output, 1), 1);
    EXPECT_EQ(p.AddString("nume", "Stejar"), 2);
    p.SetNull("id");
    EXPECT_EQ(p.AddInt("id", 9), -1);
    const DbParamNode* n = p.FindParam("id");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->intValue, 9);
    EXPECT_EQ(n->io, DbParamIo::Output);
    EXPECT_TRUE(n->temporary);
    EXPECT_TRUE(n->nullable);
    EXPECT_EQ(p.GetCount(), 2);
    // Names are compared exactly.
    EXPECT_EQ(p.HasParam("ID"), 0);
}

TEST(DbParams, EmptyAsNullAppliesOnlyToNewParametersWhileSet)
{
    struct Case {
        const char* what;
        int flag;
        bool expectNull;
        std::function<void(CDbParams&)> add;
    };
    // With the flag set, -1 ints, empty texts and null, invalid or zero-day dates are marked
    // nullable, while 0, a non-empty text, a real date and a double -1 are not. With the flag
    // clear nothing is marked, and overwriting an existing parameter with -1 does not mark it
    // either.
    const Case cases[] = {
        {"int -1", 1, true, [](CDbParams& p) { p.AddInt("x", -1); }},
        {"int 0", 1, false, [](CDbParams& p) { p.AddInt("x", 0); }},
        {"empty text", 1, true, [](CDbParams& p) { p.AddString("x", ""); }},
        {"text", 1, false, [](CDbParams& p) { p.AddString("x", "a"); }},
        {"null date", 1, true, [](CDbParams& p) { p.AddDate("x", DateTime()); }},
        {"invalid date", 1, true, [](CDbParams& p) { p.AddDate("x", DateTime::Invalid()); }},
        {"date 0", 1, true, [](CDbParams& p) { p.AddDate("x", DateTime::FromOleDays(0)); }},
        {"date", 1, false, [](CDbParams& p) { p.AddDate("x", DateTime(2024, 1, 1)); }},
        {"double -1", 1, false, [](CDbParams& p) { p.AddDouble("x", -1); }},
        {"int -1, flag clear", 0, false, [](CDbParams& p) { p.AddInt("x", -1); }},
        {"empty text, flag clear", 0, false, [](CDbParams& p) { p.AddString("x", ""); }},
        {"overwrite with -1", 1, false, [](CDbParams& p) { p.AddInt("x", 3); p.AddInt("x", -1); }},
    };
    for (const Case& c : cases) {
        // A fresh buffer for each case, so neither the flag nor the name "x" carries over.
        CDbParams p;
        p.SetEmptyAsNull(c.flag);
        c.add(p);
        ASSERT_NE(p.FindParam("x"), nullptr) << c.what;
        EXPECT_EQ(p.FindParam("x")->nullable, c.expectNull) << c.what;
    }
}

TEST(DbParams, TemporaryParametersLiveAsLongAsTheirRole)
{
    CDbParams p;
    p.AddInt("id_ret", 0, DbParamIo::Output, 1);
    p.AddInt("tmp_in", 1, DbParamIo::Input, 1);
    p.AddInt("tmp_io", 2, DbParamIo::InputOutput, 1);
    p.AddInt("keep", 3);
    // Only temporaries with io Input are removed. A temporary InputOutput and a plain parameter
    // stay.
    p.RemoveTemporaryInputs();
    EXPECT_FALSE(p.HasParam("tmp_in"));
    EXPECT_TRUE(p.HasParam("tmp_io"));
    EXPECT_TRUE(p.HasParam("keep"));

    p.SetInt("id_ret", 42);
    EXPECT_EQ(p.GetInt("id_ret"), 42);
    EXPECT_EQ(p.GetInt("id_ret"), -1);  // a temporary is read once
    EXPECT_EQ(p.GetInt("keep"), 3);
    EXPECT_EQ(p.GetInt("keep"), 3);
    p.Clear();
    EXPECT_EQ(p.GetCount(), 0);
}

TEST(DbParams, GettersOfUnboundNamesAndTypedValues)
{
    CDbParams p;
    DateTime untouched(2020, 5, 6);
    // For an unbound name, GetDate leaves its output argument as it was, and the other getters
    // return -1, empty text or an empty guid.
    p.GetDate("none", untouched);
    EXPECT_EQ(untouched, DateTime(2020, 5, 6));
    EXPECT_EQ(p.GetInt("none"), -1);
    EXPECT_EQ(p.GetString("none"), "");
    EXPECT_EQ(p.GetDateText("none"), "");
    EXPECT_EQ(p.GetGuid("none"), DbGuid{});
    p.SetInt("none", 4);  // setters ignore unbound names
    EXPECT_EQ(p.GetCount(), 0);

    p.AddDate("d", DateTime(2024, 2, 29, 10, 11, 12));
    // The date text is day/month/year with the time dropped.
    EXPECT_EQ(p.GetDateText("d"), "29/02/2024");
    p.AddCurrency("c", DoubleToCurrency(12.3456));
    EXPECT_DOUBLE_EQ(p.GetCurrency("c"), 12.3456);
    p.AddString("s", "scurt");
    // A longer text replaces a shorter one whole.
    p.SetString("s", "un text mai lung decat primul");
    EXPECT_EQ(p.GetString("s"), "un text mai lung decat primul");
    const unsigned char bytes[] = {0, 1, 2, 255};
    p.AddBytes("b", bytes, DbParamIo::Input, 4);
    int size = 0;
    // The copy has a zero byte after its 4 bytes, so copy[4] can be read and is 0.
    const unsigned char* copy = p.GetBytes("b", &size);
    ASSERT_EQ(size, 4);
    EXPECT_EQ(copy[3], 255);
    EXPECT_EQ(copy[4], 0);
}

TEST(DbParams, AHundredParametersAtMost)
{
    CDbParams p;
    // Each Add returns position i+1. Once kMaxParams are bound, the next Add returns -1 and stores
    // nothing.
    for (int i = 0; i < CDbParams::kMaxParams; ++i)
        ASSERT_EQ(p.AddInt("p" + std::to_string(i), i), i + 1);
    EXPECT_EQ(p.AddInt("one_more", 1), -1);
    EXPECT_FALSE(p.HasParam("one_more"));
}

TEST(ParameterRewriting, BoundReferencesBecomePlaceholdersInTextOrder)
{
    struct Case {
        const char* sql;
        const char* expected;
        std::vector<std::string> order;
    };
    // Only bound names are replaced, and the returned list holds them in text order, once per
    // occurrence. Unbound names, colons inside quotes, :: casts and a bare colon stay as written,
    // and a newline ends a name.
    const Case cases[] = {
        {"select * from t where a=:x and b in (:y)", "select * from t where a=? and b in (?)", {"x", "y"}},
        {"update t set a = :x where b = :y", "update t set a = ? where b = ?", {"x", "y"}},
        {"{call PERSOANA_DELETE(:id)}", "{call PERSOANA_DELETE(?)}", {"id"}},
        {"select 1 where id=:id", "select 1 where id=?", {"id"}},
        {"{call F(:y, :x)} ", "{call F(?, ?)} ", {"y", "x"}},
        {"select :unbound, :x", "select :unbound, ?", {"x"}},
        {"select ':' || 'a:b', :x=1", "select ':' || 'a:b', ?=1", {"x"}},
        {"select x::int from t", "select x::int from t", {}},
        {"select :x,\n:y\nfrom t", "select ?,\n?\nfrom t", {"x", "y"}},
        // A name used twice is bound at both places.
        {"select :x + :x", "select ? + ?", {"x", "x"}},
        {"select :", "select :", {}},
    };
    CDbParams params;
    params.AddInt("x", 1);
    params.AddInt("y", 2);
    params.AddInt("id", 3);
    for (const Case& c : cases) {
        std::string sql = c.sql;
        // sql is rewritten in place, and the return value is the binding order.
        const std::vector<std::string> order = CDbConnection::RewriteParameters(sql, params);
        EXPECT_EQ(sql, c.expected) << c.sql;
        EXPECT_EQ(order, c.order) << c.sql;
    }
}

TEST(DriverDialect, ConnectionStringValuesCannotAddAttributes)
{
    const std::string kPgSizes = "MaxVarcharSize=8192;MaxLongVarcharSize=0;CommLog=0;Debug=0;";
    struct Case {
        ConnectionTarget target;
        std::string expected;  // "" when the values cannot be written safely
    };
    // For PostgreSQL, a password is wrapped in braces with each } doubled, so p;w}d becomes
    // {p;w}}d}. A ; or } in the user, server or database makes the build fail. An empty user
    // leaves out UID and PWD. The data-source form writes DSN= instead of Driver and Database.
    // FreeTDS braces every value, and with an empty user it adds Trusted_Connection=Yes.
    const Case cases[] = {
        {{"sa", "p;w}d", "srv", "qel", false, "PostgreSQL Unicode"},
            "Driver={PostgreSQL Unicode};Server=srv;Database=qel;UID=sa;PWD={p;w}}d};" + kPgSizes},
        {{"", "", "/tmp/sock", "qel", false, "PostgreSQL Unicode"},
            "Driver={PostgreSQL Unicode};Server=/tmp/sock;Database=qel;" + kPgSizes},
        {{"u", "x}", "Agent", "", true, "PostgreSQL Unicode"}, "DSN=Agent;UID=u;PWD={x}}};" + kPgSizes},
        {{"sa;UID=postgres", "", "srv", "qel", false, "PostgreSQL Unicode"}, ""},
        {{"sa", "", "srv", "q}el", false, "PostgreSQL Unicode"}, ""},
        {{"sa", "", "srv;Port=1", "qel", false, "PostgreSQL Unicode"}, ""},
        {{"s;a", "p}w", "h;x", "q}", false, "FreeTDS"},
            "Driver={FreeTDS};Server={h;x};Database={q}}};UID={s;a};PWD={p}}w};"},
        {{"", "", "host\\inst", "qel", false, "FreeTDS"},
            "Driver={FreeTDS};Server={host\\inst};Database={qel};Trusted_Connection=Yes;"},
    };
    for (const Case& c : cases) {
        // The sentinel shows whether a failed build left the output untouched.
        std::string out = "unchanged";
        EXPECT_EQ(BuildConnectionString(c.target, out), !c.expected.empty()) << c.target.user;
        EXPECT_EQ(out, c.expected.empty() ? "unchanged" : c.expected) << c.target.user;
    }
}

TEST(DriverDialect, SelectTopBecomesLimit)
{
    // Only a top N or top (N) right after the first select is moved to a limit, placed before a
    // trailing semicolon or newline, with leading spaces kept. topic, a top inside a subquery, an
    // update and a non-numeric top are left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"select top 1 id from t order by id desc", "select id from t order by id desc limit 1"},
        {"SELECT TOP 10 * FROM t;", "SELECT * FROM t limit 10;"},
        {"  select top (5) a from t\n", "  select a from t limit 5\n"},
        {"select topic from t", "select topic from t"},
        {"select a from (select top 1 b from t) x", "select a from (select top 1 b from t) x"},
        {"update t set top = 1", "update t set top = 1"},
        {"select top x from t", "select top x from t"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(RewriteSelectTop(sql), expected) << sql;
}

TEST(DriverDialect, PostgreSqlStatesMapToTheCodesTheProgramTellsApart)
{
    struct Case {
        const char* state;
        int driverNative;
        const char* message;
        bool serverCodes;
        int expected;
    };
    // Without server codes, states map to fixed codes: 42501 to 229, 28P01 and 28000 to 18456,
    // P0001 to 50001, 57P01 and 08S01 to 10054, and 23505 to 2627. 08001 depends on the message,
    // with password authentication giving 18456 and anything else 10054; 42000 here keeps the
    // driver's 1. With server codes the native number passes through, except 08S01, which still
    // becomes 10054.
    const Case cases[] = {
        {"42501", 1, "permission denied for table t", false, 229},
        {"28P01", 1, "", false, 18456},
        {"28000", 1, "", false, 18456},
        {"08001", 101, "FATAL:  password authentication failed for user \"u\"", false, 18456},
        {"08001", 101, "No such file or directory", false, 10054},
        {"P0001", 1, "Eroare", false, 50001},
        {"57P01", 35, "terminating connection", false, 10054},
        {"08S01", 35, "connection lost", false, 10054},
        {"23505", 1, "duplicate key", false, 2627},
        {"42000", 1, "syntax", false, 1},
        {"42000", 156, "Incorrect syntax", true, 156},
        {"42000", 50001, "raised", true, 50001},
        {"08S01", 20006, "Write to the server failed", true, 10054},
        {"28000", 18456, "Login failed for user 'sa'.", true, 18456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapNativeError(c.state, c.driverNative, c.message, c.serverCodes), c.expected) << c.state;
}

TEST(DriverDialect, MessagesLoseTheDriverDecorations)
{
    // Leading ERROR: or FATAL: tags, everything from the ";\n" driver line on, bracketed driver
    // tags and the "connection to server ... failed:" prefix are stripped, along with a trailing
    // newline. Text without decorations is returned as is.
    const std::pair<const char*, const char*> cases[] = {
        {"ERROR: Eroare 100% ăî;\nError while executing the query", "Eroare 100% ăî"},
        {"[unixODBC][FreeTDS][SQL Server]Invalid object name 'x'.", "Invalid object name 'x'."},
        {"connection to server on socket \"/tmp/s/.s.PGSQL.5432\" failed: FATAL:  password authentication failed "
         "for user \"u\"\n",
            "password authentication failed for user \"u\""},
        {"FATAL: terminating connection due to administrator command;\nThe connection has been lost",
            "terminating connection due to administrator command"},
        {"plain", "plain"},
    };
    for (const auto& [raw, expected] : cases)
        EXPECT_EQ(CleanMessage(raw), expected) << raw;
}

TEST(DbLibrary, ErrorLogDefaultsToTheProgramFolder)
{
    std::string exe(4096, '\0');
    // readlink does not add a terminating zero, so the buffer is cut to the returned length n; the
    // size minus one keeps n below the buffer size.
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    ASSERT_GT(n, 0);
    exe.resize(static_cast<size_t>(n));
    // The default log file sits in the executable's directory, named erori.txt.
    EXPECT_EQ(GetErrorLogFile(), exe.substr(0, exe.rfind('/')) + "/erori.txt");
}

TEST(DbLibrary, DateTextToSqlLiteral)
{
    // Text is read as day/month/year. Two-digit years are widened, with 24 and 51 landing in
    // different centuries. A missing year or an empty text gives the literal (null).
    const std::pair<const char*, const char*> cases[] = {
        {"5/3/2024", "'2024-03-05'"}, {"05/03/24", "'2024-03-05'"}, {"1/1/51", "'1951-01-01'"},
        {"1/1/", "(null)"}, {"", "(null)"}, {"31/12/1999", "'1999-12-31'"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DateTextToSqlLiteral(text), expected) << text;
}

}  // namespace
