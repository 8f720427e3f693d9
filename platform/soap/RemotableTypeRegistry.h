#pragma once

#include "platform/soap/MemberTable.h"

#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orbelan::soap {

enum TObjMultiOptions { ocDefault, ocMultiRef, ocNoMultiRef };

struct ExtNameMapItem {
    QString Name;
    QString ExtName;
};

struct TRemRegEntry {
    const ClassInfo* ClassType = nullptr;  // classes
    const TypeInfo* Info = nullptr;        // other types
    QString URI;
    QString Name;
    QString ExtName;
    bool IsScalar = false;
    TObjMultiOptions MultiRefOpt = ocDefault;
    std::vector<ExtNameMapItem> PropNameMap;

    const QString& xmlName() const { return ExtName.isEmpty() ? Name : ExtName; }
};

struct XmlTypeName {
    QString URI;
    QString name;
    bool operator==(const XmlTypeName&) const = default;
};

// The remotable-type registry: classes and other types with their XML names
// and namespaces, in registration order. Every call takes the registry's
// lock; nothing reports a failure.
class RemotableTypeRegistry {
public:
    // An empty name stands for the class's own name.
    void RegisterXSClass(const ClassInfo& cls, const QString& uri, const QString& name, const QString& extName,
                         bool isScalar = false, TObjMultiOptions multiRef = ocDefault);
    void RegisterXSInfo(const TypeInfo& type, const QString& uri, const QString& name, const QString& extName);
    void RegisterExternalPropName(const ClassInfo& cls, const QString& member, const QString& extName);

    // First class registered under the namespace and XML name.
    const ClassInfo* classOf(const QString& uri, const QString& xmlName) const;
    std::optional<XmlTypeName> xmlTypeOf(const ClassInfo& cls) const;
    // First non-class type registered under the namespace and the name given
    // at registration.
    const TypeInfo* typeOf(const QString& uri, const QString& name) const;
    std::optional<XmlTypeName> xmlTypeOf(const TypeInfo& type) const;
    // The class's own map, then its bases'; the member's own name if none.
    QString externalPropName(const ClassInfo& cls, const QString& member) const;
    // The class's own map only; empty if none.
    QString memberOfExternalName(const ClassInfo& cls, const QString& extName) const;

    std::vector<TRemRegEntry> entries() const;
    std::size_t size() const;

private:
    const TRemRegEntry* findEntry(const void* key) const;
    void append(TRemRegEntry entry, const void* key);

    mutable std::mutex mutex_;
    std::vector<TRemRegEntry> entries_;
    // class or type -> indexes of its entries
    std::unordered_map<const void*, std::vector<std::size_t>> byKey_;
    // (URI, XML name) -> first class entry; (URI, Name) -> first other entry
    std::map<std::pair<QString, QString>, std::size_t> firstClass_;
    std::map<std::pair<QString, QString>, std::size_t> firstType_;
};

} // namespace orbelan::soap
