#pragma once

#include "qel/data/ListSink.h"
#include "qel/data/RegisterView.h"
#include "qel/data/RowReader.h"
#include "qel/data/TextSink.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the rows of one register query into a list: a full load (selectId -1) appends every
// row with its record id as row data and keeps the counter at the number of rows; a one-row
// refresh (selectId = a record id) rewrites that row in place and leaves the others and the
// counter alone.
class RegisterListWriter {
public:
    static constexpr std::uint32_t kAgentBackColor = 0xCAFFCA;

    RegisterListWriter(const RegisterView& view, ListSink& list, TextSink* counter, int selectId,
                       int agentPersonId);

    // Before the query: a full load empties the list and sets the counter to "0".
    void Begin();
    // One row of the query.
    void Add(const RowReader& row);
    // After the rows (also after a failed query): a full load shows the number of rows.
    void End();

    // The cells of one row, in column order.
    [[nodiscard]] static std::vector<std::string> Cells(const RegisterView& view,
                                                        const RowReader& row);
    // The same into `cells` (resized to the view's columns), reusing its strings.
    static void FillCells(const RegisterView& view, const RowReader& row, std::vector<std::string>& cells);

private:
    const RegisterView& view_;
    ListSink& list_;
    TextSink* counter_;
    int selectId_;
    int agentPersonId_;
    int rows_ = 0;
    std::vector<std::string> cells_;  // the row being written, reused from row to row
};
