// Rules every generated contract class keeps, checked through the member
// tables of every class of every built unit.

#include "contracts/ContractUnits.h"
#include "Kinds.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orbelan;
using soap::MemberKind;
using soap::MemberValue;

namespace {

// Every class of every built unit, and of the unit that exercises the
// generator's whole format.
std::vector<const soap::ClassInfo*> allClasses()
{
    // A unit may have no classes function. The pointer is tested before the call, and such a unit
    // adds nothing to the list.
    std::vector<const soap::ClassInfo*> classes;
    for (const auto& unit : contracts::contractUnits())
        if (unit.classes)
            for (const auto* cls : unit.classes())
                classes.push_back(cls);
    // Kinds is not among the units of the load-order table, so the loop above does not reach it.
    for (const auto* cls : contracts::Kinds::classes())
        classes.push_back(cls);
    return classes;
}

// Members of a class with those of its bases, most derived first.
std::vector<const soap::MemberInfo*> membersOf(const soap::ClassInfo& cls)
{
    // The pointers refer to the entries in the class tables themselves, which is why the loop
    // binds by reference. Tests compare these addresses to tell members apart, and a copy would
    // dangle after its iteration.
    std::vector<const soap::MemberInfo*> members;
    for (const soap::ClassInfo* c = &cls; c; c = c->base)
        for (const auto& m : c->members)
            members.push_back(&m);
    return members;
}

// The result serves both as the value a new object must read back and as the input of the test
// that writes empty values. Its C++ type has to fit the kind as well as its value: zero is a
// 32-bit, 64-bit, 16-bit or unsigned 8-bit integer depending on the member.
MemberValue emptyValue(MemberKind kind)
{
    // There is no default label, so a compiler with switch warnings turned on can report a kind
    // that is added to the enumeration but not here.
    switch (kind) {
    case MemberKind::String: return QString();
    case MemberKind::Int: return std::int32_t{};
    case MemberKind::Long: return std::int64_t{};
    case MemberKind::Short: return std::int16_t{};
    case MemberKind::UnsignedByte:
    case MemberKind::Enumeration: return std::uint8_t{};
    case MemberKind::Boolean: return false;
    case MemberKind::Double: return 0.0;
    case MemberKind::Variant: return QVariant();
    case MemberKind::Decimal:
    case MemberKind::DateTime:
    // Decimal and DateTime members are held as objects too, so their empty value is a null
    // pointer. The cast gives it the object pointer type, as a bare nullptr has a type of its own.
    case MemberKind::Object: return static_cast<soap::Remotable*>(nullptr);
    case MemberKind::ObjectArray: return soap::ObjectList{};
    case MemberKind::StringArray: return std::vector<QString>{};
    case MemberKind::IntArray: return std::vector<std::int32_t>{};
    case MemberKind::EnumerationArray:
    case MemberKind::ByteArray: return std::vector<std::uint8_t>{};
    case MemberKind::VariantArray: return std::vector<QVariant>{};
    case MemberKind::Document: return soap::DocumentRef{};
    }
    return {};
}

using Object = std::unique_ptr<soap::Remotable>;

// Runs a check on every class, naming the class in failures.
template <class Check>
void forEveryClass(Check check)
{
    const auto classes = allClasses();
    // With no classes the loop would run no check and the tests would pass without having tested
    // anything.
    ASSERT_FALSE(classes.empty());
    for (const auto* cls : classes) {
        SCOPED_TRACE(cls->name);
        check(*cls);
    }
}

// Objects come from the factory in the class table and are read through the table's accessors, so
// a wrong table entry fails here just as a wrong initial value does. Inherited members are
// included.
TEST(EveryClass, StartsEmptyAndUnspecified)
{
    forEveryClass([](const soap::ClassInfo& cls) {
        Object object(cls.create());
        for (const auto* m : membersOf(cls)) {
            EXPECT_EQ(m->read(object.get()), emptyValue(m->kind)) << m->name;
            // Members that are not optional have a null query, so it has to be tested before the
            // call.
            if (m->stored) {
                EXPECT_FALSE(m->stored(object.get())) << m->name;
            }
        }
    });
}

// The comparison works in both directions: an optional member without a query fails, and so does a
// required member that has one. The other tests rely on this when they take a non-null query as
// the sign of an optional member.
TEST(EveryClass, OnlyOptionalMembersHaveStoredQueries)
{
    forEveryClass([](const soap::ClassInfo& cls) {
        for (const auto* m : membersOf(cls))
            EXPECT_EQ(m->stored != nullptr, m->optional()) << m->name;
    });
}

// The value written equals the one the member already had, so the specified mark has to come from
// the call of the setter. It cannot be worked out from the value.
TEST(EveryClass, SettingAnEmptyValueSpecifiesThatMemberOnly)
{
    forEveryClass([](const soap::ClassInfo& cls) {
        const auto members = membersOf(cls);
        for (const auto* set : members) {
            if (!set->optional())
                continue;
            // Each round needs a new object, because the mark set in an earlier round would still
            // be there and the check for "that member only" would fail.
            Object object(cls.create());
            set->write(object.get(), emptyValue(set->kind));
            for (const auto* m : members) {
                if (m->stored) {
                    // Comparing table addresses gives true for the one member just written.
                    // Comparing names would also match a member of the same name in a base class.
                    EXPECT_EQ(m->stored(object.get()), m == set) << "set " << set->name << ", queried " << m->name;
                }
            }
        }
    });
}

// This fixes the ownership rule of the setters: replacing a pointer drops the old object without
// freeing it, so whoever replaces it has to free it. The holder frees what it holds at its own
// destruction.
TEST(EveryClass, ReplacingAnOwnedObjectDoesNotFreeTheFirst)
{
    forEveryClass([](const soap::ClassInfo& cls) {
        for (const auto* m : membersOf(cls)) {
            if (!soap::ownsObject(m->kind))
                continue;
            SCOPED_TRACE(m->name);
            Object object(cls.create());
            // The test remains the owner of the first object while the member refers to it. If the
            // setter freed it, this pointer would free it a second time.
            Object first(m->itemClass->create());
            // The count is taken with the holder and the first object alive. If it is 10, creating
            // the second object makes it 11, and destroying the holder with the second makes it 9,
            // with the first still counted.
            const std::size_t live = soap::tracking::liveObjects();
            m->write(object.get(), first.get());
            m->write(object.get(), m->itemClass->create());
            EXPECT_EQ(soap::tracking::liveObjects(), live + 1);
            if (m->stored) {
                EXPECT_TRUE(m->stored(object.get()));
            }
            object.reset();
            EXPECT_EQ(soap::tracking::liveObjects(), live - 1);  // the second went with its holder
        }
    });
}

// The destroy observers append here. They are lambdas without captures, so the list has to live
// outside the tests, and each test clears it before use. The pointers are compared as addresses
// and not followed, since their objects are gone by then.
std::vector<const soap::Remotable*> destroyed;

// Fills every owned member: two items and an empty slot per object array, one
// object per single member. Returns the order the frees must come in: each
// class's arrays (declared order, items first to last), then its single
// members (declared order), then its base's, and the holder last.
std::vector<const soap::Remotable*> fill(soap::Remotable* holder, const soap::ClassInfo& cls)
{
    std::vector<const soap::Remotable*> expected;
    for (const soap::ClassInfo* c = &cls; c; c = c->base) {
        for (const auto& m : c->members) {
            if (m.kind != MemberKind::ObjectArray)
                continue;
            // The empty slot in the middle checks that freeing passes over a null and goes on to
            // the item after it. It therefore has no place in the expected order.
            soap::ObjectList items{m.itemClass->create(), nullptr, m.itemClass->create()};
            m.write(holder, items);
            expected.push_back(items[0]);
            expected.push_back(items[2]);
        }
        // A second pass over the same members is needed because the arrays of a class go before
        // its single members even where the declaration mixes the two.
        for (const auto& m : c->members) {
            if (!soap::ownsObject(m.kind))
                continue;
            soap::Remotable* item = m.itemClass->create();
            m.write(holder, item);
            expected.push_back(item);
        }
    }
    // As an example, a class with one object array and one Decimal, whose base has one single
    // object, gives five entries: item, item, the Decimal, the base's object, the holder.
    expected.push_back(holder);
    return expected;
}

TEST(EveryClass, DestructionFreesEachOwnedObjectOnceInOrder)
{
    forEveryClass([](const soap::ClassInfo& cls) {
        soap::Remotable* holder = cls.create();
        const auto expected = fill(holder, cls);
        // The count is taken after filling, so it includes everything the holder owns. The drop
        // must equal the length of the expected list, which contains the holder itself.
        const std::size_t live = soap::tracking::liveObjects();
        destroyed.clear();
        // The observer is installed just before the delete and removed just after it, so that
        // objects freed elsewhere do not enter the list.
        soap::tracking::setDestroyObserver([](const soap::Remotable* object) { destroyed.push_back(object); });
        delete holder;
        soap::tracking::setDestroyObserver(nullptr);
        EXPECT_EQ(destroyed, expected);
        EXPECT_EQ(soap::tracking::liveObjects(), live - expected.size());
    });
}

TEST(GeneratorUnit, DerivedClassFreesItsOwnMembersBeforeTheBases)
{
    // Unlike in the test above, the count is taken before the three objects are created, so after
    // the delete it has to be back at exactly this value.
    const std::size_t live = soap::tracking::liveObjects();
    auto* special = new contracts::Kinds::Special2;
    auto* own = new contracts::Kinds::Item2;
    auto* inherited = new soap::XSDecimal;
    special->SetExtra(own);
    special->SetValor(inherited);
    destroyed.clear();
    soap::tracking::setDestroyObserver([](const soap::Remotable* object) { destroyed.push_back(object); });
    delete special;
    soap::tracking::setDestroyObserver(nullptr);
    EXPECT_EQ(destroyed, (std::vector<const soap::Remotable*>{own, inherited, special}));
    EXPECT_EQ(soap::tracking::liveObjects(), live);
}

TEST(GeneratorUnit, EnvelopesFollowTheFamilyRule)
{
    const auto& members = contracts::Kinds::RetornoOfboolean2::soapClassInfo.members;
    // The checks below index the table by position, so a different size has to end the test here.
    ASSERT_EQ(members.size(), 5u);
    const char* names[] = {"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"};
    const unsigned flags[] = {1, 5, 5, 1, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(members[i].name, names[i]);
        EXPECT_EQ(members[i].flags, flags[i]) << names[i];
    }
    // Index 3 is Objeto, the payload. Its flags depend on the payload's type: 5 for an array, but
    // 1 for an enumeration, as for the boolean above.
    EXPECT_EQ(contracts::Kinds::RetornoOfArrayOfItem2::soapClassInfo.members[3].flags, 5u);
    EXPECT_EQ(contracts::Kinds::RetornoOfSituacao2::soapClassInfo.members[3].flags, 1u);
    // The element class derives directly from its type class; the type class is the one with the
    // suffix 2 and the members.
    EXPECT_EQ(contracts::Kinds::RetornoOfboolean::soapClassInfo.base, &contracts::Kinds::RetornoOfboolean2::soapClassInfo);
}

TEST(GeneratorUnit, IncludedTypesTakeTheServicesClassNames)
{
    // Protocolos2 holds a Veiculo2: references follow the renames, also to
    // types declared further down the included file.
    contracts::Kinds::Protocolos2 protocol;
    contracts::Kinds::Veiculo2* vehicle = new contracts::Kinds::Veiculo2;
    vehicle->SetMedida(contracts::Kinds::UnidadeMedida2::UN);
    // The protocol takes ownership of the vehicle and frees it at the end of the test, so there is
    // no delete here.
    protocol.SetCarga(vehicle);
    EXPECT_EQ(protocol.Carga()->Medida(), contracts::Kinds::UnidadeMedida2::UN);

    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    contracts::Kinds::registerUnit(invocation, types);
    // The filter removes the types that the unit declares itself, so that those from the included
    // file remain. Item and Special are compared by XML name, which drops the type class and its
    // element class at once: Item2 has the external name Item, while Item has none and goes by its
    // own name.
    std::vector<std::pair<QString, QString>> names;
    for (const auto& entry : types.entries())
        if (entry.URI.endsWith("Dominio.Sample") && entry.xmlName() != "Item" && entry.xmlName() != "Special"
            && !entry.Name.startsWith("ArrayOf") && entry.Name != "Situacao")
            names.emplace_back(entry.Name, entry.ExtName);
    const std::vector<std::pair<QString, QString>> expected{{"Protocolos2", "Protocolos"},
                                                            {"Protocolos3", "Protocolos"},
                                                            {"Veiculo2", "Veiculo"},
                                                            {"Veiculo", ""},
                                                            {"UnidadeMedida2", "UnidadeMedida"}};
    EXPECT_EQ(names, expected);  // and nothing of the other services
}

TEST(GeneratorUnit, DefaultsGiveEveryOperationItsResultRegistrations)
{
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    contracts::Kinds::registerUnit(invocation, types);
    const auto entry = invocation.entry(contracts::Kinds::soap_interfaces::IKinds);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->Methods.size(), 2u);
    // This is a reference into entry, so entry has to outlive its uses below.
    const auto& buscar = entry->Methods[0];
    EXPECT_EQ(buscar.ReturnName, "[ReturnName=\"BuscarResult\"]");
    EXPECT_EQ(buscar.XMLOptions, 5u);
    // The result is registered as a parameter of its own after the arguments, so two arguments
    // give three entries.
    ASSERT_EQ(buscar.Parameters.size(), 3u);
    EXPECT_EQ(buscar.Parameters[0].Namespace,
              "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Sample\"]");
    EXPECT_EQ(buscar.Parameters[1].Namespace,
              "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ArrayItemName=\"int\"]");
    EXPECT_EQ(buscar.Parameters[2].Name, "BuscarResult");
    EXPECT_EQ(buscar.Parameters[2].XMLOptions, 4u);
    EXPECT_EQ(entry->Methods[1].Parameters.size(), 1u);
    // The action is built from the interface's default pattern, with the operation's name as its
    // last part.
    EXPECT_EQ(invocation.soapAction(contracts::Kinds::soap_interfaces::IKinds, "Nada"), "http://tempuri.org/IKinds/Nada");
    // The type class, its item names, then its element class.
    const auto entries = types.entries();
    const auto item = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.Name == "Item2"; });
    // This has to stop the test when nothing is found, because the iterator is followed below. The
    // use of item + 1 also pins the order: the element class comes directly after its type class.
    ASSERT_NE(item, entries.end());
    EXPECT_EQ(item->ExtName, "Item");
    EXPECT_EQ(item->PropNameMap.size(), 5u);
    EXPECT_EQ((item + 1)->Name, "Item");
    EXPECT_EQ((item + 1)->ExtName, "");
    // Item2 and its element class share the XML name Item, and the lookup has to return the type
    // class, the one that has the members.
    EXPECT_EQ(types.classOf("http://schemas.datacontract.org/2004/07/Dominio.Sample", "Item"),
              &contracts::Kinds::Item2::soapClassInfo);
}

