// Feeds arbitrary text to the document reader; small inputs are also read by the literal rules,
// and any difference in result, tree, tag count or reports aborts. Whatever was read is written
// and read again.
#include "common/xml/XmlDiagnostics.h"
#include "common/xml/XmlDocument.h"
#include "common/xml/XmlQuery.h"
#include "fuzz/xml/LiteralParser.h"
#include "tests/common/xml/XmlTestDump.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Inputs longer than this skip the comparison with the literal rules, which are quadratic and
// recursive; the reader still runs on them.
constexpr std::size_t kLiteralLimit = 16384;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "document reader and literal rules differ: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Each input is read twice, with text trimming on and then off, and the comparison is made for
    // each setting.
    for (const bool trim : {true, false}) {
        std::vector<std::string> reports;
        // Reports are captured only around Parse: the previous handler is put back before
        // ParseLiterally runs, so the vector holds the document reader's reports alone.
        const auto previous = SetXmlDiagnosticHandler([&](const std::string& r) { reports.push_back(r); });
        CXmlDocument document(trim);
        document.SetXml(text);
        const int result = document.Parse();
        SetXmlDiagnosticHandler(previous);

        if (size <= kLiteralLimit) {
            const LiteralParse literal = ParseLiterally(text, trim);
            Check(result == literal.result, "result");
            Check(Dump(document.GetRoot()) == Dump(literal.root.get()), "tree");
            Check(document.GetTagCount() == literal.tags, "tag count");
            Check(reports == literal.reports, "reports");
            // The encoding is compared only when the literal rules built a root; without a tree it
            // is not compared.
            if (literal.root)
                Check(document.GetEncoding() == literal.encoding, "encoding");
        }

        CXmlQuery query(document);
        (void)query.Select(document.GetRoot() != nullptr ? std::string(document.GetRoot()->GetName()) + "/*/*[@a='1']" : "x/y");
        // The written form is read again with the same trimming; that result is ignored, so only a
        // crash there stops the run.
        const std::string written = document.GetXml();
        CXmlDocument again(trim);
        again.SetXml(written);
        (void)again.Parse();
    }
    return 0;
}
