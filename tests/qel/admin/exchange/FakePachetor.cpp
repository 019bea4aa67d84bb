// A stand-in for the exchange library with the same three entry points: its import reports
// three steps through the caller's callback (which lets the caller's window events through)
// and counts how many imports ran and how deeply they nested.
#include "pachetor/PachetorApi.h"

#include <algorithm>

namespace {

int g_imports = 0;
int g_depth = 0;
int g_deepest = 0;

}  // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT void SetConexiune(CDbConnection*) {}

FAKE_EXPORT int Export(const char*, int, PackageProgressCallback, void*, int)
{
    return 0;
}

FAKE_EXPORT int Import(const char*, PackageProgressCallback callback, void* context)
{
    ++g_imports;
    g_deepest = std::max(g_deepest, ++g_depth);
    for (int step = 1; step <= 3; ++step)
        if (callback)
            callback("Pas de import", step, 3, context);
    --g_depth;
    return 1;
}

// What the tests read back: imports begun, and the most that ran at once.
FAKE_EXPORT int FakeImportsBegun()
{
    return g_imports;
}

FAKE_EXPORT int FakeDeepestNesting()
{
    return g_deepest;
}
