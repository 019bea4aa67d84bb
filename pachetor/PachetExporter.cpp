#include "pachetor/PachetExporter.h"

#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "common/db/DbRecordset.h"
#include "common/text/DecimalText.h"
#include "common/text/FileBytes.h"
#include "common/text/FileTarget.h"
#include "common/text/TextCodec.h"
#include "pachetor/AppPath.h"
#include "pachetor/ExportRowSource.h"
#include "pachetor/PackageFile.h"
#include "pachetor/PackagePassword.h"
#include "pachetor/RunFlag.h"
#include "pachetor/ServiceText.h"
#include "pachetor/ZipArchive.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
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
    return FixedDecimalText(value, 2);
}

std::string Column(const std::string& name, int type, int output, const std::string& value)
{
    return "<COLOANA nume=\"" + PackageText(name) + "\" tip=\"" + std::to_string(type) + "\" iesire=\""
        + std::to_string(output) + "\">" + value + "</COLOANA>";
}

// The system's text for an error number, as the log gives it.
std::string ErrnoText(int error)
{
    return std::generic_category().message(error);
}

// Why no package can be written at path, or nothing when one can: the file there must not be
// replaced (a read-only file, a folder), or its folder takes no new file. Checked before anything
// is read, so that a target that cannot be written stops the export at once rather than after
// the whole walk.
std::optional<std::string> WhyPackageCannotBeWritten(const std::string& path)
{
    const std::optional<FileTarget> target = ResolveFileTarget(path);
    if (!target)
        return "Pachetul nu poate fi scris: " + path + ": " + ErrnoText(errno);
    const std::string folder = FolderOf(*target);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "Pachetul nu poate fi scris in folderul " + folder + ": " + ErrnoText(errno);
    return std::nullopt;
}

}  // namespace

CPachetExporter::CPachetExporter() = default;

CPachetExporter::~CPachetExporter() = default;

void CPachetExporter::ClearTables()
{
    sources_.clear();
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

    if (mode == 2)
        return RepackageFile();
    if (!connection_)
        return 0;
    if (const std::optional<std::string> why = WhyPackageCannotBeWritten(path_)) {
        WriteErrorLog(connection_, *why);
        return 0;
    }

    if (!inner_.Open(branch_))
        return 0;
    if (!LoadExportTables()) {
        DiscardPackage();
        return 0;
    }
    exportTime_ = DateTime::Now();
    if (!AppendText("<?xml version='1.0' encoding='utf-8'?><ROOT>")
        || !AppendText("<SUCURSALA>" + std::to_string(branch_) + "</SUCURSALA>")
        || !AppendText("<DATA>" + exportTime_.Format("%d.%m.%Y.%H.%M.%S") + "</DATA>")
        || !AppendText("<VERSIUNE>" + std::to_string(kFormatVersion) + "</VERSIUNE>")) {
        DiscardPackage();
        return 0;
    }
    for (int i = NextTable(0, 0); i >= 0; i = NextTable(i + 1, 0)) {
        const int exported = ExportTable(static_cast<size_t>(i));
        // A top-level table's pass is over: the queries of its dependents are done with.
        for (auto& source : sources_)
            source.reset();
        if (!exported) {
            DiscardPackage();
            return 0;
        }
    }
    std::string package;
    if (!AppendText("</ROOT>", true) || !SavePackage(package)) {
        DiscardPackage();
        return 0;
    }

    // The rows are marked as sent and the package stored in one transaction: a package that
    // could not be stored leaves its rows to be sent again.
    if (!connection_->BeginTransaction())
        return 0;
    if (!connection_->ExecuteCommand("{call Export_updatelastid}") || !InsertExportHistory(package)) {
        static_cast<void>(connection_->RollbackTransaction());
        return 0;
    }
    if (!connection_->CommitTransaction())
        return 0;
    Progress("Export finalizat...", 0, 0);
    SetErrorLogFile("", "");
    return 1;
}

