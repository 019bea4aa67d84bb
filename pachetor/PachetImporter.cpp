/*
 * Imports one package into the central database through the data service. Import sets up the
 * client and hands off to RunImport, which loads the exporttabele rows, inflates the zip in memory
 * within the inflation limits, deciphers and parses the XML, and checks the header. ImportRoot
 * then opens a transaction, records the import in E_IMPORT_ID, and walks each TABELA, COLOANA or
 * RAND element. ImportTable and ImportRow build and run one insert or update per row. Key columns
 * get ids from the table's sequence, and those ids are kept in idMap_ so that later rows'
 * references use them. Any failing step rolls the transaction back, and the import returns 0.
 */
#include "pachetor/PachetImporter.h"

#include "common/text/DecimalText.h"
#include "common/text/NumberParse.h"
#include "common/text/TextCodec.h"
#include "common/xml/XmlResult.h"
#include "pachetor/AppPath.h"
#include "pachetor/DataServiceDynaset.h"
#include "pachetor/PackageFile.h"
#include "pachetor/PackageMessage.h"
#include "pachetor/PackagePassword.h"
#include "pachetor/RunFlag.h"
#include "pachetor/ServerIni.h"
#include "pachetor/ServiceLog.h"
#include "pachetor/ZipArchive.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

constexpr int kKindNew = 1;
constexpr int kTypeInt = 56;
constexpr int kTypeDate = 61;
constexpr int kTypeFloat = 62;
constexpr int kTypeText = 35;
// SequenceQuery cuts table names to this length, so "SEQ_" plus the base is at most 30 characters.
constexpr size_t kMaxSequenceBase = 26;

