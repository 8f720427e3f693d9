// What each contract unit registers, against the counts the contracts state,
// and the load order of the fifteen units.

#include "contracts/ContractUnits.h"
#include "InvoiceCareServices1.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSIntegracaoSafeTrace.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"
#include "contracts/other/bank_slip/DeDadosParaJSON.h"
#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QTemporaryDir>

#include <fstream>

using namespace orbelan;

namespace {

// The zeros matter: the row of UDeDadosParaJSON is an empty initializer and means that nothing is
// registered.
struct Counts {
    std::size_t interfaces = 0, methods = 0, params = 0, classes = 0, infos = 0, itemNames = 0;
    bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& c, std::ostream* out)
{
    *out << "{interfaces " << c.interfaces << ", methods " << c.methods << ", params " << c.params << ", classes "
         << c.classes << ", infos " << c.infos << ", item names " << c.itemNames << "}";
}

Counts countEntries(const soap::InvocationRegistry& invocation, const soap::RemotableTypeRegistry& types)
{
    Counts counts;
    for (const auto& itf : invocation.entries()) {
        ++counts.interfaces;
        counts.methods += itf.Methods.size();
        for (const auto& method : itf.Methods)
            counts.params += method.Parameters.size();
    }
    // An entry counts as a class if it has a class table and as an info otherwise, so the two
    // counts together give the number of type entries: 468 + 180 = 648 for WSCargas.
    for (const auto& entry : types.entries()) {
        (entry.ClassType ? counts.classes : counts.infos)++;
        counts.itemNames += entry.PropNameMap.size();
    }
    return counts;
}

struct UnitCase {
    const char* name;
    Counts expected;
};

// Test logs name the unit rather than dumping its bytes.
void PrintTo(const UnitCase& unit, std::ostream* out)
{
    *out << unit.name;
}

// Load order and the registrations each unit makes.
const UnitCase loadOrder[] = {
    {"WS_CEP", {1, 0, 0, 1, 1, 0}},
    {"WSIntegracaoRavex", {3, 0, 0, 35, 16, 6}},
    {"WSIntegracaoSafeTrace", {1, 0, 0, 0, 0, 0}},
    {"InvoiceCareServices1", {1, 0, 0, 0, 2, 0}},
    {"WSCargas", {1, 101, 187, 468, 180, 117}},
    {"WSNFe", {1, 34, 82, 174, 80, 32}},
    {"WSCTe", {1, 42, 110, 238, 111, 53}},
    {"WSMDFe", {1, 11, 28, 94, 49, 21}},
    {"WS_MDE", {1, 0, 0, 1, 1, 0}},
    {"U_RoterizacaoVisilogWS", {1, 0, 0, 0, 0, 0}},
    {"ApisulLogProd", {1, 12, 23, 88, 19, 29}},
    {"WS_PamCard", {1, 1, 2, 2, 1, 1}},
    {"UDeDadosParaJSON", {}},
    {"U_AverbacaoSeguroATM", {1, 0, 0, 0, 0, 0}},
    {"ApisulLog", {1, 12, 23, 88, 19, 29}},
};

// The result points into the unit table and is null for an unknown name. Several tests follow it
// without a check, so the names they pass must be units of the load order.
const contracts::ContractUnit* unitNamed(const std::string& name)
{
    for (const auto& unit : contracts::contractUnits())
        if (unit.name == name)
            return &unit;
    return nullptr;
}

TEST(LoadOrder, FifteenUnitsInTheirFixedOrder)
{
    const auto units = contracts::contractUnits();
    ASSERT_EQ(units.size(), std::size(loadOrder));
    // The conversion to std::string makes this compare the text of the names and not their
    // addresses.
    for (std::size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(std::string(units[i].name), loadOrder[i].name) << "position " << i + 1;
}

class EveryUnit : public testing::TestWithParam<UnitCase> {};

TEST_P(EveryUnit, RegistersWhatItsContractStates)
{
    const auto* unit = unitNamed(GetParam().name);
    ASSERT_TRUE(unit);
    if (!unit->built())
        GTEST_SKIP() << GetParam().name << " is not built yet: it registers nothing";
    // Without a register function there is nothing to call, so the row itself has to be all zeros.
    if (!unit->registerUnit) {
        EXPECT_EQ(GetParam().expected, Counts{}) << "a native unit registers nothing";
        return;
    }
    // Local registries keep the count free of what was registered globally when the contracts were
    // loaded.
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    unit->registerUnit(invocation, types);
    EXPECT_EQ(countEntries(invocation, types), GetParam().expected);
    for (const auto& itf : invocation.entries())
        EXPECT_EQ(itf.UnitName, GetParam().name);

    // An element class (no members of its own, registered under its type
    // class's XML name) comes after its type class.
    const auto entries = types.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto* cls = entries[i].ClassType;
        if (!cls || !cls->members.empty())
            continue;
        // The search covers the whole list and not just the entries before i, since a type class
        // that comes too late has to be found in order to be reported.
        for (std::size_t j = 0; j < entries.size(); ++j) {
            // The base class alone is not enough, as a class without members can also extend a
            // type with another XML name. Item passes all three conditions with its base Item2,
            // because both have the XML name Item in one namespace, so Item2 must come first.
            if (entries[j].ClassType == cls->base && entries[j].URI == entries[i].URI
                && entries[j].xmlName() == entries[i].xmlName()) {
                EXPECT_LT(j, i) << cls->name << " before its type class";
            }
        }
    }
}

TEST_P(EveryUnit, SecondInitializationRegistersNothing)
{
    const auto* unit = unitNamed(GetParam().name);
    if (!unit->built())
        GTEST_SKIP() << GetParam().name << " is not built yet";
    namespace slips = contracts::UDeDadosParaJSON;
    // The global registries were filled when the contracts were loaded, so this initialize() is a
    // repeated one and has to leave the counts as they are.
    const Counts before = countEntries(soap::invocationRegistry(), soap::remotableTypeRegistry());
    // The address is kept because the size alone would not reveal a list that was rebuilt with the
    // same 58 entries.
    const auto* slipFields = slips::ListaCamposBoleto;
    unit->initialize();
    EXPECT_EQ(countEntries(soap::invocationRegistry(), soap::remotableTypeRegistry()), before);
    // The bank-slip lists are neither rebuilt nor grown.
    EXPECT_EQ(slips::ListaCamposBoleto, slipFields);
    EXPECT_EQ(slips::ListaCamposBoleto->size(), 58u);
    // This pairs the additional initialize() with a finalize(), so the test leaves as many of the
    // one as of the other.
    unit->finalize();
}

// The unit names consist of letters, digits and underscores, which is what the test framework
// accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Units, EveryUnit, testing::ValuesIn(loadOrder),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryLoad, RegistersEveryBuiltUnitInLoadOrder)
{
    Counts expected;
    std::vector<QString> unitOrder;
    for (const auto& row : loadOrder) {
        // A unit that is not built registers nothing, so its row must stay out of the totals.
        if (!unitNamed(row.name)->built())
            continue;
        expected.interfaces += row.expected.interfaces;
        expected.methods += row.expected.methods;
        expected.params += row.expected.params;
        expected.classes += row.expected.classes;
        expected.infos += row.expected.infos;
        expected.itemNames += row.expected.itemNames;
        // The name is repeated once per interface, so the list also shows that the interfaces of
        // one unit stand together and in the place of their unit.
        for (std::size_t i = 0; i < row.expected.interfaces; ++i)
            unitOrder.push_back(QString::fromLatin1(row.name));
    }
    EXPECT_EQ(countEntries(soap::invocationRegistry(), soap::remotableTypeRegistry()), expected);
    std::vector<QString> registered;
    for (const auto& itf : soap::invocationRegistry().entries())
        registered.push_back(itf.UnitName);
    EXPECT_EQ(registered, unitOrder);
}

TEST(LibraryLoad, UnloadFreesTheRegistriesAndLoadRebuildsThem)
{
    const Counts loaded = countEntries(soap::invocationRegistry(), soap::remotableTypeRegistry());
    // The reload has to follow in the same test, because other tests read the global registries
    // and may run after this one. The registries are fetched again for the count, as a reference
    // kept from before the unload would refer to the freed ones.
    contracts::unloadContracts();
    contracts::loadContracts();
    EXPECT_EQ(countEntries(soap::invocationRegistry(), soap::remotableTypeRegistry()), loaded);
}

struct InterfaceCase {
    const char* unit;
    const soap::InterfaceInfo* info;
    const char* nameSpace;
    const char* encoding;
    const char* operation;
    const char* action;
    bool document;
};

class InterfaceBinding : public testing::TestWithParam<InterfaceCase> {};

TEST_P(InterfaceBinding, IsRegisteredAsStated)
{
    const auto& c = GetParam();
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    // The whole unit is registered, as at load, and the interface is then looked up by its
    // metadata object.
    unitNamed(c.unit)->registerUnit(invocation, types);
    const auto entry = invocation.entry(*c.info);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Name, c.info->name);
    EXPECT_EQ(entry->Namespace, c.nameSpace);
    EXPECT_EQ(entry->WSDLEncoding, c.encoding);
    EXPECT_TRUE(entry->Documentation.isEmpty());
    EXPECT_TRUE(entry->ExtName.isEmpty());
    // The conversion gives both branches of the conditional the same unsigned type. The options
    // are compared as a whole, so an additional option fails the test just as a missing one does.
    const unsigned options = soap::ioHasNamespace | soap::ioHasDefaultSOAPAction | (c.document ? unsigned(soap::ioDocument) : 0u);
    EXPECT_EQ(entry->InvokeOptions, options);
    // The option for a default action is expected even where the action is empty, as for
    // LeitorCarnesWS and WSTransacional: it says that an action was registered, not that it has
    // text.
    EXPECT_EQ(invocation.soapAction(*c.info, c.operation), c.action);
}

