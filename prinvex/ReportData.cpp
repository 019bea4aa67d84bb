/*
 * Runs a report's SQL through a database connection and turns the results into in-memory tables
 * and parameter texts. Every query goes through OpenBound, which binds the definition's parameters
 * by name, rewrites the null tests on text parameters with TypeNullTests, and clears the bindings
 * again, so queries run one after another on the connection's one parameter list. RunDataSet
 * copies each row into DataCells that carry text, number and date together, and CheckTableFields
 * checks that the fields the definition names exist in the result. Failures come back as Romanian
 * messages prefixed with the data set or parameter they came from.
 */
#include "prinvex/ReportData.h"

#include "common/db/DbConnection.h"
#include "common/db/DbRecordset.h"
#include "common/xml/XmlText.h"
#include "prinvex/ReportValues.h"

#include <cctype>

namespace prinvex {
namespace {

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Letters, digits and underscore, the characters a parameter name is made of here.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Integer columns become Whole, real and currency Decimal, dates Date, and anything else Text.
ValueKind KindOf(CDbRecordset::CellKind kind)
{
    switch (kind) {
    case CDbRecordset::CellKind::Integer: return ValueKind::Whole;
    case CDbRecordset::CellKind::Real:
    case CDbRecordset::CellKind::Currency: return ValueKind::Decimal;
    case CDbRecordset::CellKind::Date: return ValueKind::Date;
    default: return ValueKind::Text;
    }
}

// Opens the query with every declared parameter bound by name; the parameters are taken off
// the connection again before returning.
bool OpenBound(CDbConnection& connection, const ReportDefinition& definition, const std::vector<RaportValue>& values,
    const std::string& sql, CDbRecordset& rs, std::string& error)
{
    CDbParams* params = connection.GetParams();
    if (!connection.IsOpen() || !params) {
        error = "Nu sunteti conectat la baza de date";
        return false;
    }
    // Cleared first so that bindings from an earlier query do not linger.
    params->Clear();
    // Parameters and values are paired by position; when fewer values than parameters were added,
    // the rest stay unbound.
    for (size_t i = 0; i < definition.parameters.size() && i < values.size(); ++i)
        BindValue(*params, definition.parameters[i].name, definition.parameters[i].type, values[i]);
    rs.SetReadWhole(1);
    const int opened = rs.Open(TypeNullTests(sql, definition), &connection);
    // Cleared again whether or not the query opened.
    params->Clear();
    if (!opened)
        error = connection.GetErrorText();
    return opened != 0;
}

// Long columns are read apart from the ordinary ones; a data set takes ordinary ones only.
bool CheckNoLongColumn(const CDbRecordset& rs, std::string& error)
{
    // Walks the columns until GetColumnInfo returns null.
    for (int i = 0; const CDbRecordset::Column* column = rs.GetColumnInfo(i); ++i) {
        if (column->isLong) {
            error = "coloana " + Quote(column->name) + " este un text lung; convertiti-o la varchar";
            return false;
        }
    }
    return true;
}

}  // namespace

// The match ignores case, and the first match wins; -1 when none matches.
int DataTable::ColumnIndex(const std::string& name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (tarvo::xml::EqualsNoCase(columns[i], name))
            return static_cast<int>(i);
    return -1;
}

bool RunDataSet(CDbConnection& connection, const ReportDefinition& definition, const DataSetDef& dataSet,
    const std::vector<RaportValue>& values, DataTable& out, std::string& error)
{
    // Reset before the query so that rows from an earlier use do not remain.
    out = DataTable();
    const std::string where = "Setul de date " + Quote(dataSet.name) + ": ";
    CDbRecordset rs;
    if (!OpenBound(connection, definition, values, dataSet.sql, rs, error) || !CheckNoLongColumn(rs, error)) {
        error = where + error;
        rs.Close();
        return false;
    }
    const int count = rs.GetColumnCount();
    std::vector<ValueKind> kinds;
    for (int i = 0; i < count; ++i) {
        out.columns.push_back(rs.GetColumnName(i));
        kinds.push_back(KindOf(rs.GetColumnInfo(i)->kind));
    }
    while (!rs.IsEOF()) {
        // A NULL cell keeps only its kind and the null flag.
        std::vector<DataCell> row(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            DataCell& cell = row[static_cast<size_t>(i)];
            cell.kind = kinds[static_cast<size_t>(i)];
            cell.isNull = rs.IsNullAt(i) != 0;
            if (cell.isNull)
                continue;
            cell.text = rs.GetTextAt(i);
            // A non-null cell gets text, number and date all read; FormatCell chooses among them
            // by the column's format and kind.
            cell.number = rs.GetDoubleAt(i);
            rs.GetDateAt(i, cell.date);
        }
        out.rows.push_back(std::move(row));
        // A negative MoveNext counts as an error only when the recordset has not reached the end.
        if (rs.MoveNext() < 0 && !rs.IsEOF()) {
            error = where + connection.GetErrorText();
            rs.Close();
            return false;
        }
    }
    rs.Close();
    return true;
}

// Only the first missing field is reported.
bool CheckTableFields(const TableDef& table, const DataTable& data, std::string& error)
{
    const std::string dataSet = "setul de date " + Quote(table.dataSet);
    for (const ColumnDef& column : table.columns) {
        if (!column.field.empty() && data.ColumnIndex(column.field) < 0) {
            error = "Coloana " + Quote(column.caption) + " cere campul " + Quote(column.field) + ", pe care "
                + dataSet + " nu il are";
            return false;
        }
    }
    if (!table.groupField.empty() && data.ColumnIndex(table.groupField) < 0) {
        error = "Tabelul se grupeaza dupa campul " + Quote(table.groupField) + ", pe care " + dataSet + " nu il are";
        return false;
    }
    return true;
}

bool ParameterTexts(CDbConnection& connection, const ReportDefinition& definition,
    const std::vector<RaportValue>& values, std::vector<std::string>& out, std::string& error)
{
    out.clear();
    for (size_t i = 0; i < definition.parameters.size(); ++i) {
        const ParamDef& p = definition.parameters[i];
        // A parameter without a value is formatted as NULL.
        const RaportValue value = i < values.size() ? values[i] : RaportValue();
        std::string text = FormatValue(value, p.type);
        // Hidden parameters, and those without displaySql, keep the text from FormatValue.
        if (!p.displaySql.empty() && !p.hidden) {
            CDbRecordset rs;
            const bool opened = OpenBound(connection, definition, values, p.displaySql, rs, error)
                && CheckNoLongColumn(rs, error);
            if (!opened) {
                error = "Parametrul " + Quote(p.name) + ": " + error;
                rs.Close();
                return false;
            }
            // No row leaves the value as it is; a NULL shows nothing.
            if (!rs.IsEOF() && rs.GetColumnCount() > 0) {
                text = rs.IsNullAt(0) ? std::string() : rs.GetTextAt(0);
                // A valid date in the first column replaces the text with dd.mm.yyyy.
                DateTime date;
                rs.GetDateAt(0, date);
                if (date.IsValid())
                    text = date.Format("%d.%m.%Y");
            }
            rs.Close();
        }
        out.push_back(std::move(text));
    }
    return true;
}

// Wraps Text parameters tested for null in a cast and copies everything else unchanged: "where
// :Cod is null" becomes "where cast(:Cod as varchar) is null".
std::string TypeNullTests(const std::string& sql, const ReportDefinition& definition)
{
    std::string out;
    out.reserve(sql.size());
    size_t i = 0;
    while (i < sql.size()) {
        // A colon starts a reference only at the start or after a character that is neither a
        // colon nor a word character, so "::" and "a:b" are left alone.
        const bool reference = sql[i] == ':' && (i == 0 || (sql[i - 1] != ':' && !IsWordChar(sql[i - 1])));
        size_t end = i + 1;
        while (reference && end < sql.size() && IsWordChar(sql[end]))
            ++end;
        // Unknown names, and parameters that are not Text, are copied one character at a time.
        const ParamDef* p = reference && end > i + 1 ? definition.FindParameter(sql.substr(i + 1, end - i - 1)) : nullptr;
        if (!p || p->type != ParamType::Text) {
            out.push_back(sql[i++]);
            continue;
        }
        // ":name is null", ":name is not null", any white space between the words.
        size_t k = end;
        auto word = [&](const char* w) {
            size_t j = k;
            while (j < sql.size() && std::isspace(static_cast<unsigned char>(sql[j])))
                ++j;
            // Each word must be preceded by at least one white-space character.
            if (j == k)
                return false;
            const size_t n = std::char_traits<char>::length(w);
            // The word must end there, so "isnull" and "is nullable" do not match.
            if (!tarvo::xml::EqualsNoCase(std::string_view(sql).substr(j, n), w)
                || (j + n < sql.size() && IsWordChar(sql[j + n])))
                return false;
            k = j + n;
            return true;
        };
        const bool nullTest = word("is") && (word("null") || (word("not") && word("null")));
        const std::string name = sql.substr(i, end - i);
        // Only the name is replaced; the "is null" words are copied unchanged on the following
        // passes.
        out += nullTest ? "cast(" + name + " as varchar)" : name;
        i = end;
    }
    return out;
}

}  // namespace prinvex
