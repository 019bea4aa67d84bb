// Feeds arbitrary bytes, as they come out of a package archive, to the package reader:
// decipher, parse and the header checks. Whatever deciphers is enciphered again and must read
// back to the same text.
#include "common/xml/XmlDocument.h"
#include "pachetor/PachetImporter.h"
#include "pachetor/PackageFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int branch = 0;
    std::string text;
    if (DecodePackageInner(bytes, branch, text)) {
        std::string again;
        int branchAgain = 0;
        std::string textAgain;
        if (!EncodePackageInner(branch, text, again) || !DecodePackageInner(again, branchAgain, textAgain)
            || branchAgain != branch || textAgain != text) {
            std::fprintf(stderr, "package text does not survive enciphering again\n");
            std::abort();
        }
    }
    CXmlDocument document;
    if (CPachetImporter::ReadPackageDocument(std::string(bytes), branch, document)) {
        DateTime exportDate;
        const std::string refusal = CPachetImporter::CheckPackageHeader(*document.GetRoot(), branch, exportDate);
        if (refusal.empty() && branch <= 0) {
            std::fprintf(stderr, "a package without a valid branch passed the header checks\n");
            std::abort();
        }
    }
    return 0;
}
