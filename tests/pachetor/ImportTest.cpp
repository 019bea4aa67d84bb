#include "CentralService.h"
#include "PackageTestSupport.h"

#include "AgentDatabase.h"
#include "GeneratedNotes.h"
#include "PgCluster.h"
#include "RomanianLocale.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "pachetor/AppPath.h"
#include "pachetor/PachetExporter.h"
#include "pachetor/PachetImporter.h"
#include "pachetor/PackageMessage.h"
#include "pachetor/ZipInflater.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>

using namespace pachetor_test;
using tarvo::test::PgCluster;

namespace {

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

struct ProgressCall {
    std::string text;
    int position;
    int range;
};

int RecordProgress(const char* text, int position, int range, void* context)
{
    static_cast<std::vector<ProgressCall>*>(context)->push_back({text, position, range});
    return 1;
}

// The peak resident memory of this process so far.
long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A zip source of `size` zero bytes, made as they are read (nothing is held in memory).
struct ZeroBytes {
    zip_uint64_t size = 0;
    zip_uint64_t done = 0;
    zip_error_t error{};
};

zip_int64_t ReadZeroBytes(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* zeros = static_cast<ZeroBytes*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        zeros->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(length, zeros->size - zeros->done);
        std::memset(data, 0, n);
        zeros->done += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zeros->size;
        // The time goes into the encryption header's check byte: it must be the entry's own.
        stat->mtime = 1700000000;
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&zeros->error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    default:
        zip_error_set(&zeros->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// A package-like archive (the package password, one deflated entry) whose entry is `size`
// zero bytes: highly compressible, so a small file inflates to the whole size.
bool WriteZeroPackage(const std::string& path, zip_uint64_t size)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    ZeroBytes zeros;
    zeros.size = size;
    zip_error_init(&zeros.error);
    zip_source_t* source = zip_source_function(archive, ReadZeroBytes, &zeros);
    const zip_int64_t index = source ? zip_file_add(archive, "pachet.tmp", source, 0) : -1;
    if (index < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    const bool ok = zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 1) == 0
        && zip_file_set_encryption(archive, entry, ZIP_EM_TRAD_PKWARE, PackagePassword().c_str()) == 0;
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

void PutLittleEndian32(std::string& bytes, size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The archive with its one entry's uncompressed size stated as `size` in both zip headers.
std::string WithStatedSize(std::string zip, std::uint32_t size)
{
    const std::string local("PK\x03\x04", 4);
    const std::string central("PK\x01\x02", 4);
    if (zip.compare(0, 4, local) == 0)
        PutLittleEndian32(zip, 22, size);
    const size_t at = zip.rfind(central);
    if (at != std::string::npos)
        PutLittleEndian32(zip, at + 24, size);
    return zip;
}

void PutLittleEndian16(std::string& bytes, size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// The archive's one entry listed `copies` times in its central directory, each copy with a name
// of its own and `statedSize` as its uncompressed size, all pointing at the one compressed
// entry: a small file whose every entry inflates in full.
std::string WithRepeatedEntry(const std::string& zip, int copies, std::uint32_t statedSize)
{
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    const size_t central = zip.rfind(std::string("PK\x01\x02", 4), end);
    const std::string entry = zip.substr(central, end - central);
    const size_t nameLength = static_cast<unsigned char>(entry[28]) | (static_cast<unsigned char>(entry[29]) << 8);
    std::string out = zip.substr(0, central);
    for (int i = 0; i < copies; ++i) {
        std::string copy = entry;
        PutLittleEndian32(copy, 24, statedSize);
        const std::string number = std::to_string(1000 + i).substr(1);
        copy.replace(46 + nameLength - number.size(), number.size(), number);
        out += copy;
    }
    std::string tail = zip.substr(end);
    PutLittleEndian16(tail, 8, static_cast<std::uint16_t>(copies));
    PutLittleEndian16(tail, 10, static_cast<std::uint16_t>(copies));
    PutLittleEndian32(tail, 12, static_cast<std::uint32_t>(entry.size() * static_cast<size_t>(copies)));
    PutLittleEndian32(tail, 16, static_cast<std::uint32_t>(central));
    return out + tail;
}

// Bytes inflated by an import, from its unzip reports: each entry's last count, summed.
std::uint64_t InflatedBytes(const std::vector<ProgressCall>& calls)
{
    std::uint64_t total = 0;
    std::uint64_t entry = 0;
    for (const ProgressCall& call : calls) {
        if (call.text != "Decomprimare fisier...")
            continue;
        const auto done = static_cast<std::uint64_t>(static_cast<unsigned>(call.position));
        if (done <= entry)
            total += entry;
        entry = done;
    }
    return total + entry;
}

// Each test gets its own central database behind its own test data service.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int serial = 0;
        central_ = "central_" + std::to_string(++serial);
        PgCluster::Get().CreateDatabase(central_);
        PgCluster::Get().PsqlFile(central_, std::string(PACHETOR_TEST_DIR) + "/central-schema.sql");
        service_ = std::make_unique<CentralService>(central_);
        server_ = std::make_unique<DataServiceTestServer>([this](const ServiceForm& form) { return service_->Handle(form); });
        previous_ = SetPackageMessageHandler([this](const std::string& text) { messages_.push_back(text); });
        CDataServiceClient::ResetSession();
    }
    void TearDown() override
    {
        SetPackageMessageHandler(std::move(previous_));
        server_.reset();
        service_.reset();
    }

    int Import(const std::string& path, const ZipInflateLimit& limit = CPachetImporter::kPackageInflateLimit)
    {
        CPachetImporter importer(idMap_);
        importer.SetInflateLimit(limit);
        const int result = importer.Import(path, RecordProgress, &progress_, "127.0.0.1", server_->Port());
        importId_ = importer.GetImportId();
        return result;
    }

    std::string Central(const std::string& sql) const { return Trimmed(PgCluster::Get().Psql(central_, sql)); }
    int CentralCount(const std::string& table) const { return std::stoi(Central("select count(*) from " + table)); }

    std::string Package(int branch, const std::string& text)
    {
        const std::string path = folder_.File("hand" + std::to_string(++packages_) + ".trvp");
        EXPECT_EQ(CPachetExporter::WritePackage(path, branch, Utf8ToCp1250(text)), 1);
        return path;
    }

    std::vector<std::string> Sections() const
    {
        std::vector<std::string> sections;
        for (const auto& form : server_->Forms())
            sections.push_back(form.at("section"));
        return sections;
    }

    std::string central_;
    std::unique_ptr<CentralService> service_;
    std::unique_ptr<DataServiceTestServer> server_;
    PackageMessageHandler previous_;
    std::vector<std::string> messages_;
    std::vector<ProgressCall> progress_;
    CImportIdMap idMap_;
    TempFolder folder_;
    int packages_ = 0;
    int importId_ = -1;
};

const char* kHeader = "<?xml version='1.0' encoding='utf-8'?><ROOT>\n<SUCURSALA>3</SUCURSALA>\n"
                      "<DATA>05.11.2026.14.30.59</DATA>\n<VERSIUNE>1</VERSIUNE>\n";

// An agent database the packages are exported from.
class AgentSource {
public:
    // The demo agent.
    static AgentSource& Demo()
    {
        static AgentSource source("agent_import", 0);
        return source;
    }
    // The demo agent with generated transport notes besides.
    static AgentSource& Generated()
    {
        static AgentSource source("agent_generated", 200);
        return source;
    }
    // The package of every row, all of them new to the central database.
    std::string Export(const std::string& path)
    {
        Sql("update exporttabele set last_id = 0");
        return ExportNext(path);
    }
    // The package after the last one: the rows it sent are listed by their keys only.
    std::string ExportNext(const std::string& path)
    {
        CPachetExporter exporter;
        exporter.SetConexiune(&connection_);
        const int result = exporter.Export(path, tarvo::test::kDemoAgentId, nullptr, nullptr, 0);
        SetDefaultConnection(nullptr);
        EXPECT_EQ(result, 1);
        return path;
    }
    std::string Sql(const std::string& sql) const { return Trimmed(PgCluster::Get().Psql(name_, sql)); }

private:
    AgentSource(std::string name, int generatedNotes)
        : name_(std::move(name))
    {
        tarvo::test::CreateAgentDatabase(name_);
        Sql("update tip_persoana_fj set denumire = 'Ocol <Ş> & \"Ţ\"' where id = 3");
        if (generatedNotes > 0)
            tarvo::test::AddGeneratedTransportNotes(PgCluster::Get(), name_, generatedNotes);
        if (!connection_.Open("postgres", "", PgCluster::Get().SocketDir(), name_))
            throw std::runtime_error("agent database");
    }
    std::string name_;
    CDbConnection connection_;
};

// The size the package's entries state, inflated.
std::uint64_t InflatedSize(const std::string& path)
{
    CZipArchive archive;
    if (!archive.Open(path, CZipArchive::OpenMode::Open))
        return 0;
    std::uint64_t size = 0;
    for (int i = 0; i < archive.GetCount(); ++i) {
        ZipEntryInfo info;
        size += archive.GetFileInfo(i, info) ? info.size : 0;
    }
    return size;
}

// The import log's last entry.
std::string LastImportLogEntry()
{
    const std::string log = ReadFile(GetAppPath() + "/tarvo_import_sqlerror.log");
    const size_t at = log.rfind("[TARVO_IMPORT]");
    return at == std::string::npos ? std::string() : log.substr(at);
}

}  // namespace

TEST_F(ImportTest, ExportedPackageIsLoadedWithNewIdsAndRemappedReferences)
{
    const std::string path = AgentSource::Demo().Export(folder_.File("agent.trvp"));
    ASSERT_EQ(Import(path), 1);
    EXPECT_TRUE(messages_.empty());

    EXPECT_EQ(Central("select id || '|' || tip_persoana_fj_id from e_import_id"), std::to_string(importId_) + "|3");
    const char* tables[] = {"e_tip_persoana_fj", "e_tip_persoana_fj_oa", "e_tip_gestiune", "e_tip_gestiune_x_utilaj",
        "e_tip_ciocan", "e_avize_insotire", "e_avize_insotire_specii", "e_avize_insotire_specii_sortim",
        "e_documente_intrare_specii_sortim", "e_stocuri_specii"};
    for (const char* table : tables) {
        EXPECT_EQ(CentralCount(table), std::stoi(AgentSource::Demo().Sql(std::string("select count(*) from ") + table)))
            << table;
        EXPECT_EQ(Central(std::string("select count(*) from ") + table + " where import_id <> " + std::to_string(importId_)), "0")
            << table;
    }
    EXPECT_GT(CentralCount("e_avize_insotire_specii_sortim"), 0);

    // Lines hang under the same notes as in the agent's database, through the new ids.
    const std::string linesPerNote =
        "select string_agg(n.serie || n.numar || ':' || s.id_tip_specii || ':' || o.cantitate, ',' "
        "order by n.serie, n.numar, s.id_tip_specii, o.cantitate) from %N n join %S s on s.id_avize_insotire = n.%K "
        "join %O o on o.id_avize_insotire_specii = s.%L";
    auto query = [&](const std::string& n, const std::string& s, const std::string& o, const std::string& k, const std::string& l) {
        std::string text = linesPerNote;
        for (const auto& [from, to] : {std::pair{"%N", n}, {"%S", s}, {"%O", o}, {"%K", k}, {"%L", l}})
            text.replace(text.find(from), 2, to);
        return text;
    };
    const std::string central = Central(query("e_avize_insotire", "e_avize_insotire_specii", "e_avize_insotire_specii_sortim", "id", "id"));
    EXPECT_FALSE(central.empty());
    EXPECT_EQ(central, AgentSource::Demo().Sql(query("e_avize_insotire", "e_avize_insotire_specii",
        "e_avize_insotire_specii_sortim", "id_avize_insotire", "id_avize_insotire_specii")));

    EXPECT_EQ(Central("select denumire from e_tip_persoana_fj where denumire like 'Ocol%'"), "Ocol <Ş> & \"Ţ\"");
    EXPECT_EQ(Central("select count(*) from e_tip_persoana_fj_oa o join e_tip_persoana_fj p on p.id = o.id_tip_persoana_fj"),
        std::to_string(CentralCount("e_tip_persoana_fj_oa")));

    // The first report (after any waiting for the service) is the unzipping.
    const auto first = std::find_if(progress_.begin(), progress_.end(),
        [](const ProgressCall& call) { return call.text != CPachetImporter::kWaitingText; });
    ASSERT_NE(first, progress_.end());
    EXPECT_EQ(first->text, "Decomprimare fisier...");
    const ProgressCall& last = progress_.back();
    EXPECT_EQ(last.text, "Import Finalizat cu succes...");
    EXPECT_EQ(last.position, last.range);
    bool tableProgress = false;
    for (const auto& call : progress_)
        tableProgress = tableProgress || call.text.rfind("Elemente inserate: 1; \t[E_TIP_PERSOANA_FJ: \t0 :\t ", 0) == 0;
    EXPECT_TRUE(tableProgress);
    // The package is unzipped in memory: nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(Sections().back(), "commit");
}

// Inside a host whose whole locale is Romanian the package still holds "%.02f" with a point,
// the service is sent "%f" with a point, and the central database gets the same numbers.
TEST_F(ImportTest, DecimalsSurviveTheRoundTripInsideAHostWithADecimalComma)
{
    const tarvo::test::RomanianLocale ro;
    ASSERT_TRUE(ro.Active()) << tarvo::test::RomanianLocale::kMissing;
    AgentSource::Demo().Sql("update avize_insotire_specii_sortim set cantitate = 1375.75, procent = 12.5 "
                           "where id = (select min(id) from avize_insotire_specii_sortim)");
    const std::string path = AgentSource::Demo().Export(folder_.File("agent.trvp"));
    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackage(path, branch, text));
    EXPECT_NE(text.find("<COLOANA nume=\"cantitate\" tip=\"62\" iesire=\"0\">1375.75</COLOANA>"), std::string::npos);
    EXPECT_NE(text.find("<COLOANA nume=\"procent\" tip=\"62\" iesire=\"0\">12.50</COLOANA>"), std::string::npos);
    EXPECT_EQ(text.find(",50</COLOANA>"), std::string::npos);

    ASSERT_EQ(Import(path), 1) << (messages_.empty() ? std::string() : messages_.front());
    EXPECT_EQ(Central("select count(*) from e_avize_insotire_specii_sortim where cantitate = 1375.75 and procent = 12.5"),
              "1");
    bool sentWithAPoint = false;
    for (const auto& form : server_->Forms())
        if (const auto list = form.find("parametri"); list != form.end())
            sentWithAPoint = sentWithAPoint || list->second.find(">1375.750000<") != std::string::npos;
    EXPECT_TRUE(sentWithAPoint);

    char host[32];
    std::snprintf(host, sizeof host, "%.2f", 1375.75);
    EXPECT_STREQ(host, "1375,75");
}

// A package that an earlier build exported on a desktop with a decimal comma holds "1375,75":
// it is imported as 1375.75, not cut to 1375.
TEST_F(ImportTest, DecimalsWrittenWithACommaByAnEarlierBuildKeepTheirDecimals)
{
    AgentSource::Demo().Sql("update avize_insotire_specii_sortim set cantitate = 1375.75, procent = 12.5 "
                            "where id = (select min(id) from avize_insotire_specii_sortim)");
    int branch = 0;
    std::string text;
    ASSERT_TRUE(ReadPackage(AgentSource::Demo().Export(folder_.File("agent.trvp")), branch, text));
    for (const auto& [point, comma] : {std::pair{">1375.75<", ">1375,75<"}, std::pair{">12.50<", ">12,50<"}}) {
        const std::size_t at = text.find(point);
        ASSERT_NE(at, std::string::npos) << point;
        text.replace(at, std::strlen(point), comma);
    }
    ASSERT_EQ(Import(Package(branch, text)), 1) << (messages_.empty() ? std::string() : messages_.front());
    EXPECT_EQ(Central("select count(*) from e_avize_insotire_specii_sortim where cantitate = 1375.75 and procent = 12.5"),
              "1");
}

TEST_F(ImportTest, FailingStatementRollsEverythingBack)
{
    Central("alter table e_avize_insotire add constraint refuzat check (numar < 0)");
    const std::string path = AgentSource::Demo().Export(folder_.File("agent.trvp"));
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(Sections().back(), "rollback");
    for (const char* table : {"e_import_id", "e_tip_persoana_fj", "e_tip_gestiune", "e_tip_ciocan", "e_avize_insotire"})
        EXPECT_EQ(CentralCount(table), 0) << table;
    for (const auto& call : progress_)
        EXPECT_NE(call.text, "Import Finalizat cu succes...");
}

TEST_F(ImportTest, HeaderProblemsAreRefusedWithTheirMessage)
{
    const struct {
        int fileBranch;
        const char* header;
        const char* message;
    } cases[] = {
        {3, "<SUCURSALA>5</SUCURSALA>\n<DATA>05.11.2026.14.30.59</DATA>\n<VERSIUNE>1</VERSIUNE>\n", CPachetImporter::kCorruptMessage},
        {0, "<SUCURSALA>0</SUCURSALA>\n<DATA>05.11.2026.14.30.59</DATA>\n<VERSIUNE>1</VERSIUNE>\n", CPachetImporter::kInvalidBranchMessage},
        {-4, "<SUCURSALA>-4</SUCURSALA>\n", CPachetImporter::kInvalidBranchMessage},
        {3, "<SUCURSALA>3</SUCURSALA>\n<DATA>05.11.2026.14.30.59</DATA>\n<VERSIUNE>0</VERSIUNE>\n", CPachetImporter::kOlderVersionMessage},
        {3, "<SUCURSALA>3</SUCURSALA>\n<DATA>05.11.2026.14.30.59</DATA>\n<VERSIUNE>2</VERSIUNE>\n", CPachetImporter::kOtherVersionMessage},
    };
    for (const auto& c : cases) {
        messages_.clear();
        const std::string path = Package(c.fileBranch, std::string("<?xml version='1.0' encoding='utf-8'?><ROOT>\n") + c.header
                + "<TABELA nume=\"E_TIP_CIOCAN\"><RAND tip=\"1\"><COLOANA nume=\"id\" tip=\"56\" iesire=\"1\">1</COLOANA>"
                  "</RAND></TABELA>\n</ROOT>\n");
        EXPECT_EQ(Import(path), 0) << c.header;
        EXPECT_EQ(messages_, std::vector<std::string>{c.message}) << c.header;
    }
    for (const auto& section : Sections())
        EXPECT_EQ(section, "dynaset") << "nothing is written for a refused package";
    EXPECT_EQ(CentralCount("e_tip_ciocan"), 0);
}

TEST_F(ImportTest, RepackagedPackageWithoutVersionPasses)
{
    const std::string path = Package(3, "<?xml version='1.0' encoding='utf-8'?><ROOT>\n<SUCURSALA>3</SUCURSALA>\n"
                                        "<DATA>05.11.2026.14.30.59</DATA>\n"
                                        "<TABELA nume=\"E_TIP_CIOCAN\"><RAND tip=\"1\">"
                                        "<COLOANA nume=\"id\" tip=\"56\" iesire=\"1\">17</COLOANA>"
                                        "<COLOANA nume=\"indicativ\" tip=\"167\" iesire=\"0\">X-1</COLOANA>"
                                        "<COLOANA nume=\"id_tip_ciocan_fel\" tip=\"56\" iesire=\"0\">-1</COLOANA>"
                                        "</RAND></TABELA>\n</ROOT>\n");
    ASSERT_EQ(Import(path), 1);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Central("select indicativ || '|' || coalesce(id_tip_ciocan_fel::text, 'null') from e_tip_ciocan"), "X-1|null");
    EXPECT_EQ(Central("select to_char(data_export, 'DD.MM.YYYY HH24:MI:SS') from e_import_id"), "05.11.2026 14:30:59");
}

