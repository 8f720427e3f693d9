#include "platform/soap/Registries.h"

#include <mutex>

namespace orbelan::soap {

namespace {

struct Registries {
    InvocationRegistry invocation;
    RemotableTypeRegistry types;
};

// Plain pointer: no static destructor may free the registries before the
// library's unload has finalized the contract units.
std::mutex registriesMutex;
Registries* registries = nullptr;

Registries& current()
{
    std::lock_guard lock(registriesMutex);
    if (!registries)
        registries = new Registries;
    return *registries;
}

} // namespace

InvocationRegistry& invocationRegistry() { return current().invocation; }

RemotableTypeRegistry& remotableTypeRegistry() { return current().types; }

void createRegistries() { current(); }

void freeRegistries()
{
    std::lock_guard lock(registriesMutex);
    delete registries;
    registries = nullptr;
}

} // namespace orbelan::soap
