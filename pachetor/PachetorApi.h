#pragma once

// The interface of the exchange library "pachetor.so", which the main program loads by absolute
// path with dlopen at each export or import, looks the three functions up with dlsym and unloads
// after the call.

class CDbConnection;

extern "C" {

// Progress of an export or import: the text (valid during the call only), a position, a range
// and the context the caller passed. The result is ignored.
typedef int (*PackageProgressCallback)(const char* text, int position, int range, void* context);

// Hands the caller's open connection to the exporter (kept for the calls of this load, never
// owned or closed). Both sides build the same database-library code; the object crosses the
// boundary safely only as long as the program and the library come from the same build.
typedef void (*SetConexiuneFunction)(CDbConnection* connection);
// path: UTF-8; mode 0 or 1 writes a new package, 2 repackages the XML body at path. 1/0.
typedef int (*ExportFunction)(const char* path, int branch, PackageProgressCallback callback,
    void* context, int mode);
// Loads the package at path (UTF-8) into the central database through the data service. 1/0.
typedef int (*ImportFunction)(const char* path, PackageProgressCallback callback, void* context);

}

// The names to look up.
inline constexpr const char* kSetConexiuneName = "SetConexiune";
inline constexpr const char* kExportName = "Export";
inline constexpr const char* kImportName = "Import";