TEST_F(ImportTest, RowSentBeforeRunsNoStatementButItsDependentsReferenceItsNewId)
{
    const std::string path = Package(3, std::string(kHeader)
            + "<TABELA nume=\"E_AVIZE_INSOTIRE\"><RAND tip=\"4\">"
              "<COLOANA nume=\"id_avize_insotire\" tip=\"0\" iesire=\"0\">12</COLOANA></RAND>\n"
              "<TABELA nume=\"E_AVIZE_INSOTIRE_SPECII\"><RAND tip=\"1\">"
              "<COLOANA nume=\"id_avize_insotire_specii\" tip=\"56\" iesire=\"1\">30</COLOANA>"
              "<COLOANA nume=\"id_avize_insotire\" tip=\"56\" iesire=\"0\">12</COLOANA>"
              "<COLOANA nume=\"id_tip_specii\" tip=\"56\" iesire=\"0\">5</COLOANA></RAND></TABELA>\n"
              "</TABELA>\n<TABELA nume=\"E_TIP_CIOCAN\"></TABELA>\n</ROOT>\n");
    ASSERT_EQ(Import(path), 1);
    EXPECT_EQ(CentralCount("e_avize_insotire"), 0);
    EXPECT_EQ(Central("select id_avize_insotire from e_avize_insotire_specii"),
        Central("select last_value from seq_e_avize_insotire"));
}

