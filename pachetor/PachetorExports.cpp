#include "pachetor/ImportIdMap.h"
#include "pachetor/PachetExporter.h"
#include "pachetor/PachetImporter.h"
#include "pachetor/PachetorApi.h"
#include "pachetor/XmlMessageBoxes.h"

#include <exception>
#include <string>

// The library's process-wide objects: built when the program loads the library for an export
// or import and destroyed when it unloads it, so every call starts afresh.
namespace {

CPachetExporter theExporter;
CImportIdMap theIdMap;
CPachetImporter theImporter(theIdMap);

}  // namespace

#define PACHETOR_EXPORT extern "C" __attribute__((visibility("default")))

// The connection object belongs to the program; the library runs its own copy of the same
// database-library code on it, which is sound only while both come from the same build.
PACHETOR_EXPORT void SetConexiune(CDbConnection* connection)
{
    theExporter.SetConexiune(connection);
}

PACHETOR_EXPORT int Export(const char* path, int branch, PackageProgressCallback callback, void* context, int mode)
{
    if (!path)
        return 0;
    const XmlMessageBoxes boxes;
    try {
        return theExporter.Export(path, branch, callback, context, mode);
    } catch (const std::exception&) {
        return 0;
    }
}

PACHETOR_EXPORT int Import(const char* path, PackageProgressCallback callback, void* context)
{
    if (!path)
        return 0;
    const XmlMessageBoxes boxes;
    try {
        return theImporter.Import(path, callback, context);
    } catch (const std::exception&) {
        return 0;
    }
}
