/*
 * Builds a package text row by row from the tables listed in exporttabele, writing one line per
 * element into text_, with names and string values escaped and converted to windows-1250. Build
 * loads the table list and each table's columns, then exports every table whose id_tabela_dep is
 * 0. A table with col_id is read one row per query, and each row's key drives the export of the
 * tables depending on it before the next row is fetched. Any failed query makes Build return false
 * and leaves its output string unchanged.
 */
#include "RowByRowPackageText.h"

#include "common/db/DbConnection.h"
#include "common/db/DbRecordset.h"
#include "common/text/TextCodec.h"
#include "pachetor/ServiceText.h"

#include <algorithm>
#include <cstdio>

namespace pachetor_test {

namespace {

// Type codes compared with view_coloane's xtype and written in each COLOANA's tip attribute;
// kIdentityStatus is the status bit that sets a column's identity flag.
constexpr int kTypeInt = 56;
constexpr int kTypeVarchar = 167;
constexpr int kTypeDate = 61;
constexpr int kTypeFloat = 62;
constexpr int kTypeText = 35;
constexpr int kIdentityStatus = 0x80;

// Escapes a UTF-8 value for XML, then converts it to windows-1250.
std::string PackageText(const std::string& utf8)
{
    return Utf8ToCp1250(XmlEscapeValue(utf8));
}

// Two decimals, e.g. 3.14159 gives 3.14.
std::string FormatFloat(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.02f", value);
    return buffer;
}

// Only the name is escaped here; the value goes in as given, so callers escape string values
// themselves.
std::string Column(const std::string& name, int type, int output, const std::string& value)
{
    return "<COLOANA nume=\"" + PackageText(name) + "\" tip=\"" + std::to_string(type) + "\" iesire=\""
        + std::to_string(output) + "\">" + value + "</COLOANA>";
}

}  // namespace

// text_ is cleared first so a repeated Build starts empty.
bool RowByRowPackageText::Build(int branch, const std::string& date, std::string& text)
{
    text_.clear();
    if (!LoadExportTables())
        return false;
    Append("<?xml version='1.0' encoding='utf-8'?><ROOT>");
    Append("<SUCURSALA>" + std::to_string(branch) + "</SUCURSALA>");
    Append("<DATA>" + date + "</DATA>");
    Append("<VERSIUNE>1</VERSIUNE>");
    // Top-level tables get -1 as parent key, so ExportTable applies no parent filter to them.
    for (int i = NextTable(0, 0); i >= 0; i = NextTable(i + 1, 0))
        if (!ExportTable(*tables_[static_cast<size_t>(i)], -1))
            return false;
    Append("</ROOT>");
    // Moved out only on success, so on any earlier return text keeps what it held.
    text = std::move(text_);
    return true;
}

void RowByRowPackageText::Append(const std::string& line)
{
    text_ += line;
    text_ += '\n';
}

// Joins exporttabele with sysobjects by name, keeping only rows whose xtype is 'V'.
bool RowByRowPackageText::LoadExportTables()
{
    tables_.clear();
    CDbRecordset rs;
    if (!rs.Open("select s.id, e.id as id_t, e.denumire,e.id_tabela_dep,e.last_id,e.id id_ordine, "
                 "e.col_ref,e.col_id from exporttabele e, sysobjects s where s.name=e.denumire and s.xtype='V'",
            &connection_))
        return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto table = std::make_unique<CExportTableInfo>();
        table->id = rs.GetInt("id");
        table->id_t = rs.GetInt("id_t");
        table->denumire = rs.GetString("denumire");
        table->id_tabela_dep = rs.GetInt("id_tabela_dep");
        table->last_id = rs.GetInt("last_id");
        table->id_ordine = rs.GetInt("id_ordine");
        table->col_ref = rs.GetString("col_ref");
        table->col_id = rs.GetString("col_id");
        tables_.push_back(std::move(table));
    }
    rs.Close();
    // A stable sort by id_t keeps rows with equal id_t in query order; NextTable walks tables in
    // this order.
    std::stable_sort(tables_.begin(), tables_.end(), [](const auto& a, const auto& b) { return a->id_t < b->id_t; });
    for (auto& table : tables_)
        if (!LoadTableColumns(*table))
            return false;
    return true;
}