using namespace contracts;

// The operation is part of the test name because U_AverbacaoSeguroATM has two rows. They show that
// the operation's name is put into the action: the same interface gives one ending in averbaCTe
// and one ending in listaErros.
INSTANTIATE_TEST_SUITE_P(
    Services, InterfaceBinding,
    testing::Values(
        InterfaceCase{"WS_CEP", &WS_CEP::soap_interfaces::IVRXCep, "urn:U_VRX-IVRXCep", "utf-8", "ConsultaCep",
                      "urn:U_VRX-IVRXCep#ConsultaCep", false},
        InterfaceCase{"WS_MDE", &WS_MDE::soap_interfaces::IVRX, "urn:U_VRX-IVRX", "utf-8", "XmlArmazenado",
                      "urn:U_VRX-IVRX#XmlArmazenado", false},
        InterfaceCase{"WSIntegracaoSafeTrace", &WSIntegracaoSafeTrace::soap_interfaces::LeitorCarnesWS,
                      "http://safetrace.example/", "UTF-8", "xml", "", true},
        InterfaceCase{"InvoiceCareServices1", &InvoiceCareServices1::soap_interfaces::InvoiceCareServicesSoap,
                      "http://tempuri.org/", "utf-8", "ObterDadosNFe", "http://tempuri.org/ObterDadosNFe", true},
        InterfaceCase{"U_RoterizacaoVisilogWS", &U_RoterizacaoVisilogWS::soap_interfaces::VisiLog_Rotas_PRO_WSSoap,
                      "http://tempuri.org/", "utf-8", "getRotas", "http://tempuri.org/getRotas", true},
        InterfaceCase{"U_AverbacaoSeguroATM", &U_AverbacaoSeguroATM::soap_interfaces::ATMWebSvrPortType,
                      "urn:ATMWebSvr", "ISO-8859-1", "averbaCTe", "urn:ATMWebSvr#averbaCTe", false},
        InterfaceCase{"U_AverbacaoSeguroATM", &U_AverbacaoSeguroATM::soap_interfaces::ATMWebSvrPortType,
                      "urn:ATMWebSvr", "ISO-8859-1", "listaErros", "urn:ATMWebSvr#listaErros", false},
        InterfaceCase{"WS_PamCard", &WS_PamCard::soap_interfaces::WSTransacional, "http://pamcard.example", "",
                      "execute", "", true}),
    [](const auto& info) { return std::string(info.param.unit) + "_" + info.param.operation; });

