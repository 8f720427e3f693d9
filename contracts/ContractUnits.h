#pragma once

#include "platform/soap/InvocationRegistry.h"
#include "platform/soap/MemberTable.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <span>

namespace orbelan::contracts {

// One contract unit in the load order. A unit that is not built yet has no
// functions; a native unit (written in C++) registers no types.
struct ContractUnit {
    const char* name;
    void (*initialize)();  // counter-guarded, into the process-wide registries
    void (*finalize)();
    void (*registerUnit)(soap::InvocationRegistry&, soap::RemotableTypeRegistry&);
    std::span<const soap::ClassInfo* const> (*classes)();

    bool built() const { return initialize != nullptr; }
};

// The fifteen units in load order.
std::span<const ContractUnit> contractUnits();

// Run when liborbelan.so is loaded and unloaded: the registries are created
// before the first unit initializes and freed after the last one finalizes.
void loadContracts();
void unloadContracts();

} // namespace orbelan::contracts
