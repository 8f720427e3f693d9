// The cargo service unit: what it registers against the figures its contract
// states, and the cases where one type, member or parameter differs from the
// others of its kind.

#include "WSCTe.h"
#include "WSCargas.h"
#include "WSNFe.h"
#include "contracts/ContractUnits.h"
#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

using namespace orbelan;
using namespace orbelan::contracts::WSCargas;
using soap::MemberKind;

namespace {

// Prefix under which .NET data contracts place a CLR namespace. It has to stay above cargaNs,
// which is built from it during initialization in declaration order.
const QString dc = "http://schemas.datacontract.org/2004/07/";
// The .NET namespace for arrays of primitive types, whose items are named after the primitive,
// such as "int".
const QString arraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
const QString cargaNs = dc + "Dominio.ObjetosDeValor.WebService.Carga";

// Gives a test its own pair of registries holding the cargo unit alone, so counts are not mixed
// with other units and no test sees what another has registered.
struct Registered {
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    Registered() { registerUnit(invocation, types); }

    // Returns a copy of the operation's entry. A missing name records a failure but does not stop
    // the test, since gtest's fatal assertions cannot be used in a function that returns a value;
    // the caller then goes on with an empty item.
    soap::MethodMapItem method(const QString& name) const
    {
        const auto entry = invocation.entry(soap_interfaces::ICargas);
        for (const auto& m : entry->Methods)
            if (m.Name == name)
                return m;
        ADD_FAILURE() << "no operation " << name.toStdString();
        return {};
    }
};

// Tallies the registries in one pass and compares the totals with fixed figures, so an added,
// dropped or retyped member shows up even where no case below names it. A deliberate change to the
// contract has to update these numbers.
TEST(CargoUnit, RegistersTheStatedFigures)
{
    const Registered unit;
    std::size_t typeClasses = 0, elementClasses = 0, renamedElements = 0, members = 0, itemNames = 0;
    std::size_t arrays = 0, renamedArrays = 0, enums = 0, renamedEnums = 0, values = 0;
    std::map<unsigned, std::size_t> flags;
    std::map<MemberKind, std::size_t> kinds;
    for (const auto& entry : unit.types.entries()) {
        // Counted before the split by kind, so item names of classes, arrays and enumerations all
        // add to the total.
        itemNames += entry.PropNameMap.size();
        if (const auto* cls = entry.ClassType) {
            // A class without members of its own is taken for an element class; a type class that
            // lost its members would move to this count and upset both figures.
            if (cls->members.empty()) {
                ++elementClasses;
                // The comparison yields 0 or 1, so this counts the entries that carry an external
                // name.
                renamedElements += !entry.ExtName.isEmpty();
                continue;
            }
            ++typeClasses;
            for (const auto& m : cls->members) {
                ++members;
                ++flags[m.flags];
                ++kinds[m.kind];
            }
        } else if (entry.Info->kind == soap::TypeKind::Array) {
            ++arrays;
            renamedArrays += !entry.ExtName.isEmpty();
        } else {
            // Whatever is neither a class nor an array is counted as an enumeration.
            ++enums;
            renamedEnums += !entry.ExtName.isEmpty();
            values += entry.Info->values.size();
        }
    }
    EXPECT_EQ(typeClasses, 234u);
    EXPECT_EQ(elementClasses, 234u);
    EXPECT_EQ(renamedElements, 19u);
    EXPECT_EQ(members, 2203u);
    // The four counts add up to the 2203 members. Bit 1 marks an optional member, so those without
    // it number 25 + 31 = 56, the figure the booking test reaches by walking its ten types.
    EXPECT_EQ(flags, (std::map<unsigned, std::size_t>{{0, 25}, {1, 708}, {4, 31}, {5, 1439}}));
    // These counts also add up to 2203, so a member that changes its kind shifts two of them while
    // the total stays the same.
    EXPECT_EQ(kinds, (std::map<MemberKind, std::size_t>{{MemberKind::String, 1008},
                                                         {MemberKind::Int, 229},
                                                         {MemberKind::Long, 5},
                                                         {MemberKind::Boolean, 184},
                                                         {MemberKind::Double, 6},
                                                         {MemberKind::Enumeration, 118},
                                                         {MemberKind::Variant, 2},
                                                         {MemberKind::Decimal, 209},
                                                         {MemberKind::DateTime, 41},
                                                         {MemberKind::Object, 284},
                                                         {MemberKind::ObjectArray, 102},
                                                         {MemberKind::StringArray, 9},
                                                         {MemberKind::IntArray, 4},
                                                         {MemberKind::EnumerationArray, 1},
                                                         {MemberKind::VariantArray, 1}}));
    EXPECT_EQ(itemNames, 117u);
    EXPECT_EQ(arrays, 89u);
    EXPECT_EQ(renamedArrays, 13u);
    EXPECT_EQ(enums, 91u);
    EXPECT_EQ(renamedEnums, 1u);
    EXPECT_EQ(values, 676u);

    const auto& ops = soap_interfaces::ICargas.operations;
    std::size_t params = 0, withoutParams = 0;
    for (const auto& op : ops) {
        params += op.params.size();
        // Counts operations that declare no parameter; the four expected below are named in
        // OperationsWithoutParametersRegisterOnlyTheirReturnElement.
        withoutParams += op.params.empty();
    }
    EXPECT_EQ(ops.size(), 101u);
    EXPECT_EQ(params, 157u);
    EXPECT_EQ(withoutParams, 4u);
    std::size_t registrations = 0;
    const auto entry = unit.invocation.entry(soap_interfaces::ICargas);
    for (const auto& m : entry->Methods) {
        registrations += m.Parameters.size();
        // For AdicionarCarga the text is [ReturnName="AdicionarCargaResult"], the same name under
        // which the return element appears among the parameters.
        EXPECT_EQ(m.ReturnName, "[ReturnName=\"" + m.Name + "Result\"]");
        EXPECT_EQ(m.XMLOptions, 5u) << m.Name.toStdString();
    }
    // This differs from the 157 declared parameters because return elements are registered here
    // too, while some declared parameters have no entry.
    EXPECT_EQ(registrations, 187u);
}

TEST(CargoUnit, InterfaceIsBoundAsDocumentStyleUnderTheDefaultNamespace)
{
    const Registered unit;
    const auto entry = unit.invocation.entry(soap_interfaces::ICargas);
    // Fatal, because the lines below dereference the entry.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GUID, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(entry->Namespace, "http://tempuri.org/");
    EXPECT_EQ(entry->WSDLEncoding, "utf-8");
    EXPECT_EQ(entry->InvokeOptions, soap::ioDocument | soap::ioHasDefaultSOAPAction | soap::ioHasNamespace);
    EXPECT_EQ(entry->Methods.size(), 101u);
    // The action is the namespace, the interface name and the operation name joined by slashes.
    EXPECT_EQ(unit.invocation.soapAction(soap_interfaces::ICargas, "AdicionarCarga"),
              "http://tempuri.org/ICargas/AdicionarCarga");
    // The operation name has to appear in the action letter for letter, unusual spelling included.
    EXPECT_EQ(unit.invocation.soapAction(soap_interfaces::ICargas, "AtualizarPLPeObejtoPostalCorreios"),
              "http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios");
}

// One expected registration. The flags are not looked at when attributeText is null, so such cases
// simply pass 0.
struct ParamCase {
    const char* operation;
    const char* param;
    QString attributeText;  // registered text; a null text: no registration
    unsigned flags;
};

// gtest finds this by argument type, so it has to stay in the same namespace as the struct.
// Without it a failing case would be shown as raw bytes instead of, say, AverbarCarga.forma.
void PrintTo(const ParamCase& c, std::ostream* out) { *out << c.operation << "." << c.param; }

class CargoParameter : public testing::TestWithParam<ParamCase> {};

TEST_P(CargoParameter, IsRegisteredAsStated)
{
    const Registered unit;
    const auto& c = GetParam();
    // Kept in a local because method() returns a copy and the iterator found points into its
    // parameter list.
    const auto method = unit.method(c.operation);
    const auto found = std::find_if(method.Parameters.begin(), method.Parameters.end(),
                                    [&](const auto& p) { return p.Name == c.param; });
    // Null and empty differ here: QString() expects no entry, while "" expects an entry whose
    // attribute text is empty. Testing isEmpty() instead would merge the two cases.
    if (c.attributeText.isNull()) {
        EXPECT_EQ(found, method.Parameters.end());
        return;
    }
    ASSERT_NE(found, method.Parameters.end());
    EXPECT_TRUE(found->ExtName.isEmpty());
    // The Namespace field holds the whole attribute text, brackets and any ArrayItemName included,
    // not just the URI.
    EXPECT_EQ(found->Namespace, c.attributeText);
    EXPECT_EQ(found->XMLOptions, c.flags);
}

// Several cases form contrasts. In AverbarCarga, forma has a text with flags 0, numeroOrgemServico
// an empty text with flags 4, and novoValorMercadoria no entry; faixaInicial is registered for
// AtualizarFaixaTemperatura but not for CriarFaixaTemperatura. The generated test name joins
// operation and parameter, so that pair has to be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, CargoParameter,
    testing::Values(
        ParamCase{"AdicionarCarga", "cargaIntegracao", "[Namespace=\"" + cargaNs + "\"]", 4},
        ParamCase{"AdicionarCarga", "AdicionarCargaResult", "[Namespace=\"" + dc + "VUR.WebService\"]", 4},
        ParamCase{"VincularCargas", "protocolos", "[Namespace=\"" + cargaNs + "\", ArrayItemName=\"Protocolos\"]", 4},
        ParamCase{"AgruparCargas", "ProtocoloCargas", "[Namespace=\"" + arraysNs + "\", ArrayItemName=\"int\"]", 4},
        ParamCase{"AtualizarStatusPreCarga", "etapas",
                  "[Namespace=\"" + dc
                      + "Dominio.ObjetosDeValor.WebService.GestaoPatio\", ArrayItemName=\"AtualizacaoStatusEtapa\"]",
                  4},
        ParamCase{"AverbarCarga", "forma", "[Namespace=\"" + dc + "Dominio.Enumeradores\"]", 0},
        ParamCase{"AverbarCarga", "numeroOrgemServico", "", 4},
        ParamCase{"AverbarCarga", "novoValorMercadoria", QString(), 0},
        ParamCase{"AlterarQuantidadeContainerBooking", "numeroBooking", "", 4},
        ParamCase{"BuscaTiposDeOperacao", "inicio", QString(), 0},
        ParamCase{"AtualizarFaixaTemperatura", "faixaInicial", "", 4},
        ParamCase{"CriarFaixaTemperatura", "faixaInicial", QString(), 0},
        ParamCase{"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", 4},
        ParamCase{"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", QString(), 0}),
    [](const auto& info) { return std::string(info.param.operation) + "_" + info.param.param; });

