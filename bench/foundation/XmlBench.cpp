/*
 * Generates synthetic exchange packages through CXmlDocument, caches their text per size, and
 * times three things: parsing with CXmlDocument, the same parse paired with pugixml over identical
 * input, and writing a parsed document back with GetXml. Bytes processed uses the real text size,
 * not the size asked for.
 */
#include "bench/support/PairedTiming.h"
#include "common/xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <map>
#include <string>

namespace {

// An exchange package of about `megabytes` MB: tables of rows of columns with attributes.
const std::string& Package(int megabytes)
{
    // An empty cached string means that size has not been built yet. The returned reference stays
    // valid because std::map does not move its nodes.
    static std::map<int, std::string> cache;
    std::string& text = cache[megabytes];
    if (!text.empty())
        return text;
    // Five megabytes gives a target of 5 242 880 bytes.
    const std::size_t target = static_cast<std::size_t>(megabytes) << 20;
    CXmlDocument document;
    CXmlNode* root = document.CreateRoot("PACHET");
    root->SetAttribute("sucursala", "12");
    root->SetAttribute("versiune", "3");
    std::size_t approximate = 0;
    // Each column adds 70 to the estimate, so each row adds 700 and a table holds at most 2000
    // rows. For 5 MB it stops after 7490 rows: three full tables and 1490 rows in a fourth.
    for (int table = 0; approximate < target; ++table) {
        CXmlNode* tabela = root->AddChild("TABELA");
        tabela->SetAttribute("nume", "W_TABELA_" + std::to_string(table));
        for (int row = 0; row < 2000 && approximate < target; ++row) {
            CXmlNode* rand = tabela->AddChild("RAND");
            rand->SetAttribute("nr", std::to_string(row));
            for (int column = 0; column < 10; ++column) {
                // Columns 0, 3, 6 and 9 carry text containing & and <, so the writer must escape
                // them and the parser must unescape them.
                CXmlNode* coloana = rand->AddChild("COLOANA", column % 3 == 0 ? "Ocolul Silvic & <Padurea> " + std::to_string(row)
                                                                             : std::to_string(row * 10 + column));
                coloana->SetAttribute("nume", "camp_" + std::to_string(column));
                coloana->SetAttribute("tip", column % 3 == 0 ? "varchar" : "int");
                approximate += 70;
            }
        }
    }
    text = document.GetXml();
    return text;
}

void BM_XmlParsePackage(benchmark::State& state)
{
    const std::string& text = Package(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CXmlDocument document(true);
        document.SetXml(text);
        // Any nonzero Parse result counts as failure.
        if (document.Parse() != 0)
            state.SkipWithError("package did not parse");
        benchmark::DoNotOptimize(document.GetRoot());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The reader beside pugixml on the same package, in the same iterations: "ratio" is the
// reader's time over pugixml's; bytes per second staying level across sizes shows it linear.
void BM_XmlParseVsPugixml(benchmark::State& state)
{
    const std::string& text = Package(static_cast<int>(state.range(0)));
    tarvo::bench::RunPaired(
        state,
        [&] {
            CXmlDocument document(true);
            document.SetXml(text);
            if (document.Parse() != 0)
                state.SkipWithError("package did not parse");
            benchmark::DoNotOptimize(document.GetRoot());
        },
        [&] {
            pugi::xml_document document;
            // load_buffer returns a parse result that tests false on error.
            if (!document.load_buffer(text.data(), text.size()))
                state.SkipWithError("pugixml did not parse the package");
            benchmark::DoNotOptimize(document.first_child());
        });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_XmlWritePackage(benchmark::State& state)
{
    const std::string& text = Package(static_cast<int>(state.range(0)));
    // The document is parsed once, outside the loop, so the loop times only GetXml.
    CXmlDocument document(true);
    document.SetXml(text);
    if (document.Parse() != 0)
        state.SkipWithError("package did not parse");
    for (auto _ : state) {
        std::string written = document.GetXml();
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_XmlParsePackage)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);
// Sizes from 1 to 64 MB with five repetitions each, reporting only aggregates, show whether the
// paired ratio holds as input grows.
BENCHMARK(BM_XmlParseVsPugixml)
    ->Arg(1)->Arg(4)->Arg(16)->Arg(64)
    ->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlWritePackage)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);
