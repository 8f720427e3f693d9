#pragma once

#include "platform/soap/InterfaceInfo.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <vector>

namespace orbelan::soap {

enum TIntfInvokeOption : unsigned {
    ioDefault = 0,
    ioDocument = 1 << 0,
    ioLiteral = 1 << 1,
    ioHasDefaultSOAPAction = 1 << 2,
    ioHasNamespace = 1 << 3,
    ioHasReturnParamNames = 1 << 4,
    ioIsAppServerSOAP = 1 << 5,
    ioHasUDDIInfo = 1 << 6,
    ioHasAllSOAPActions = 1 << 7,
    ioSOAP12 = 1 << 8,
};

struct ParameterMapItem {
    QString Name;
    QString ExtName;
    QString Namespace;  // attribute text
    unsigned XMLOptions = 0;
};

struct MethodMapItem {
    QString Name;
    QString ExtName;
    QString ReturnName;  // attribute text
    unsigned XMLOptions = 0;
    std::vector<ParameterMapItem> Parameters;
};

struct InterfaceMapItem {
    QString Name;
    QString ExtName;
    QString UnitName;
    QString GUID;
    const InterfaceInfo* Info = nullptr;
    QString Namespace;
    QString WSDLEncoding;
    QString Documentation;
    QString SOAPAction;  // template
    QStringList ReturnParamNames;
    unsigned InvokeOptions = ioDefault;
    std::vector<MethodMapItem> Methods;
};

// The invocation registry: service interfaces with their binding details.
// Every call takes the registry's lock; nothing reports a failure.
class InvocationRegistry {
public:
    void RegisterInterface(const InterfaceInfo& info, const QString& nameSpace, const QString& wsdlEncoding,
                           const QString& documentation, const QString& extName);
    void RegisterDefaultSOAPAction(const InterfaceInfo& info, const QString& actionTemplate);
    void RegisterInvokeOptions(const InterfaceInfo& info, TIntfInvokeOption option);
    void RegisterMethodInfo(const InterfaceInfo& info, const QString& name, const QString& extName,
                            const QString& returnName, unsigned xmlOptions);
    void RegisterParamInfo(const InterfaceInfo& info, const QString& methodName, const QString& paramName,
                           const QString& extName, const QString& attributeText, unsigned xmlOptions);

    // The entry registered for this interface type.
    std::optional<InterfaceMapItem> entry(const InterfaceInfo& info) const;
    // The first interface registered with the GUID.
    std::optional<InterfaceMapItem> byGuid(const QString& guid) const;
    QString namespaceByGuid(const QString& guid) const;
    // The last interface registered under the name (and unit, when given),
    // letter case ignored.
    std::optional<InterfaceMapItem> byName(const QString& name, const QString& unitName = {}) const;
    // The SOAP action of an operation of a registered interface.
    QString soapAction(const InterfaceInfo& info, const QString& operation) const;

    std::vector<InterfaceMapItem> entries() const;

private:
    InterfaceMapItem* find(const InterfaceInfo& info);
    const InterfaceMapItem* find(const InterfaceInfo& info) const;

    mutable std::mutex mutex_;
    std::vector<InterfaceMapItem> entries_;
};

// The SOAP action an entry gives an operation.
QString soapAction(const InterfaceMapItem& entry, const QString& operation);

} // namespace orbelan::soap
