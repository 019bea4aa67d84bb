// Package text of n transport-note rows: enciphering it into the inner file, and reading it back
// (decipher, code-page conversion, parse), as export and import do once per package.
#include "common/text/TextCodec.h"
#include "common/xml/XmlDocument.h"
#include "pachetor/PachetImporter.h"
#include "pachetor/PackageFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the package text for `rows` rows. A fixed header comes first, then one E_AVIZE_INSOTIRE
// table with one RAND per row. Each RAND has five COLOANA cells, and both id and numar take the
// row index counted from 1, so with 3 rows the ids are 1, 2 and 3.
std::string PackageText(int rows)
{
    std::string text = "<?xml version='1.0' encoding='utf-8'?><ROOT>\n<SUCURSALA>3</SUCURSALA>\n"
                       "<DATA>05.11.2026.14.30.59</DATA>\n<VERSIUNE>1</VERSIUNE>\n<TABELA nume=\"E_AVIZE_INSOTIRE\">\n";
    for (int i = 1; i <= rows; ++i) {
        text += "<RAND tip=\"1\">\n<COLOANA nume=\"id_avize_insotire\" tip=\"56\" iesire=\"1\">" + std::to_string(i)
            + "</COLOANA>\n<COLOANA nume=\"serie\" tip=\"167\" iesire=\"0\">SVAA</COLOANA>\n"
              "<COLOANA nume=\"numar\" tip=\"56\" iesire=\"0\">" + std::to_string(i)
            + "</COLOANA>\n<COLOANA nume=\"data\" tip=\"61\" iesire=\"0\">03.11.2026</COLOANA>\n"
              "<COLOANA nume=\"punct_incarcare\" tip=\"167\" iesire=\"0\">Parchet \xaatiubei</COLOANA>\n</RAND>\n";
    }
    // The closing tags go on only once all rows are appended, so the result is a single ROOT
    // document whatever the row count, including zero.
    return text + "</TABELA>\n</ROOT>\n";
}

// The text is built once, before the timed loop, so only the enciphering is measured. The output
// string is reused across iterations, and DoNotOptimize on both the result and the buffer keeps
// the call from being dropped.
void BM_EncodePackage(benchmark::State& state)
{
    const std::string text = PackageText(static_cast<int>(state.range(0)));
    std::string bytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodePackageInner(3, text, bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
    // Throughput is counted on the plain text size per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReadPackage(benchmark::State& state)
{
    std::string bytes;
    // The package is enciphered once, outside the loop. If that fails, the benchmark is skipped
    // and returns before any timing.
    if (!EncodePackageInner(3, PackageText(static_cast<int>(state.range(0))), bytes)) {
        state.SkipWithError("encode failed");
        return;
    }
    for (auto _ : state) {
        // A new document and branch are made each iteration, so no parse result carries over from
        // the previous one.
        CXmlDocument document;
        int branch = 0;
        benchmark::DoNotOptimize(CPachetImporter::ReadPackageDocument(bytes, branch, document));
    }
    // Here throughput is based on the enciphered byte size, not the text size as in the encode
    // benchmark, so the two rates are on different bases.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK(BM_EncodePackage)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPackage)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
