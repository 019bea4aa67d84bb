/*
 * Binds the libzip functions the archive class needs at run time, through dlopen and dlsym, into a
 * ZipLibrary table that a ZipLibraryHandle owns together with the loaded library. LoadedZipLibrary
 * loads the shared object named at build time once per process and keeps both the table and any
 * error for every later call. LoadZipLibrary loads again on each call into the caller's handle,
 * closing whatever that handle held before.
 */
#include "pachetor/ZipLibrary.h"

#include <dlfcn.h>

namespace {

// Binds one function; false (with the reason) when the library lacks it.
template <typename Function>
bool Bind(void* library, const char* name, Function& function, std::string& error)
{
    // dlsym gives a void pointer; it is cast to the exact function pointer type declared in
    // ZipLibrary, and a missing symbol leaves that member null.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        error = std::string("libzip has no ") + name;
    return function != nullptr;
}

}  // namespace

ZipLibraryHandle::~ZipLibraryHandle()
{
    if (library_)
        dlclose(library_);
}

const ZipLibrary* LoadZipLibrary(const char* sharedObject, ZipLibraryHandle& handle, std::string& error)
{
    // A reused handle closes its earlier library first, so loading twice into one handle does not
    // leave the first dlopen reference open.
    if (handle.library_) {
        dlclose(handle.library_);
        handle.library_ = nullptr;
    }
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at a
    // later call; RTLD_LOCAL keeps libzip's symbols out of the global scope.
    void* library = dlopen(sharedObject, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        // dlerror may return null, in which case the message has no reason appended.
        const char* reason = dlerror();
        error = std::string("cannot load ") + sharedObject + (reason ? std::string(": ") + reason : std::string());
        return nullptr;
    }
    // The handle keeps the library even when binding fails below, so its destructor still closes
    // it.
    handle.library_ = library;
    ZipLibrary& f = handle.functions_;
    // The && chain stops at the first missing function, so error names only that one; members
    // bound before it keep their values, but nullptr is returned.
    const bool bound = Bind(library, "zip_close", f.close, error)
        && Bind(library, "zip_discard", f.discard, error)
        && Bind(library, "zip_error_fini", f.errorFini, error)
        && Bind(library, "zip_error_init", f.errorInit, error)
        && Bind(library, "zip_error_init_with_code", f.errorInitWithCode, error)
        && Bind(library, "zip_error_strerror", f.errorStrerror, error)
        && Bind(library, "zip_fclose", f.fclose, error)
        && Bind(library, "zip_file_add", f.fileAdd, error)
        && Bind(library, "zip_file_set_encryption", f.fileSetEncryption, error)
        && Bind(library, "zip_file_strerror", f.fileStrerror, error)
        && Bind(library, "zip_fopen_index_encrypted", f.fopenIndexEncrypted, error)
        && Bind(library, "zip_fread", f.fread, error)
        && Bind(library, "zip_get_num_entries", f.getNumEntries, error)
        && Bind(library, "zip_open", f.open, error)
        && Bind(library, "zip_open_from_source", f.openFromSource, error)
        && Bind(library, "zip_register_progress_callback_with_state", f.registerProgressCallbackWithState, error)
        && Bind(library, "zip_set_file_compression", f.setFileCompression, error)
        && Bind(library, "zip_source_buffer_create", f.sourceBufferCreate, error)
        && Bind(library, "zip_source_close", f.sourceClose, error)
        && Bind(library, "zip_source_error", f.sourceError, error)
        && Bind(library, "zip_source_file", f.sourceFile, error)
        && Bind(library, "zip_source_filep", f.sourceFilep, error)
        && Bind(library, "zip_source_free", f.sourceFree, error)
        && Bind(library, "zip_source_keep", f.sourceKeep, error)
        && Bind(library, "zip_source_open", f.sourceOpen, error)
        && Bind(library, "zip_source_read", f.sourceRead, error)
        && Bind(library, "zip_source_stat", f.sourceStat, error)
        && Bind(library, "zip_stat_index", f.statIndex, error)
        && Bind(library, "zip_stat_init", f.statInit, error)
        && Bind(library, "zip_strerror", f.strerror, error);
    // The table lives inside the handle, so the pointer is valid only as long as that handle.
    return bound ? &f : nullptr;
}

const ZipLibrary* LoadedZipLibrary(std::string& error)
{
    // A function-local static is built once, on the first call, and its construction is
    // thread-safe; a failed load is never retried, and every later call gets the same stored
    // error.
    struct Loaded {
        ZipLibraryHandle handle;
        std::string error;
        const ZipLibrary* functions = nullptr;
        Loaded() { functions = LoadZipLibrary(TARVO_LIBZIP_SHARED_OBJECT, handle, error); }
    };
    static const Loaded loaded;
    if (!loaded.functions)
        error = loaded.error;
    return loaded.functions;
}