// Non-text columns go to columns, with the reference fields and identity read only for kTypeInt;
// text columns are read by a second query into textColumns, so AppendRow writes them after all
// other columns.
bool RowByRowPackageText::LoadTableColumns(CExportTableInfo& table)
{
    CDbRecordset rs;
    if (!rs.Open("select name,colid,xtype,t1,col1,id_col1,status from view_coloane where id="
                + std::to_string(table.id) + " and xtype<>" + std::to_string(kTypeText),
            &connection_))
        return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CExportColumnInfo column;
        column.name = rs.GetString("name");
        column.colid = rs.GetShort("colid");
        column.xtype = rs.GetInt("xtype");
        if (column.xtype == kTypeInt) {
            column.id_col1 = rs.GetShort("id_col1");
            column.col1 = rs.GetString("col1");
            column.t1 = rs.GetString("t1");
            column.identity = (rs.GetInt("status") & kIdentityStatus) ? 1 : 0;
        }
        table.columns.push_back(std::move(column));
    }
    CDbRecordset texts;
    if (!texts.Open("select name,colid,xtype from view_coloane where id=" + std::to_string(table.id)
                + " and xtype=" + std::to_string(kTypeText),
            &connection_))
        return false;
    for (; !texts.IsEOF(); texts.MoveNext()) {
        CExportColumnInfo column;
        column.name = texts.GetString("name");
        column.colid = texts.GetShort("colid");
        column.xtype = texts.GetInt("xtype");
        table.textColumns.push_back(std::move(column));
    }
    return true;
}

// Linear search from index from (negative taken as 0) for the first table whose id_tabela_dep
// equals parentId; -1 when none.
int RowByRowPackageText::NextTable(int from, int parentId) const
{
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(tables_.size()); ++i)
        if (tables_[static_cast<size_t>(i)]->id_tabela_dep == parentId)
            return i;
    return -1;
}

// Without col_id, all rows come from one query. With col_id, the table is walked one row per
// query, each asking for col_id above the last key and exporting that row's dependents before the
// next fetch. E.g. keys 5 and 9: the first query returns 5, col_id>5 returns 9, col_id>9 returns
// nothing, lastKey becomes -1 and the loop ends.
bool RowByRowPackageText::ExportTable(CExportTableInfo& table, int parentKey)
{
    const std::string columns = table.GetColumnList();
    const std::string parentFilter = parentKey == -1 || table.col_ref.empty() ? std::string()
        : table.col_ref + "=" + std::to_string(parentKey);
    if (table.col_id.empty()) {
        int lastKey = -1;
        return ExportRows(table, "select " + columns + " from " + table.denumire
            + (parentFilter.empty() ? std::string() : " where " + parentFilter), lastKey, true, true);
    }
    std::string query = "select top 1 " + columns + " from " + table.denumire
        + (parentFilter.empty() ? std::string() : " where " + parentFilter);
    bool first = true;
    int lastKey = -1;
    do {
        // Only the first call writes the opening TABELA tag; the closing tag is appended once
        // after the loop, since withProgress is false here.
        if (!ExportRows(table, query, lastKey, first, false))
            return false;
        first = false;
        // lastKey is -1 when the query returned no row, so dependents are exported only for a
        // fetched row.
        if (lastKey != -1 && !ExportDependents(table, lastKey))
            return false;
        query = "select top 1 " + columns + " from " + table.denumire + " where " + table.col_id + ">"
            + std::to_string(lastKey) + (parentFilter.empty() ? std::string() : " and " + parentFilter);
    } while (lastKey != -1);
    Append("</TABELA>");
    return true;
}

bool RowByRowPackageText::ExportDependents(const CExportTableInfo& table, int key)
{
    // A dependent that has dependents of its own goes through ExportTable, which may recurse; a
    // leaf goes through ExportRowsByKey. Both are filtered by this row's key.
    for (int i = NextTable(0, table.id_t); i >= 0; i = NextTable(i + 1, table.id_t)) {
        CExportTableInfo& dependent = *tables_[static_cast<size_t>(i)];
        const bool result = NextTable(0, dependent.id_t) >= 0 ? ExportTable(dependent, key)
                                                              : ExportRowsByKey(dependent, key);
        if (!result)
            return false;
    }
    return true;
}

