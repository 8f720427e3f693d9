#pragma once

// What the fiscal contract tests share: a unit's registrations made into
// private registries, and the registry entries written out call by call.

#include "platform/soap/InvocationRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <QString>

#include <ostream>
#include <vector>

namespace orbelan::contracts::test {

// A unit's registrations, made into registries of their own.
struct Registered {
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
};

using RegisterUnit = void (*)(soap::InvocationRegistry&, soap::RemotableTypeRegistry&);
const Registered& registered(RegisterUnit registerUnit);

// One type-registry call as the unit makes it: RegisterXSClass,
// RegisterXSInfo, or RegisterExternalPropName of the class before it. For the
// last, name is the member and extName its item name.
struct TypeCall {
    enum Kind { Class, Info, ItemName } kind;
    QString name;
    QString extName;
    QString path;  // namespace: data-contract path, "Arrays" or "Stream"; empty for item names

    bool operator==(const TypeCall&) const = default;
};
void PrintTo(const TypeCall& call, std::ostream* out);

// The calls that built the registry's entries, in order.
std::vector<TypeCall> typeCalls(const soap::RemotableTypeRegistry& types);

// Full namespace of a data-contract path.
QString dataContract(const QString& path);
// Full namespace of a path as typeCalls() gives it ("Arrays", "Stream" or a
// data-contract path).
QString namespaceOf(const QString& path);

} // namespace orbelan::contracts::test