// Compares ASCII letters without regard to case; the unsigned char casts keep bytes above 127 out
// of tolower's undefined range.
bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Table and column names of a package go into the statements' text: only plain identifiers are
// taken, so a crafted package cannot change what the statements do.
bool IsPlainIdentifier(const std::string& name)
{
    // For example, "ORDER_1" is taken, while "1X", "a b", an empty name or one longer than 128
    // characters is refused.
    if (name.empty() || name.size() > 128 || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// Gives -1 when at is past the end or the part is empty or holds a non-digit. substr cuts the
// length at the text's end, so a two-character part taken at the last character is one character
// long.
int NumberAt(const std::string& text, size_t at, size_t length)
{
    if (at >= text.size())
        return -1;
    const std::string part = text.substr(at, length);
    for (char c : part)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
    return part.empty() ? -1 : std::atoi(part.c_str());
}

// "%d.%m.%Y.%H.%M.%S" read by position; the seconds are the last two characters.
DateTime ReadExportDate(const std::string& text)
{
    // The seconds are read from the end rather than at position 17, so a text of any length still
    // yields them when its last two characters are digits.
    const int second = text.size() >= 2 ? NumberAt(text, text.size() - 2, 2) : -1;
    return DateTime(NumberAt(text, 6, 4), NumberAt(text, 3, 2), NumberAt(text, 0, 2), NumberAt(text, 11, 2),
        NumberAt(text, 14, 2), second);
}

void TrimTrailing(std::string& text, std::string_view characters)
{
    while (!text.empty() && characters.find(text.back()) != std::string_view::npos)
        text.pop_back();
}

// Frees the text's memory (assigning an empty string would keep its buffer).
void Release(std::string& text)
{
    std::string().swap(text);
}

// Ends the data-service client of one import on every path.
struct ClientScope {
    // A reference to the importer's member, so the reset reaches client_ itself.
    std::unique_ptr<CDataServiceClient>& client;
    // Runs on every return from Import, including an exception thrown out of RunImport.
    ~ClientScope() { client.reset(); }
};

}  // namespace

// Trimming takes single characters from the given set, not a word. A list with no column bound
// keeps its "(" and ends "() ".
void FinishStatementTexts(std::string& insert, std::string& values, std::string& select, std::string& update)
{
    // For example, "insert into T (a,b," becomes "insert into T (a,b) ", and " values(:a,:b,"
    // becomes " values(:a,:b)".
    TrimTrailing(insert, ",)");
    insert += ") ";
    TrimTrailing(values, ",)");
    values += ")";
    TrimTrailing(select, " ");
    TrimTrailing(select, "and");
    TrimTrailing(select, " ");
    TrimTrailing(update, ",");
    update += " where id=:id";
}

CPachetImporter::CPachetImporter(CImportIdMap& idMap)
    : idMap_(idMap)
{
}

CPachetImporter::~CPachetImporter() = default;

// For example, a 30-character table name gives SEQ_ followed by its first 26 characters; names of
// 26 characters or fewer are used whole.
std::string CPachetImporter::SequenceQuery(const std::string& table)
{
    const std::string base = table.size() > kMaxSequenceBase ? table.substr(0, kMaxSequenceBase) : table;
    return "SELECT SEQ_" + base + ".NEXTVAL as id FROM DUAL";
}

void CPachetImporter::Progress(const std::string& text, int position, int range) const
{
    // Kept even without a callback; it is mutable because Progress is const and is reached from
    // the const unzip callback.
    lastProgress_ = {text, position, range};
    if (callback_)
        callback_(text.c_str(), position, range, context_);
}

void CPachetImporter::RepeatProgress() const
{
    if (!callback_)
        return;
    // Before the first report, the waiting text is shown with position and range 0.
    const std::string& text = lastProgress_.text.empty() ? std::string(kWaitingText) : lastProgress_.text;
    callback_(text.c_str(), lastProgress_.position, lastProgress_.range, context_);
}

int CPachetImporter::Import(const std::string& path, PackageProgressCallback callback, void* context)
{
    // The server.ini file is looked for in the program's folder.
    const ServerIniValues server = ReadServerIni(GetAppPath() + "/server.ini");
    return Import(path, callback, context, server.server, server.port);
}

int CPachetImporter::Import(const std::string& path, PackageProgressCallback callback, void* context,
    const std::string& server, int port)
{
    // A call made from the progress callback while an import runs returns 0 and changes nothing.
    if (running_)
        return 0;
    // Every per-import member is reset here, because the importer object outlives each call.
    const RunFlag run(running_);
    callback_ = callback;
    context_ = context;
    path_ = path;
    tablesBegun_ = 0;
    importId_ = -1;
    lastProgress_ = {};
    // These are process-wide values, set before the client is created.
    CDataServiceClient::s_strApplicationServer = server;
    CDataServiceClient::s_nApplicationPort = port;
    client_ = std::make_unique<CDataServiceClient>();
    // Created after client_ is made, so its destructor resets the client however Import returns.
    ClientScope scope{client_};
    // While a request waits for the service, the caller's window goes on showing the last
    // progress report and handling its events.
    client_->SetWaitHook([this] { RepeatProgress(); });
    const int result = RunImport();
    // The parsed document is freed before the communication check. client_ still exists at that
    // check, because ClientScope resets it only on return.
    document_.reset();
    // A service that did not answer in time, or answered without end, is the one failure the
    // user can act on.
    if (client_->CommunicationFailed())
        Progress(std::string(CDataServiceClient::kCommunicationError), 0, 0);
    return result;
}

int CPachetImporter::RunImport()
{
    // Every step must succeed before the next is tried; each one logs its own failure except the
    // header refusal, which is shown to the user.
    if (!LoadServerTables())
        return FailureResult();
    std::string innerFile;
    if (!UnzipPackage(innerFile))
        return FailureResult();
    if (!DecryptPackage(std::move(innerFile)))
        return FailureResult();
    // DecryptPackage succeeded, so the document has a root.
    const CXmlNode& root = *document_->GetRoot();
    const std::string refusal = CheckPackageHeader(root, branch_, exportDate_);
    if (!refusal.empty()) {
        ShowPackageMessage(refusal);
        return FailureResult();
    }
    return ImportRoot(root);
}

int CPachetImporter::LoadServerTables()
{
    // Cleared so that tables from an earlier import in the same load are not kept. A failing query
    // gives 0 with nothing logged here.
    serverTables_.clear();
    CDataServiceDynaset rs;
    if (!rs.Open(*client_, "select id, denumire, id_tabela_dep, col_ref, col_id from exporttabele"))
        return 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ServerTable table;
        table.id = rs.GetInt("id");
        table.denumire = rs.GetString("denumire");
        table.id_tabela_dep = rs.GetInt("id_tabela_dep");
        table.col_ref = rs.GetString("col_ref");
        table.col_id = rs.GetString("col_id");
        serverTables_.push_back(std::move(table));
    }
    return 1;
}

