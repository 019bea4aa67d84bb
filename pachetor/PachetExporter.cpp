#include "pachetor/PachetExporter.h"

#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbRecordset.h"
#include "common/text/FileBytes.h"
#include "common/text/TextCodec.h"
#include "pachetor/AppPath.h"
#include "pachetor/PackageFile.h"
#include "pachetor/PackagePassword.h"
#include "pachetor/RunFlag.h"
#include "pachetor/ServiceText.h"
#include "pachetor/ZipArchive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kTypeInt = 56;
constexpr int kTypeVarchar = 167;
constexpr int kTypeDate = 61;
constexpr int kTypeFloat = 62;
constexpr int kTypeText = 35;
constexpr int kIdentityStatus = 0x80;

// A value or name as the package holds it: windows-1250, with the characters that would break
// the XML written as entities (the reader's parser turns them back).
std::string PackageText(const std::string& utf8)
{
    return Utf8ToCp1250(XmlEscapeValue(utf8));
}

std::string FormatFloat(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.02f", value);
    return buffer;
}

std::string Column(const std::string& name, int type, int output, const std::string& value)
{
    return "<COLOANA nume=\"" + PackageText(name) + "\" tip=\"" + std::to_string(type) + "\" iesire=\""
        + std::to_string(output) + "\">" + value + "</COLOANA>";
}

std::uint64_t FileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

}  // namespace

CPachetExporter::CPachetExporter() = default;

CPachetExporter::~CPachetExporter() = default;

void CPachetExporter::ClearTables()
{
    tables_.clear();
}

void CPachetExporter::SetConexiune(CDbConnection* connection)
{
    connection_ = connection;
    SetErrorLogFile(GetAppPath() + "/tarvo_import_export_sqlerror.log", "");
    SetDefaultConnection(connection);
}

void CPachetExporter::Progress(const std::string& text, int position, int range) const
{
    if (callback_)
        callback_(text.c_str(), position, range, context_);
}

int CPachetExporter::Export(const std::string& path, int branch, PackageProgressCallback callback,
    void* context, int mode)
{
    if (running_)
        return 0;
    const RunFlag run(running_);
    path_ = path;
    branch_ = branch;
    callback_ = callback;
    context_ = context;
    mode_ = mode;
    text_.clear();

    if (mode == 2)
        return RepackageFile();
    if (!connection_)
        return 0;

    file_.reset(std::fopen(path_.c_str(), "wb"));
    if (!file_)
        return 0;
    if (!LoadExportTables()) {
        DiscardPackageFile();
        return 0;
    }
    exportTime_ = DateTime::Now();
    if (!AppendText("<?xml version='1.0' encoding='utf-8'?><ROOT>")
        || !AppendText("<SUCURSALA>" + std::to_string(branch_) + "</SUCURSALA>")
        || !AppendText("<DATA>" + exportTime_.Format("%d.%m.%Y.%H.%M.%S") + "</DATA>")
        || !AppendText("<VERSIUNE>" + std::to_string(kFormatVersion) + "</VERSIUNE>")) {
        DiscardPackageFile();
        return 0;
    }
    for (int i = NextTable(0, 0); i >= 0; i = NextTable(i + 1, 0)) {
        if (!ExportTable(*tables_[static_cast<size_t>(i)], -1)) {
            DiscardPackageFile();
            return 0;
        }
    }
    if (!AppendText("</ROOT>", true)) {
        DiscardPackageFile();
        return 0;
    }
    packageSize_ = FileSize(path_);
    if (!ZipPackage()) {
        DiscardPackageFile();
        return 0;
    }

    // The rows are marked as sent and the package stored in one transaction: a package that
    // could not be stored leaves its rows to be sent again.
    if (!connection_->BeginTransaction())
        return 0;
    if (!connection_->ExecuteCommand("{call Export_updatelastid}") || !InsertExportHistory(path_)) {
        static_cast<void>(connection_->RollbackTransaction());
        return 0;
    }
    if (!connection_->CommitTransaction())
        return 0;
    Progress("Export finalizat...", 0, 0);
    SetErrorLogFile("", "");
    return 1;
}