TEST(CargoUnit, OperationsWithoutParametersRegisterOnlyTheirReturnElement)
{
    const Registered unit;
    for (const char* name : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                             "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        const auto method = unit.method(name);
        // Fatal, so that an empty list is not indexed on the next line.
        ASSERT_EQ(method.Parameters.size(), 1u) << name;
        EXPECT_EQ(method.Parameters[0].Name, QString(name) + "Result");
    }
}

// One lookup by namespace and XML name; a null expected means that nothing may be found.
struct LookupCase {
    QString path;  // below the data-contract root
    const char* xmlName;
    const soap::ClassInfo* expected;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.xmlName << " in " << c.path.toStdString(); }

class CargoLookup : public testing::TestWithParam<LookupCase> {};

// The type class is registered before its element class, so a lookup by XML
// name yields the type class.
TEST_P(CargoLookup, FindsTheTypeClass)
{
    const Registered unit;
    // Compares addresses, so a different class with the same XML name does not pass.
    EXPECT_EQ(unit.types.classOf(dc + GetParam().path, GetParam().xmlName), GetParam().expected);
}

// The XML name alone is not enough: "CTe" gives CTe3 or CTe4 and "Veiculo" gives Veiculo4 or
// Veiculo3, depending on the namespace. "Protocolos2" finds nothing, because classes are looked up
// by XML name and not by a numbered name. Dots in the path become underscores since gtest does not
// accept them in test names, and the path is copied first because replace works in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, CargoLookup,
    testing::Values(
        LookupCase{"Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao", &CargaIntegracao2::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.Carga", "Pedido", &Pedido7::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.Carga", "Carga", &Carga4::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.Carga", "CargaCancelamento", &CargaCancelamento4::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", &Protocolos4::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", &NotaFiscal4::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos2", nullptr},
        LookupCase{"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", &CTe3::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.CTe", "CTe", &CTe4::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", &Veiculo4::soapClassInfo},
        LookupCase{"Dominio.ObjetosDeValor.WebService.Rest", "Veiculo", &Veiculo3::soapClassInfo},
        LookupCase{"VUR.WebService", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm",
                   &RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2::soapClassInfo}),
    [](const auto& info) { return QString(info.param.path).replace('.', '_').toStdString() + "_" + info.param.xmlName; });