// The total argument is unused; the range comes from entrySize_, which UnzipPackage sets before
// each entry. Returns true in every case.
bool CPachetImporter::UnzipProgressCallback(std::uint64_t, std::uint64_t done, void* user)
{
    const auto* importer = static_cast<const CPachetImporter*>(user);
    // The int casts hold because the package limit keeps inflated sizes within 1 GiB.
    importer->Progress("Decomprimare fisier...", static_cast<int>(done), static_cast<int>(importer->entrySize_));
    return true;
}

void CPachetImporter::LogTooLarge(std::uint64_t limit) const
{
    LogImportError("Pachetul depaseste " + std::to_string(limit) + " octeti la dezarhivare: " + path_);
}

int CPachetImporter::UnzipPackage(std::string& innerFile)
{
    CZipArchive archive;
    if (!archive.Open(path_, CZipArchive::OpenMode::Open)) {
        // An archive refused for its size is logged as too large, with the limit that its file
        // size would give; the size counts as 0 when it cannot be read.
        if (archive.StatesSizeBeyond4GiB()) {
            // Refused for its size, as one whose stated sizes pass the limit below.
            std::error_code sizeError;
            const std::uint64_t bytes = std::filesystem::file_size(path_, sizeError);
            LogTooLarge(inflateLimit_.For(sizeError ? 0 : bytes));
        } else {
            LogImportError("Pachetul nu poate fi deschis: " + archive.GetLastError());
        }
        return 0;
    }
    // The password must be set before any entry is read.
    archive.SetPassword(PackagePassword());
    // The entries are inflated in memory: no file is left beside the package. Each entry may
    // inflate as far as the ratio allows for its compressed bytes, all of them together as far
    // as it allows for the archive's bytes (entries may share their compressed bytes) and never
    // beyond the largest package: a small archive that inflates far more than any real package,
    // or holds entry after entry, is refused. The sizes the archive states are checked first,
    // then the bytes actually inflated (a stated size may lie).
    const std::uint64_t packageLimit = inflateLimit_.For(archive.GetArchiveSize());
    // Each stated size is capped at packageLimit + 1 before it is added. stated is at most the
    // limit before each addition, so the sum never wraps, and one oversized entry exceeds the
    // limit at once.
    std::uint64_t stated = 0;
    for (int i = 0; i < archive.GetCount(); ++i) {
        ZipEntryInfo info;
        if (!archive.GetFileInfo(i, info))
            return 0;
        stated += std::min(info.size, packageLimit + 1);
        if (stated > packageLimit) {
            LogTooLarge(packageLimit);
            return 0;
        }
    }
    std::uint64_t inflated = 0;
    for (int i = 0; i < archive.GetCount(); ++i) {
        ZipEntryInfo info;
        if (!archive.GetFileInfo(i, info))
            return 0;
        // Set before ReadEntry so that the progress callback reports against this entry's size.
        entrySize_ = info.size;
        ZipInflateLimit entryLimit = inflateLimit_;
        // The ceiling is what remains of the package limit after the earlier entries. For example,
        // with a limit of 100 and 70 already inflated, this entry may inflate 30 at most.
        entryLimit.ceiling = packageLimit - inflated;
        if (!archive.ReadEntry(i, innerFile, entryLimit, UnzipProgressCallback, this)) {
            // An entry beyond its limit is described by the archive as such.
            LogImportError("Pachetul nu poate fi dezarhivat: " + archive.GetLastError());
            return 0;
        }
        // inflated counts the bytes read into innerFile for each entry.
        inflated += innerFile.size();
    }
    archive.Discard();
    return 1;
}