void CPachetExporter::DiscardPackageFile()
{
    file_.reset();
    std::error_code error;
    std::filesystem::remove(path_, error);
}

int CPachetExporter::LoadExportTables()
{
    ClearTables();
    CDbRecordset rs;
    if (!rs.Open("select s.id, e.id as id_t, e.denumire,e.id_tabela_dep,e.last_id,e.id id_ordine, "
                 "e.col_ref,e.col_id from exporttabele e, sysobjects s where s.name=e.denumire and s.xtype='V'",
            connection_))
        return 0;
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
    // The query names no order; the walk needs ascending exporttabele ids (each dependent after
    // the table it depends on), whatever order the server returns.
    std::stable_sort(tables_.begin(), tables_.end(),
        [](const auto& a, const auto& b) { return a->id_t < b->id_t; });
    for (auto& table : tables_)
        if (!LoadTableColumns(*table))
            return 0;
    return 1;
}

int CPachetExporter::LoadTableColumns(CExportTableInfo& table)
{
    CDbParams* params = connection_->GetParams();
    if (!params)
        return 0;
    params->AddInt("id", table.id, DbParamIo::Input, 1);
    params->AddInt("tip", kTypeText, DbParamIo::Input, 1);
    CDbRecordset rs;
    if (!rs.Open("select name,colid,xtype,t1,col1,id_col1,status from view_coloane where id=:id and xtype<>:tip", connection_))
        return 0;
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
    rs.Close();

    params->AddInt("id", table.id, DbParamIo::Input, 1);
    params->AddInt("tip", kTypeText, DbParamIo::Input, 1);
    CDbRecordset texts;
    if (!texts.Open("select name,colid,xtype from view_coloane where id=:id and xtype=:tip", connection_))
        return 0;
    for (; !texts.IsEOF(); texts.MoveNext()) {
        CExportColumnInfo column;
        column.name = texts.GetString("name");
        column.colid = texts.GetShort("colid");
        column.xtype = texts.GetInt("xtype");
        table.textColumns.push_back(std::move(column));
    }
    return 1;
}

int CPachetExporter::NextTable(int from, int parentId) const
{
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(tables_.size()); ++i)
        if (tables_[static_cast<size_t>(i)]->id_tabela_dep == parentId)
            return i;
    return -1;
}

int CPachetExporter::HasDependents(const CExportTableInfo& table) const
{
    return NextTable(0, table.id_t) >= 0 ? 1 : 0;
}

std::string CPachetExporter::TableStartTag(const CExportTableInfo& table) const
{
    return "<TABELA nume=\"" + PackageText(table.denumire) + "\">";
}

int CPachetExporter::ExportTable(CExportTableInfo& table, int parentKey)
{
    ++tablePasses_;
    const std::string columns = table.GetColumnList();
    const std::string parentFilter = parentKey == -1 || table.col_ref.empty() ? std::string()
        : table.col_ref + "=" + std::to_string(parentKey);

    // Without a key column the rows cannot be walked one by one: read them in one query.
    if (table.col_id.empty()) {
        int lastKey = -1;
        return ExportRows(table, "select " + columns + " from " + table.denumire
            + (parentFilter.empty() ? std::string() : " where " + parentFilter), lastKey, true, true);
    }

    std::string query = "select top 1 " + columns + " from " + table.denumire
        + (parentFilter.empty() ? std::string() : " where " + parentFilter);
    int rows = 0;
    bool first = true;
    int lastKey = -1;
    do {
        if (!ExportRows(table, query, lastKey, first, false))
            return 0;
        first = false;
        if (callback_) {
            ++rows;
            Progress(table.denumire + ": \t" + std::to_string(rows), tablePasses_, static_cast<int>(tables_.size()));
        }
        if (lastKey != -1 && !ExportDependents(table, lastKey))
            return 0;
        // The next row by key, among the rows of the same parent for a dependent table (its
        // rows need not have consecutive keys: lines added to a document later come after
        // other documents' lines).
        query = "select top 1 " + columns + " from " + table.denumire + " where " + table.col_id + ">"
            + std::to_string(lastKey) + (parentFilter.empty() ? std::string() : " and " + parentFilter);
    } while (lastKey != -1);
    return AppendText("</TABELA>");
}

