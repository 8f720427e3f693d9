#pragma once

#include "library/EntryPoints.h"

#include <string>

namespace orbelan::host {

// liborbelan.so loaded with dlopen for the lifetime of this object.
class LibraryHandle {
public:
    explicit LibraryHandle(const std::string& path);
    ~LibraryHandle();
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    // The exported function `name`; throws std::runtime_error when the
    // library does not export it.
    template <class Function>
    Function* entry(const std::string& name) const
    {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const std::string& name) const;

    void* handle_;
};

} // namespace orbelan::host

// The library's entry point `name` with its signature of library/EntryPoints.h.
#define ORBELAN_ENTRY_POINT(library, name) (library).entry<decltype(::name)>(#name)