void CPachetExporter::DiscardPackage()
{
    inner_.Close();
    sources_.clear();
    keyPath_.clear();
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
    sources_.resize(tables_.size());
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

CExportRowSource& CPachetExporter::Source(size_t index)
{
    if (!sources_[index]) {
        const CExportTableInfo& table = *tables_[index];
        std::vector<const CExportTableInfo*> ancestors;
        for (int parent = FindParentTable(table); parent >= 0; parent = FindParentTable(*ancestors.back())) {
            ancestors.push_back(tables_[static_cast<size_t>(parent)].get());
            if (ancestors.size() > tables_.size())
                break;  // a loop in id_tabela_dep
        }
        const bool walked = !table.col_id.empty() && (table.id_tabela_dep == 0 || HasDependents(table));
        sources_[index] = std::make_unique<CExportRowSource>(table, std::move(ancestors), walked, connection_);
    }
    return *sources_[index];
}

int CPachetExporter::FindParentTable(const CExportTableInfo& table) const
{
    if (table.id_tabela_dep == 0)
        return -1;
    for (size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i]->id_t == table.id_tabela_dep)
            return static_cast<int>(i);
    return -1;
}

int CPachetExporter::ExportTable(size_t index)
{
    ++tablePasses_;
    const CExportTableInfo& table = *tables_[index];
    CExportRowSource& rows = Source(index);
    if (!rows.Start(keyPath_))
        return 0;
    // Without a key column the rows cannot be walked by key: they are listed.
    if (table.col_id.empty())
        return ExportRows(table, rows);

    if (!AppendText(TableStartTag(table)))
        return 0;
    int count = 0;
    int lastKey = -1;
    bool first = true;
    for (;;) {
        // Rising keys: a row whose key is not above the last one's is not written again.
        while (!first && rows.AtRow() && rows.Key() <= lastKey)
            rows.Next();
        const bool atRow = rows.AtRow();
        const int key = atRow ? rows.Key() : -1;
        if (atRow && !AppendRow(table, rows.Row(), key))
            return 0;
        // One report per row, and one more once no row is left.
        if (callback_)
            Progress(table.denumire + ": \t" + std::to_string(++count), tablePasses_, static_cast<int>(tables_.size()));
        // The key -1 also ends the walk: it marks "no row".
        if (key == -1)
            break;
        if (!ExportDependents(table, key))
            return 0;
        lastKey = key;
        first = false;
        rows.Next();
    }
    return AppendText("</TABELA>");
}

int CPachetExporter::ExportDependents(const CExportTableInfo& table, int key)
{
    // Dependents are found by id rather than by list position, so a listed view missing from
    // the database does not shift the others.
    keyPath_.push_back(key);
    int result = 1;
    for (int i = NextTable(0, table.id_t); result && i >= 0; i = NextTable(i + 1, table.id_t)) {
        const auto index = static_cast<size_t>(i);
        result = HasDependents(*tables_[index]) ? ExportTable(index) : ExportRowsByKey(index);
    }
    keyPath_.pop_back();
    return result;
}

int CPachetExporter::ExportRowsByKey(size_t index)
{
    CExportRowSource& rows = Source(index);
    if (!rows.Start(keyPath_))
        return 0;
    return ExportRows(*tables_[index], rows);
}

int CPachetExporter::ExportRows(const CExportTableInfo& table, CExportRowSource& rows)
{
    if (!AppendText(TableStartTag(table)))
        return 0;
    int count = 0;
    for (; rows.AtRow(); rows.Next()) {
        if (callback_)
            Progress(table.denumire + ": \t" + std::to_string(++count), 0, 0);
        if (!AppendRow(table, rows.Row(), rows.Key()))
            return 0;
    }
    return AppendText("</TABELA>");
}