int CPachetExporter::ExportDependents(const CExportTableInfo& table, int key)
{
    // Dependents are found by id rather than by list position, so a listed view missing from
    // the database does not shift the others.
    for (int i = NextTable(0, table.id_t); i >= 0; i = NextTable(i + 1, table.id_t)) {
        CExportTableInfo& dependent = *tables_[static_cast<size_t>(i)];
        const int result = HasDependents(dependent) ? ExportTable(dependent, key) : ExportRowsByKey(dependent, key);
        if (!result)
            return 0;
    }
    return 1;
}

int CPachetExporter::ExportRowsByKey(CExportTableInfo& table, int parentKey)
{
    std::string query = "select " + table.GetColumnList() + " from " + table.denumire;
    if (parentKey != -1 && !table.col_ref.empty())
        query += " where " + table.col_ref + "=" + std::to_string(parentKey);
    int lastKey = -1;
    return ExportRows(table, query, lastKey, true, true);
}

int CPachetExporter::ExportRows(CExportTableInfo& table, const std::string& query, int& lastKey,
    bool withTable, bool withProgress)
{
    CDbRecordset rs;
    if (!rs.Open(query, connection_))
        return 0;
    lastKey = -1;
    if (withTable && !AppendText(TableStartTag(table)))
        return 0;
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (withTable && withProgress && callback_)
            Progress(table.denumire + ": \t" + std::to_string(++rows), 0, 0);
        int key = -1;
        if (!AppendRow(table, rs, query, key))
            return 0;
        lastKey = key;
    }
    if (withProgress && !AppendText("</TABELA>"))
        return 0;
    return 1;
}

int CPachetExporter::AppendRow(const CExportTableInfo& table, const CDbRecordset& rs, const std::string& query, int& key)
{
    key = table.col_id.empty() ? -1 : rs.GetInt(table.col_id);
    const int kind = table.col_id.empty() || key > table.last_id ? 1 : 4;
    if (!AppendText("<RAND tip=\"" + std::to_string(kind) + "\">"))
        return 0;
    if (kind == 4) {
        if (!AppendText(Column(table.col_id, kTypeInt, 0, std::to_string(key))))
            return 0;
        return AppendText("</RAND>");
    }
    for (const CExportColumnInfo& column : table.columns) {
        std::string line;
        switch (column.xtype) {
        case kTypeVarchar:
            line = Column(column.name, kTypeVarchar, 0, PackageText(rs.GetString(column.name)));
            break;
        case kTypeDate:
            line = Column(column.name, kTypeDate, 0, rs.GetDateTime(column.name).Format("%d.%m.%Y"));
            break;
        case kTypeInt:
            if (!column.col1.empty())
                line = "<COLOANA nume=\"" + PackageText(column.name) + "\" tip=\"56\" iesire=\""
                    + std::to_string(column.identity) + "\" tabela=\"" + PackageText(column.t1) + "\" col=\""
                    + PackageText(column.col1) + "\">" + std::to_string(rs.GetInt(column.name)) + "</COLOANA>";
            else
                line = Column(column.name, kTypeInt, column.identity, std::to_string(rs.GetInt(column.name)));
            break;
        case kTypeFloat:
            line = Column(column.name, kTypeFloat, 0, FormatFloat(rs.GetDouble(column.name)));
            break;
        default:
            continue;
        }
        if (!AppendText(line))
            return 0;
    }
    for (const CExportColumnInfo& column : table.textColumns) {
        std::string value;
        if (!ReadLongText(table, column, query, key, value))
            return 0;
        if (!AppendText(Column(column.name, kTypeText, 0, PackageText(value))))
            return 0;
    }
    return AppendText("</RAND>");
}

int CPachetExporter::ReadLongText(const CExportTableInfo& table, const CExportColumnInfo& column,
    const std::string& query, int key, std::string& value)
{
    std::string sql;
    if (!table.col_id.empty()) {
        sql = "select " + column.name + " from " + table.denumire + " where " + table.col_id + "=" + std::to_string(key);
    } else {
        const size_t from = query.find(" from");
        sql = "select " + column.name + (from == std::string::npos ? " from " + table.denumire : query.substr(from));
    }
    CDbRecordset rs;
    if (!rs.Open(sql, connection_))
        return 0;
    value.clear();
    if (!rs.IsEOF()) {
        int length = 0;
        const unsigned char* blob = rs.GetBlobAt(0, &length);
        value = blob ? std::string(reinterpret_cast<const char*>(blob), static_cast<size_t>(length)) : rs.GetString(column.name);
    }
    return 1;
}

