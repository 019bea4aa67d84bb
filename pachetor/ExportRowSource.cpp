#include "pachetor/ExportRowSource.h"

#include "pachetor/ExportTableInfo.h"

#include <algorithm>
#include <cctype>

namespace {

// Rows asked of the driver per fetch.
constexpr int kFetchSize = 500;
constexpr int kTypeInt = 56;

bool SameName(const std::string& a, const std::string& b)
{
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

}  // namespace

CExportRowSource::CExportRowSource(const CExportTableInfo& table, bool walked, CDbConnection* connection)
    : table_(table)
    , walked_(walked)
    , connection_(connection)
{
    columns_ = table.GetColumnList();
    for (const CExportColumnInfo& column : table.textColumns)
        columns_ += (columns_.empty() ? "" : ",") + column.name;
    // Parents are matched by comparing integers: a reference column of another type keeps one
    // query per parent.
    groupable_ = table.id_tabela_dep != 0 && !table.col_id.empty() && IsIntColumn(table, table.col_ref);
}

std::string CExportRowSource::Query(const std::string& condition, bool grouped) const
{
    std::vector<std::string> conditions;
    if (walked_)
        conditions.push_back(table_.col_id + " is not null");
    if (!condition.empty())
        conditions.push_back(condition);
    std::string sql = "select " + columns_ + " from " + table_.denumire;
    for (size_t i = 0; i < conditions.size(); ++i)
        sql += (i == 0 ? " where " : " and ") + conditions[i];
    if (grouped)
        sql += " order by " + table_.col_ref + "," + table_.col_id;
    else if (walked_)
        sql += " order by " + table_.col_id;
    return sql;
}

int CExportRowSource::Open(CDbRecordset& rs, const std::string& sql)
{
    rs.Close();
    rs.SetFetchSize(kFetchSize);
    return rs.Open(sql, connection_) ? 1 : 0;
}

int CExportRowSource::Start(int parentKey)
{
    parentKey_ = parentKey;
    if (groupable_ && parentKey != -1 && (!groupedOpen_ || parentKey > lastGroupedParent_)) {
        if (!groupedOpen_) {
            if (!Open(grouped_, Query(table_.col_ref + " is not null", true)))
                return 0;
            groupedOpen_ = true;
        }
        lastGroupedParent_ = parentKey;
        current_ = &grouped_;
        while (!grouped_.IsEOF() && grouped_.GetInt(table_.col_ref) < parentKey)
            grouped_.MoveNext();
        return 1;
    }
    current_ = &single_;
    const bool filtered = parentKey != -1 && !table_.col_ref.empty();
    return Open(single_, Query(filtered ? table_.col_ref + "=" + std::to_string(parentKey) : std::string(), false));
}

bool CExportRowSource::AtRow() const
{
    if (current_->IsEOF())
        return false;
    return current_ != &grouped_ || grouped_.GetInt(table_.col_ref) == parentKey_;
}

void CExportRowSource::Next()
{
    current_->MoveNext();
}

int CExportRowSource::Key() const
{
    return table_.col_id.empty() ? -1 : current_->GetInt(table_.col_id);
}
