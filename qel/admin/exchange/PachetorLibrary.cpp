/*
 * Wraps dlopen, dlsym and dlclose: a failed load leaves a null handle, so every lookup returns
 * nullptr and the destructor does nothing.
 */
#include "qel/admin/exchange/PachetorLibrary.h"

#include "qel/data/AppFolder.h"

#include <dlfcn.h>

PachetorLibrary::PachetorLibrary(const std::string& path)
    : m_handle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
}

PachetorLibrary::~PachetorLibrary()
{
    if (m_handle != nullptr)
        ::dlclose(m_handle);
}

std::string PachetorLibrary::DefaultPath()
{
    return ApplicationFolder() + "/pachetor.so";
}

void* PachetorLibrary::FindSymbol(const char* name) const
{
    if (m_handle == nullptr)
        return nullptr;
    return ::dlsym(m_handle, name);
}
