/*
 * Works on the export history. It fills a list with each export's date and id, writes one stored
 * export package to a file, finds the newest export date, and runs counting queries with named int
 * or string parameters. Every method except the list fill takes its parameter set and recordset
 * from connection_ instead of going through Params() and OpenQuery.
 */
#include "common/db/DbRecordset.h"
#include "common/text/FileBytes.h"
#include "qel/data/AgentDataAccess.h"
#include "qel/data/EntryOrder.h"
#include "qel/data/ListSink.h"
#include "qel/data/ParamsScope.h"

#include <string_view>
#include <variant>

int CAgentDataAccess::FillExportHistory(ListSink* list)
{
    if (list == nullptr)
        return 0;
    // The list is emptied first, and FinishFill runs even when the query fails, so a failure
    // leaves an empty, finished list and returns 0.
    list->DeleteAllRows();
    int result = 0;
    {
        const ParamsScope scope(Params());
        const std::string sql = "select id, data from EXPORT_HISTORY";
        CDbRecordset rs;
        result = OpenQuery(rs, sql);
        std::vector<IdText> exports;
        for (; result && !rs.IsEOF(); rs.MoveNext())
            exports.push_back({rs.GetInt("id"), rs.GetDateTime("data").Format("%d.%m.%Y.%H.%M.%S")});
        PutInEntryOrder(exports, sql);
        for (const IdText& e : exports)
            list->SetRowData(list->AddRow(e.text), e.id);
    }
    list->FinishFill();
    return result;
}

int CAgentDataAccess::SaveExportToFile(int id, const std::string& path)
{
    CDbParams* params = connection_.GetParams();
    if (params == nullptr)
        return 0;
    const ParamsScope scope(params);
    params->AddInt("id", id, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!rs.Open("select blob from EXPORT_HISTORY where id=:id", &connection_))
        return 0;
    // No stored package with that id (the history changed since the list was read): nothing
    // is written, and the caller learns that the package itself is missing.
    if (rs.IsEOF())
        return -1;
    int length = 0;
    const unsigned char* bytes = rs.GetBlob("blob", &length);
    // A null blob gives an empty view, so an empty file is written.
    const std::string_view data(reinterpret_cast<const char*>(bytes), bytes != nullptr ? static_cast<std::size_t>(length) : 0);
    // Written beside the target and renamed into place, as a save replaces a file: a short write
    // never leaves half a package.
    return SaveFileAtomically(path, data);
}

LastExportDate CAgentDataAccess::GetLastExportDate()
{
    CDbParams* params = connection_.GetParams();
    if (params == nullptr)
        return {LastExportDate::Status::Failed, DateTime::Invalid()};
    const ParamsScope scope(params);
    CDbRecordset rs;
    if (!rs.Open("select data from EXPORT_HISTORY order by data desc", &connection_))
        return {LastExportDate::Status::Failed, DateTime::Invalid()};
    // An empty history returns NoExport with the current time as its date.
    if (rs.IsEOF())
        return {LastExportDate::Status::NoExport, DateTime::Now()};
    return {LastExportDate::Status::Found, rs.GetDateTime("data")};
}

int CAgentDataAccess::SelectCount(const std::string& sql, const std::vector<NamedValue>& values)
{
    CDbParams* params = connection_.GetParams();
    if (params == nullptr)
        return -1;
    const ParamsScope scope(params);
    for (const NamedValue& v : values) {
        // A value that holds neither an int nor a string is not bound.
        if (const auto* n = std::get_if<int>(&v.value))
            params->AddInt(v.name, *n, DbParamIo::Input, 1);
        else if (const auto* s = std::get_if<std::string>(&v.value))
            params->AddString(v.name, *s, DbParamIo::Input, 1);
    }
    CDbRecordset rs;
    if (!rs.Open(sql, &connection_))
        return -1;
    // Returns the first column of the first row, 0 when there are no rows, and -1 when the
    // parameter set or the query fails.
    const int count = rs.IsEOF() ? 0 : rs.GetIntAt(0);
    rs.Close();
    return count;
}
