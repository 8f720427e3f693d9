#pragma once

// What a contract unit registers, as data, and the routine that registers it
// in the fixed order: interfaces (each with its action, options, operations
// and parameters), then the types with their member names.

#include "platform/soap/InvocationRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <QString>

#include <cstdint>
#include <span>

namespace orbelan::soap {

inline constexpr int noNamespace = -1;

// Attribute text of a parameter: Namespace (an index into the unit's
// namespaces) and/or ArrayItemName.
struct ParamRegistration {
    const char* name;
    int nameSpace;
    const char* itemName;  // nullptr: none
    unsigned flags;
};

struct MethodRegistration {
    const char* name;
    bool hasMethodInfo;      // RegisterMethodInfo is called
    const char* returnName;  // [ReturnName="..."], nullptr: empty text
    unsigned flags;
    std::span<const ParamRegistration> params;
};

struct InterfaceRegistration {
    const InterfaceInfo* info;
    int nameSpace;
    const char* wsdlEncoding;
    int actionNamespace;  // the template is this namespace (if any) + actionSuffix
    const char* actionSuffix;
    bool document;
    std::span<const MethodRegistration> methods;
};

enum class TypeCall : std::uint8_t { XSClass, XSInfo, ExternalPropName };

struct TypeRegistration {
    TypeCall call;
    const ClassInfo* cls;  // XSClass, ExternalPropName
    const TypeInfo* type;  // XSInfo
    int nameSpace;
    const char* name;     // own name; the member for ExternalPropName
    const char* extName;  // XML name if different; the item name for ExternalPropName
};

struct UnitRegistration {
    const char* name;
    std::span<const InterfaceRegistration> interfaces;
    std::span<const TypeRegistration> types;
};

void registerUnit(InvocationRegistry& invocation, RemotableTypeRegistry& types, const UnitRegistration& unit,
                  std::span<const QString> namespaces);

// A unit's initialization counter: the first initialize() answers true, and
// finalize() answers true when the counter is back at zero.
class UnitCounter {
public:
    bool initialize() { return value_-- == 0; }
    bool finalize() { return ++value_ == 0; }

private:
    std::int32_t value_ = 0;
};

} // namespace orbelan::soap