int CPachetImporter::ReadPackageDocument(std::string innerFile, int& branch, CXmlDocument& document)
{
    // Each form of the text is let go once the next one is made: a large package's memory
    // is then the text and its parsed document, not every form at once.
    std::string cp1250;
    const int decoded = DecodePackageInner(innerFile, branch, cp1250);
    Release(innerFile);
    if (!decoded)
        return 0;
    std::string utf8 = Cp1250ToUtf8(cp1250);
    Release(cp1250);
    document.SetXml(std::move(utf8));
    // Both a parse error and a document without a root count as no package.
    return document.Parse() == XML_SUCCESS && document.GetRoot() ? 1 : 0;
}

int CPachetImporter::DecryptPackage(std::string innerFile)
{
    // Created before reading so that RunImport can use it; Import frees it when the run ends.
    document_ = std::make_unique<CXmlDocument>();
    if (!ReadPackageDocument(std::move(innerFile), branch_, *document_)) {
        LogImportError("Pachetul nu poate fi citit: " + path_);
        return 0;
    }
    return 1;
}

std::string CPachetImporter::CheckPackageHeader(const CXmlNode& root, int branch, DateTime& exportDate)
{
    // The checks rely on the children's positions: SUCURSALA, DATA and VERSIUNE are looked for
    // only as children 0, 1 and 2.
    const CXmlNode* first = root.GetChild(0);
    // For example, a SUCURSALA of "12" with a file-header branch of 7 is refused as corrupt.
    // Without SUCURSALA, only the branch > 0 check below applies.
    if (first && SameNoCase(first->GetName(), "SUCURSALA") && std::atoi(std::string(first->GetText()).c_str()) != branch)
        return kCorruptMessage;
    if (branch <= 0)
        return kInvalidBranchMessage;
    const CXmlNode* second = root.GetChild(1);
    exportDate = second && SameNoCase(second->GetName(), "DATA") ? ReadExportDate(std::string(second->GetText()))
                                                                 : DateTime::FromOleDays(0);
    const CXmlNode* third = root.GetChild(2);
    if (third && SameNoCase(third->GetName(), "VERSIUNE")) {
        const int version = std::atoi(std::string(third->GetText()).c_str());
        // A text that is not a number reads as 0 and refuses as an older version; "2" refuses as
        // different modules. A missing VERSIUNE accepts the package.
        if (version < 1)
            return kOlderVersionMessage;
        if (version != 1)
            return kOtherVersionMessage;
    }
    return {};
}

int CPachetImporter::ImportRoot(const CXmlNode& root)
{
    // Without a transaction a later failure could not be undone: nothing is written then.
    if (!client_->BeginTransaction()) {
        LogImportError(client_->GetError());
        return FailureResult();
    }
    // -1 means the sequence query failed or returned no row.
    importId_ = NextSequenceId("E_IMPORT_ID");
    if (importId_ == -1 || !InsertImportId(importId_, exportDate_, branch_)) {
        static_cast<void>(client_->Rollback());
        return FailureResult();
    }
    // The last Progress call reports children as both position and range, so the bar ends full.
    const int children = root.GetChildCount();
    // Counts only the data elements, as the progress range for ImportTable's reports.
    dataElements_ = children;
    bool imported = false;
    for (int i = 0; i < children; ++i) {
        const CXmlNode& child = *root.GetChild(i);
        const std::string_view name = child.GetName();
        if (!SameNoCase(name, "TABELA") && !SameNoCase(name, "COLOANA") && !SameNoCase(name, "RAND")) {
            --dataElements_;
            continue;
        }
        // rootIndex_ is the element's position among all of the root's children and serves as the
        // progress position.
        rootIndex_ = i;
        const int result = ImportTable(child);
        // Ids are mapped per top-level element, so a reference resolves only to a key assigned
        // within the same element.
        idMap_.RemoveAll();
        imported = true;
        if (!result) {
            static_cast<void>(client_->Rollback());
            return FailureResult();
        }
    }
    // A package with no data element rolls back its E_IMPORT_ID row and still counts as a success.
    if (!imported) {
        static_cast<void>(client_->Rollback());
        return 1;
    }
    if (!client_->Commit()) {
        LogImportError(client_->GetError());
        return FailureResult();
    }
    Progress("Import Finalizat cu succes...", children, children);
    return 1;
}

