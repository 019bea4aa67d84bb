#pragma once

#include "olvane/olvane.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace tarvo::test {

// The settings-access library as an outside program sees it: loaded at run time from its file,
// four C functions looked up by name.
class OlvaneLibrary {
public:
    explicit OlvaneLibrary(const char* path) : m_handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle == nullptr)
            return;
        getInt = reinterpret_cast<decltype(getInt)>(dlsym(m_handle, "getInt"));
        getString = reinterpret_cast<decltype(getString)>(dlsym(m_handle, "getString"));
        setInt = reinterpret_cast<decltype(setInt)>(dlsym(m_handle, "setInt"));
        setString = reinterpret_cast<decltype(setString)>(dlsym(m_handle, "setString"));
    }
    ~OlvaneLibrary()
    {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }
    OlvaneLibrary(const OlvaneLibrary&) = delete;
    OlvaneLibrary& operator=(const OlvaneLibrary&) = delete;

    [[nodiscard]] bool Loaded() const
    {
        return m_handle != nullptr && getInt != nullptr && getString != nullptr && setInt != nullptr &&
               setString != nullptr;
    }

    // getString into a buffer of the documented capacity; the windows-1250 bytes it copied.
    std::string GetString(const std::string& file, const char* section, const char* key) const
    {
        std::vector<char> buffer(OLVANE_STRING_CAPACITY, '#');
        EXPECT_EQ(getString(file.c_str(), section, key, buffer.data()), 0);
        return buffer.data();
    }

    int (*getInt)(const char*, const char*, const char*) = nullptr;
    int (*getString)(const char*, const char*, const char*, char*) = nullptr;
    int (*setInt)(const char*, const char*, const char*, int) = nullptr;
    int (*setString)(const char*, const char*, const char*, const char*) = nullptr;

private:
    void* m_handle;
};

}  // namespace tarvo::test
