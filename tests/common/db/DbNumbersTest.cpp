// The database library inside a host whose whole locale is Romanian: the driver must still be
// given and give back numbers with a decimal point, and the host's locale must stay as it was.
#include "DbTestSupport.h"
#include "RomanianLocale.h"
#include "common/db/DbRecordset.h"

#include <clocale>
#include <cstdio>
#include <string>

using namespace dbtest;
using tarvo::test::RomanianLocale;

namespace {

class DbNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetErrorLogFile("", "");
        EnsureSchema();
        ASSERT_TRUE(ro_.Active()) << RomanianLocale::kMissing;
        ASSERT_EQ(OpenSuperuser(db_), 1) << db_.GetErrorCodeText();
        params_ = db_.GetParams();
    }

    // The host's own numbers are written with its comma before and after every call.
    static void ExpectHostLocaleKept()
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", 12.5);
        EXPECT_STREQ(text, "12,50");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "ro_RO.UTF-8");
    }

    RomanianLocale ro_;
    CDbConnection db_;
    CDbParams* params_ = nullptr;
};

TEST_F(DbNumbersTest, DecimalsRoundTripInEveryFetchMode)
{
    params_->AddDouble("f", 1375.75, DbParamIo::Input, 1);
    params_->AddFloat("r", 2.5f, DbParamIo::Input, 1);
    params_->AddCurrency("m", DoubleToCurrency(-12345.6789), DbParamIo::Input, 1);
    ASSERT_EQ(db_.ExecuteCommand("insert into valori(f, r, m, c) values (:f, :r, :m, 1375)"), 1)
        << db_.GetErrorCodeText();
    ExpectHostLocaleKept();

    const std::string query = "select f, r, m, f::numeric(12,2) as n, f::text as t from valori where c = 1375";
    for (const int fetchSize : {1, 500}) {
        SCOPED_TRACE("fetch size " + std::to_string(fetchSize));
        CDbRecordset rs;
        rs.SetFetchSize(fetchSize);
        ASSERT_EQ(rs.Open(query, &db_), 1) << db_.GetErrorCodeText();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_DOUBLE_EQ(rs.GetDouble("f"), 1375.75);
        EXPECT_EQ(rs.GetString("f"), "1375.750");
        EXPECT_FLOAT_EQ(rs.GetFloat("r"), 2.5f);
        EXPECT_DOUBLE_EQ(rs.GetDouble("m"), -12345.6789);
        EXPECT_EQ(rs.GetCurrency("m"), -12345);
        EXPECT_DOUBLE_EQ(rs.GetDouble("n"), 1375.75);
        EXPECT_EQ(rs.GetString("n"), "1375.750");
        // A number the server sends as text is read with its point too.
        EXPECT_EQ(rs.GetString("t"), "1375.75");
        EXPECT_DOUBLE_EQ(rs.GetDouble("t"), 1375.75);
        ExpectHostLocaleKept();
    }
}

TEST_F(DbNumbersTest, CurrencyOutputsComeBackWhole)
{
    Psql("create or replace function dubleaza(inout suma numeric(19,4)) as $$ "
         "begin suma := suma * 2; end $$ language plpgsql");
    params_->AddCurrency("suma", DoubleToCurrency(1234.5678), DbParamIo::InputOutput);
    std::string sql = "{call dubleaza(:suma)}";
    ASSERT_EQ(db_.Execute(sql), 1) << db_.GetErrorCodeText();
    EXPECT_DOUBLE_EQ(params_->GetCurrency("suma"), 2469.1356);
    ExpectHostLocaleKept();
}

}  // namespace