int CPachetImporter::InsertImportId(int id, const DateTime& exportDate, int branch)
{
    CDataServiceParams& params = client_->GetParams();
    int result = params.AddInt("id", id) && params.AddDate("data_export", exportDate)
        && params.AddInt("tip_persoana_fj_id", branch);
    if (result && client_->Execute("insert into E_IMPORT_ID(id, data_export, tip_persoana_fj_id) values "
                                   "(:id, :data_export, :tip_persoana_fj_id) ") != 0) {
        LogImportError(client_->GetError());
        result = 0;
    }
    // Cleared on success and failure alike, so the next statement starts with no parameters.
    client_->GetParams().Clear();
    return result;
}

// Matched without regard to case; the first match wins when names repeat.
const CPachetImporter::ServerTable* CPachetImporter::FindServerTable(const std::string& name) const
{
    for (const ServerTable& table : serverTables_)
        if (SameNoCase(table.denumire, name))
            return &table;
    return nullptr;
}

const CPachetImporter::ServerTable* CPachetImporter::FindServerTableById(int id) const
{
    for (const ServerTable& table : serverTables_)
        if (table.id == id)
            return &table;
    return nullptr;
}

bool CPachetImporter::IsKeyColumn(const ServerTable& table, const std::string& name) const
{
    return table.col_id == name;
}

int CPachetImporter::LookupParentId(const ServerTable& table, const std::string& name, int& id) const
{
    // Returns 1 only for the table's col_ref column. id becomes the id last mapped for the table
    // that id_tabela_dep names, or -1 when no loaded table has that id.
    if (table.col_ref.empty() || table.col_ref != name)
        return 0;
    const ServerTable* parent = FindServerTableById(table.id_tabela_dep);
    id = parent ? idMap_.Lookup(parent->denumire) : -1;
    return 1;
}

int CPachetImporter::ImportTable(const CXmlNode& element)
{
    // Tables nested in tables are walked with a stack of their own, not by recursion, so that
    // no depth of nesting a package holds can exhaust the program's stack.
    struct OpenTable {
        const CXmlNode* element;
        const ServerTable* table;
        std::string name;
        int next;
        int count;
    };
    // Each entry records the next child to visit and the child count; when a table's children are
    // exhausted, its entry is popped.
    std::vector<OpenTable> openTables;
    auto begin = [&](const CXmlNode& tableElement) {
        ++tablesBegun_;
        std::string name = tableElement.GetAttribute("nume");
        const ServerTable* table = FindServerTable(name);
        // The name is checked because ImportRow puts it into the statement text.
        if (!table || !IsPlainIdentifier(name)) {
            LogImportError("Tabela necunoscuta in pachet: " + name);
            return 0;
        }
        // A view without rows gives an empty table element: nothing to import.
        openTables.push_back({&tableElement, table, std::move(name), 0, tableElement.GetChildCount()});
        return 1;
    };
    if (!begin(element))
        return 0;
    while (!openTables.empty()) {
        // top refers into openTables. It is not used once begin may have pushed a new entry, which
        // can move the vector's elements.
        OpenTable& top = openTables.back();
        if (top.next == top.count) {
            openTables.pop_back();
            continue;
        }
        // next is advanced before the child is handled, so a nested table that is pushed resumes
        // its parent at the following child.
        const int i = top.next++;
        Progress("Elemente inserate: " + std::to_string(tablesBegun_) + "; \t[" + top.name + ": \t" + std::to_string(i)
                + " :\t " + std::to_string(top.count) + "]",
            rootIndex_, dataElements_);
        const CXmlNode& child = *top.element->GetChild(i);
        // Child TABELA elements open a nested table; every other child is imported as a row of
        // top's table.
        const int result = SameNoCase(child.GetName(), "TABELA") ? begin(child) : ImportRow(*top.table, top.name, child);
        if (!result)
            return 0;
    }
    return 1;
}

