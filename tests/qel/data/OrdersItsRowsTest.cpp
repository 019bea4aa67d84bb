/*
 * Runs OrdersItsRows over a table of SQL texts and checks which ones it reports as ordering their
 * rows. The cases fix the rules: ORDER and BY count only as whole words, split by any whitespace,
 * and only at the query's top level. They must not sit inside parentheses, quoted strings, quoted
 * identifiers, dollar-quoted bodies or comments. Doubled quotes and E'' backslash escapes are
 * covered, backslashes in plain strings end nothing early, block comments nest, an unclosed string
 * or comment hides the rest, and $1 opens no quote.
 */
#include "qel/data/EntryOrder.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(OrdersItsRows, TellsATextThatOrdersItsRowsFromOneThatDoesNot)
{
    const struct {
        std::string_view sql;
        bool orders;
    } cases[] = {
        {"select id, denumire from tip_localitate where id_tip_judet = :judet order by denumire", true},
        {"SELECT denumire,id FROM Tip_Gestiune ORDER\n  BY id", true},
        {"select id from t order\tby 1", true},
        {"select denumire,id from  Tip_Gestiune ", false},
        {"select id, border, byline from t", false},
        {"select id from t where denumire = 'order by'", false},
        {"select id from t where denumire = 'it''s' order by id", true},
        {"select id from t where reorder by_x", false},
        {"select id from t where denumire = 'never closed order by id", false},
        // Only the query's own ORDER BY counts, not one of a window, an aggregate or a subquery.
        {"select id, row_number() over (order by denumire) from t", false},
        {"select id, string_agg(denumire, ',' order by denumire) from t group by id", false},
        {"select id from (select id from t order by denumire limit 5) s", false},
        {"select id from t where id in (select id from u order by 1) order by id", true},
        {"select id from (select id from t) s order by (id)", true},
        {"select id from t -- order by id", false},
        {"select id from t -- comment\norder by id", true},
        {"select id from t /* order by /* nested */ id */", false},
        {"select id from t /* never closed order by id", false},
        {"select id from t where denumire = E'it\\'s order by id'", false},
        {"select id from t where denumire = E'c:\\\\' order by id", true},
        {"select id from t where denumire = 'c:\\' order by id", true},
        {"select \"order by\" from t", false},
        {"select id from t where denumire = $q$ order by id $q$", false},
        {"select id from t where id = $1 order by id", true},
    };
    // The text is streamed into each failure message so a failing case names itself, and the loop
    // goes on past a failure to report every wrong case.
    for (const auto& c : cases)
        EXPECT_EQ(OrdersItsRows(c.sql), c.orders) << c.sql;
}

}  // namespace