// Finds a member by the text of its name and returns a reference into the class information. With
// nothing to refer to on a miss it throws, which gtest reports as a failure of the running test.
const soap::MemberInfo& member(const soap::ClassInfo& cls, const char* name)
{
    for (const auto& m : cls.members)
        if (std::string(m.name) == name)
            return m;
    throw std::runtime_error(std::string("no member ") + name);
}

// The booking types are the only ones with required members, written in the
// schema's order rather than by name.
TEST(CargoTypes, BookingMembersAreRequiredInSchemaOrder)
{
    const soap::ClassInfo* booking[] = {
        &Booking2::soapClassInfo, &BookingStatus2::soapClassInfo, &BookingStatusMaritme2::soapClassInfo,
        &BookingStatusAir2::soapClassInfo, &BookingPortage2::soapClassInfo, &BookingPortageFreight2::soapClassInfo,
        &BookingPortageRoutingInformation2::soapClassInfo, &BookingPortageCargoDetails2::soapClassInfo,
        &BookingContainer2::soapClassInfo, &BookingContainerDetails2::soapClassInfo};
    std::size_t required = 0;
    for (const auto* cls : booking)
        for (const auto& m : cls->members) {
            // Adds the type and member name to a failure inside the loop, which would otherwise
            // not tell which member it concerns.
            SCOPED_TRACE(std::string(cls->name) + "." + m.name);
            // No stored function means nothing can mark the member as absent.
            EXPECT_EQ(m.stored, nullptr);
            // Integers and dates expect flags 0 and the other kinds expect 4; bit 1 is missing
            // from both, which is what makes the member required.
            const bool valueType = m.kind == MemberKind::Int || m.kind == MemberKind::DateTime;
            EXPECT_EQ(m.flags, valueType ? 0u : 4u);
            ++required;
        }
    EXPECT_EQ(required, 56u);  // every member without the optional bit

    // Sorting by name would put ClientReference first and Container second, so the whole sequence
    // is compared and not just the set of names.
    std::vector<std::string> order;
    for (const auto& m : Booking2::soapClassInfo.members)
        order.push_back(m.name);
    EXPECT_EQ(order, (std::vector<std::string>{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                               "ModeOfTransport", "TypeOfTransport", "Status", "Portage",
                                               "Container"}));
    // A fresh booking holds empty values and no objects, all of them written.
    const Booking2 fresh;
    EXPECT_EQ(fresh.ModeOfTransport(), 0);
    EXPECT_EQ(fresh.Status(), nullptr);
}