TEST_F(ImportTest, ColumnsNamingATableTakeTheIdLastGivenToIt)
{
    const std::string path = Package(3, std::string(kHeader)
            + "<TABELA nume=\"E_AVIZE_INSOTIRE\"><RAND tip=\"1\">"
              "<COLOANA nume=\"id_avize_insotire\" tip=\"56\" iesire=\"1\">12</COLOANA>"
              "<COLOANA nume=\"serie\" tip=\"167\" iesire=\"0\">SVAA</COLOANA></RAND>\n"
              "<TABELA nume=\"E_AVIZE_INSOTIRE_SPECII\"><RAND tip=\"1\">"
              "<COLOANA nume=\"id_avize_insotire_specii\" tip=\"56\" iesire=\"1\">30</COLOANA>"
              "<COLOANA nume=\"id_tip_specii\" tip=\"56\" iesire=\"1\" tabela=\"E_AVIZE_INSOTIRE\" col=\"id\">99</COLOANA>"
              "</RAND></TABELA>\n</TABELA>\n"
              "<TABELA nume=\"E_AVIZE_INSOTIRE_SPECII\"><RAND tip=\"1\">"
              "<COLOANA nume=\"id_avize_insotire_specii\" tip=\"56\" iesire=\"1\">31</COLOANA>"
              "<COLOANA nume=\"id_tip_specii\" tip=\"56\" iesire=\"0\" tabela=\"E_AVIZE_INSOTIRE\" col=\"id\">99</COLOANA>"
              "</RAND></TABELA>\n</ROOT>\n");
    ASSERT_EQ(Import(path), 1);
    // Within one root element the reference takes the note's new id; the map is emptied after it.
    EXPECT_EQ(Central("select string_agg(coalesce((s.id_tip_specii = n.id)::text, 'null'), ',' order by s.id) "
                      "from e_avize_insotire_specii s, e_avize_insotire n"),
        "true,null");
}

