// Feeds arbitrary bytes, as a DBF file of old act headers chosen by the agent, to the table
// reader. Whatever it makes of them must hold together: rows only from a table it read, and a
// damaged table's counts that explain the refusal.
#include "qel/admin/exchange/OldActTable.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& TablePath()
{
    static const std::string path = "/tmp/tarvo_fuzz_dbf_" + std::to_string(::getpid()) + ".dbf";
    return path;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(TablePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const OldActTable table = ReadOldActTable(TablePath());
    using Status = OldActTable::Status;
    if (table.status != Status::Read && !table.rows.empty())
        Fail("a table that was not read handed back rows");
    if (table.status == Status::Damaged && table.recordsInFile >= table.declaredRecords)
        Fail("a table called damaged holds every record its header claims");
    if (table.status == Status::Read && table.rows.size() > size)
        Fail("more rows than the file has bytes");
    ::unlink(TablePath().c_str());
    return 0;
}