// One member with the kind and flags expected of it. The class pointer is dereferenced for
// printing and for the test name, so it must not be null.
struct MemberCase {
    const soap::ClassInfo* cls;
    const char* member;
    MemberKind kind;
    unsigned flags;
};

void PrintTo(const MemberCase& c, std::ostream* out) { *out << c.cls->name << "." << c.member; }

class CargoMember : public testing::TestWithParam<MemberCase> {};

TEST_P(CargoMember, HasItsStatedTypeAndFlags)
{
    const auto& m = member(*GetParam().cls, GetParam().member);
    EXPECT_EQ(m.kind, GetParam().kind);
    EXPECT_EQ(m.flags, GetParam().flags);
}

// Kind does not settle the flags: TipoPagamento and AcondicionamentoCarga are both enumerations
// but carry 1 and 5, and FecharCargaAutomaticamente carries 1 in one class and 5 in the other. The
// envelope cases show Objeto with 1 for a boolean, an integer and an enumeration, and with 5 for a
// string and a string array.
INSTANTIATE_TEST_SUITE_P(
    Cases, CargoMember,
    testing::Values(MemberCase{&CargaIntegracao2::soapClassInfo, "ProtocoloCotacao", MemberKind::Long, 1},
                    MemberCase{&CargaIntegracao2::soapClassInfo, "ExecaoCab", MemberKind::Boolean, 5},
                    MemberCase{&CargaIntegracao2::soapClassInfo, "TipoPagamento", MemberKind::Enumeration, 1},
                    MemberCase{&CargaIntegracao2::soapClassInfo, "AcondicionamentoCarga", MemberKind::Enumeration, 5},
                    MemberCase{&CargaIntegracao2::soapClassInfo, "DiasRestricaoEntrega",
                               MemberKind::EnumerationArray, 5},
                    MemberCase{&CargaIntegracao2::soapClassInfo, "FecharCargaAutomaticamente", MemberKind::Boolean, 1},
                    MemberCase{&CargaIntegracaoCompleta2::soapClassInfo, "FecharCargaAutomaticamente",
                               MemberKind::Boolean, 5},
                    MemberCase{&Pedido7::soapClassInfo, "ExecaoCap", MemberKind::Boolean, 5},
                    MemberCase{&NotaFiscal4::soapClassInfo, "DataEmissao", MemberKind::DateTime, 1},
                    MemberCase{&Cliente2::soapClassInfo, "Cidades", MemberKind::VariantArray, 5},
                    MemberCase{&RetornoOfboolean2::soapClassInfo, "Objeto", MemberKind::Boolean, 1},
                    MemberCase{&RetornoOfint2::soapClassInfo, "Objeto", MemberKind::Int, 1},
                    MemberCase{&RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2::soapClassInfo, "Objeto",
                               MemberKind::Enumeration, 1},
                    MemberCase{&RetornoOfstring2::soapClassInfo, "Objeto", MemberKind::String, 5},
                    MemberCase{&RetornoOfArrayOfstringuHEDJ7Dj2::soapClassInfo, "Objeto", MemberKind::StringArray, 5}),
    [](const auto& info) { return std::string(info.param.cls->name) + "_" + info.param.member; });