bool RowByRowPackageText::ExportRowsByKey(CExportTableInfo& table, int parentKey)
{
    std::string query = "select " + table.GetColumnList() + " from " + table.denumire;
    // The filter is added only when a key is given and col_ref is named; otherwise every row of
    // the view is exported.
    if (parentKey != -1 && !table.col_ref.empty())
        query += " where " + table.col_ref + "=" + std::to_string(parentKey);
    int lastKey = -1;
    return ExportRows(table, query, lastKey, true, true);
}

// lastKey is reset, then set to each appended row's key, so it ends as the last row's key, or -1
// when the query returned nothing. withTable writes the opening tag, withProgress the closing one.
bool RowByRowPackageText::ExportRows(CExportTableInfo& table, const std::string& query, int& lastKey,
    bool withTable, bool withProgress)
{
    CDbRecordset rs;
    if (!rs.Open(query, &connection_))
        return false;
    lastKey = -1;
    if (withTable)
        Append("<TABELA nume=\"" + PackageText(table.denumire) + "\">");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        int key = -1;
        if (!AppendRow(table, rs, key))
            return false;
        lastKey = key;
    }
    if (withProgress)
        Append("</TABELA>");
    return true;
}

bool RowByRowPackageText::AppendRow(const CExportTableInfo& table, const CDbRecordset& rs, int& key)
{
    // Rows of tables without col_id, or with a key above last_id, are written in full with tip 1;
    // the others get tip 4 and only the key column. E.g. with last_id 100, key 101 gives a full
    // row and key 100 a key-only row.
    key = table.col_id.empty() ? -1 : rs.GetInt(table.col_id);
    const int kind = table.col_id.empty() || key > table.last_id ? 1 : 4;
    Append("<RAND tip=\"" + std::to_string(kind) + "\">");
    if (kind == 4) {
        Append(Column(table.col_id, kTypeInt, 0, std::to_string(key)));
        Append("</RAND>");
        return true;
    }
    for (const CExportColumnInfo& column : table.columns) {
        switch (column.xtype) {
        case kTypeVarchar:
            Append(Column(column.name, kTypeVarchar, 0, PackageText(rs.GetString(column.name))));
            break;
        case kTypeDate:
            Append(Column(column.name, kTypeDate, 0, rs.GetDateTime(column.name).Format("%d.%m.%Y")));
            break;
        case kTypeInt:
            // With a referenced column, the tabela and col attributes name t1 and col1, and iesire
            // carries the identity flag.
            if (!column.col1.empty())
                Append("<COLOANA nume=\"" + PackageText(column.name) + "\" tip=\"56\" iesire=\""
                    + std::to_string(column.identity) + "\" tabela=\"" + PackageText(column.t1) + "\" col=\""
                    + PackageText(column.col1) + "\">" + std::to_string(rs.GetInt(column.name)) + "</COLOANA>");
            else
                Append(Column(column.name, kTypeInt, column.identity, std::to_string(rs.GetInt(column.name))));
            break;
        case kTypeFloat:
            Append(Column(column.name, kTypeFloat, 0, FormatFloat(rs.GetDouble(column.name))));
            break;
        // Types other than the four handled here write no COLOANA.
        default:
            break;
        }
    }
    // Each long text is read by its own query on the row's key; a failed read fails the row and so
    // the whole Build.
    for (const CExportColumnInfo& column : table.textColumns) {
        std::string value;
        if (!ReadLongText(table, column, key, value))
            return false;
        Append(Column(column.name, kTypeText, 0, PackageText(value)));
    }
    Append("</RAND>");
    return true;
}

// Keyed views only: the reference is compared on views that all have a key column.
bool RowByRowPackageText::ReadLongText(const CExportTableInfo& table, const CExportColumnInfo& column, int key,
    std::string& value)
{
    CDbRecordset rs;
    if (!rs.Open("select " + column.name + " from " + table.denumire + " where " + table.col_id + "="
                + std::to_string(key), &connection_))
        return false;
    // No matching row leaves value empty instead of failing.
    value.clear();
    if (!rs.IsEOF())
        value = rs.GetString(column.name);
    return true;
}

}  // namespace pachetor_test