TEST_F(ImportTest, LongTextColumnsAreSetByAnUpdate)
{
    const std::string path = Package(3, std::string(kHeader)
            + "<TABELA nume=\"E_TEST_NOTE\"><RAND tip=\"1\">"
              "<COLOANA nume=\"id_test_note\" tip=\"56\" iesire=\"1\">4</COLOANA>"
              "<COLOANA nume=\"titlu\" tip=\"167\" iesire=\"0\">Nota</COLOANA>"
              "<COLOANA nume=\"id_tip_persoana_fj\" tip=\"56\" iesire=\"0\">3</COLOANA>"
              "<COLOANA nume=\"continut\" tip=\"35\" iesire=\"0\">a &lt;b&gt; &amp; ţ</COLOANA>"
              "<COLOANA nume=\"anexa\" tip=\"35\" iesire=\"0\"></COLOANA>"
              "</RAND></TABELA>\n</ROOT>\n");
    ASSERT_EQ(Import(path), 1);
    EXPECT_EQ(Central("select titlu || '|' || id_tip_persoana_fj || '|' || continut || '|' || anexa || '|' "
                      "|| (id = (select last_value from seq_e_test_note)) from e_test_note"),
        "Nota|3|a <b> & ţ||true");
    const auto statements = service_->Statements();
    ASSERT_GE(statements.size(), 2u);
    EXPECT_EQ(statements.back(), "update E_TEST_NOTE set continut=:continut,anexa=:anexa where id=:id");
    EXPECT_EQ(statements[statements.size() - 2], "insert into E_TEST_NOTE (ID,titlu,id_tip_persoana_fj)  values(:ID,:titlu,:id_tip_persoana_fj)");
}