int CPachetExporter::AppendText(const std::string& text, bool flush)
{
    if (!(text.empty() && flush)) {
        text_ += text;
        text_ += '\n';
    }
    return flush ? WriteEncrypted(text_) : 1;
}

int CPachetExporter::WriteEncrypted(const std::string& text)
{
    if (!file_)
        return 0;
    std::string bytes;
    if (!EncodePackageInner(branch_, text, bytes))
        return 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size()
        && std::fflush(file_.get()) == 0;
    const bool closed = std::fclose(file_.release()) == 0;
    return written && closed ? 1 : 0;
}

bool CPachetExporter::ZipProgressCallback(std::uint64_t, std::uint64_t done, void* user)
{
    const auto* exporter = static_cast<const CPachetExporter*>(user);
    exporter->Progress("Comprimare fisier...", static_cast<int>(done), static_cast<int>(exporter->packageSize_));
    return true;
}

int CPachetExporter::ZipPackage()
{
    file_.reset();
    const std::string temporary = path_ + ".tmp";
    CZipArchive archive;
    if (!archive.Open(temporary, CZipArchive::OpenMode::Create))
        return 0;
    archive.SetPassword(PackagePassword());
    if (!archive.AddNewFile(path_, 9, true, ZipProgressCallback, this) || !archive.Close()) {
        archive.Discard();
        std::error_code error;
        std::filesystem::remove(temporary, error);
        return 0;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return 0;
    }
    return 1;
}

int CPachetExporter::WritePackage(const std::string& path, int branch, const std::string& text)
{
    CPachetExporter writer;
    writer.path_ = path;
    writer.branch_ = branch;
    writer.file_.reset(std::fopen(path.c_str(), "wb"));
    if (!writer.file_ || !writer.WriteEncrypted(text) || !writer.ZipPackage()) {
        writer.DiscardPackageFile();
        return 0;
    }
    return 1;
}

int CPachetExporter::InsertExportHistory(const std::string& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return 0;
    CDbParams* params = connection_->GetParams();
    if (!params)
        return 0;
    params->AddInt("id", 0, DbParamIo::Output, 1);
    params->AddDate("data", exportTime_, DbParamIo::Input, 1);
    params->AddBytes("blob", bytes.data(), DbParamIo::Input, static_cast<int>(bytes.size()), 1);
    const int result = connection_->ExecuteCommand("{call EXPORT_HISTORY_INSERT(:id,:data,:blob)}");
    if (params->HasParam("id"))
        static_cast<void>(params->GetInt("id"));
    return result ? 1 : 0;
}

int CPachetExporter::RepackageFile()
{
    if (!connection_)
        return 0;
    std::string body;
    if (!ReadFileBytes(path_, body))
        return 0;
    const size_t zero = body.find('\0');
    if (zero != std::string::npos)
        body.resize(zero);
    exportTime_ = DateTime::Now();
    // The body comes from another application already in the package's code page.
    if (!AppendText("<?xml version='1.0' encoding='utf-8'?><ROOT>")
        || !AppendText("<SUCURSALA>" + std::to_string(branch_) + "</SUCURSALA>")
        || !AppendText("<DATA>" + exportTime_.Format("%d.%m.%Y.%H.%M.%S") + "</DATA>")
        || !AppendText(body))
        return 0;
    path_ += ".tmp";
    file_.reset(std::fopen(path_.c_str(), "wb"));
    if (!file_)
        return 0;
    int result = AppendText("</ROOT>", true);
    if (result) {
        packageSize_ = FileSize(path_);
        result = ZipPackage() && InsertExportHistory(path_);
    }
    DiscardPackageFile();
    if (!result)
        return 0;
    Progress("Import finalizat...", 0, 0);
    return 1;
}
