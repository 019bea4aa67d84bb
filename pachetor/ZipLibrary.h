#pragma once

#include <zip.h>

#include <string>

// The libzip functions the archive class calls, bound when an archive is first opened: the
// programs that link the class do not load libzip, and libcrypto with it, at their start (the
// main program opens an archive only for a backup, a restore or a package).
struct ZipLibrary {
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_error_fini) errorFini = nullptr;
    decltype(&::zip_error_init) errorInit = nullptr;
    decltype(&::zip_error_init_with_code) errorInitWithCode = nullptr;
    decltype(&::zip_error_strerror) errorStrerror = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_file_add) fileAdd = nullptr;
    decltype(&::zip_file_set_encryption) fileSetEncryption = nullptr;
    decltype(&::zip_file_strerror) fileStrerror = nullptr;
    decltype(&::zip_fopen_index_encrypted) fopenIndexEncrypted = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_get_num_entries) getNumEntries = nullptr;
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_open_from_source) openFromSource = nullptr;
    decltype(&::zip_register_progress_callback_with_state) registerProgressCallbackWithState = nullptr;
    decltype(&::zip_set_file_compression) setFileCompression = nullptr;
    decltype(&::zip_source_buffer_create) sourceBufferCreate = nullptr;
    decltype(&::zip_source_close) sourceClose = nullptr;
    decltype(&::zip_source_error) sourceError = nullptr;
    decltype(&::zip_source_file) sourceFile = nullptr;
    decltype(&::zip_source_filep) sourceFilep = nullptr;
    decltype(&::zip_source_free) sourceFree = nullptr;
    decltype(&::zip_source_keep) sourceKeep = nullptr;
    decltype(&::zip_source_open) sourceOpen = nullptr;
    decltype(&::zip_source_read) sourceRead = nullptr;
    decltype(&::zip_source_stat) sourceStat = nullptr;
    decltype(&::zip_stat_index) statIndex = nullptr;
    decltype(&::zip_stat_init) statInit = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
};

// The functions of the libzip the program was built with, loaded at the first call and kept for
// the process; nullptr when it cannot be loaded, with the reason in error.
[[nodiscard]] const ZipLibrary* LoadedZipLibrary(std::string& error);

// Loads the functions from the named shared object on each call (tests); nullptr as above.
class ZipLibraryHandle;
[[nodiscard]] const ZipLibrary* LoadZipLibrary(const char* sharedObject, ZipLibraryHandle& handle,
                                               std::string& error);

// Keeps a loaded libzip open; closing leaves it mapped (RTLD_NODELETE), since archives may still
// be discarded while the process ends.
class ZipLibraryHandle {
public:
    ZipLibraryHandle() = default;
    ~ZipLibraryHandle();
    ZipLibraryHandle(const ZipLibraryHandle&) = delete;
    ZipLibraryHandle& operator=(const ZipLibraryHandle&) = delete;

private:
    friend const ZipLibrary* LoadZipLibrary(const char*, ZipLibraryHandle&, std::string&);
    void* library_ = nullptr;
    ZipLibrary functions_;
};