// Pins the member counts of four big classes, so a lost member is traced to its class where the
// overall total of 2203 would not say which one changed.
TEST(CargoTypes, LargeTypesHaveTheirStatedMembers)
{
    EXPECT_EQ(CargaIntegracao2::soapClassInfo.members.size(), 269u);
    EXPECT_EQ(Pedido7::soapClassInfo.members.size(), 88u);
    EXPECT_EQ(Produto3::soapClassInfo.members.size(), 63u);
    EXPECT_EQ(CTe4::soapClassInfo.members.size(), 127u);
}

TEST(CargoTypes, ALongProtocolKeepsItsWholeValue)
{
    CargaIntegracao2 carga;
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so the check fails if the
    // member or its accessors are narrowed to int.
    carga.SetProtocoloCotacao(3000000000LL);
    EXPECT_EQ(carga.ProtocoloCotacao(), 3000000000LL);
    // The setter also has to mark the optional member as specified.
    EXPECT_TRUE(carga.ProtocoloCotacao_Specified());
}

TEST(CargoTypes, ItemNamesAreFoundThroughTheElementClass)
{
    const Registered unit;
    EXPECT_EQ(unit.types.externalPropName(PaginacaoOfint::soapClassInfo, "Itens"), "[ArrayItemName=\"int\"]");
    // Both protocol pages name their items "Protocolos", of two types.
    EXPECT_EQ(unit.types.externalPropName(PaginacaoOfProtocolosVQbIXuKl2::soapClassInfo, "Itens"),
              "[ArrayItemName=\"Protocolos\"]");
    EXPECT_EQ(unit.types.externalPropName(PaginacaoOfProtocolosoGuvdyq52::soapClassInfo, "Itens"),
              "[ArrayItemName=\"Protocolos\"]");
    // The item name cannot be derived from the member name: ProdutosPedido holds "Produto" items,
    // while Produtos holds "CargaPedidoProduto" items.
    EXPECT_EQ(unit.types.externalPropName(Pedido7::soapClassInfo, "ProdutosPedido"), "[ArrayItemName=\"Produto\"]");
    EXPECT_EQ(unit.types.externalPropName(Pedido7::soapClassInfo, "Produtos"),
              "[ArrayItemName=\"CargaPedidoProduto\"]");
}