int CPachetImporter::ImportRow(const ServerTable& table, const std::string& tableName, const CXmlNode& row)
{
    // Only kKindNew rows are written; ExecuteStatement runs nothing for any other kind.
    const int kind = std::atoi(row.GetAttribute("tip").c_str());
    const int columns = row.GetChildCount();
    // A row with no columns fails the whole import.
    if (columns == 0)
        return 0;
    CDataServiceParams& params = client_->GetParams();
    // Parameters left from an earlier statement would otherwise be sent with this row.
    params.Clear();
    std::string insert = "insert into " + tableName + " (";
    std::string values = " values(";
    std::string update = "update " + tableName + " set ";
    std::string select = "select id_nou from _UpdateDetailes where tabela=:tabela and id_instanta=:id_instanta and ";
    // Only rows that are not new bind the table and branch for the select's placeholders.
    if (kind != kKindNew && !(params.AddString("tabela", tableName) && params.AddInt("id_instanta", branch_)))
        return 0;

    // Binds one column of the row (steps shared by the insert and the update).
    auto bindColumn = [&](const CXmlNode& column, std::string name, std::string value, bool toUpdate) {
        // A column with output 1 is left out of the update.
        int output = std::atoi(column.GetAttribute("iesire").c_str());
        const std::string referenced = column.GetAttribute("tabela");
        // A column naming a table takes that table's mapped id and is always included in the
        // update.
        if (!referenced.empty()) {
            value = std::to_string(idMap_.Lookup(referenced));
            output = 0;
        }
        const int type = std::atoi(column.GetAttribute("tip").c_str());
        if (kind == kKindNew) {
            if (!AddColumnParam(type, name, value))
                return 0;
            if (toUpdate) {
                if (output != 1)
                    update += name + "=:" + name + ",";
            } else {
                insert += name + ",";
                values += ":" + name + ",";
            }
        } else {
            // Rows that are not new bind the package's id as id_vechi and add each column to the
            // select.
            const std::string bound = SameNoCase(name, "id") ? "id_vechi" : name;
            if (!AddColumnParam(type, bound, value))
                return 0;
            select += name + "=:" + name + " and ";
        }
        return 1;
    };

    int longText = -1;
    for (int j = 0; j < columns; ++j) {
        const CXmlNode& column = *row.GetChild(j);
        std::string name = column.GetAttribute("nume");
        std::string value(column.GetText());
        if (!IsPlainIdentifier(name)) {
            LogImportError("Coloana invalida in pachet: " + tableName + "." + name);
            params.Clear();
            return 0;
        }
        // The key column is renamed ID and gets a new id from the sequence. Mapping it under the
        // table name lets later rows take it: if an order row gets 500, its detail rows' col_ref
        // column becomes 500.
        if (IsKeyColumn(table, name)) {
            name = "ID";
            const int id = NextSequenceId(tableName);
            if (id == -1) {
                params.Clear();
                return 0;
            }
            value = std::to_string(id);
            idMap_.SetAt(tableName, id);
        } else {
            int parentId = -1;
            if (LookupParentId(table, name, parentId))
                value = std::to_string(parentId);
        }
        // The first long-text column splits the row. The columns before it go into the insert,
        // which runs at once; it and every column after it go into the update.
        if (std::atoi(column.GetAttribute("tip").c_str()) == kTypeText) {
            longText = j;
            // Only the insert is finished here; the update goes on with the long texts.
            std::string insertNow = insert;
            std::string valuesNow = values;
            std::string selectNow = select;
            std::string updateNow = update;
            FinishStatementTexts(insertNow, valuesNow, selectNow, updateNow);
            if (!ExecuteStatement(kind, insertNow + valuesNow))
                return 0;
            break;
        }
        if (!bindColumn(column, name, value, false)) {
            params.Clear();
            return 0;
        }
    }

    // IMPORT_ID is added only when the row has no long-text column.
    if (longText < 0) {
        if (kind == kKindNew) {
            if (!params.AddInt("IMPORT_ID", importId_)) {
                params.Clear();
                return 0;
            }
            insert += "IMPORT_ID,";
            values += ":IMPORT_ID,";
        }
        FinishStatementTexts(insert, values, select, update);
        return ExecuteStatement(kind, insert + values);
    }

    // ExecuteStatement has already cleared these; clearing again leaves the update to bind only
    // its own columns.
    params.Clear();
    for (int j = longText; j < columns; ++j) {
        const CXmlNode& column = *row.GetChild(j);
        const std::string name = column.GetAttribute("nume");
        if (!IsPlainIdentifier(name) || !bindColumn(column, name, std::string(column.GetText()), true)) {
            params.Clear();
            return 0;
        }
    }
    FinishStatementTexts(insert, values, select, update);
    // The update finds the row inserted above through the id the key column mapped for this table.
    // For example, with columns a, b, T (long text) and c, the insert holds a and b, and the
    // update sets T and c where id is that key.
    if (!params.AddInt("id", idMap_.Lookup(tableName))) {
        params.Clear();
        return 0;
    }
    return ExecuteStatement(kind, update);
}

