#include "prinvex/ReportData.h"

#include "common/db/DbConnection.h"
#include "common/db/DbRecordset.h"
#include "common/xml/XmlText.h"
#include "prinvex/ReportValues.h"

namespace prinvex {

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
    out = DataTable();
    CDbParams* params = connection.GetParams();
    if (!connection.IsOpen() || !params) {
        error = "Not logged on to the database";
        return false;
    }
    params->Clear();
    for (size_t i = 0; i < definition.parameters.size() && i < values.size(); ++i)
        BindValue(*params, definition.parameters[i].name, definition.parameters[i].type, values[i]);

    CDbRecordset rs;
    rs.SetReadWhole(1);
    const int opened = rs.Open(dataSet.sql, &connection);
    params->Clear();
    if (!opened) {
        error = "Data set " + dataSet.name + ": " + connection.GetErrorText();
        return false;
    }
    const int count = rs.GetColumnCount();
    // Long columns (PostgreSQL's text type, for one) are kept apart from the ordinary ones and
    // would shift the names against the values; the data sets must cast them to varchar.
    if (!rs.GetColumnName(count).empty()) {
        error = "Data set " + dataSet.name + ": column " + rs.GetColumnName(count)
            + " is a long text; cast it to varchar";
        rs.Close();
        return false;
    }
    for (int i = 0; i < count; ++i)
        out.columns.push_back(rs.GetColumnName(i));
    while (!rs.IsEOF()) {
        std::vector<DataCell> row(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            DataCell& cell = row[static_cast<size_t>(i)];
            cell.isNull = rs.IsNullAt(i) != 0;
            if (cell.isNull)
                continue;
            cell.text = rs.GetTextAt(i);
            cell.number = rs.GetDoubleAt(i);
            rs.GetDateAt(i, cell.date);
        }
        out.rows.push_back(std::move(row));
        if (rs.MoveNext() < 0 && !rs.IsEOF()) {
            error = "Data set " + dataSet.name + ": " + connection.GetErrorText();
            rs.Close();
            return false;
        }
    }
    rs.Close();
    return true;
}

}  // namespace prinvex
