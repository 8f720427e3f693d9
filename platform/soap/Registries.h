#pragma once

#include "platform/soap/InvocationRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"

namespace orbelan::soap {

// The process-wide registries, created together on first use (or by
// createRegistries at library load) and freed by freeRegistries after every
// contract unit has finalized.
InvocationRegistry& invocationRegistry();
RemotableTypeRegistry& remotableTypeRegistry();
void createRegistries();
void freeRegistries();

} // namespace orbelan::soap
