#pragma once

#include "common/base/DateTime.h"
#include "pachetor/ExportTableInfo.h"
#include "pachetor/PachetorApi.h"
#include "pachetor/PackageInnerWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDbConnection;
class CDbRecordset;
class CExportRowSource;

// Writes the agent's exchange package: the rows of the views listed in exporttabele as one XML
// text (windows-1250), enciphered under the branch's package key, inside a password-protected
// zip archive; then marks the rows as sent (Export_updatelastid) and stores the package in the
// export history. Mode 2 wraps another application's XML body into a package kept only in the
// history.
//
// Each view is read with one query ordered by key (dependent views: by parent, then key; see
// CExportRowSource), and the text is enciphered into the file as it is made. A view with a key
// column is walked by rising key, each row followed by its dependents' rows; a view without one
// is listed as the view gives its rows.
class CPachetExporter {
public:
    static constexpr int kFormatVersion = 1;

    CPachetExporter();
    virtual ~CPachetExporter();
    CPachetExporter(const CPachetExporter&) = delete;
    CPachetExporter& operator=(const CPachetExporter&) = delete;

    // Keeps the connection for the queries (not owned), makes it the library's default
    // connection and sends the library's database errors to "tarvo_import_export_sqlerror.log".
    void SetConexiune(CDbConnection* connection);
    // 0 at once when called while an export runs (from its progress callback).
    [[nodiscard]] int Export(const std::string& path, int branch, PackageProgressCallback callback,
        void* context, int mode);

    [[nodiscard]] int GetTablePasses() const { return tablePasses_; }
    [[nodiscard]] const std::vector<std::unique_ptr<CExportTableInfo>>& GetTables() const { return tables_; }

    // Wraps a finished text into the inner file and the zip archive at path: what the exporter
    // writes, for callers that already hold the XML text (tests, tools). 1/0; on failure the
    // file at path is left as it was.
    [[nodiscard]] static int WritePackage(const std::string& path, int branch, const std::string& text);

private:
    void ClearTables();
    [[nodiscard]] int LoadExportTables();
    [[nodiscard]] int LoadTableColumns(CExportTableInfo& table);
    // One pass over a walked table: all rows of a top-level table, or the rows of a dependent
    // under the rows being walked (keyPath_).
    [[nodiscard]] int ExportTable(size_t index);
    // The rows of a dependent without dependents of its own under the rows being walked.
    [[nodiscard]] int ExportRowsByKey(size_t index);
    // The current rows of the source as the view lists them, inside their table element.
    [[nodiscard]] int ExportRows(const CExportTableInfo& table, CExportRowSource& rows);
    [[nodiscard]] int ExportDependents(const CExportTableInfo& table, int key);
    [[nodiscard]] int AppendRow(const CExportTableInfo& table, const CDbRecordset& rs, int key);
    // The row source of the table at the index, made at its first use in a top-level pass.
    [[nodiscard]] CExportRowSource& Source(size_t index);
    // Index of the table this one depends on; -1 for a top-level table or a missing one.
    [[nodiscard]] int FindParentTable(const CExportTableInfo& table) const;
    // Index of the next table from position `from` on whose id_tabela_dep is parentId; -1 none.
    [[nodiscard]] int NextTable(int from, int parentId) const;
    [[nodiscard]] int HasDependents(const CExportTableInfo& table) const;
    // The text and a line feed; with flush, the text is complete: the inner file is finished.
    [[nodiscard]] int AppendText(const std::string& text, bool flush = false);
    // Zips the finished inner file, as the entry named after entryPath, into the package bytes.
    [[nodiscard]] int ZipPackage(const std::string& entryPath, std::string& package);
    // Zips the package and puts it in place of the file at path_, whole or not at all.
    [[nodiscard]] int SavePackage(std::string& package);
    [[nodiscard]] int InsertExportHistory(const std::string& package);
    [[nodiscard]] int RepackageFile();
    void Progress(const std::string& text, int position, int range) const;
    [[nodiscard]] std::string TableStartTag(const CExportTableInfo& table) const;
    // Drops the unfinished package and the walk's queries.
    void DiscardPackage();
    static bool ZipProgressCallback(std::uint64_t total, std::uint64_t done, void* user);

    CDbConnection* connection_ = nullptr;
    std::string path_;
    int branch_ = 0;
    int mode_ = 0;
    PackageProgressCallback callback_ = nullptr;
    void* context_ = nullptr;
    DateTime exportTime_;
    CPackageInnerWriter inner_;
    std::string row_;  // the row being formatted (windows-1250)
    std::vector<std::unique_ptr<CExportTableInfo>> tables_;
    std::vector<std::unique_ptr<CExportRowSource>> sources_;  // by table index
    std::vector<int> keyPath_;  // keys of the rows being walked, top level first
    int tablePasses_ = 0;
    std::uint64_t packageSize_ = 0;
    bool running_ = false;
};
