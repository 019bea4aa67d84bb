// Feeds arbitrary text, as a package row's column values, to the parameter list that carries
// them to the data service: whatever is added must read back exactly from the list's own text,
// as the service would read it.
#include "pachetor/DataServiceParams.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Values separated by NUL bytes, at most 64 of them.
std::vector<std::string> SplitValues(std::string_view input)
{
    std::vector<std::string> values;
    while (values.size() < 64) {
        const size_t end = input.find('\0');
        values.emplace_back(input.substr(0, end));
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> values = SplitValues(std::string_view(reinterpret_cast<const char*>(data), size));
    CDataServiceParams params;
    std::vector<std::pair<std::string, std::string>> added;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string name = "c" + std::to_string(i);
        if (params.AddString(name, values[i]))
            added.emplace_back(name, values[i]);
    }
    if (params.GetText().size() > CDataServiceParams::kMaxText)
        Fail("parameter list beyond its limit");

    CDataServiceParams reply;
    reply.LoadReply(params.GetText());
    if (reply.GetEntries().size() != added.size())
        Fail("parameters lost or invented on the way back");
    for (const auto& [name, value] : added)
        if (reply.GetValue(name) != value)
            Fail("a value does not read back as added");
    return 0;
}