// Checks ownership along the chain from envelope to page to items, using the count of live objects
// before, during and after.
TEST(CargoTypes, EnvelopeOfAPageFreesThePageAndEachItemOnce)
{
    const std::size_t before = soap::tracking::liveObjects();
    {
        auto* page = new PaginacaoOfProtocolosVQbIXuKl2;
        // The page takes over the three items and the envelope then takes over the page, so the
        // test deletes nothing itself; doing so would free them twice.
        page->SetItens({new Protocolos4, new Protocolos4, new Protocolos4});
        RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2 envelope;
        envelope.SetObjeto(page);
        // One envelope, one page and three items make five. The inner scope ends after this check,
        // destroying the envelope and what it owns before the last count.
        EXPECT_EQ(soap::tracking::liveObjects(), before + 5);
    }
    EXPECT_EQ(soap::tracking::liveObjects(), before);
}

// One enumeration value, addressed by its zero-based position in the declared list.
struct EnumCase {
    const soap::TypeInfo* type;
    std::size_t ordinal;
    const char* wire;  // UTF-8
};

void PrintTo(const EnumCase& c, std::ostream* out) { *out << c.type->name << "[" << c.ordinal << "]"; }

class CargoEnumeration : public testing::TestWithParam<EnumCase> {};

TEST_P(CargoEnumeration, WritesTheValueAsDeclared)
{
    const auto& values = GetParam().type->values;
    // Fatal, so that a list that has become too short is not indexed past its end.
    ASSERT_LT(GetParam().ordinal, values.size());
    // Both sides are decoded from UTF-8 and compared as text; comparing the char pointers would
    // compare addresses.
    EXPECT_EQ(QString::fromUtf8(values[GetParam().ordinal]), QString::fromUtf8(GetParam().wire));
}

// Position matters as well as spelling: "Normal" is at 0 in TipoServicoCarga but at 1 in TipoCTE,
// and an inserted value would shift those after it. Test names use the ordinal, not the wire text,
// which may hold characters such as "ç".
INSTANTIATE_TEST_SUITE_P(
    Cases, CargoEnumeration,
    testing::Values(EnumCase{&soap_types::TipoPagamento, 1, "A_Pagar"},
                    EnumCase{&soap_types::TipoContaBanco, 2, "Poupança"},
                    EnumCase{&soap_types::TipoEmbarcacao, 50, "LançamentoDeLinhas"},
                    EnumCase{&soap_types::UnidadeMedida2, 6, "M3_ST"},
                    EnumCase{&soap_types::TipoServicoCarga, 0, "Normal"},
                    EnumCase{&soap_types::TipoCTE, 1, "Normal"},
                    EnumCase{&soap_types::Vazio, 2, "Volta"},
                    EnumCase{&soap_types::TipoIntegracao, 0, "NaoInformado"},
                    EnumCase{&soap_types::TipoIntegracao, 1, "SemIntegracao"},
                    EnumCase{&soap_types::TipoIntegracao, 116, "Integracao116"}),
    [](const auto& info) { return std::string(info.param.type->name) + "_" + std::to_string(info.param.ordinal); });

