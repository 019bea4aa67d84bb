#pragma once

#include "common/db/DbRecordset.h"

#include <string>
#include <vector>

class CDbConnection;
class CExportTableInfo;

// The rows of one export view in the order the package lists them. Of a top-level view, all its
// rows; of a dependent view, the rows of one parent after another. A dependent with a key and a
// reference column is read with one query ordered by parent and key, walked forward while the
// parents come in rising key order; a parent out of that order (a line added later to an earlier
// document), or a view without key or reference column, gets one query of its own.
class CExportRowSource {
public:
    // Walked: the rows of a view walked by key (key not null, rising key); else as the view
    // lists them.
    CExportRowSource(const CExportTableInfo& table, bool walked, CDbConnection* connection);
    CExportRowSource(const CExportRowSource&) = delete;
    CExportRowSource& operator=(const CExportRowSource&) = delete;

    // Positions on the first row of the parent (-1: every row). 0 when a query fails.
    [[nodiscard]] int Start(int parentKey);
    // A row of the parent is current.
    [[nodiscard]] bool AtRow() const;
    void Next();
    [[nodiscard]] const CDbRecordset& Row() const { return *current_; }
    // The current row's key (-1 for a view without key column or a null key).
    [[nodiscard]] int Key() const;

private:
    [[nodiscard]] std::string Query(const std::string& condition, bool grouped) const;
    [[nodiscard]] int Open(CDbRecordset& rs, const std::string& sql);

    const CExportTableInfo& table_;
    bool walked_;
    CDbConnection* connection_;
    std::string columns_;
    bool groupable_ = false;
    CDbRecordset grouped_;   // every row, ordered by parent and key
    CDbRecordset single_;    // the rows of one parent
    CDbRecordset* current_ = &single_;
    bool groupedOpen_ = false;
    int parentKey_ = -1;
    int lastGroupedParent_ = 0;
};
