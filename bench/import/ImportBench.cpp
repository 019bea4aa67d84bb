// Import of a package of real shape above 64 MiB of inflated text: an agent of 30 000 generated
// transport notes (with their species and assortment lines) exported as its first package, every
// row new, then imported into a central database through the test data service. A child process
// exports the package and then serves the data service, so the counters of this process are the
// importer's own: the time to read the package (unzip, decipher, parse) and the whole import's,
// the peak memory once the package is read and at the end, the memory per inflated byte, and
// the inflation of this package and of the agent's next one (every row sent before: kind 4).
// TARVO_BENCH_NOTES changes the number of notes.
#include "AgentDatabase.h"
#include "bench/support/WorkFolder.h"
#include "CentralService.h"
#include "DataServiceTestServer.h"
#include "GeneratedNotes.h"
#include "PgCluster.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "pachetor/ImportIdMap.h"
#include "pachetor/PachetExporter.h"
#include "pachetor/PachetImporter.h"
#include "pachetor/ZipArchive.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAgent = "agent_bench_import";
constexpr const char* kCentral = "central_bench_import";

int NoteCount()
{
    const char* env = std::getenv("TARVO_BENCH_NOTES");
    return env && *env ? std::max(1, std::atoi(env)) : 30000;
}

double PeakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

constexpr double kMiB = 1024.0 * 1024.0;

// The agent's database with the generated notes, and an empty central database.
void PrepareDatabases(tarvo::test::PgCluster& cluster)
{
    cluster.Start();
    tarvo::test::CreateAgentDatabase(kAgent);
    tarvo::test::AddGeneratedTransportNotes(cluster, kAgent, NoteCount());
    cluster.Psql(kAgent, "update exporttabele set last_id = 0");
    cluster.CreateDatabase(kCentral);
    cluster.PsqlFile(kCentral, std::string(TARVO_SOURCE_DIR) + "/tests/pachetor/central-schema.sql");
}

// The package's inflated and zipped sizes.
struct PackageSize {
    std::uint64_t inflated = 0;
    std::uint64_t zipped = 0;
    [[nodiscard]] double Ratio() const { return zipped ? static_cast<double>(inflated) / static_cast<double>(zipped) : 0.0; }
};

PackageSize SizeOf(const std::string& path)
{
    PackageSize size;
    CZipArchive archive;
    if (!archive.Open(path, CZipArchive::OpenMode::Open))
        return size;
    size.zipped = archive.GetArchiveSize();
    for (int i = 0; i < archive.GetCount(); ++i) {
        ZipEntryInfo info;
        if (archive.GetFileInfo(i, info))
            size.inflated += info.size;
    }
    return size;
}

// The child's work: export the agent's first package and its next one, then serve the data
// service over the central database until the parent closes the control pipe. The port (0 when
// the export failed) goes to the parent through the report pipe.
[[noreturn]] void ExportThenServe(const tarvo::bench::WorkFolder& folder, int report, int control)
{
    // The cluster belongs to the parent: the child neither removes it on a signal nor on exit.
    for (int sig : {SIGINT, SIGTERM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, SIG_DFL);
    int port = 0;
    {
        CDbConnection connection;
        bool exported = connection.Open("postgres", "", tarvo::test::PgCluster::Get().SocketDir(), kAgent);
        for (const char* name : {"first.trvp", "next.trvp"}) {
            CPachetExporter exporter;
            exporter.SetConexiune(&connection);
            exported = exported && exporter.Export(folder.File(name), tarvo::test::kDemoAgentId, nullptr, nullptr, 0) == 1;
        }
        SetDefaultConnection(nullptr);
        if (!exported) {
            static_cast<void>(::write(report, &port, sizeof port));
            _exit(1);
        }
    }
    pachetor_test::CentralService service(kCentral);
    pachetor_test::DataServiceTestServer server([&service](const pachetor_test::ServiceForm& form) { return service.Handle(form); });
    port = server.Port();
    static_cast<void>(::write(report, &port, sizeof port));
    char byte = 0;
    while (::read(control, &byte, 1) > 0) {
    }
    _exit(0);
}

// The import's progress: notes the time and peak memory once the package is read (the first
// table report comes after the unzipping, deciphering and parsing).
struct ReadMark {
    std::chrono::steady_clock::time_point start;
    double seconds = 0;
    double peakMiB = 0;
};

int MarkRead(const char* text, int, int, void* context)
{
    auto* mark = static_cast<ReadMark*>(context);
    if (mark->peakMiB == 0 && std::string_view(text).rfind("Elemente inserate", 0) == 0) {
        mark->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mark->start).count();
        mark->peakMiB = PeakRssMiB();
    }
    return 1;
}

void ImportPackage(benchmark::State& state)
{
    tarvo::test::PgCluster cluster;
    PrepareDatabases(cluster);
    const tarvo::bench::WorkFolder folder("tarvo-import-bench");
    int report[2];
    int control[2];
    if (::pipe(report) != 0 || ::pipe(control) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::close(control[1]);
        ExportThenServe(folder, report[1], control[0]);
    }
    ::close(report[1]);
    ::close(control[0]);
    int port = 0;
    const bool served = child > 0 && ::read(report[0], &port, sizeof port) == sizeof port && port > 0;
    ::close(report[0]);

    const PackageSize first = SizeOf(folder.File("first.trvp"));
    const PackageSize next = SizeOf(folder.File("next.trvp"));
    const double before = PeakRssMiB();
    int result = 0;
    ReadMark mark;
    double seconds = 0;
    for (auto _ : state) {
        if (!served) {
            state.SkipWithError("the export or the data service failed");
            break;
        }
        CImportIdMap idMap;
        CPachetImporter importer(idMap);
        mark.start = std::chrono::steady_clock::now();
        result = importer.Import(folder.File("first.trvp"), MarkRead, &mark, "127.0.0.1", port);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mark.start).count();
        state.SetIterationTime(seconds);
        if (result != 1)
            state.SkipWithError("the import failed");
    }
    ::close(control[1]);
    if (child > 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    state.counters["notes"] = NoteCount();
    state.counters["rows"] = std::stod(cluster.Psql(kCentral, "select (select count(*) from e_avize_insotire) "
        "+ (select count(*) from e_avize_insotire_specii) + (select count(*) from e_avize_insotire_specii_sortim)"));
    state.counters["package_MiB"] = static_cast<double>(first.zipped) / kMiB;
    state.counters["inflated_MiB"] = static_cast<double>(first.inflated) / kMiB;
    state.counters["inflation"] = first.Ratio();
    state.counters["next_inflated_MiB"] = static_cast<double>(next.inflated) / kMiB;
    state.counters["next_inflation"] = next.Ratio();
    state.counters["read_s"] = mark.seconds;
    state.counters["import_s"] = seconds;
    state.counters["start_rss_MiB"] = before;
    state.counters["read_peak_MiB"] = mark.peakMiB;
    state.counters["peak_rss_MiB"] = PeakRssMiB();
    state.counters["peak_per_inflated_byte"] =
        first.inflated ? (PeakRssMiB() - before) * kMiB / static_cast<double>(first.inflated) : 0.0;
}
BENCHMARK(ImportPackage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
