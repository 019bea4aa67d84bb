#pragma once

#include <string>

// The exchange library "pachetor.so", loaded for one export or import and unloaded when this
// object goes. It is opened by absolute path with RTLD_LOCAL, so its own build of the
// database library keeps its process-wide values apart from the program's.
class PachetorLibrary {
public:
    // Loads the library at path; IsLoaded tells whether that worked.
    explicit PachetorLibrary(const std::string& path);
    ~PachetorLibrary();
    PachetorLibrary(const PachetorLibrary&) = delete;
    PachetorLibrary& operator=(const PachetorLibrary&) = delete;

    // The library in the application folder.
    [[nodiscard]] static std::string DefaultPath();

    [[nodiscard]] bool IsLoaded() const { return m_handle != nullptr; }

    // The exported function of that name cast to F; nullptr when the library is not loaded or
    // does not export it.
    template <class F>
    [[nodiscard]] F Find(const char* name) const
    {
        return reinterpret_cast<F>(FindSymbol(name));
    }

private:
    [[nodiscard]] void* FindSymbol(const char* name) const;

    void* m_handle = nullptr;
};
