/*
 * Supplies the rows of one exported view for each parent in turn. It uses either one query per
 * parent or a single grouped query that holds the rows of all parents in parent order. The
 * constructor decides whether grouping is possible and names one path column per ancestor. Start
 * then picks the mode and sets current_, which AtRow, Next and Key all read, so Start must come
 * first. In grouped mode the shared recordset only moves forward, and AtRow stops at the first row
 * of a later parent, leaving it for the next Start.
 */
#include "pachetor/ExportRowSource.h"

#include "pachetor/ExportTableInfo.h"

#include <algorithm>
#include <cctype>

namespace {

// Rows asked of the driver per fetch.
constexpr int kFetchSize = 500;
// xtype of an int column, as listed on CExportColumnInfo.
constexpr int kTypeInt = 56;

bool SameName(const std::string& a, const std::string& b)
{
    // Case-insensitive; different lengths never match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsIntColumn(const CExportTableInfo& table, const std::string& name)
{
    for (const CExportColumnInfo& column : table.columns)
        if (column.xtype == kTypeInt && SameName(column.name, name))
            return true;
    return false;
}

std::string Alias(size_t level)
{
    // Level 0, "t0", is the view itself; "t1" and up are its joined ancestors.
    return "t" + std::to_string(level);
}

}  // namespace

CExportRowSource::CExportRowSource(const CExportTableInfo& table, std::vector<const CExportTableInfo*> ancestors,
    bool walked, CDbConnection* connection)
    : table_(table)
    , ancestors_(std::move(ancestors))
    , walked_(walked)
    , connection_(connection)
{
    groupable_ = CanGroup();
    // pathColumns_ stays empty when grouping is impossible.
    for (size_t i = 0; groupable_ && i < ancestors_.size(); ++i)
        pathColumns_.push_back("tarvo_parinte_" + std::to_string(i));
}

// Parents are matched by comparing integers in the query's order, so every link of the chain
// below the top level must be an integer reference column and a key; the rows of one parent
// come in key order, so the view needs a key.
bool CExportRowSource::CanGroup() const
{
    if (ancestors_.empty() || table_.col_id.empty() || !IsIntColumn(table_, table_.col_ref))
        return false;
    // The last ancestor is never joined; its key is read through the ref column of the level
    // below, so only the joined levels are checked.
    for (size_t i = 0; i + 1 < ancestors_.size(); ++i) {
        const CExportTableInfo& ancestor = *ancestors_[i];
        if (ancestor.col_id.empty() || !IsIntColumn(ancestor, ancestor.col_ref))
            return false;
    }
    return true;
}

// select t0.<columns>, t<n-1>.<col_ref> as tarvo_parinte_0, ..., t0.<col_ref> as tarvo_parinte_<n-1>
//   from <view> t0 join <parent> t1 on t1.<col_id> = t0.<col_ref> join ...
//   where <every parent key not null> order by tarvo_parinte_0, ..., t0.<col_id>
std::string CExportRowSource::GroupedQuery() const
{
    const size_t levels = ancestors_.size();  // t0 is the view, t1.. its ancestors below the top
    std::string sql = "select ";
    bool first = true;
    auto add = [&](const std::string& item) {
        sql += (first ? "" : ",") + item;
        first = false;
    };
    for (const CExportColumnInfo& column : table_.columns)
        add("t0." + column.name);
    for (const CExportColumnInfo& column : table_.textColumns)
        add("t0." + column.name);
    for (size_t i = 0; i < levels; ++i) {
        // Counts down, so tarvo_parinte_0 holds the top ancestor's key and the last path column
        // the direct parent's. With two ancestors: tarvo_parinte_0 is t1's col_ref,
        // tarvo_parinte_1 is t0's col_ref.
        const size_t level = levels - 1 - i;
        const CExportTableInfo& owner = level == 0 ? table_ : *ancestors_[level - 1];
        add(Alias(level) + "." + owner.col_ref + " as " + pathColumns_[i]);
    }
    sql += " from " + table_.denumire + " t0";
    for (size_t level = 1; level < levels; ++level) {
        const CExportTableInfo& child = level == 1 ? table_ : *ancestors_[level - 2];
        const CExportTableInfo& parent = *ancestors_[level - 1];
        sql += " join " + parent.denumire + " " + Alias(level) + " on " + Alias(level) + "." + parent.col_id + "="
            + Alias(level - 1) + "." + child.col_ref;
    }
    const CExportTableInfo& highest = levels == 1 ? table_ : *ancestors_[levels - 2];
    // The inner joins already drop rows with a broken middle link; this drops rows without a
    // top-level parent.
    sql += " where " + Alias(levels - 1) + "." + highest.col_ref + " is not null";
    if (walked_)
        sql += " and t0." + table_.col_id + " is not null";
    sql += " order by ";
    for (const std::string& column : pathColumns_)
        sql += column + ",";
    // Ordering by path and then key keeps each parent's rows together and in key order, which the
    // forward-only scan in Start relies on.
    return sql + "t0." + table_.col_id;
}

std::string CExportRowSource::ParentQuery(int parentKey) const
{
    std::string columns = table_.GetColumnList();
    for (const CExportColumnInfo& column : table_.textColumns)
        columns += (columns.empty() ? "" : ",") + column.name;
    std::vector<std::string> conditions;
    if (walked_)
        conditions.push_back(table_.col_id + " is not null");
    // A parent key of -1 means no parent filter, so every row of the view is read.
    if (parentKey != -1 && !table_.col_ref.empty())
        conditions.push_back(table_.col_ref + "=" + std::to_string(parentKey));
    std::string sql = "select " + columns + " from " + table_.denumire;
    for (size_t i = 0; i < conditions.size(); ++i)
        sql += (i == 0 ? " where " : " and ") + conditions[i];
    if (walked_)
        sql += " order by " + table_.col_id;
    return sql;
}

int CExportRowSource::Open(CDbRecordset& rs, const std::string& sql)
{
    // Closes any earlier query on this recordset first.
    rs.Close();
    rs.SetFetchSize(kFetchSize);
    return rs.Open(sql, connection_) ? 1 : 0;
}

int CExportRowSource::CompareGroup(const std::vector<int>& keyPath) const
{
    for (size_t i = 0; i < pathColumns_.size(); ++i) {
        const int key = grouped_.GetInt(pathColumns_[i]);
        // Compares path columns in order: row path (3,7) against keyPath (3,9) gives -1, meaning
        // the row belongs to an earlier parent.
        if (key != keyPath[i])
            return key < keyPath[i] ? -1 : 1;
    }
    return 0;
}

int CExportRowSource::Start(const std::vector<int>& keyPath)
{
    // The vector comparison is lexicographic. After (3,7), the path (3,9) continues the grouped
    // scan, while (2,1) or a repeat of (3,7) falls back to a query of its own, since the grouped
    // rows cannot go back.
    if (groupable_ && keyPath.size() == pathColumns_.size() && (!groupedOpen_ || keyPath > keyPath_)) {
        if (!groupedOpen_) {
            if (!Open(grouped_, GroupedQuery()))
                return 0;
            groupedOpen_ = true;
        }
        keyPath_ = keyPath;
        current_ = &grouped_;
        // Rows of parents no caller asked for are passed over.
        while (!grouped_.IsEOF() && CompareGroup(keyPath_) < 0)
            grouped_.MoveNext();
        // Returns 1 even when no row matches; AtRow then reports false.
        return 1;
    }
    current_ = &single_;
    // An empty key path gives -1, so no parent filter.
    return Open(single_, ParentQuery(keyPath.empty() ? -1 : keyPath.back()));
}

bool CExportRowSource::AtRow() const
{
    if (current_->IsEOF())
        return false;
    // In grouped mode a row of a later parent ends this parent's rows.
    return current_ != &grouped_ || CompareGroup(keyPath_) == 0;
}

void CExportRowSource::Next()
{
    current_->MoveNext();
}

int CExportRowSource::Key() const
{
    // -1 when the view has no key column.
    return table_.col_id.empty() ? -1 : current_->GetInt(table_.col_id);
}