// A plain copy of the fields that identify an entry, so that a sequence of entries can be written
// out and compared as one vector.
struct TypeEntry {
    bool isClass;
    QString uri, name, extName;
    bool operator==(const TypeEntry&) const = default;
};

void PrintTo(const TypeEntry& e, std::ostream* out)
{
    *out << (e.isClass ? "class " : "info ") << e.name.toStdString() << " ext \"" << e.extName.toStdString()
         << "\" in " << e.uri.toStdString();
}

// The entries keep their order of registration, so a comparison with the result checks the
// sequence as well as the content.
std::vector<TypeEntry> typeEntries(const char* unit)
{
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    unitNamed(unit)->registerUnit(invocation, types);
    std::vector<TypeEntry> result;
    for (const auto& e : types.entries())
        result.push_back({e.ClassType != nullptr, e.URI, e.Name, e.ExtName});
    return result;
}

TEST(TypeSequences, AreTheStatedOnes)
{
    EXPECT_EQ(typeEntries("WS_CEP"), (std::vector<TypeEntry>{{true, "urn:ActionWebService", "CepStruct", ""},
                                                             {false, "urn:ActionWebService", "CepStructArray", ""}}));
    EXPECT_EQ(typeEntries("WS_MDE"), (std::vector<TypeEntry>{{true, "urn:U_VRX", "NFeStruct", ""},
                                                             {false, "urn:U_VRX", "NFeStructArray", ""}}));
    EXPECT_EQ(typeEntries("InvoiceCareServices1"),
              (std::vector<TypeEntry>{{false, "http://tempuri.org/", "ObterDadosNFeResult", ""},
                                      {false, "http://tempuri.org/", "ObterListagemNFeResult", ""}}));
    // The order is part of the expectation: responseTO, registered as an info and not as a class,
    // comes before the two classes.
    EXPECT_EQ(typeEntries("WS_PamCard"), (std::vector<TypeEntry>{{false, "http://pamcard.example", "responseTO", ""},
                                                                 {true, "http://pamcard.example", "requestTO", ""},
                                                                 {true, "http://pamcard.example", "fieldTO", ""}}));
}

