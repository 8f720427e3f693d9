/*
 * Stores registered classes and other types in one vector, in registration order, and answers
 * lookups through maps of indexes into it. Register calls build an entry and hand it to append,
 * which fills the vector and the maps together. Public calls take the mutex, while append and
 * findEntry rely on their caller holding it. Lookups by class or type use its first entry.
 */
#include "platform/soap/RemotableTypeRegistry.h"

#include <algorithm>

namespace orbelan::soap {

// Under one key a repeated Name is dropped, even if its URI or ExtName differs; a new Name adds a
// further entry. A key present in byKey_ therefore has at least one index, which is what lets
// other methods call front() unchecked.
void RemotableTypeRegistry::append(TRemRegEntry entry, const void* key)
{
    auto& indexes = byKey_[key];
    if (std::any_of(indexes.begin(), indexes.end(), [&](std::size_t i) { return entries_[i].Name == entry.Name; }))
        return;
    // Taken before the push, so it is the position the entry will get. Indexes stay valid when the
    // vector reallocates, where pointers would not.
    const std::size_t index = entries_.size();
    indexes.push_back(index);
    // try_emplace leaves an existing pair alone, so the first registration wins. A class with Name
    // A and ExtName B is found under B, another type with the same names under A.
    if (entry.ClassType)
        firstClass_.try_emplace({entry.URI, entry.xmlName()}, index);
    else
        firstType_.try_emplace({entry.URI, entry.Name}, index);
    entries_.push_back(std::move(entry));
}

void RemotableTypeRegistry::RegisterXSClass(const ClassInfo& cls, const QString& uri, const QString& name,
                                            const QString& extName, bool isScalar, TObjMultiOptions multiRef)
{
    TRemRegEntry entry;
    entry.ClassType = &cls;
    entry.URI = uri;
    entry.Name = name.isEmpty() ? QString::fromLatin1(cls.name) : name;
    entry.ExtName = extName;
    entry.IsScalar = isScalar;
    entry.MultiRefOpt = multiRef;
    std::lock_guard lock(mutex_);
    append(std::move(entry), &cls);
}

void RemotableTypeRegistry::RegisterXSInfo(const TypeInfo& type, const QString& uri, const QString& name,
                                           const QString& extName)
{
    TRemRegEntry entry;
    entry.Info = &type;
    entry.URI = uri;
    entry.Name = name.isEmpty() ? QString::fromLatin1(type.name) : name;
    entry.ExtName = extName;
    std::lock_guard lock(mutex_);
    append(std::move(entry), &type);
}

void RemotableTypeRegistry::RegisterExternalPropName(const ClassInfo& cls, const QString& member,
                                                     const QString& extName)
{
    std::lock_guard lock(mutex_);
    auto found = byKey_.find(&cls);
    // The class must already be registered, otherwise the mapping is silently dropped.
    if (found == byKey_.end())
        return;
    entries_[found->second.front()].PropNameMap.push_back({member, extName});
}

// The returned pointer is good only while the lock is held, since a later append may move the
// entries.
const TRemRegEntry* RemotableTypeRegistry::findEntry(const void* key) const
{
    auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : &entries_[found->second.front()];
}

const ClassInfo* RemotableTypeRegistry::classOf(const QString& uri, const QString& xmlName) const
{
    std::lock_guard lock(mutex_);
    auto found = firstClass_.find({uri, xmlName});
    return found == firstClass_.end() ? nullptr : entries_[found->second].ClassType;
}

std::optional<XmlTypeName> RemotableTypeRegistry::xmlTypeOf(const ClassInfo& cls) const
{
    std::lock_guard lock(mutex_);
    if (const auto* entry = findEntry(&cls))
        return XmlTypeName{entry->URI, entry->xmlName()};
    return std::nullopt;
}

const TypeInfo* RemotableTypeRegistry::typeOf(const QString& uri, const QString& name) const
{
    std::lock_guard lock(mutex_);
    auto found = firstType_.find({uri, name});
    return found == firstType_.end() ? nullptr : entries_[found->second].Info;
}

std::optional<XmlTypeName> RemotableTypeRegistry::xmlTypeOf(const TypeInfo& type) const
{
    std::lock_guard lock(mutex_);
    if (const auto* entry = findEntry(&type))
        return XmlTypeName{entry->URI, entry->xmlName()};
    return std::nullopt;
}

QString RemotableTypeRegistry::externalPropName(const ClassInfo& cls, const QString& member) const
{
    std::lock_guard lock(mutex_);
    // Starting at the class itself lets its own mapping override a base's; unregistered classes on
    // the way are skipped.
    for (const ClassInfo* c = &cls; c; c = c->base) {
        if (const auto* entry = findEntry(c)) {
            for (const auto& item : entry->PropNameMap)
                if (item.Name == member)
                    return item.ExtName;
        }
    }
    return member;
}

QString RemotableTypeRegistry::memberOfExternalName(const ClassInfo& cls, const QString& extName) const
{
    std::lock_guard lock(mutex_);
    if (const auto* entry = findEntry(&cls)) {
        for (const auto& item : entry->PropNameMap)
            if (item.ExtName == extName)
                return item.Name;
    }
    return {};
}

std::vector<TRemRegEntry> RemotableTypeRegistry::entries() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can iterate after the lock is released.
    return entries_;
}

std::size_t RemotableTypeRegistry::size() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace orbelan::soap
