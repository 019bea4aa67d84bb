#pragma once

#include "common/base/DateTime.h"
#include "common/xml/XmlDocument.h"
#include "pachetor/DataServiceClient.h"
#include "pachetor/ImportIdMap.h"
#include "pachetor/PachetorApi.h"
#include "pachetor/ZipInflateLimit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Loads a package into the central database through the data service: unzips and deciphers
// it, checks its header, registers the import, then inserts every new row with ids from the
// central sequences and references remapped to the new ids, all in one data-service
// transaction that a failed statement rolls back.
class CPachetImporter {
public:
    // One row of the central exporttabele.
    struct ServerTable {
        int id = 0;
        int id_tabela_dep = 0;
        std::string col_ref;
        std::string col_id;
        std::string denumire;
    };

    // A package's text is enciphered before it is zipped, so it deflates little: real packages
    // inflate from 1.8:1 (the demo agent's) to about 6:1 (a long history of rows sent before,
    // alike but for their keys, whose cipher blocks repeat). An entry inflating more than
    // kMaxInflationRatio times the compressed bytes read (plus kInflationAllowance) is no
    // package, and is refused as soon as its inflated bytes show it.
    static constexpr std::uint64_t kMaxInflationRatio = 32;
    static constexpr std::uint64_t kInflationAllowance = 64ULL * 1024;
    // The most a package's entries may inflate to, all together: the import holds the text and
    // its parsed document, about 7 bytes of memory per inflated byte (7 GiB at the ceiling, for
    // some 400 000 transport notes); the progress and the inner file's length are 32-bit counts.
    static constexpr std::uint64_t kMaxPackageSize = 1024ULL * 1024 * 1024;
    static constexpr ZipInflateLimit kPackageInflateLimit{kMaxInflationRatio, kInflationAllowance, kMaxPackageSize};

    // Shown while the data service is waited for before anything else was reported.
    static constexpr const char* kWaitingText = "Se asteapta raspunsul server-ului...";

    static constexpr const char* kCorruptMessage = "Fisier corupt !";
    static constexpr const char* kInvalidBranchMessage = "SUCURSALA Invalida !";
    static constexpr const char* kOlderVersionMessage =
        "Nu se poate importa pachetul. \nVersiunea aplicatiei de agent este o versiune mai veche !";
    static constexpr const char* kOtherVersionMessage =
        "Nu se poate importa pachetul. \nVersiunile modulelor de import / export sunt diferite !";

    explicit CPachetImporter(CImportIdMap& idMap);
    virtual ~CPachetImporter();
    CPachetImporter(const CPachetImporter&) = delete;
    CPachetImporter& operator=(const CPachetImporter&) = delete;

    // Reads "server.ini" of the program folder, then imports. 1 when the package was committed
    // (or held no table), 0 otherwise; 0 at once when called while an import runs (from its
    // progress callback).
    [[nodiscard]] int Import(const std::string& path, PackageProgressCallback callback, void* context);
    // The same with the service's host and port given.
    [[nodiscard]] int Import(const std::string& path, PackageProgressCallback callback, void* context,
        const std::string& server, int port);

    // Limits for the packages imported from now on (tests shrink them).
    void SetInflateLimit(const ZipInflateLimit& limit) { inflateLimit_ = limit; }

    [[nodiscard]] int GetImportId() const { return importId_; }
    [[nodiscard]] int GetBranch() const { return branch_; }
    [[nodiscard]] const DateTime& GetExportDate() const { return exportDate_; }

    // Deciphers the inner file of a package and parses its text: 1 with the document (and the
    // branch of the file header), 0 for bytes that are no package. The inner file is let go as
    // soon as it is deciphered.
    [[nodiscard]] static int ReadPackageDocument(std::string innerFile, int& branch, CXmlDocument& document);
    // The header checks on the root's first children: "" when the package may be imported, else
    // the message that refuses it. The export date is read from DATA (the zero date without it).
    [[nodiscard]] static std::string CheckPackageHeader(const CXmlNode& root, int branch, DateTime& exportDate);

    // Sequence query text for a central table (names of 27 characters or more cut to 26).
    [[nodiscard]] static std::string SequenceQuery(const std::string& table);

private:
    [[nodiscard]] int RunImport();
    [[nodiscard]] int ImportRoot(const CXmlNode& root);
    [[nodiscard]] int LoadServerTables();
    [[nodiscard]] int UnzipPackage(std::string& innerFile);
    // Logs the refusal of a package whose entries inflate (or state that they do) beyond limit.
    void LogTooLarge(std::uint64_t limit) const;
    [[nodiscard]] int DecryptPackage(std::string innerFile);
    [[nodiscard]] int InsertImportId(int id, const DateTime& exportDate, int branch);
    [[nodiscard]] int ImportTable(const CXmlNode& table);
    [[nodiscard]] int ImportRow(const ServerTable& table, const std::string& tableName, const CXmlNode& row);
    [[nodiscard]] int AddColumnParam(int type, const std::string& name, const std::string& value);
    [[nodiscard]] int NextSequenceId(const std::string& table);
    [[nodiscard]] int ExecuteStatement(int kind, const std::string& statement);
    [[nodiscard]] const ServerTable* FindServerTable(const std::string& name) const;
    [[nodiscard]] const ServerTable* FindServerTableById(int id) const;
    [[nodiscard]] bool IsKeyColumn(const ServerTable& table, const std::string& name) const;
    [[nodiscard]] int LookupParentId(const ServerTable& table, const std::string& name, int& id) const;
    [[nodiscard]] int FailureResult() const { return 0; }
    void Progress(const std::string& text, int position, int range) const;
    // The last report again (while the data service is waited for).
    void RepeatProgress() const;
    static bool UnzipProgressCallback(std::uint64_t total, std::uint64_t done, void* user);

    CImportIdMap& idMap_;
    struct ProgressReport {
        std::string text;
        int position = 0;
        int range = 0;
    };

    PackageProgressCallback callback_ = nullptr;
    void* context_ = nullptr;
    mutable ProgressReport lastProgress_;
    int branch_ = 0;
    std::string path_;
    std::unique_ptr<CXmlDocument> document_;
    int importId_ = -1;
    DateTime exportDate_;
    int dataElements_ = 0;
    int rootIndex_ = 0;
    int tablesBegun_ = 0;
    std::uint64_t entrySize_ = 0;
    ZipInflateLimit inflateLimit_ = kPackageInflateLimit;
    std::vector<ServerTable> serverTables_;
    std::unique_ptr<CDataServiceClient> client_;
    bool running_ = false;
};

// Finishes the texts of one row's statements: the insert and values lists lose their trailing
// "," and ")" and are closed, the select loses its trailing " and ", the update its trailing ","
// and gets " where id=:id".
void FinishStatementTexts(std::string& insert, std::string& values, std::string& select, std::string& update);
