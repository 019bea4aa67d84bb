// Export of an agent's package with 100 000 transport notes (and their species and assortment
// lines), beside its anchor in the same rounds: the same export views copied to CSV by psql's
// COPY and zipped at level 9 under the package password. Rounds alternate the two; the counters
// give the medians, their ratio and the process's peak memory, once the package text is written
// and at the end (the anchor's copying runs in psql, outside this process). TARVO_BENCH_NOTES
// changes the number of notes, TARVO_BENCH_ROUNDS the number of rounds.
#include "AgentDatabase.h"
#include "bench/support/WorkFolder.h"
#include "GeneratedNotes.h"
#include "PgCluster.h"
#include "common/db/DbConnection.h"
#include "common/db/DbLibrary.h"
#include "pachetor/PachetExporter.h"
#include "pachetor/PackagePassword.h"
#include "pachetor/ZipArchive.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabase = "agent_bench_export";

int NoteCount()
{
    const char* env = std::getenv("TARVO_BENCH_NOTES");
    return env && *env ? std::max(1, std::atoi(env)) : 100000;
}

// Rounds of export and anchor (TARVO_BENCH_ROUNDS, default 5).
int Rounds()
{
    const char* env = std::getenv("TARVO_BENCH_ROUNDS");
    return env && *env ? std::max(1, std::atoi(env)) : 5;
}

tarvo::test::PgCluster& Cluster()
{
    static tarvo::test::PgCluster cluster;
    static const bool ready = [] {
        cluster.Start();
        tarvo::test::CreateAgentDatabase(kDatabase);
        tarvo::test::AddGeneratedTransportNotes(cluster, kDatabase, NoteCount());
        return true;
    }();
    static_cast<void>(ready);
    return cluster;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double PeakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The export's progress, as the export dialog gets it: notes the peak memory once the text is
// written (the compression's first report), before the package is stored in the history.
int NoteTextPeak(const char* text, int, int, void* context)
{
    auto* peak = static_cast<double*>(context);
    if (*peak == 0 && std::string_view(text) == "Comprimare fisier...")
        *peak = PeakRssMiB();
    return 1;
}

template <typename Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The anchor: every export view to a CSV file by COPY, then the files into one zip archive.
bool CopyAndZip(const tarvo::test::PgCluster& cluster, const std::vector<std::string>& views, const fs::path& folder)
{
    const fs::path script = folder / "copy.sql";
    std::vector<fs::path> files;
    {
        std::ofstream out(script);
        for (const std::string& view : views) {
            files.push_back(folder / (view + ".csv"));
            out << "\\copy (select * from " << view << ") to '" << files.back().string() << "' csv\n";
        }
    }
    cluster.PsqlFile(kDatabase, script.string());
    CZipArchive archive;
    const std::string zipPath = (folder / "anchor.zip").string();
    if (!archive.Open(zipPath, CZipArchive::OpenMode::Create))
        return false;
    archive.SetPassword(PackagePassword());
    for (const fs::path& file : files)
        if (!archive.AddNewFile(file.string(), 9, false))
            return false;
    return archive.Close() == 1;
}

void ExportPackage(benchmark::State& state)
{
    tarvo::test::PgCluster& cluster = Cluster();
    CDbConnection connection;
    if (!connection.Open("postgres", "", cluster.SocketDir(), kDatabase)) {
        state.SkipWithError("cannot connect");
        return;
    }
    const tarvo::bench::WorkFolder folder("tarvo-export-bench");
    std::vector<std::string> views;
    std::istringstream names(cluster.Psql(kDatabase, "select lower(denumire) from exporttabele order by id"));
    for (std::string name; std::getline(names, name);)
        if (!name.empty())
            views.push_back(name);

    const std::string package = (folder.Path() / "agent.trvp").string();
    std::vector<double> exports;
    std::vector<double> anchors;
    double textPeak = 0;
    for (auto _ : state) {
        CPachetExporter exporter;
        exporter.SetConexiune(&connection);
        int result = 0;
        const double exportSeconds =
            Seconds([&] { result = exporter.Export(package, 3, NoteTextPeak, &textPeak, 0); });
        if (result != 1) {
            state.SkipWithError("the export failed");
            break;
        }
        state.SetIterationTime(exportSeconds);
        exports.push_back(exportSeconds);
        bool zipped = false;
        anchors.push_back(Seconds([&] { zipped = CopyAndZip(cluster, views, folder.Path()); }));
        if (!zipped) {
            state.SkipWithError("the anchor's zip failed");
            break;
        }
        // The next round exports the same rows again as new ones.
        cluster.Psql(kDatabase, "update exporttabele set last_id = 0; delete from export_history");
    }
    SetDefaultConnection(nullptr);
    std::error_code error;
    state.counters["notes"] = NoteCount();
    state.counters["package_MiB"] = static_cast<double>(fs::file_size(package, error)) / (1 << 20);
    state.counters["export_s"] = Median(exports);
    state.counters["anchor_s"] = Median(anchors);
    state.counters["ratio"] = Median(anchors) > 0 ? Median(exports) / Median(anchors) : 0.0;
    state.counters["text_peak_MiB"] = textPeak;
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(ExportPackage)->Iterations(Rounds())->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
