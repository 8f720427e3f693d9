#pragma once

// What generated contract code includes.

#include "platform/soap/InterfaceInfo.h"
#include "platform/soap/InvocationRegistry.h"
#include "platform/soap/MemberTable.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/Values.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <span>
#include <vector>
