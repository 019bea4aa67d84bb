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
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrdersItsRows(c.sql), c.orders) << c.sql;
}

}  // namespace
