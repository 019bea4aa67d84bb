#pragma once

#include "common/db/DbRecordset.h"

#include <string>
#include <vector>

class CDbConnection;
class CExportTableInfo;

// The rows of one export view in the order the package lists them: of a top-level view, all its
// rows; of a dependent view, the rows of one parent row after another.
//
// A dependent view whose rows are grouped by an integer reference column, with a key, under
// ancestors that are all so, is read with one query: joined up its chain of ancestors (below
// the top level) and ordered as the walk visits the parents (top-level key, then each
// ancestor's key, then the row's own key). The walk then only moves forward through it. A
// parent asked for out of that order, and any other dependent view, get one query per parent.
class CExportRowSource {
public:
    // ancestors: the parent first, the top-level view last (empty for a top-level view).
    // walked: a view walked by rising key (rows with a null key are left out); otherwise the
    // rows come as the view lists them.
    CExportRowSource(const CExportTableInfo& table, std::vector<const CExportTableInfo*> ancestors, bool walked,
        CDbConnection* connection);
    CExportRowSource(const CExportRowSource&) = delete;
    CExportRowSource& operator=(const CExportRowSource&) = delete;

    // Positions on the first row under the keys of the rows being walked, top level first (the
    // last is the parent's); empty: every row of the view. 0 when a query fails.
    [[nodiscard]] int Start(const std::vector<int>& keyPath);
    // A row under those keys is current.
    [[nodiscard]] bool AtRow() const;
    void Next();
    [[nodiscard]] const CDbRecordset& Row() const { return *current_; }
    // The current row's key (-1 for a view without key column or a null key).
    [[nodiscard]] int Key() const;

private:
    [[nodiscard]] bool CanGroup() const;
    [[nodiscard]] std::string GroupedQuery() const;
    [[nodiscard]] std::string ParentQuery(int parentKey) const;
    [[nodiscard]] int Open(CDbRecordset& rs, const std::string& sql);
    // Compares the grouped row's parent keys with the key path: <0, 0, >0.
    [[nodiscard]] int CompareGroup(const std::vector<int>& keyPath) const;

    const CExportTableInfo& table_;
    std::vector<const CExportTableInfo*> ancestors_;
    bool walked_;
    CDbConnection* connection_;
    bool groupable_ = false;
    std::vector<std::string> pathColumns_;  // the grouped query's parent-key columns
    CDbRecordset grouped_;   // every row, in the walk's order of parents
    CDbRecordset single_;    // the rows of one parent
    CDbRecordset* current_ = &single_;
    bool groupedOpen_ = false;
    std::vector<int> keyPath_;
};
