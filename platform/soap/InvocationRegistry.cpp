/*
 * Keeps a mutex-guarded list of service interfaces with their SOAP names, options, methods and
 * parameters. RegisterInterface() must come first: the other registrations look up its entry and
 * do nothing if there is none. Queries lock as well and return copies, so callers can read the
 * results without holding the lock. soapAction() builds the action text from such a copy.
 */
#include "platform/soap/InvocationRegistry.h"

#include <algorithm>

namespace orbelan::soap {

namespace {

// Names match without regard to case, and a new item keeps the spelling of its first registration.
// The reference holds only until the same container grows again.
template <class Items>
auto& findOrAppend(Items& items, const QString& name)
{
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& item) { return item.Name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it != items.end())
        return *it;
    items.emplace_back().Name = name;
    return items.back();
}

} // namespace

// Interfaces are told apart by the address of their description, not by name or GUID, so callers
// must pass the same object each time. The function does not lock; callers hold mutex_ already.
InterfaceMapItem* InvocationRegistry::find(const InterfaceInfo& info)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.Info == &info; });
    return it == entries_.end() ? nullptr : &*it;
}

const InterfaceMapItem* InvocationRegistry::find(const InterfaceInfo& info) const
{
    return const_cast<InvocationRegistry*>(this)->find(info);
}

void InvocationRegistry::RegisterInterface(const InterfaceInfo& info, const QString& nameSpace,
                                           const QString& wsdlEncoding, const QString& documentation,
                                           const QString& extName)
{
    std::lock_guard lock(mutex_);
    // The first registration wins: a second call changes nothing, even with another namespace or
    // encoding.
    if (find(info))
        return;
    InterfaceMapItem& entry = entries_.emplace_back();
    entry.Name = QString::fromLatin1(info.name);
    entry.ExtName = extName;
    entry.UnitName = QString::fromLatin1(info.unitName);
    entry.GUID = QString::fromLatin1(info.guid);
    // Only the address is stored, so the description must outlive the registry's use of it.
    entry.Info = &info;
    entry.Namespace = nameSpace;
    entry.WSDLEncoding = wsdlEncoding;
    entry.Documentation = documentation;
    if (!nameSpace.isEmpty())
        entry.InvokeOptions |= ioHasNamespace;
}

void InvocationRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& info, const QString& actionTemplate)
{
    std::lock_guard lock(mutex_);
    if (auto* entry = find(info)) {
        entry->SOAPAction = actionTemplate;
        // The flag, not the template's content, makes soapAction() use the template, so even an
        // empty one takes effect.
        entry->InvokeOptions |= ioHasDefaultSOAPAction;
    }
}

void InvocationRegistry::RegisterInvokeOptions(const InterfaceInfo& info, TIntfInvokeOption option)
{
    std::lock_guard lock(mutex_);
    // Options add up over calls; none can be taken back here.
    if (auto* entry = find(info))
        entry->InvokeOptions |= option;
}

void InvocationRegistry::RegisterMethodInfo(const InterfaceInfo& info, const QString& name, const QString& extName,
                                            const QString& returnName, unsigned xmlOptions)
{
    std::lock_guard lock(mutex_);
    auto* entry = find(info);
    if (!entry)
        return;
    // Registering a method again replaces its names and options but keeps the parameters already
    // recorded.
    MethodMapItem& method = findOrAppend(entry->Methods, name);
    method.ExtName = extName;
    method.ReturnName = returnName;
    method.XMLOptions = xmlOptions;
}

void InvocationRegistry::RegisterParamInfo(const InterfaceInfo& info, const QString& methodName,
                                           const QString& paramName, const QString& extName,
                                           const QString& attributeText, unsigned xmlOptions)
{
    std::lock_guard lock(mutex_);
    auto* entry = find(info);
    if (!entry)
        return;
    // A method not yet known is created on the way, so parameters may be registered before their
    // method.
    ParameterMapItem& param = findOrAppend(findOrAppend(entry->Methods, methodName).Parameters, paramName);
    param.ExtName = extName;
    param.Namespace = attributeText;
    // Flags accumulate over repeated calls, while the two texts above are overwritten.
    param.XMLOptions |= xmlOptions;
}

std::optional<InterfaceMapItem> InvocationRegistry::entry(const InterfaceInfo& info) const
{
    std::lock_guard lock(mutex_);
    if (const auto* found = find(info))
        return *found;
    return std::nullopt;
}

std::optional<InterfaceMapItem> InvocationRegistry::byGuid(const QString& guid) const
{
    std::lock_guard lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& entry) { return entry.GUID.compare(guid, Qt::CaseInsensitive) == 0; });
    if (it == entries_.end())
        return std::nullopt;
    return *it;
}

QString InvocationRegistry::namespaceByGuid(const QString& guid) const
{
    // byGuid() takes the lock itself, so none is taken here.
    auto found = byGuid(guid);
    return found ? found->Namespace : QString();
}

std::optional<InterfaceMapItem> InvocationRegistry::byName(const QString& name, const QString& unitName) const
{
    std::lock_guard lock(mutex_);
    // Searched from the newest entry back, so among interfaces of the same name the last
    // registered wins. An empty unitName accepts every unit.
    auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const auto& entry) {
        return entry.Name.compare(name, Qt::CaseInsensitive) == 0
               && (unitName.isEmpty() || entry.UnitName.compare(unitName, Qt::CaseInsensitive) == 0);
    });
    if (it == entries_.rend())
        return std::nullopt;
    return *it;
}

QString InvocationRegistry::soapAction(const InterfaceInfo& info, const QString& operation) const
{
    auto found = entry(info);
    // The qualified name is needed because the member function hides the free one.
    return found ? orbelan::soap::soapAction(*found, operation) : QString();
}

std::vector<InterfaceMapItem> InvocationRegistry::entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

QString soapAction(const InterfaceMapItem& entry, const QString& operation)
{
    // Without a registered template, namespace "urn:demo" and operation "Add" give "urn:demo#Add".
    if (!(entry.InvokeOptions & ioHasDefaultSOAPAction))
        return entry.Namespace + QLatin1Char('#') + operation;
    QString action = entry.SOAPAction;
    static const QString placeholder = QStringLiteral("%operationName%");
    qsizetype at = action.indexOf(placeholder);
    // Only the first placeholder is replaced: "urn:demo/%operationName%" becomes "urn:demo/Add". A
    // template without one is returned unchanged, giving all operations the same action.
    if (at >= 0)
        action.replace(at, placeholder.size(), operation);
    return action;
}

} // namespace orbelan::soap