TEST(PamCard, ExecuteAndItsItemNamesAreRegistered)
{
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    WS_PamCard::registerUnit(invocation, types);
    // The methods are copied, so they do not depend on how long the result of entry() lives.
    const auto methods = invocation.entry(WS_PamCard::soap_interfaces::WSTransacional)->Methods;
    ASSERT_EQ(methods.size(), 1u);
    EXPECT_EQ(methods[0].Name, "execute");
    EXPECT_EQ(methods[0].ReturnName, "[ReturnName=\"return\"]");
    EXPECT_EQ(methods[0].XMLOptions, 9u);
    // One argument and the result make two parameters; the result comes last, under the name given
    // in ReturnName.
    ASSERT_EQ(methods[0].Parameters.size(), 2u);
    EXPECT_EQ(methods[0].Parameters[0].Name, "arg0");
    EXPECT_EQ(methods[0].Parameters[0].Namespace, "");
    EXPECT_EQ(methods[0].Parameters[0].XMLOptions, 8u);
    EXPECT_EQ(methods[0].Parameters[1].Name, "return");
    EXPECT_EQ(methods[0].Parameters[1].Namespace, "[ArrayItemName=\"fields\"]");
    EXPECT_EQ(methods[0].Parameters[1].XMLOptions, 8u);
    EXPECT_EQ(types.externalPropName(WS_PamCard::requestTO::soapClassInfo, "fields"), "[ArrayItemName=\"fields\"]");
    EXPECT_EQ(types.classOf("http://pamcard.example", "fieldTO"), &WS_PamCard::fieldTO::soapClassInfo);
}

TEST(PamCard, ProviderNamespaceComesFromTheConfigurationFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("orbelan.ini");
    // The stream is closed at the end of the statement, so the settings are in the file before the
    // registration reads them.
    std::ofstream(file.toStdString()) << "[services]\npamcard.namespace=http://pamcard.configured.example\n";
    // The variable is set just for the registration, which is when the namespace is read. The last
    // argument replaces a value that is already set.
    setenv("ORBELAN_CONFIG", file.toLocal8Bit().constData(), 1);
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    WS_PamCard::registerUnit(invocation, types);
    // The variable is removed before the checks, so that later registrations in this program get
    // the default namespace again.
    unsetenv("ORBELAN_CONFIG");
    EXPECT_EQ(invocation.entry(WS_PamCard::soap_interfaces::WSTransacional)->Namespace,
              "http://pamcard.configured.example");
    // The first type entry is checked as well, because the configured namespace has to reach the
    // types and not just the interface.
    EXPECT_EQ(types.entries().at(0).URI, "http://pamcard.configured.example");
}

TEST(InterfaceMetadata, KeepsSignatures)
{
    const auto& ops = WS_MDE::soap_interfaces::IVRX.operations;
    auto op = [&](const char* name) {
        // The lambda returns a copy of the operation. The name must exist, since the result of the
        // search is followed without a comparison with end().
        return *std::find_if(ops.begin(), ops.end(), [&](const auto& o) { return std::string(o.name) == name; });
    };
    EXPECT_STREQ(op("XmlArmazenado").resultType, "unsignedByte");
    // An operation without a result has a null result type, not an empty string.
    EXPECT_EQ(op("AS_Execute").resultType, nullptr);
    // Binding the returned copy to a const reference keeps it alive until the end of the test.
    const auto& apply = op("AS_ApplyUpdates");
    ASSERT_EQ(apply.params.size(), 5u);
    // Directions are kept per parameter: of the five, index 3 goes both ways, index 4 only comes
    // back and index 0 only goes in.
    EXPECT_EQ(apply.params[3].direction, soap::ParamDirection::InOut);
    EXPECT_EQ(apply.params[4].direction, soap::ParamDirection::Out);
    EXPECT_EQ(apply.params[0].direction, soap::ParamDirection::In);
    EXPECT_EQ(U_AverbacaoSeguroATM::soap_interfaces::ATMWebSvrPortType.operations[4].params.size(), 49u);
}

} // namespace
