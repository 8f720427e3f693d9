#pragma once

// Member tables: how the run-time (and the tests) read and write contract
// objects without knowing their classes.

#include "platform/soap/Remotable.h"
#include "platform/soap/Values.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

namespace orbelan::soap {

// Member flags; the same bits are the XML options of results and parameters.
enum MemberFlag : unsigned {
    mfOptional = 1,
    mfUnbounded = 2,
    mfNillable = 4,
    mfUnqualified = 8,
    mfAttribute = 16,
    mfText = 32,
    mfReference = 128,
};

enum class MemberKind : std::uint8_t {
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Boolean,
    Double,
    Enumeration,
    Variant,      // anyType
    Decimal,      // owned XSDecimal
    DateTime,     // owned XSDateTime
    Object,       // owned object of a type class
    ObjectArray,  // every item owned
    StringArray,
    IntArray,
    EnumerationArray,
    ByteArray,
    VariantArray,
    Document,     // counted reference to an XML document
};

// True for members whose object the holder frees (arrays: each item).
constexpr bool ownsObject(MemberKind kind)
{
    return kind == MemberKind::Decimal || kind == MemberKind::DateTime || kind == MemberKind::Object;
}

using ObjectList = std::vector<Remotable*>;
using DocumentRef = std::shared_ptr<XmlDocument>;

// A member's value with its class erased. Enumerations travel as their
// ordinal, objects as Remotable*.
using MemberValue = std::variant<std::monostate, QString, std::int32_t, std::int64_t, std::int16_t, std::uint8_t, bool,
                                 double, QVariant, Remotable*, ObjectList, std::vector<QString>,
                                 std::vector<std::int32_t>, std::vector<std::uint8_t>, std::vector<QVariant>,
                                 DocumentRef>;

struct ClassInfo;

struct MemberInfo {
    const char* name;
    MemberKind kind;
    unsigned flags;
    const char* typeName;        // the member's type as the contract names it
    const ClassInfo* itemClass;  // class of an object member or of array items
    MemberValue (*read)(const Remotable*);
    // The setter of an optional member, the plain store of a required one.
    void (*write)(Remotable*, const MemberValue&);
    // The stored query; nullptr for a required member.
    bool (*stored)(const Remotable*);

    bool optional() const { return flags & mfOptional; }
};

struct ClassInfo {
    const char* name;
    const ClassInfo* base;  // nullptr only for Remotable itself
    std::span<const MemberInfo> members;  // own members, declared order
    Remotable* (*create)();
};

// Types registered that are not classes.
enum class TypeKind : std::uint8_t { Array, Enumeration, Alias };

struct TypeInfo {
    const char* name;
    TypeKind kind;
    const char* itemTypeName;          // arrays: item type
    const ClassInfo* itemClass;        // arrays of a class
    std::span<const char* const> values;  // enumerations: wire names by ordinal
};

template <class T>
Remotable* createObject()
{
    return new T;
}

namespace detail {

template <class>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
    using Class = C;
    using Type = T;
};

template <class T>
struct IsPointerVector : std::false_type {};
template <class T>
struct IsPointerVector<std::vector<T*>> : std::true_type {
    using Item = T;
};

template <class T>
struct IsEnumVector : std::false_type {};
template <class E>
    requires std::is_enum_v<E>
struct IsEnumVector<std::vector<E>> : std::true_type {
    using Item = E;
};

} // namespace detail

template <class T>
MemberValue toValue(const T& value)
{
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::uint8_t>(value);
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<Remotable*>(value);
    } else if constexpr (detail::IsPointerVector<T>::value) {
        return ObjectList(value.begin(), value.end());
    } else if constexpr (detail::IsEnumVector<T>::value) {
        std::vector<std::uint8_t> ordinals;
        for (auto item : value)
            ordinals.push_back(static_cast<std::uint8_t>(item));
        return ordinals;
    } else {
        return value;
    }
}

template <class T>
T fromValue(const MemberValue& value)
{
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(std::get<std::uint8_t>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<T>(std::get<Remotable*>(value));
    } else if constexpr (detail::IsPointerVector<T>::value) {
        using Item = typename detail::IsPointerVector<T>::Item;
        T items;
        for (auto* item : std::get<ObjectList>(value))
            items.push_back(static_cast<Item*>(item));
        return items;
    } else if constexpr (detail::IsEnumVector<T>::value) {
        using Item = typename detail::IsEnumVector<T>::Item;
        T items;
        for (auto ordinal : std::get<std::vector<std::uint8_t>>(value))
            items.push_back(static_cast<Item>(ordinal));
        return items;
    } else {
        return std::get<T>(value);
    }
}

// Table row of a member: reads the field, writes through the setter (a plain
// store for a required member), answers through the stored query (none for a
// required member).
template <auto Field, auto Setter>
constexpr MemberInfo memberRow(const char* name, MemberKind kind, unsigned flags, const char* typeName,
                               const ClassInfo* itemClass, bool (*stored)(const Remotable*))
{
    using C = typename detail::MemberPointer<decltype(Field)>::Class;
    using T = typename detail::MemberPointer<decltype(Field)>::Type;
    return {name,
            kind,
            flags,
            typeName,
            itemClass,
            [](const Remotable* object) { return toValue(static_cast<const C*>(object)->*Field); },
            [](Remotable* object, const MemberValue& value) { (static_cast<C*>(object)->*Setter)(fromValue<T>(value)); },
            stored};
}

template <auto Field, auto Setter, auto Stored>
constexpr MemberInfo optionalMember(const char* name, MemberKind kind, unsigned flags, const char* typeName,
                                    const ClassInfo* itemClass)
{
    using C = typename detail::MemberPointer<decltype(Field)>::Class;
    return memberRow<Field, Setter>(name, kind, flags, typeName, itemClass,
                                    [](const Remotable* object) { return (static_cast<const C*>(object)->*Stored)(); });
}

template <auto Field, auto Setter>
constexpr MemberInfo requiredMember(const char* name, MemberKind kind, unsigned flags, const char* typeName,
                                    const ClassInfo* itemClass)
{
    return memberRow<Field, Setter>(name, kind, flags, typeName, itemClass, nullptr);
}

// Frees an owned object: the slot is cleared first, then the object freed.
template <class T>
void releaseOwned(T*& slot)
{
    T* object = slot;
    slot = nullptr;
    delete object;
}

// Frees each item of an owned array from first to last, then empties it.
template <class T>
void releaseOwned(std::vector<T*>& items)
{
    for (auto& slot : items)
        releaseOwned(slot);
    items.clear();
}

inline void releaseOwned(DocumentRef& document) { document.reset(); }

} // namespace orbelan::soap
