/*
 * Opens the shared library, looks up its exports and closes it; when the constructor throws, no
 * destructor runs, so dlclose never gets a null handle.
 */
#include "host/LibraryHandle.h"

#include <dlfcn.h>

#include <stdexcept>

namespace orbelan::host {

// RTLD_NOW makes an unresolved function fail here instead of at a later call.
LibraryHandle::LibraryHandle(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_)
        throw std::runtime_error("Cannot load " + path + ": " + dlerror());
}

LibraryHandle::~LibraryHandle()
{
    dlclose(handle_);
}

void* LibraryHandle::symbol(const std::string& name) const
{
    dlerror();
    void* address = dlsym(handle_, name.c_str());
    if (!address)
        throw std::runtime_error("The library does not export " + name);
    return address;
}

} // namespace orbelan::host
