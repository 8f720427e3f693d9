/*
 * Turns a contract unit's constant tables into registry calls. registerUnit walks the interfaces,
 * then the types, and passes each row to a helper that resolves namespace indexes against the
 * given list and turns null strings into empty ones. The rows are only read.
 */
#include "platform/soap/UnitRegistration.h"

#include "platform/soap/AttributeText.h"

namespace orbelan::soap {

namespace {

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

// The index must be noNamespace or lie within the span, as the subscript does no range check.
QString namespaceAt(std::span<const QString> namespaces, int index)
{
    return index == noNamespace ? QString() : namespaces[static_cast<std::size_t>(index)];
}

void registerInterface(InvocationRegistry& registry, const InterfaceRegistration& item,
                       std::span<const QString> namespaces)
{
    const InterfaceInfo& info = *item.info;
    registry.RegisterInterface(info, namespaceAt(namespaces, item.nameSpace), text(item.wsdlEncoding), {}, {});
    // A namespace of urn:a/ and a suffix of Get give the template urn:a/Get; with noNamespace the
    // suffix stands alone.
    registry.RegisterDefaultSOAPAction(info, namespaceAt(namespaces, item.actionNamespace) + text(item.actionSuffix));
    if (item.document)
        registry.RegisterInvokeOptions(info, ioDocument);
    for (const MethodRegistration& method : item.methods) {
        const QString name = text(method.name);
        // Only the method's own registration depends on this flag; its parameters are registered
        // either way.
        if (method.hasMethodInfo)
            registry.RegisterMethodInfo(info, name, {}, attributeText({{"ReturnName", text(method.returnName)}}),
                                        method.flags);
        for (const ParamRegistration& param : method.params)
            registry.RegisterParamInfo(info, name, text(param.name), {},
                                       attributeText({{"Namespace", namespaceAt(namespaces, param.nameSpace)},
                                                      {"ArrayItemName", text(param.itemName)}}),
                                       param.flags);
    }
}

void registerType(RemotableTypeRegistry& registry, const TypeRegistration& item, std::span<const QString> namespaces)
{
    switch (item.call) {
    case TypeCall::XSClass:
        registry.RegisterXSClass(*item.cls, namespaceAt(namespaces, item.nameSpace), text(item.name),
                                 text(item.extName), false, ocDefault);
        break;
    case TypeCall::XSInfo:
        registry.RegisterXSInfo(*item.type, namespaceAt(namespaces, item.nameSpace), text(item.name),
                                text(item.extName));
        break;
    case TypeCall::ExternalPropName:
        // The stored external name is the whole attribute text built here, so externalPropName
        // returns that text for the member. The row's namespace is not used.
        registry.RegisterExternalPropName(*item.cls, text(item.name),
                                          attributeText({{"ArrayItemName", text(item.extName)}}));
        break;
    }
}

} // namespace

void registerUnit(InvocationRegistry& invocation, RemotableTypeRegistry& types, const UnitRegistration& unit,
                  std::span<const QString> namespaces)
{
    for (const InterfaceRegistration& item : unit.interfaces)
        registerInterface(invocation, item, namespaces);
    // Table order matters: an ExternalPropName row takes effect only if its class has been
    // registered before it, for instance by an earlier XSClass row.
    for (const TypeRegistration& item : unit.types)
        registerType(types, item, namespaces);
}

} // namespace orbelan::soap