// Covers both directions for types that are not classes: xmlTypeOf gives the name written in XML,
// while typeOf expects the name used at registration.
TEST(CargoTypes, RenamedNonClassTypesAreFoundByTheirRegistrationName)
{
    const Registered unit;
    // With 117 values the last ordinal is 116, the one checked as "Integracao116" above.
    EXPECT_EQ(soap_types::TipoIntegracao.values.size(), 117u);
    const auto unidade = unit.types.xmlTypeOf(soap_types::UnidadeMedida2);
    ASSERT_TRUE(unidade);
    EXPECT_EQ(unidade->URI, dc + "Dominio.Enumeradores");
    EXPECT_EQ(unidade->name, "UnidadeMedida");
    const auto protocolos = unit.types.xmlTypeOf(soap_types::ArrayOfProtocolos2);
    ASSERT_TRUE(protocolos);
    EXPECT_EQ(protocolos->URI, cargaNs);
    EXPECT_EQ(protocolos->name, "ArrayOfProtocolos");
    // The numbered name is the key here, although the same type reports "ArrayOfProtocolos" as its
    // XML name just above.
    EXPECT_EQ(unit.types.typeOf(cargaNs, "ArrayOfProtocolos2"), &soap_types::ArrayOfProtocolos2);
    EXPECT_EQ(unit.types.typeOf(arraysNs, "ArrayOfint"), &soap_types::ArrayOfint);
}

// Every unit registered in load order, into registries of their own.
struct LoadedLibrary {
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    LoadedLibrary()
    {
        // The order of contractUnits() is the load order and decides which type a shared name
        // finds, so it must be kept. Units without a registration function are skipped, as calling
        // an empty one would fail.
        for (const auto& unit : contracts::contractUnits())
            if (unit.registerUnit)
                unit.registerUnit(invocation, types);
    }
};

// The cargo unit loads before the fiscal ones: a class lookup by XML name
// yields its type class. Types that are not classes are found by the name
// they were registered under, so where the cargo unit registered a numbered
// name with the XML name as external name, the fiscal unit's type is found.
TEST(CargoUnit, SharedNamesResolveByLoadOrderAndRegistrationName)
{
    const LoadedLibrary library;
    const auto& types = library.types;
    const QString cteNs = dc + "Dominio.ObjetosDeValor.Embarcador.CTe";
    // The cargo classes are expected under these shared XML names, so loading another unit ahead
    // of this one could change the result.
    EXPECT_EQ(types.classOf(cargaNs, "Protocolos"), &Protocolos4::soapClassInfo);
    EXPECT_EQ(types.classOf(dc + "VUR.WebService", "RetornoOfboolean"), &RetornoOfboolean2::soapClassInfo);
    EXPECT_EQ(types.classOf(cteNs, "CTe"), &CTe3::soapClassInfo);
    EXPECT_EQ(types.classOf(dc + "Dominio.ObjetosDeValor.WebService.CTe", "CTe"), &CTe4::soapClassInfo);
    EXPECT_EQ(types.classOf(dc + "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"), &Empresa3::soapClassInfo);

    // The cargo unit registered its own array as "ArrayOfProtocolos2", which leaves the plain name
    // to the WSNFe type; the next line finds the cargo type under the numbered name.
    EXPECT_EQ(types.typeOf(cargaNs, "ArrayOfProtocolos"), &contracts::WSNFe::soap_types::ArrayOfProtocolos);
    EXPECT_EQ(types.typeOf(cargaNs, "ArrayOfProtocolos2"), &soap_types::ArrayOfProtocolos2);
    EXPECT_EQ(types.typeOf(cteNs, "ArrayOfNotaFiscal"), &contracts::WSCTe::soap_types::ArrayOfNotaFiscal);
    EXPECT_EQ(types.typeOf(cteNs, "ArrayOfNotaFiscal3"), &soap_types::ArrayOfNotaFiscal3);
    // In the other direction the cargo type still maps to the plain XML name, so what is written
    // does not show the number.
    EXPECT_EQ(types.xmlTypeOf(soap_types::ArrayOfNotaFiscal3), (soap::XmlTypeName{cteNs, "ArrayOfNotaFiscal"}));
    // Registered under its own name by the cargo unit first.
    EXPECT_EQ(types.typeOf(cargaNs, "ArrayOfNotaFiscal"), &soap_types::ArrayOfNotaFiscal);
}

} // namespace
