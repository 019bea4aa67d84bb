// Feeds arbitrary bytes, as the central data service might answer, to the reply readers: the
// cut at the stated length, the length and error checks, the output parameters and a query's
// rows. The first byte chooses whether the reply must carry its length and the size of the
// pieces the bytes arrive in; the rest is the reply as it came off the wire.
#include "pachetor/DataServiceDynaset.h"
#include "pachetor/DataServiceParams.h"
#include "pachetor/DataServiceReplyReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Takes a reply without a request; the reply readers are the library's own.
class ReplyReader : public CDataServiceDynaset {
public:
    using CDataServiceClient::TakeReply;
    using CDataServiceDynaset::ReadRows;
};

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

constexpr int kMaxRows = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool expectLength = (data[0] & 1) != 0;
    const size_t piece = static_cast<size_t>(data[0] >> 1) * 97 + 1;
    const std::string_view wire(reinterpret_cast<const char*>(data) + 1, size - 1);

    // A small limit, so that the fuzzer meets replies beyond it.
    DataServiceReplyReader collected(4096);
    for (size_t at = 0; at < wire.size() && collected.GetState() == DataServiceReplyReader::State::Reading; at += piece)
        collected.Take(wire.substr(at, piece));
    if (collected.Finish() == DataServiceReplyReader::State::TooLong)
        return 0;
    const std::string& bytes = collected.GetBytes();
    if (wire.substr(0, bytes.size()) != bytes)
        Fail("the reply is not the start of what came");
    if (bytes.size() > collected.GetMaxLength())
        Fail("reply held beyond its limit");

    CDataServiceClient::ResetSession();
    ReplyReader reader;
    if (reader.TakeReply(bytes, expectLength) != 1)
        return 0;
    if (reader.GetPayloadLength() > reader.GetLength())
        Fail("payload longer than the reply");
    std::string text;
    (void)reader.GetTagText("LUNGIME", text);

    CDataServiceParams params;
    params.LoadReply(reader.GetPayload());
    if (params.GetText().size() > CDataServiceParams::kMaxText)
        Fail("parameter list beyond its limit");
    for (const CDataServiceParams::Entry& entry : params.GetEntries()) {
        if (entry.valuePos > params.GetText().size())
            Fail("parameter value outside the list");
        (void)params.GetValue(entry.name);
    }

    // A reply that carries an error is logged by the query, not read: check it here so the
    // fuzzer does not fill the service log.
    if (!reader.GetError().empty())
        return 0;
    if (reader.ReadRows("select") != 1)
        Fail("a reply without error refused as a result");
    for (int row = 0; row < kMaxRows && !reader.IsEOF(); ++row) {
        for (const std::string& column : reader.GetColumns()) {
            (void)reader.GetValue(column);
            (void)reader.GetInt(column);
            (void)reader.GetString(column);
        }
        (void)reader.GetString("NO_SUCH_COLUMN");
        reader.MoveNext();
    }
    return 0;
}