namespace pamcard = contracts::WS_PamCard;

TEST(PamCard, RequestOwnsItsFieldsAndMarksAnEmptyArraySpecified)
{
    pamcard::requestTO request;
    EXPECT_TRUE(request.context().isEmpty());
    EXPECT_FALSE(request.fields_Specified());
    // An empty list counts as specified once it is assigned, while context, which was not
    // assigned, stays unspecified.
    request.Setfields({});
    EXPECT_TRUE(request.fields_Specified());
    EXPECT_FALSE(request.context_Specified());

    const std::size_t live = soap::tracking::liveObjects();
    auto* holder = new pamcard::requestTO;
    holder->Setfields({new pamcard::fieldTO, new pamcard::fieldTO, new pamcard::fieldTO});
    // Four objects are the holder and its three fields; deleting the holder has to take all four
    // away again.
    EXPECT_EQ(soap::tracking::liveObjects(), live + 4);
    delete holder;
    EXPECT_EQ(soap::tracking::liveObjects(), live);
}

TEST(WS_MDE, InvoiceStructMembersAreRequiredAndStartEmpty)
{
    contracts::WS_MDE::NFeStruct invoice;
    EXPECT_EQ(invoice.nnf(), 0);
    EXPECT_EQ(invoice.codnf(), 0);
    EXPECT_EQ(invoice.eventos(), 0);
    EXPECT_TRUE(invoice.chave().isEmpty());
    // Flags of zero mean that no member is optional, so none of them has a query for being
    // specified.
    for (const auto& m : contracts::WS_MDE::NFeStruct::soapClassInfo.members)
        EXPECT_EQ(m.flags, 0u) << m.name;
}

} // namespace