int CPachetImporter::AddColumnParam(int type, const std::string& name, const std::string& value)
{
    CDataServiceParams& params = client_->GetParams();
    switch (type) {
    case kTypeInt: {
        // A text that is not a number reads as 0; -1 is bound as null.
        const long number = std::atol(value.c_str());
        if (!params.AddLong(name, number))
            return 0;
        if (number == -1)
            params.SetNull(name);
        return 1;
    }
    case kTypeDate: {
        // The date is read from day, month and year positions, as in the export date. Parts that
        // are not digits become -1, and a date that is not valid is bound as null.
        const DateTime date(NumberAt(value, 6, 4), NumberAt(value, 3, 2), NumberAt(value, 0, 2));
        if (!params.AddDate(name, date))
            return 0;
        if (!date.IsValid())
            params.SetNull(name);
        return 1;
    }
    case kTypeFloat: {
        // Packages hold "%.02f" with a point; one that an earlier build wrote on a desktop with a
        // decimal comma holds "12,50", which means 12.5. Any other text is read as far as it is a
        // number, as before.
        const std::optional<double> whole = ParseNumberField(value);
        return params.AddDouble(name, whole ? *whole : LeadingDecimal(value));
    }
    default:
        return params.AddString(name, value);
    }
}

int CPachetImporter::NextSequenceId(const std::string& table)
{
    // The name is checked because it goes into the query text.
    if (!IsPlainIdentifier(table))
        return -1;
    // With several rows, the last one's id is kept; with none, -1 is returned.
    CDataServiceDynaset rs;
    // The row's parameters gathered so far stay with the client: the query sends none.
    if (!rs.Open(*client_, CDataServiceParams(), SequenceQuery(table))) {
        LogImportError(rs.GetError());
        return -1;
    }
    int id = -1;
    for (; !rs.IsEOF(); rs.MoveNext())
        id = rs.GetInt("id");
    return id;
}

int CPachetImporter::ExecuteStatement(int kind, const std::string& statement)
{
    int result = 1;
    // A row that is not new executes nothing and counts as success, but its parameters are still
    // cleared.
    if (kind == kKindNew && client_->Execute(statement) != 0) {
        LogImportError(client_->GetError());
        result = 0;
    }
    client_->GetParams().Clear();
    return result;
}