int CPachetExporter::AppendRow(const CExportTableInfo& table, const CDbRecordset& rs, int key)
{
    const int kind = table.col_id.empty() || key > table.last_id ? 1 : 4;
    row_ = "<RAND tip=\"" + std::to_string(kind) + "\">\n";
    if (kind == 4) {
        row_ += Column(table.col_id, kTypeInt, 0, std::to_string(key));
        row_ += "\n</RAND>";
        return AppendText(row_);
    }
    for (const CExportColumnInfo& column : table.columns) {
        switch (column.xtype) {
        case kTypeVarchar:
            row_ += Column(column.name, kTypeVarchar, 0, PackageText(rs.GetString(column.name)));
            break;
        case kTypeDate:
            row_ += Column(column.name, kTypeDate, 0, rs.GetDateTime(column.name).Format("%d.%m.%Y"));
            break;
        case kTypeInt:
            if (!column.col1.empty())
                row_ += "<COLOANA nume=\"" + PackageText(column.name) + "\" tip=\"56\" iesire=\""
                    + std::to_string(column.identity) + "\" tabela=\"" + PackageText(column.t1) + "\" col=\""
                    + PackageText(column.col1) + "\">" + std::to_string(rs.GetInt(column.name)) + "</COLOANA>";
            else
                row_ += Column(column.name, kTypeInt, column.identity, std::to_string(rs.GetInt(column.name)));
            break;
        case kTypeFloat:
            row_ += Column(column.name, kTypeFloat, 0, FormatFloat(rs.GetDouble(column.name)));
            break;
        default:
            continue;
        }
        row_ += '\n';
    }
    // Long texts come in the row's own query, after the other columns.
    for (const CExportColumnInfo& column : table.textColumns) {
        row_ += Column(column.name, kTypeText, 0, PackageText(rs.GetString(column.name)));
        row_ += '\n';
    }
    row_ += "</RAND>";
    return AppendText(row_);
}

int CPachetExporter::AppendText(const std::string& text, bool flush)
{
    if (!(text.empty() && flush) && (!inner_.Append(text) || !inner_.Append("\n")))
        return 0;
    return flush ? inner_.Finish() : 1;
}

bool CPachetExporter::ZipProgressCallback(std::uint64_t, std::uint64_t done, void* user)
{
    const auto* exporter = static_cast<const CPachetExporter*>(user);
    exporter->Progress("Comprimare fisier...", static_cast<int>(done), static_cast<int>(exporter->packageSize_));
    return true;
}

int CPachetExporter::ZipPackage(const std::string& entryPath, std::string& package)
{
    packageSize_ = inner_.GetSize();
    CZipArchive archive;
    archive.SetPassword(PackagePassword());
    // The entry bears the full path of the file the inner file stands for, as packages always did.
    const int zipped = archive.CreateInMemory()
        && archive.AddNewFile(inner_.GetFile(), CZipArchive::EntryName(entryPath, true), 9, ZipProgressCallback, this)
        && archive.CloseInto(package);
    inner_.Close();
    return zipped;
}

int CPachetExporter::SavePackage(std::string& package)
{
    // The finished package replaces the file whole: until it is complete and on the disk, the
    // file at path_ stays as it was.
    if (!ZipPackage(path_, package))
        return 0;
    if (SaveFileAtomically(path_, package))
        return 1;
    WriteErrorLog(connection_, "Pachetul nu poate fi scris: " + path_ + ": " + ErrnoText(errno));
    return 0;
}

int CPachetExporter::WritePackage(const std::string& path, int branch, const std::string& text)
{
    CPachetExporter writer;
    writer.path_ = path;
    writer.branch_ = branch;
    std::string package;
    const int written = writer.inner_.Open(branch) && writer.inner_.Append(text) && writer.inner_.Finish()
        && writer.SavePackage(package);
    writer.DiscardPackage();
    return written ? 1 : 0;
}

int CPachetExporter::InsertExportHistory(const std::string& package)
{
    CDbParams* params = connection_->GetParams();
    if (!params)
        return 0;
    params->AddInt("id", 0, DbParamIo::Output, 1);
    params->AddDate("data", exportTime_, DbParamIo::Input, 1);
    params->AddBytes("blob", package.data(), DbParamIo::Input, static_cast<int>(package.size()), 1);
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
    if (!inner_.Open(branch_))
        return 0;
    // The body comes from another application already in the package's code page. The package
    // goes only to the history: nothing is written beside the chosen file. Its entry keeps the
    // name of the ".tmp" file such a package was once made in.
    std::string package;
    const int result = AppendText("<?xml version='1.0' encoding='utf-8'?><ROOT>")
        && AppendText("<SUCURSALA>" + std::to_string(branch_) + "</SUCURSALA>")
        && AppendText("<DATA>" + exportTime_.Format("%d.%m.%Y.%H.%M.%S") + "</DATA>")
        && AppendText(body) && AppendText("</ROOT>", true) && ZipPackage(path_ + ".tmp", package)
        && InsertExportHistory(package);
    DiscardPackage();
    if (!result)
        return 0;
    Progress("Import finalizat...", 0, 0);
    return 1;
}
