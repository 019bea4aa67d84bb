#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

// A table gives its rows in no set order: PostgreSQL returns a row that was updated, as every
// save updates one, after the others. The rows of a query text without an ORDER BY of its own
// are therefore put in the order they were entered (by id), so that a combo or list does not
// change when a record is saved. The register lists get that order from their views.

// Whether the query text orders its rows itself: an "order by" in any case of the query itself,
// outside parentheses (subqueries, windows, aggregates), quoted texts and names, and comments.
[[nodiscard]] bool OrdersItsRows(std::string_view sql);

// Puts the rows read with `sql` in the order of their ids (rows with one id keep theirs),
// unless the text orders them itself.
template <class Row>
void PutInEntryOrder(std::vector<Row>& rows, std::string_view sql)
{
    if (OrdersItsRows(sql))
        return;
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
}
