#include "contracts/ContractUnits.h"

#include "platform/soap/Registries.h"

namespace orbelan::contracts {

void loadContracts()
{
    soap::createRegistries();
    for (const ContractUnit& unit : contractUnits())
        if (unit.built())
            unit.initialize();
}

void unloadContracts()
{
    const auto units = contractUnits();
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
        if (unit->built())
            unit->finalize();
    soap::freeRegistries();
}

namespace {
// Loading the library initializes the units; unloading it (or the end of
// the process) finalizes them.
struct LibraryLifetime {
    LibraryLifetime() { loadContracts(); }
    ~LibraryLifetime() { unloadContracts(); }
} lifetime;
} // namespace

} // namespace orbelan::contracts