TEST_F(ImportTest, NamesThatAreNotPlainIdentifiersOrUnknownTablesAreRefused)
{
    for (const std::string table : {"E_TIP_CIOCAN; drop table exporttabele", "E_NECUNOSCUTA"}) {
        const std::string path = Package(3, std::string(kHeader) + "<TABELA nume=\"" + table + "\"><RAND tip=\"1\">"
                "<COLOANA nume=\"id\" tip=\"56\" iesire=\"1\">1</COLOANA></RAND></TABELA>\n</ROOT>\n");
        EXPECT_EQ(Import(path), 0) << table;
    }
    const std::string path = Package(3, std::string(kHeader) + "<TABELA nume=\"E_TIP_CIOCAN\"><RAND tip=\"1\">"
            "<COLOANA nume=\"indicativ) values (1); drop table exporttabele; --\" tip=\"167\" iesire=\"0\">x</COLOANA>"
            "</RAND></TABELA>\n</ROOT>\n");
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(CentralCount("exporttabele"), 27);
    EXPECT_EQ(CentralCount("e_import_id"), 0);
}

TEST_F(ImportTest, UnreadablePackagesFailWithoutAMessage)
{
    WriteFile(folder_.File("junk.trvp"), "not a package");
    EXPECT_EQ(Import(folder_.File("junk.trvp")), 0);
    EXPECT_EQ(Import(folder_.File("missing.trvp")), 0);
    const std::string garbled = Package(3, "<ROOT><SUCURSALA>3</SUCURSALA");
    EXPECT_EQ(Import(garbled), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(CentralCount("e_import_id"), 0);
}

// An import started from the progress callback of a running one (a second click) is refused;
// the running import goes on to its commit, and the package is loaded once.
TEST_F(ImportTest, ImportCalledFromItsOwnProgressIsRefused)
{
    struct Reentry {
        CPachetImporter* importer;
        std::string path;
        int port;
        std::vector<int> nestedResults;
    };
    const std::string path = Package(3, std::string(kHeader) + "<TABELA nume=\"E_TIP_CIOCAN\"><RAND tip=\"1\">"
            "<COLOANA nume=\"id\" tip=\"56\" iesire=\"1\">17</COLOANA>"
            "<COLOANA nume=\"indicativ\" tip=\"167\" iesire=\"0\">X-1</COLOANA></RAND></TABELA>\n</ROOT>\n");
    CPachetImporter importer(idMap_);
    Reentry reentry{&importer, path, server_->Port(), {}};
    auto callback = [](const char*, int, int, void* context) {
        auto* r = static_cast<Reentry*>(context);
        if (r->nestedResults.empty())
            r->nestedResults.push_back(r->importer->Import(r->path, nullptr, nullptr, "127.0.0.1", r->port));
        return 1;
    };
    ASSERT_EQ(importer.Import(path, callback, &reentry, "127.0.0.1", server_->Port()), 1);
    EXPECT_EQ(reentry.nestedResults, std::vector<int>{0});
    EXPECT_EQ(CentralCount("e_import_id"), 1);
    EXPECT_EQ(CentralCount("e_tip_ciocan"), 1);
    EXPECT_EQ(Sections().back(), "commit");
}

// A data service that takes the connection and never answers ends the import after the reply
// timeout with the communication error as its last progress text; while it waits, the
// caller keeps being called, so its window stays alive.
TEST_F(ImportTest, ServiceThatNeverAnswersEndsTheImportWithTheCommunicationError)
{
    const std::string path = Package(3, std::string(kHeader) + "</ROOT>\n");
    const SilentService silent;
    std::optional<TimeoutOverride> limit(std::in_place, CDataServiceClient::s_nReplyTimeout, 1);
    CPachetImporter importer(idMap_);
    const auto start = std::chrono::steady_clock::now();
    const int result = importer.Import(path, RecordProgress, &progress_, "127.0.0.1", silent.Port());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    limit.reset();

    EXPECT_EQ(result, 0);
    EXPECT_LT(elapsed, std::chrono::seconds(4));
    ASSERT_GE(progress_.size(), 2u);
    EXPECT_EQ(progress_.front().text, CPachetImporter::kWaitingText);
    EXPECT_EQ(progress_.back().text, std::string(CDataServiceClient::kCommunicationError));
    EXPECT_TRUE(messages_.empty());
}

// Bytes a bomb may inflate before it is refused: none when its sizes tell the truth, the
// allowance and one chunk more when they lie.
constexpr std::uint64_t kLyingBombInflatesAtMost = CPachetImporter::kInflationAllowance + ZipInflater::kChunk;

// A small package whose entry inflates to 1 GiB is refused before it fills the memory, whether
// its zip headers tell the true size or a small one, and leaves no file behind.
TEST_F(ImportTest, PackageInflatingFarBeyondAnyRealOneIsRefusedInBoundedMemory)
{
    constexpr std::uint64_t kGiB = 1024ULL * 1024 * 1024;
    const std::string honest = folder_.File("mare.trvp");
    ASSERT_TRUE(WriteZeroPackage(honest, kGiB));
    ASSERT_LT(std::filesystem::file_size(honest), 8u * 1024 * 1024);
    const std::string lying = folder_.File("mincinos.trvp");
    WriteFile(lying, WithStatedSize(ReadFile(honest), 100));
    {
        CZipArchive archive;
        ASSERT_EQ(archive.Open(lying, CZipArchive::OpenMode::Open), 1);
        ZipEntryInfo info;
        ASSERT_EQ(archive.GetFileInfo(0, info), 1);
        ASSERT_EQ(info.size, 100u);
    }
    const struct {
        const std::string& path;
        std::uint64_t inflatedAtMost;
    } cases[] = {{honest, 0}, {lying, kLyingBombInflatesAtMost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        progress_.clear();
        const long before = PeakMemoryKiB();
        EXPECT_EQ(Import(c.path), 0);
        EXPECT_LE(InflatedBytes(progress_), c.inflatedAtMost);
        EXPECT_LT(PeakMemoryKiB() - before, 32L * 1024);
        EXPECT_TRUE(messages_.empty());
        EXPECT_EQ(CentralCount("e_import_id"), 0);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()), 2);
}

// A package whose entry states a size of 4 GiB (all ones in its 32-bit size, which says that a
// zip64 record holds the real one) is refused for its size, and the import log says so.
TEST_F(ImportTest, PackageStatingAnEntryOf4GiBIsRefusedForItsSize)
{
    const std::string path = folder_.File("4GiB.trvp");
    WriteFile(path, WithStatedSize(ReadFile(Package(3, std::string(kHeader) + "</ROOT>\n")), 0xFFFFFFFFu));
    EXPECT_EQ(Import(path), 0);
    const std::uint64_t limit = CPachetImporter::kPackageInflateLimit.For(std::filesystem::file_size(path));
    EXPECT_NE(LastImportLogEntry().find("Pachetul depaseste " + std::to_string(limit) + " octeti la dezarhivare: " + path),
        std::string::npos) << LastImportLogEntry();
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(CentralCount("e_import_id"), 0);
}

// Many entries each inflating to 60 MiB, all of them the one compressed entry (the package
// imports its last): refused before a byte is inflated when their sizes tell the truth, within
// the allowance when they lie.
TEST_F(ImportTest, PackageOfManyLargeEntriesIsRefusedWithinOneLimitForAll)
{
    constexpr std::uint64_t kMiB = 1024ULL * 1024;
    const std::string single = folder_.File("unu.zip");
    ASSERT_TRUE(WriteZeroPackage(single, 60 * kMiB));
    const struct {
        const char* name;
        std::uint32_t statedSize;
        std::uint64_t inflatedAtMost;
    } cases[] = {
        {"sincer.trvp", static_cast<std::uint32_t>(60 * kMiB), 0},
        {"mincinos.trvp", 100, kLyingBombInflatesAtMost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.File(c.name);
        WriteFile(path, WithRepeatedEntry(ReadFile(single), 300, c.statedSize));
        {
            CZipArchive archive;
            ASSERT_EQ(archive.Open(path, CZipArchive::OpenMode::Open), 1);
            ASSERT_EQ(archive.GetCount(), 300);
        }
        progress_.clear();
        const long before = PeakMemoryKiB();
        EXPECT_EQ(Import(path), 0);
        EXPECT_LE(InflatedBytes(progress_), c.inflatedAtMost);
        EXPECT_LT(PeakMemoryKiB() - before, 32L * 1024);
        EXPECT_TRUE(messages_.empty());
        EXPECT_EQ(CentralCount("e_import_id"), 0);
    }
}

// Packages as agents write them are held by nothing but the ceiling, whatever their size: a
// generated agent's first package (every row new) and its next one (every row sent before,
// rows alike but for their keys: the text that deflates best) import under the ratio without
// any allowance and a ceiling of exactly their inflated size; with a byte less they are refused
// before anything is written, and the import log says why.
TEST_F(ImportTest, PackagesOfRealShapeImportUpToTheCeiling)
{
    const std::string first = AgentSource::Generated().Export(folder_.File("primul.trvp"));
    const std::string next = AgentSource::Generated().ExportNext(folder_.File("urmatorul.trvp"));
    for (const std::string& path : {first, next}) {
        SCOPED_TRACE(path);
        const std::uint64_t inflated = InflatedSize(path);
        ASSERT_GT(inflated, CPachetImporter::kInflationAllowance);
        const int imports = CentralCount("e_import_id");
        EXPECT_EQ(Import(path, {CPachetImporter::kMaxInflationRatio, 0, inflated - 1}), 0);
        EXPECT_NE(LastImportLogEntry().find("Pachetul depaseste " + std::to_string(inflated - 1) + " octeti"),
            std::string::npos) << LastImportLogEntry();
        EXPECT_EQ(CentralCount("e_import_id"), imports);

        ASSERT_EQ(Import(path, {CPachetImporter::kMaxInflationRatio, 0, inflated}), 1);
        EXPECT_EQ(Sections().back(), "commit");
        EXPECT_EQ(CentralCount("e_import_id"), imports + 1);
    }
    EXPECT_EQ(CentralCount("e_avize_insotire_specii_sortim"),
        std::stoi(AgentSource::Generated().Sql("select count(*) from e_avize_insotire_specii_sortim")));
}

// Tables nested in tables far deeper than any agent writes (the walk once recursed per level
// and ended the program near 16 000 levels) are read, imported and let go without a crash. The
// text repeats one tag, so it deflates far more than an agent's: the ratio is lifted for it.
TEST_F(ImportTest, TablesNestedFarBeyondAnyRealDepthAreImported)
{
    constexpr int kDepth = 100000;
    std::string text = kHeader;
    for (int i = 0; i < kDepth; ++i)
        text += "<TABELA nume=\"E_TIP_CIOCAN\">";
    text += "<RAND tip=\"1\"><COLOANA nume=\"id\" tip=\"56\" iesire=\"1\">1234</COLOANA>"
            "<COLOANA nume=\"indicativ\" tip=\"167\" iesire=\"0\">Ocolul Silvic Târgu-Neamţ 1234</COLOANA></RAND>";
    for (int i = 0; i < kDepth; ++i)
        text += "</TABELA>";
    text += "\n</ROOT>\n";
    const std::string path = Package(3, text);
    ASSERT_LT(std::filesystem::file_size(path), 64u * 1024);

    ASSERT_EQ(Import(path, {4096, 0, CPachetImporter::kMaxPackageSize}), 1);
    EXPECT_EQ(Central("select indicativ from e_tip_ciocan"), "Ocolul Silvic Târgu-Neamţ 1234");
    EXPECT_EQ(progress_.back().text, "Import Finalizat cu succes...");
    const std::string innermost = "Elemente inserate: " + std::to_string(kDepth) + "; \t[E_TIP_CIOCAN: \t0 :\t 1]";
    EXPECT_TRUE(std::any_of(progress_.begin(), progress_.end(), [&](const ProgressCall& call) { return call.text == innermost; }));
    EXPECT_EQ(Sections().back(), "commit");
}

// A service that dribbles its replies holds the import no longer than the limit on a whole
// request, whichever request it dribbles; the import ends with the communication error.
TEST_F(ImportTest, ServiceThatDribblesEndsTheImportWithTheCommunicationError)
{
    const std::string path = Package(3, std::string(kHeader) + "<TABELA nume=\"E_TIP_CIOCAN\"><RAND tip=\"1\">"
            "<COLOANA nume=\"id\" tip=\"56\" iesire=\"1\">17</COLOANA></RAND></TABELA>\n</ROOT>\n");
    const struct {
        const char* name;
        std::function<bool(const ServiceForm&)> picks;
    } cases[] = {
        {"every request", nullptr},
        {"the sequence queries", [](const ServiceForm& form) {
             return form.count("sql") != 0 && form.at("sql").find("NEXTVAL") != std::string::npos;
         }},
    };
    const TimeoutOverride limit(CDataServiceClient::s_nRequestTimeout, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        progress_.clear();
        server_->SetDelivery({DataServiceTestServer::Delivery::Kind::Dribble, std::chrono::milliseconds(50), 0, c.picks});
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Import(path), 0);
        const auto elapsed = std::chrono::steady_clock::now() - start;

        EXPECT_LT(elapsed, std::chrono::seconds(6));
        ASSERT_FALSE(progress_.empty());
        EXPECT_EQ(progress_.back().text, std::string(CDataServiceClient::kCommunicationError));
        EXPECT_EQ(CentralCount("e_import_id"), 0);
    }
}

// A service that goes on sending after every reply (up to 1 GiB each) does not stop the import:
// each reply ends at its stated length, and the package is committed in bounded memory.
TEST_F(ImportTest, ServiceThatSendsOnAfterItsRepliesStillImports)
{
    constexpr std::uint64_t kGiB = 1024ULL * 1024 * 1024;
    const std::string path = Package(3, std::string(kHeader) + "<TABELA nume=\"E_TIP_CIOCAN\"><RAND tip=\"1\">"
            "<COLOANA nume=\"id\" tip=\"56\" iesire=\"1\">17</COLOANA>"
            "<COLOANA nume=\"indicativ\" tip=\"167\" iesire=\"0\">X-1</COLOANA></RAND></TABELA>\n</ROOT>\n");
    server_->SetDelivery({DataServiceTestServer::Delivery::Kind::Endless, {}, kGiB, nullptr});
    const long before = PeakMemoryKiB();
    ASSERT_EQ(Import(path), 1);
    EXPECT_LT(PeakMemoryKiB() - before, 64L * 1024);
    EXPECT_EQ(Central("select indicativ from e_tip_ciocan"), "X-1");
    EXPECT_EQ(Sections().back(), "commit");
    EXPECT_EQ(progress_.back().text, "Import Finalizat cu succes...");
    EXPECT_LT(server_->TrailingSent(), kGiB / 4);
}

TEST(ImportSequence, LongTableNamesUseTheirFirst26Characters)
{
    EXPECT_EQ(CPachetImporter::SequenceQuery("E_TIP_CIOCAN"), "SELECT SEQ_E_TIP_CIOCAN.NEXTVAL as id FROM DUAL");
    EXPECT_EQ(CPachetImporter::SequenceQuery("E_DOCUMENTE_INTRARE_SPECII_SORTIM"),
        "SELECT SEQ_E_DOCUMENTE_INTRARE_SPECII.NEXTVAL as id FROM DUAL");
    EXPECT_EQ(CPachetImporter::SequenceQuery("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "SELECT SEQ_ABCDEFGHIJKLMNOPQRSTUVWXYZ.NEXTVAL as id FROM DUAL");
}

TEST(ImportStatementTexts, FinishTrimsTheListEnds)
{
    std::string insert = "insert into T (A,B,";
    std::string values = " values(:A,:B,";
    std::string select = "select id_nou from x where tabela=:tabela and id=:id and ";
    std::string update = "update T set C=:C,";
    FinishStatementTexts(insert, values, select, update);
    EXPECT_EQ(insert + values, "insert into T (A,B)  values(:A,:B)");
    EXPECT_EQ(select, "select id_nou from x where tabela=:tabela and id=:id");
    EXPECT_EQ(update, "update T set C=:C where id=:id");
}
