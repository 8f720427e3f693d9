/*
 * Checks the lookup and duplicate rules of two SOAP registries, one for types and one for
 * interfaces, along with the text format of attribute lists. Most checks are table rows: a setup
 * function fills a fresh registry, then an expect function reads it through a const reference, so
 * no row sees another's entries. The descriptors at the top are shared by the rows and compared by
 * address, which is how a test tells which registration won. Order of registration matters in many
 * rows. The last test registers types from several threads at once.
 */
#include "platform/soap/AttributeText.h"
#include "platform/soap/InvocationRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace orbelan::soap;

namespace {

const ClassInfo classA{"A", &Remotable::soapClassInfo, {}, nullptr};
const ClassInfo classB{"B", &Remotable::soapClassInfo, {}, nullptr};
// Stands for the class that carries a type's members; elementClass below names it as its parent,
// which the item name lookup depends on.
const ClassInfo typeClass{"P4", &Remotable::soapClassInfo, {}, nullptr};
const ClassInfo elementClass{"P", &typeClass, {}, nullptr};
// Same item class as arrayA under another name, so only the address and the name tell the two
// apart in a lookup.
const TypeInfo arrayA2{"ArrayOfA2", TypeKind::Array, "A", &classA, {}};
const TypeInfo arrayA{"ArrayOfA", TypeKind::Array, "A", &classA, {}};

const QString ns = QStringLiteral("urn:test");

// One rule as a row of the table: setup makes the registrations in the order that matters and
// expect reads the result.
struct TypeCase {
    const char* name;
    std::function<void(RemotableTypeRegistry&)> setup;
    std::function<void(const RemotableTypeRegistry&)> expect;
};

class TypeRegistryRules : public testing::TestWithParam<TypeCase> {};

TEST_P(TypeRegistryRules, Holds)
{
    RemotableTypeRegistry registry;
    GetParam().setup(registry);
    GetParam().expect(registry);
}

// GoogleTest appends this to the test's name, so the names must be unique within the suite and
// hold no spaces or punctuation.
const char* caseName(const testing::TestParamInfo<TypeCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeRegistryRules,
    testing::Values(
        TypeCase{"SameClassAndNameTwiceIsOneEntry",
                 [](auto& r) {
                     r.RegisterXSClass(classA, ns, "A", "");
                     // Repeating both the class and the name adds nothing.
                     r.RegisterXSClass(classA, ns, "A", "");
                 },
                 [](const auto& r) { EXPECT_EQ(r.size(), 1u); }},
        TypeCase{"SameClassUnderAnotherNameIsASecondEntry",
                 [](auto& r) {
                     r.RegisterXSClass(classA, ns, "A", "");
                     // The class alone does not identify an entry: with a new name the same class
                     // is stored again.
                     r.RegisterXSClass(classA, ns, "A9", "");
                 },
                 [](const auto& r) { EXPECT_EQ(r.size(), 2u); }},
        TypeCase{"EmptyNameIsTheClassName",
                 [](auto& r) { r.RegisterXSClass(classA, ns, "", ""); },
                 [](const auto& r) { EXPECT_EQ(r.entries().at(0).Name, "A"); }},
        TypeCase{"XmlNameFindsTheFirstClass",
                 [](auto& r) {
                     // The third argument is the registration name and the fourth the XML name; an
                     // empty XML name falls back to the registration name. Both classes here claim
                     // "X", and the earlier registration answers.
                     r.RegisterXSClass(classA, ns, "A", "X");
                     r.RegisterXSClass(classB, ns, "B", "X");
                 },
                 [](const auto& r) { EXPECT_EQ(r.classOf(ns, "X"), &classA); }},
        TypeCase{"TypeClassBeforeItsElementClass",
                 [](auto& r) {
                     // This entry is registered as "P4" but has the XML name "P", and the next one
                     // has "P" for both. Swapping the two lines would make elementClass answer for
                     // "P".
                     r.RegisterXSClass(typeClass, ns, "P4", "P");
                     r.RegisterXSClass(elementClass, ns, "P", "");
                 },
                 [](const auto& r) {
                     EXPECT_EQ(r.classOf(ns, "P"), &typeClass);
                     // Classes are searched by XML name, so the registration name "P4" finds
                     // nothing once another XML name was given.
                     EXPECT_EQ(r.classOf(ns, "P4"), nullptr);
                     // From class to XML name there is no contest: elementClass still reports "P",
                     // although "P" resolves to the other class.
                     EXPECT_EQ(r.xmlTypeOf(elementClass), (XmlTypeName{ns, "P"}));
                 }},
        TypeCase{"XmlNamesCompareExactly",
                 [](auto& r) { r.RegisterXSClass(classA, ns, "A", ""); },
                 [](const auto& r) {
                     // Neither letter case nor namespace is relaxed, unlike the interface and
                     // method names of the other registry.
                     EXPECT_EQ(r.classOf(ns, "a"), nullptr);
                     EXPECT_EQ(r.classOf("urn:other", "A"), nullptr);
                 }},
        TypeCase{"NonClassFoundByRegistrationName",
                 [](auto& r) {
                     // Both entries have the XML name "ArrayOfA", and this one comes first.
                     r.RegisterXSInfo(arrayA2, ns, "ArrayOfA2", "ArrayOfA");
                     r.RegisterXSInfo(arrayA, ns, "ArrayOfA", "");
                 },
                 [](const auto& r) {
                     // A search by XML name would return arrayA2, the earlier entry. Types that
                     // are not classes are matched by registration name instead, so each of the
                     // two stays reachable.
                     EXPECT_EQ(r.typeOf(ns, "ArrayOfA"), &arrayA);
                     EXPECT_EQ(r.typeOf(ns, "ArrayOfA2"), &arrayA2);
                     EXPECT_EQ(r.xmlTypeOf(arrayA2), (XmlTypeName{ns, "ArrayOfA"}));
                 }},
        TypeCase{"ItemNameBeforeItsClassIsDropped",
                 [](auto& r) {
                     // No entry for classA exists yet to hold the name, so it is lost and is not
                     // applied when the class is registered on the next line.
                     r.RegisterExternalPropName(classA, "Itens", "[ArrayItemName=\"int\"]");
                     r.RegisterXSClass(classA, ns, "A", "");
                 },
                 [](const auto& r) {
                     EXPECT_TRUE(r.entries().at(0).PropNameMap.empty());
                     // With no external name stored, the lookup returns the member name it was
                     // given.
                     EXPECT_EQ(r.externalPropName(classA, "Itens"), "Itens");
                 }},
        TypeCase{"ItemNameAfterItsClassIsKept",
                 [](auto& r) {
                     r.RegisterXSClass(classA, ns, "A", "");
                     r.RegisterExternalPropName(classA, "Itens", "[ArrayItemName=\"int\"]");
                 },
                 [](const auto& r) {
                     EXPECT_EQ(r.externalPropName(classA, "Itens"), "[ArrayItemName=\"int\"]");
                     // The reverse lookup works here because the name is stored for classA itself.
                     EXPECT_EQ(r.memberOfExternalName(classA, "[ArrayItemName=\"int\"]"), "Itens");
                 }},
        TypeCase{"ElementClassFindsItsParentsItemNamesOneWay",
                 [](auto& r) {
                     r.RegisterXSClass(typeClass, ns, "P4", "P");
                     // The name is stored for the parent class only; nothing is registered for
                     // elementClass's own members.
                     r.RegisterExternalPropName(typeClass, "Itens", "[ArrayItemName=\"int\"]");
                     r.RegisterXSClass(elementClass, ns, "P", "");
                 },
                 [](const auto& r) {
                     EXPECT_EQ(r.externalPropName(elementClass, "Itens"), "[ArrayItemName=\"int\"]");
                     // Looking up an external name reaches the parent's entry, but going back from
                     // external name to member does not, and the answer is empty.
                     EXPECT_EQ(r.memberOfExternalName(elementClass, "[ArrayItemName=\"int\"]"), "");
                 }},
        TypeCase{"SharedTypeAnswersForTheFirstUnit",
                 [](auto& r) {
                     // Three classes share the XML name "Veiculo". The first registered wins,
                     // whatever digit its registration name ends in.
                     r.RegisterXSClass(classA, ns, "Veiculo4", "Veiculo");  // first unit
                     r.RegisterXSClass(classB, ns, "Veiculo2", "Veiculo");  // later units
                     r.RegisterXSClass(typeClass, ns, "Veiculo3", "Veiculo");
                 },
                 [](const auto& r) { EXPECT_EQ(r.classOf(ns, "Veiculo"), &classA); }}),
    caseName);

const OperationInfo noOperations[] = {{"op", {}, nullptr}};
// These two share the name and the GUID and differ in the unit, so a lookup by either shared key
// has to choose between them.
const InterfaceInfo firstInfo{"ISMP", "U1", "{11111111-1111-1111-1111-111111111111}", noOperations};
const InterfaceInfo secondInfo{"ISMP", "U2", "{11111111-1111-1111-1111-111111111111}", noOperations};

// The interface registry's counterpart of TypeCase.
struct InvocationCase {
    const char* name;
    std::function<void(InvocationRegistry&)> setup;
    std::function<void(const InvocationRegistry&)> expect;
};

class InvocationRegistryRules : public testing::TestWithParam<InvocationCase> {};

TEST_P(InvocationRegistryRules, Holds)
{
    InvocationRegistry registry;
    GetParam().setup(registry);
    GetParam().expect(registry);
}

const char* invocationCaseName(const testing::TestParamInfo<InvocationCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, InvocationRegistryRules,
    testing::Values(
        InvocationCase{"InterfaceTwiceIsOneEntry",
                       [](auto& r) {
                           r.RegisterInterface(firstInfo, "urn:a", "utf-8", "", "");
                           // The interface is already known, so the second namespace is ignored
                           // and "urn:a" stays.
                           r.RegisterInterface(firstInfo, "urn:b", "UTF-8", "", "");
                       },
                       [](const auto& r) {
                           ASSERT_EQ(r.entries().size(), 1u);
                           EXPECT_EQ(r.entries()[0].Namespace, "urn:a");
                       }},
        InvocationCase{"FirstByGuidLastByName",
                       [](auto& r) {
                           // Two units declaring the same interface make two entries. The GUID
                           // finds the earlier one and the name the later one, so the order of
                           // these lines decides both answers.
                           r.RegisterInterface(firstInfo, "urn:a", "", "", "");
                           r.RegisterInterface(secondInfo, "urn:b", "", "", "");
                       },
                       [](const auto& r) {
                           EXPECT_EQ(r.entries().size(), 2u);
                           EXPECT_EQ(r.byGuid(firstInfo.guid)->UnitName, "U1");
                           EXPECT_EQ(r.namespaceByGuid(firstInfo.guid), "urn:a");
                           EXPECT_EQ(r.byName("ISMP")->UnitName, "U2");
                           EXPECT_EQ(r.byName("ismp")->UnitName, "U2");
                           // A unit name narrows the search and is compared without regard to
                           // case. An unknown unit finds nothing; there is no fallback to the name
                           // alone.
                           EXPECT_EQ(r.byName("ISMP", "u1")->UnitName, "U1");
                           EXPECT_FALSE(r.byName("ISMP", "U3"));
                       }},
        InvocationCase{"ParamFlagsAddUpAcrossCalls",
                       [](auto& r) {
                           r.RegisterInterface(firstInfo, "urn:a", "", "", "");
                           // No method was registered before this, so the parameter call creates
                           // the method entry as well.
                           r.RegisterParamInfo(firstInfo, "Op", "p", "", "", 4);
                           // "op" and "P" match the earlier "Op" and "p". The flags are combined,
                           // 4 with 8 giving 12, and the namespace text is filled in on the same
                           // parameter.
                           r.RegisterParamInfo(firstInfo, "op", "P", "", "[Namespace=\"u\"]", 8);
                       },
                       [](const auto& r) {
                           const auto methods = r.entries()[0].Methods;
                           ASSERT_EQ(methods.size(), 1u);
                           ASSERT_EQ(methods[0].Parameters.size(), 1u);
                           EXPECT_EQ(methods[0].Parameters[0].XMLOptions, 12u);
                           EXPECT_EQ(methods[0].Parameters[0].Namespace, "[Namespace=\"u\"]");
                       }},
        InvocationCase{"MethodFoundIgnoringCase",
                       [](auto& r) {
                           r.RegisterInterface(firstInfo, "urn:a", "", "", "");
                           r.RegisterMethodInfo(firstInfo, "Op", "", "[ReturnName=\"a\"]", 5);
                           // A second method call replaces the options instead of combining them:
                           // the result is 9, where combining 5 and 9 would give 13. The return
                           // name is replaced too, but the first spelling, "Op", is kept.
                           r.RegisterMethodInfo(firstInfo, "OP", "", "[ReturnName=\"b\"]", 9);
                       },
                       [](const auto& r) {
                           const auto methods = r.entries()[0].Methods;
                           ASSERT_EQ(methods.size(), 1u);
                           EXPECT_EQ(methods[0].Name, "Op");
                           EXPECT_EQ(methods[0].ReturnName, "[ReturnName=\"b\"]");
                           EXPECT_EQ(methods[0].XMLOptions, 9u);
                       }},
        InvocationCase{"UnregisteredInterfaceDropsDetails",
                       [](auto& r) {
                           // Details attach to an existing interface entry. With none registered,
                           // these four calls are dropped and do not create one, so
                           // RegisterInterface has to come first.
                           r.RegisterDefaultSOAPAction(firstInfo, "x");
                           r.RegisterInvokeOptions(firstInfo, ioDocument);
                           r.RegisterMethodInfo(firstInfo, "op", "", "", 5);
                           r.RegisterParamInfo(firstInfo, "op", "p", "", "", 4);
                       },
                       [](const auto& r) { EXPECT_TRUE(r.entries().empty()); }},
        InvocationCase{"DocumentStyleOptions",
                       [](auto& r) {
                           r.RegisterInterface(firstInfo, "urn:a", "", "", "");
                           // An empty action still counts as a default action and sets its flag.
                           // The namespace flag comes from "urn:a", and RegisterInvokeOptions adds
                           // to these flags instead of replacing them.
                           r.RegisterDefaultSOAPAction(firstInfo, "");
                           r.RegisterInvokeOptions(firstInfo, ioDocument);
                       },
                       [](const auto& r) {
                           EXPECT_EQ(r.entries()[0].InvokeOptions,
                                     unsigned(ioDocument | ioHasDefaultSOAPAction | ioHasNamespace));
                       }},
        InvocationCase{"RpcStyleOptions",
                       [](auto& r) {
                           r.RegisterInterface(firstInfo, "urn:a", "", "", "");
                           r.RegisterDefaultSOAPAction(firstInfo, "urn:a#%operationName%");
                       },
                       [](const auto& r) {
                           // The same flags as the document style case without ioDocument, since
                           // no invoke options were registered.
                           EXPECT_EQ(r.entries()[0].InvokeOptions, unsigned(ioHasDefaultSOAPAction | ioHasNamespace));
                       }},
        InvocationCase{"NoNamespaceNoNamespaceOption",
                       [](auto& r) { r.RegisterInterface(firstInfo, "", "", "", ""); },
                       [](const auto& r) { EXPECT_EQ(r.entries()[0].InvokeOptions, unsigned(ioDefault)); }},
        InvocationCase{"ActionFromTemplate",
                       [](auto& r) {
                           r.RegisterInterface(firstInfo, "urn:ATMWebSvr", "", "", "");
                           // The placeholder is replaced by the operation's name when the action
                           // is asked for, so "listaErros" gives "urn:ATMWebSvr#listaErros".
                           r.RegisterDefaultSOAPAction(firstInfo, "urn:ATMWebSvr#%operationName%");
                       },
                       [](const auto& r) {
                           EXPECT_EQ(r.soapAction(firstInfo, "listaErros"), "urn:ATMWebSvr#listaErros");
                       }},
        InvocationCase{"EmptyTemplateEmptyAction",
                       [](auto& r) {
                           r.RegisterInterface(firstInfo, "urn:a", "", "", "");
                           // An empty template is not the same as no template. Here the action is
                           // empty, while an interface with none registered gets namespace, hash
                           // and operation, such as "urn:a#op".
                           r.RegisterDefaultSOAPAction(firstInfo, "");
                       },
                       [](const auto& r) { EXPECT_EQ(r.soapAction(firstInfo, "xml"), ""); }},
        InvocationCase{"NoTemplateNamespaceHashOperation",
                       [](auto& r) { r.RegisterInterface(firstInfo, "urn:a", "", "", ""); },
                       [](const auto& r) { EXPECT_EQ(r.soapAction(firstInfo, "op"), "urn:a#op"); }}),
    invocationCaseName);

// The text is built by attributeText while the table is filled, so the test itself only compares
// two strings.
struct TextCase {
    const char* name;
    QString text;
    QString expected;
};

class AttributeTexts : public testing::TestWithParam<TextCase> {};

TEST_P(AttributeTexts, AreBracketedPairs) { EXPECT_EQ(GetParam().text, GetParam().expected); }

// Pairs with an empty value are left out and the rest are joined by a comma and a space. If none
// remain the result is empty, without brackets.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeTexts,
    testing::Values(TextCase{"ReturnName", attributeText({{"ReturnName", "a"}}), "[ReturnName=\"a\"]"},
                    TextCase{"NamespaceOnly", attributeText({{"Namespace", "u"}, {"ArrayItemName", ""}}),
                             "[Namespace=\"u\"]"},
                    TextCase{"NamespaceAndItem", attributeText({{"Namespace", "u"}, {"ArrayItemName", "i"}}),
                             "[Namespace=\"u\", ArrayItemName=\"i\"]"},
                    TextCase{"Nothing", attributeText({{"Namespace", ""}}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegistryLocking, ConcurrentRegistrationsAllLand)
{
    RemotableTypeRegistry registry;
    std::vector<ClassInfo> classes;
    // All descriptors are in place before a thread starts. The registry refers to them by address,
    // and a vector growing later could move them.
    for (int i = 0; i < 400; ++i)
        classes.push_back({"C", &Remotable::soapClassInfo, {}, nullptr});
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop changes it while earlier threads are
    // running.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread takes every fourth index from its own start, so thread 1 registers 1, 5,
            // 9 and so on. That makes 100 names per thread with no overlap, and 400 entries if
            // none is lost.
            for (int i = t; i < 400; i += 4) {
                registry.RegisterXSClass(classes[i], ns, QString::number(i), "");
                // The result is not needed; the call mixes lookups with the registrations of the
                // other threads.
                registry.classOf(ns, QString::number(i));
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(registry.size(), 400u);
}

} // namespace
