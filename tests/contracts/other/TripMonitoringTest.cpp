// The trip-monitoring contracts: the three bindings of WSIntegracaoRavex with
// its types in their stated order, and the SMP service that ApisulLogProd and
// ApisulLog both register, with its inherited members.

#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "WSIntegracaoRavex.h"
#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <tuple>

using namespace orbelan;
namespace ravex = orbelan::contracts::WSIntegracaoRavex;
namespace prod = orbelan::contracts::ApisulLogProd;
namespace smp = orbelan::contracts::ApisulLog;

namespace {

// Both the expected namespace URI of the ravex types and the prefix of their SOAP actions:
// "Autenticar" is expected as this text plus "/Autenticar".
const QString ravexNs = QStringLiteral("http://ravex.example/sivirafull/Service.asmx");

// Appends the path to the data-contract prefix, so the caller passes the dotted name without a
// leading slash. The path is read as Latin-1.
QString dataContract(const char* path)
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + QString::fromLatin1(path);
}

// Runs one unit's registration against registries of its own, so a test sees that unit's calls
// alone and tests cannot affect each other through shared registries.
struct Registered {
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;

    // Both registries are fully constructed before the body runs, so the registration function
    // receives empty, usable objects.
    explicit Registered(void (*registerUnit)(soap::InvocationRegistry&, soap::RemotableTypeRegistry&))
    {
        registerUnit(invocation, types);
    }
};

// One type-registry call: a class ('C') or other type ('I') with its name and
// external name, or an item name ('N': member and attribute text) of the
// class before it.
struct Call {
    // Tells apart calls that could otherwise carry equal text, and lets a class entry and a plain
    // type entry with the same name compare unequal.
    char kind;
    // An item name ('N') keeps its attribute text in extName and leaves uri empty, since it
    // belongs to the class entry before it.
    QString name, extName, uri;
    bool operator==(const Call&) const = default;
    // Gives std::multiset<Call> its ordering. It compares the same four fields as the defaulted
    // equality, so two calls are equivalent in a set exactly when they are equal.
    bool operator<(const Call& o) const
    {
        return std::tie(kind, name, extName, uri) < std::tie(o.kind, o.name, o.extName, o.uri);
    }
};

// GoogleTest finds this by argument-dependent lookup when an assertion on a Call fails, so it has
// to stay in the namespace of Call. Without it the failure would not show the call in this
// readable form.
void PrintTo(const Call& c, std::ostream* out)
{
    *out << c.kind << " " << c.name.toStdString() << " \"" << c.extName.toStdString() << "\" "
         << c.uri.toStdString();
}

// Flattens the registry into one list in entry order, with the item names of an entry directly
// behind it. A single comparison then covers the order of types and the place of item names
// together.
std::vector<Call> calls(const soap::RemotableTypeRegistry& types)
{
    std::vector<Call> result;
    for (const auto& e : types.entries()) {
        // A non-null ClassType is what marks an entry as a class; array types have none and come
        // out as 'I'.
        result.push_back({e.ClassType ? 'C' : 'I', e.Name, e.ExtName, e.URI});
        for (const auto& item : e.PropNameMap)
            result.push_back({'N', item.Name, item.ExtName, {}});
    }
    return result;
}

// An empty ext means that the entry is expected to carry no external name of its own. It is given
// only where the XML name differs, as in cls("Retorno2", "Retorno").
Call cls(const char* name, const char* ext = "") { return {'C', name, ext, ravexNs}; }
Call info(const char* name, const char* ext = "") { return {'I', name, ext, ravexNs}; }
Call item(const char* member, const char* itemName)
{
    // Builds the attribute text as it is registered: item("Table", "Table1") expects
    // [ArrayItemName="Table1"] for the member Table.
    return {'N', member, QStringLiteral("[ArrayItemName=\"%1\"]").arg(QLatin1String(itemName)), {}};
}

// The registration order of the trip-monitoring types, as the contract lists it.
const std::vector<Call> ravexCalls = {
    cls("sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"),
    cls("ReturnDataset"),
    cls("ReturnDataset2", "ReturnDataset"),
    info("ArrayOfEntrega"),
    info("ArrayOfTable1"),
    cls("sgrRetornaReservasCliente"),
    item("Table", "Table1"),
    cls("sgrRetornaReservasClienteResult"),
    info("ArrayOfDestinatarioProgramacao"),
    cls("sgrAdicionarProgramacaoResult"),
    cls("Retorno2", "Retorno"),
    cls("Retorno"),
    cls("Table1"),
    cls("sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"),
    cls("sgrCancelaProgramacaoResult"),
    cls("sgrEditarProgramacaoResult"),
    cls("programacao"),
    item("destinatarios", "DestinatarioProgramacao"),
    cls("DestinatarioProgramacao"),
    cls("Viagem"),
    info("ArrayOfAnomalia2", "ArrayOfAnomalia"),
    info("ArrayOfAnomalia"),
    info("ArrayOfItemAnomalia"),
    cls("Anomalia"),
    item("ItensDevolvidos", "ItemAnomalia"),
    cls("CoordenadaRoteiro"),
    cls("Indicadores"),
    info("ArrayOfCoordenadaRoteiro"),
    cls("RoteiroViagem"),
    item("Coordenadas", "CoordenadaRoteiro"),
    info("ArrayOfEntregaPlanejada"),
    cls("ViagemPlanejada"),
    item("Entregas", "EntregaPlanejada"),
    cls("EntregaPlanejada"),
    cls("StatusVeiculo2", "StatusVeiculo"),
    cls("StatusVeiculo"),
    cls("ItemAnomalia"),
    info("ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"),
    info("ArrayOfNotaEntregue"),
    cls("NotaEntregue"),
    info("ArrayOfIndicadores"),
    cls("Pessoa"),
    cls("Motorista"),
    cls("Item"),
    info("ArrayOfNotaFiscal"),
    cls("Entrega"),
    info("ArrayOfItem"),
    cls("NotaFiscal"),
    info("ArrayOfItemDevolucao"),
    cls("RetornoDevolucao"),
    item("ItensDevolvidos", "ItemDevolucao"),
    cls("ItemDevolucao"),
    info("ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"),
    info("ArrayOfRetornoDevolucao"),
    cls("Cliente"),
    cls("Transportadora"),
    cls("Produto"),
};

TEST(TripMonitoring, RegistersItsTypesCallByCall)
{
    const Registered unit(ravex::registerUnit);
    const auto registered = calls(unit.types);
    // Stops the test on a wrong count, because the loop below uses the registered size to index
    // ravexCalls and would run past its end. The 57 calls are 51 types and 6 item names, so adding
    // a type or an item name changes this number and the list.
    ASSERT_EQ(registered.size(), 57u);
    for (std::size_t i = 0; i < registered.size(); ++i)
        EXPECT_EQ(registered[i], ravexCalls[i]) << "call " << i + 1;
}

TEST(TripMonitoring, RegistersItsThreeBindingsInOrderWithoutOperationDetails)
{
    // Works on the invocation registry alone; the type registry is filled by the same call but is
    // not looked at here.
    const Registered unit(ravex::registerUnit);
    const auto entries = unit.invocation.entries();
    ASSERT_EQ(entries.size(), 3u);
    const char* names[] = {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(entries[i].Name, names[i]);
        EXPECT_EQ(entries[i].Namespace, ravexNs);
        EXPECT_EQ(entries[i].WSDLEncoding, "utf-8");
        // Document style is expected on the SOAP binding only, which is the first of the three;
        // bool() reduces the masked flag to a yes or no that can be compared with i == 0.
        EXPECT_EQ(bool(entries[i].InvokeOptions & soap::ioDocument), i == 0);
        EXPECT_EQ(entries[i].SOAPAction.isEmpty(), i != 0);
        // These bindings register no method entries, unlike the SMP service below, whose methods
        // and parameters are listed one by one.
        EXPECT_TRUE(entries[i].Methods.empty());
    }
    // The action is put together from the binding's registered action and the operation name. The
    // two HTTP bindings registered an empty action, so the same question gives an empty text for
    // them.
    EXPECT_EQ(unit.invocation.soapAction(ravex::soap_interfaces::SiviraFullWebServiceSoap, "Autenticar"),
              ravexNs + "/Autenticar");
    EXPECT_EQ(unit.invocation.soapAction(ravex::soap_interfaces::SiviraFullWebServiceHttpGet, "Autenticar"), "");
    EXPECT_EQ(unit.invocation.soapAction(ravex::soap_interfaces::SiviraFullWebServiceHttpPost, "Autenticar"), "");
}

// Searches by text and returns a reference into the interface's own table, so nothing is copied. A
// name that is not there throws, which GoogleTest reports as a failed test, instead of the end
// iterator being dereferenced.
const soap::OperationInfo& operation(const soap::InterfaceInfo& itf, const char* name)
{
    const auto& ops = itf.operations;
    const auto at = std::find_if(ops.begin(), ops.end(), [&](const auto& o) { return std::string(o.name) == name; });
    if (at == ops.end())
        throw std::runtime_error(std::string("no operation ") + name);
    return *at;
}

TEST(TripMonitoring, HttpBindingsTakeTextsAndReturnElementClasses)
{
    const auto& soapItf = ravex::soap_interfaces::SiviraFullWebServiceSoap;
    const auto& get = ravex::soap_interfaces::SiviraFullWebServiceHttpGet;
    const auto& post = ravex::soap_interfaces::SiviraFullWebServiceHttpPost;
    // The HTTP bindings offer 11 operations each against 27 on SOAP, so a name taken from the SOAP
    // list may throw when looked up on the other two.
    EXPECT_EQ(soapItf.operations.size(), 27u);
    EXPECT_EQ(get.operations.size(), 11u);
    EXPECT_EQ(post.operations.size(), 11u);
    struct Result {
        const char* op;
        const char* onSoap;
        const char* onHttp;
    };
    // The same operation names a different result type per binding: the numbered one on SOAP and
    // the unnumbered one on both HTTP bindings. Autenticar, for example, gives Retorno2 on SOAP
    // and Retorno on GET and POST.
    const Result results[] = {
        {"sgrCancelaProgramacao", "sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
        {"sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"},
        {"Autenticar", "Retorno2", "Retorno"},
        {"RetornarViagemDevolucao", "ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"},
        {"RetornarAnomalias", "ArrayOfAnomalia2", "ArrayOfAnomalia"},
        {"RetornarNFsEntregues", "ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"},
        {"ConsultarPlacaDisponivel", "StatusVeiculo2", "StatusVeiculo"},
        {"CancelarViagemPlanejada", "Retorno2", "Retorno"},
    };
    for (const auto& r : results) {
        EXPECT_STREQ(operation(soapItf, r.op).resultType, r.onSoap) << r.op;
        EXPECT_STREQ(operation(get, r.op).resultType, r.onHttp) << r.op;
        EXPECT_STREQ(operation(post, r.op).resultType, r.onHttp) << r.op;
    }
    // A null resultType stands for an operation that returns nothing, so it is compared with
    // nullptr and not as a text.
    for (const auto* itf : {&soapItf, &get, &post})
        EXPECT_EQ(operation(*itf, "GravarLog").resultType, nullptr) << itf->name;
    for (const auto& op : get.operations)
        for (const auto& p : op.params)
            EXPECT_STREQ(p.typeName, "string") << op.name << "." << p.name;
    // The indexes count from zero, so these are the third and fifth parameters. SOAP keeps typed
    // parameters, while the loop above expects plain strings for every GET parameter.
    EXPECT_STREQ(operation(soapItf, "CancelarViagem").params[2].typeName, "int");
    EXPECT_STREQ(operation(soapItf, "sgrRetornaReservasCliente").params[4].typeName, "dateTime");
}

TEST(TripMonitoring, LooksUpNumberedClassesAndArraysByTheirNames)
{
    const Registered unit(ravex::registerUnit);
    // Two classes share the XML name Retorno, and the expected answer is the one registered first.
    // The same holds for the next two: ReturnDataset precedes ReturnDataset2, and StatusVeiculo2
    // precedes StatusVeiculo. Swapping such a pair in the registration order would change these
    // results.
    EXPECT_EQ(unit.types.classOf(ravexNs, "Retorno"), &ravex::Retorno2::soapClassInfo);
    EXPECT_EQ(unit.types.classOf(ravexNs, "ReturnDataset"), &ravex::ReturnDataset::soapClassInfo);
    EXPECT_EQ(unit.types.classOf(ravexNs, "StatusVeiculo"), &ravex::StatusVeiculo2::soapClassInfo);
    // Array types are told apart by their registered names here: ArrayOfAnomalia finds the
    // unnumbered type although ArrayOfAnomalia2, with that same external name, was registered
    // before it.
    EXPECT_EQ(unit.types.typeOf(ravexNs, "ArrayOfAnomalia"), &ravex::soap_types::ArrayOfAnomalia);
    EXPECT_EQ(unit.types.typeOf(ravexNs, "ArrayOfAnomalia2"), &ravex::soap_types::ArrayOfAnomalia2);
    // Going the other way, from type to XML, both arrays give one name, because the numbered one
    // is written under its external name.
    for (const auto* type : {&ravex::soap_types::ArrayOfAnomalia, &ravex::soap_types::ArrayOfAnomalia2})
        EXPECT_EQ(unit.types.xmlTypeOf(*type)->name, "ArrayOfAnomalia");
    // The second ReturnDataset is a class of its own, not an element class.
    EXPECT_EQ(ravex::ReturnDataset2::soapClassInfo.base, ravex::ReturnDataset::soapClassInfo.base);
}

// Looks only at the members the class itself declares, not at those of its bases, so asking for an
// inherited member throws. The returned reference points into the class's static description.
const soap::MemberInfo& member(const soap::ClassInfo& cls, const char* name)
{
    for (const auto& m : cls.members)
        if (std::string(m.name) == name)
            return m;
    throw std::runtime_error(std::string("no member ") + name);
}

TEST(TripMonitoring, ValueMembersAreRequiredAndTheOthersOptionalWithoutNil)
{
    struct Flags {
        const soap::ClassInfo* cls;
        const char* member;
        // The whole value is compared, so an additional bit fails the row just as a missing one
        // does.
        unsigned flags;
    };
    const Flags rows[] = {
        {&ravex::Viagem::soapClassInfo, "Identificador", 1},
        {&ravex::Viagem::soapClassInfo, "EstimativaInicio", 0},
        {&ravex::Viagem::soapClassInfo, "IdCliente", 4},
        {&ravex::Viagem::soapClassInfo, "Peso", 4},
        {&ravex::Viagem::soapClassInfo, "ViagemPrioritaria", 0},
        {&ravex::Viagem::soapClassInfo, "Entregas", 1},
        {&ravex::Viagem::soapClassInfo, "InicioPreFrio", 4},
        {&ravex::Item::soapClassInfo, "Sequencia", 0},
        {&ravex::sgrAdicionarProgramacaoResult::soapClassInfo, "ReturnDataset", 1},
        {&ravex::ReturnDataset::soapClassInfo, "schema", 128},
        {&ravex::ReturnDataset2::soapClassInfo, "schema", 128},
    };
    for (const auto& r : rows)
        EXPECT_EQ(member(*r.cls, r.member).flags, r.flags) << r.cls->name << "." << r.member;

    // Schema order, not sorted: the sixth control number follows the fourth.
    const auto& table = ravex::Table1::soapClassInfo.members;
    // Has to hold before the fixed positions 15 and 16 are read, as the test would otherwise index
    // past the end of a shorter table.
    ASSERT_EQ(table.size(), 24u);
    EXPECT_STREQ(table[15].name, "NRCONTROLEPROGRAMACAO4");
    EXPECT_STREQ(table[16].name, "NRCONTROLEPROGRAMACAO6");
    // The member is looked up under exactly this spelling; a changed name in the class description
    // would make member() throw.
    EXPECT_STREQ(member(ravex::CoordenadaRoteiro::soapClassInfo, "Orderm").typeName, "int");
}

// Checks the default state by kind of member: numbers read 0, flags read false, object members are
// null, and the members with a _Specified query report that nothing was assigned.
TEST(TripMonitoring, NewTripIsEmpty)
{
    ravex::Viagem trip;
    EXPECT_EQ(trip.ViagemPrioritaria(), 0);
    EXPECT_EQ(trip.QtdCaixas(), 0);
    EXPECT_FALSE(trip.PossuiOrdemEspecial());
    EXPECT_EQ(trip.EstimativaInicio(), nullptr);
    EXPECT_EQ(trip.Peso(), nullptr);
    EXPECT_FALSE(trip.Identificador_Specified());
    EXPECT_FALSE(trip.Entregas_Specified());
}

TEST(TripMonitoring, TripFreesItsDeliveriesInvoicesAndLines)
{
    // The counter covers live objects beyond this test, so the baseline is taken before the first
    // allocation and later counts are compared relative to it.
    const std::size_t live = soap::tracking::liveObjects();
    auto* trip = new ravex::Viagem;
    auto* delivery = new ravex::Entrega;
    auto* invoice = new ravex::NotaFiscal;
    invoice->SetItens({new ravex::Item, new ravex::Item});
    delivery->SetNotasFiscais({invoice});
    // Ownership passes along the chain from trip to delivery to invoice to lines. The null element
    // checks that an empty slot in an array is neither counted nor a problem when the trip is
    // deleted.
    trip->SetEntregas({delivery, nullptr});
    trip->SetEstimativaInicio(new soap::XSDateTime("2026-01-01T00:00:00"));
    trip->SetPeso(new soap::XSDecimal("12.5"));
    // The seven are the trip, the delivery, the invoice, two items, the date and the decimal.
    EXPECT_EQ(soap::tracking::liveObjects(), live + 7);
    // Only the root is deleted by hand; deleting any of the others here as well would free it
    // twice.
    delete trip;
    EXPECT_EQ(soap::tracking::liveObjects(), live);
}

TEST(TripMonitoring, ScheduleDataSetDropsItsDocumentReference)
{
    // The schema document is shared, not owned outright: the data set holds a second reference
    // beside this local one, giving a count of 2, and releases it at the end of the inner block.
    // The document itself must survive with its text unchanged.
    auto document = std::make_shared<soap::XmlDocument>("<schema/>");
    {
        ravex::ReturnDataset data;
        data.Setschema(document);
        EXPECT_EQ(document.use_count(), 2);
    }
    EXPECT_EQ(document.use_count(), 1);
    EXPECT_EQ(document->XML(), "<schema/>");
}

// Members of a class in XML order: its bases' first.
std::vector<std::string> xmlMembers(const soap::ClassInfo& cls)
{
    // Recurses to the root of the hierarchy before adding the class's own names, and stops where
    // base is null. The Remotable root adds no names, as the lists expected below start with the
    // model's members.
    std::vector<std::string> names = cls.base ? xmlMembers(*cls.base) : std::vector<std::string>{};
    for (const auto& m : cls.members)
        names.push_back(m.name);
    return names;
}

TEST(SmpModel, DerivedClassesDeclareOnlyTheirOwnMembersAfterTheBases)
{
    EXPECT_TRUE(smp::BaseModeloIntegracao2::soapClassInfo.members.empty());
    EXPECT_EQ(smp::SMPModeloIntegracao2::soapClassInfo.base, &smp::BaseModeloIntegracao2::soapClassInfo);

    const auto& replanned = smp::SMPPontoReprogramacaoModeloIntegracao2::soapClassInfo;
    ASSERT_EQ(replanned.members.size(), 1u);
    EXPECT_STREQ(replanned.members[0].name, "StatusPonto");
    const auto names = xmlMembers(replanned);
    // The 24 names are 23 inherited ones and StatusPonto. Index 22 is therefore the last inherited
    // member and the back is the class's own, and the assertion keeps that index in range.
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "Apelido");
    EXPECT_EQ(names[22], "TempoPermanencia");
    EXPECT_EQ(names.back(), "StatusPonto");

    // The names show the levels of the hierarchy: errors and TransacaoOk from RetornoModelo2, then
    // warnings and successes from the message base, then the result's own members.
    // RetornoBuscaSMP2 skips the message base, so SMP follows TransacaoOk directly.
    EXPECT_EQ(xmlMembers(smp::RetornoInserePontoSMP2::soapClassInfo),
              (std::vector<std::string>{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso"}));
    EXPECT_EQ(xmlMembers(smp::RetornoInsereSMP2::soapClassInfo),
              (std::vector<std::string>{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso", "AnoSMP",
                                        "IdSMP", "NumeroSMP"}));
    EXPECT_EQ(xmlMembers(smp::RetornoBuscaSMP2::soapClassInfo),
              (std::vector<std::string>{"MensagensErro", "TransacaoOk", "SMP"}));

    // Results on the message base and those directly on RetornoModelo2.
    for (const auto* cls : {&smp::RetornoInsereSMP2::soapClassInfo, &smp::RetornoInserePontoSMP2::soapClassInfo,
                            &smp::RetornoAtualizaPreSMPCarregamento2::soapClassInfo,
                            &smp::RetornoReprogramaSMP2::soapClassInfo, &smp::RetornoInserePreSMP2::soapClassInfo})
        EXPECT_EQ(cls->base, &smp::RetornoMensagemModelo2::soapClassInfo) << cls->name;
    for (const auto* cls : {&smp::RetornoBuscaSMP2::soapClassInfo, &smp::RetornoBuscaListaSMP2::soapClassInfo,
                            &smp::RetornoCancelaSMP2::soapClassInfo, &smp::RetornoFinalizaSMP2::soapClassInfo,
                            &smp::RetornoBuscaTiposCarga2::soapClassInfo, &smp::RetornoBuscaTipoCarga2::soapClassInfo,
                            &smp::RetornoBuscaSMPPlanoViagem2::soapClassInfo,
                            &smp::RetornoMensagemModelo2::soapClassInfo})
        EXPECT_EQ(cls->base, &smp::RetornoModelo2::soapClassInfo) << cls->name;
    EXPECT_EQ(smp::RetornoModelo2::soapClassInfo.base, &soap::Remotable::soapClassInfo);
}

// Filled by the observer in destroy(), whose lambda captures nothing and so needs a variable at
// this level. The pointers refer to objects already gone and serve only for comparing addresses;
// they must not be dereferenced.
std::vector<const soap::Remotable*> destroyed;

// Deletes the object while recording each tracked destruction, and returns the addresses in the
// order they were reported. The list is cleared first so that calls do not add up, and the
// observer is removed afterwards so that later deletions are not recorded.
template <class T>
std::vector<const soap::Remotable*> destroy(T* object)
{
    destroyed.clear();
    soap::tracking::setDestroyObserver([](const soap::Remotable* o) { destroyed.push_back(o); });
    delete object;
    soap::tracking::setDestroyObserver(nullptr);
    return destroyed;
}

// The messages are set with the error first, yet the error is expected after the warning and the
// success. This shows that the order comes from destruction, where a derived class releases its
// members before its base does, and not from the order of the setter calls. The result itself is
// reported last.
TEST(SmpModel, ResultsFreeTheirOwnMessagesBeforeTheBasesErrors)
{
    auto* result = new smp::RetornoInsereSMP2;
    auto* error = new smp::RetornoMensagem2;
    auto* warning = new smp::RetornoMensagem2;
    auto* success = new smp::RetornoMensagem2;
    result->SetMensagensErro({error});
    result->SetMensagensAviso({warning});
    result->SetMensagensSucesso({success});
    EXPECT_EQ(destroy(result), (std::vector<const soap::Remotable*>{warning, success, error, result}));

    auto* found = new smp::RetornoBuscaSMP2;
    auto* trip = new smp::SMPModeloIntegracao2;
    auto* foundError = new smp::RetornoMensagem2;
    // The trip belongs to the derived class and the error to the base, so the trip goes first and
    // the error second.
    found->SetSMP(trip);
    found->SetMensagensErro({foundError});
    EXPECT_EQ(destroy(found), (std::vector<const soap::Remotable*>{trip, foundError, found}));
}

TEST(SmpModel, ReplannedPointFreesTheInheritedArraysAndDates)
{
    auto* point = new smp::SMPPontoReprogramacaoModeloIntegracao2;
    auto* load = new smp::SMPPontoCargaModeloIntegracao2;
    auto* coordinate = new smp::Coordenada2;
    auto* document = new smp::SMPPontoDocumentoSMPModeloIntegracao2;
    auto* nested = new smp::SMPPontoDocumentoSMPModeloIntegracao2;
    auto* deeper = new smp::SMPPontoDocumentoSMPModeloIntegracao2;
    // Documents may contain documents. The nesting is two levels deep here so that the release can
    // be seen to run from the innermost outwards: deeper, nested, document.
    nested->SetListDocumentoSMP({deeper});
    document->SetListDocumentoSMP({nested});
    auto* last = new soap::XSDateTime("2026-01-02T00:00:00");
    auto* first = new soap::XSDateTime("2026-01-01T00:00:00");
    point->SetCargas({load});
    point->SetCoordenadas({coordinate});
    point->SetDocumentos({document});
    // The end of the window is set, and expected to be freed, before its start; exchanging the two
    // in the expected list would fail the test.
    point->SetJanelaFinal(last);
    point->SetJanelaInicial(first);
    // Assigning zero still counts as assigning: the member reads as specified although its value
    // equals the default.
    point->SetStatusPonto(0);
    EXPECT_TRUE(point->StatusPonto_Specified());
    EXPECT_EQ(destroy(point),
              (std::vector<const soap::Remotable*>{load, coordinate, deeper, nested, document, last, first, point}));
}

// Reading false does not tell whether a flag was set, so each flag has its own _Specified state.
// Setting SMPCancelada to false marks that flag alone and leaves TransacaoOk unspecified.
TEST(SmpModel, UnsetFlagsReadFalseAndUnspecified)
{
    smp::RetornoCancelaSMP2 result;
    EXPECT_FALSE(result.TransacaoOk());
    EXPECT_FALSE(result.TransacaoOk_Specified());
    EXPECT_FALSE(result.SMPCancelada_Specified());
    result.SetSMPCancelada(false);
    EXPECT_TRUE(result.SMPCancelada_Specified());
    EXPECT_FALSE(result.TransacaoOk_Specified());
}

TEST(SmpModel, PreRequestVehicleMayBeNilWhereTheVehicleMayNot)
{
    // For these three members the two classes differ by the bit 4: 5 in the pre-request vehicle
    // and 1 in the vehicle.
    for (const char* name : {"Autonomo", "Emblemado", "IdTipoClassificacao"}) {
        EXPECT_EQ(member(smp::PreSMPVeiculoModeloIntegracao2::soapClassInfo, name).flags, 5u) << name;
        EXPECT_EQ(member(smp::VeiculoModeloIntegracao2::soapClassInfo, name).flags, 1u) << name;
    }
    // Pairs the members of both classes by name and requires equal flags and types, apart from the
    // three checked above, which are left out by name. A member that exists in only one class
    // finds no partner and is passed over.
    for (const auto& m : smp::PreSMPVeiculoModeloIntegracao2::soapClassInfo.members)
        for (const auto& other : smp::VeiculoModeloIntegracao2::soapClassInfo.members)
            if (std::string(m.name) == other.name && std::string(m.name) != "Autonomo"
                && std::string(m.name) != "Emblemado" && std::string(m.name) != "IdTipoClassificacao") {
                EXPECT_EQ(m.flags, other.flags) << m.name;
                EXPECT_STREQ(m.typeName, other.typeName) << m.name;
            }
}

TEST(SmpService, RegistersItsOperationsAndParameters)
{
    const Registered unit(prod::registerUnit);
    const auto itf = unit.invocation.entry(prod::soap_interfaces::ISMP);
    // Guards the dereferences that follow; a missing entry ends the test here.
    ASSERT_TRUE(itf);
    EXPECT_EQ(itf->Namespace, "http://tempuri.org/");
    EXPECT_EQ(itf->WSDLEncoding, "utf-8");
    EXPECT_EQ(itf->InvokeOptions, soap::ioDocument | soap::ioHasDefaultSOAPAction | soap::ioHasNamespace);
    EXPECT_EQ(unit.invocation.soapAction(prod::soap_interfaces::ISMP, "BuscaSMP"), "http://tempuri.org/ISMP/BuscaSMP");
    // Also protects the fixed positions used further down, the highest of which is 11.
    ASSERT_EQ(itf->Methods.size(), 12u);
    std::size_t params = 0;
    for (const auto& method : itf->Methods) {
        SCOPED_TRACE(method.Name.toStdString());
        // The return name follows from the method name: BuscaSMP must carry
        // [ReturnName="BuscaSMPResult"].
        EXPECT_EQ(method.ReturnName, "[ReturnName=\"" + method.Name + "Result\"]");
        EXPECT_EQ(method.XMLOptions, 5u);
        // The result is stored as the last parameter, so the list must not be empty before back()
        // is called on it.
        ASSERT_FALSE(method.Parameters.empty());
        const auto& result = method.Parameters.back();
        EXPECT_EQ(result.Name, method.Name + "Result");
        EXPECT_EQ(result.XMLOptions, 4u);
        // InserePreSMP is the one method whose result lies in a different data-contract namespace;
        // the other eleven share theirs.
        const char* resultPath = method.Name == "InserePreSMP" ? "ApisulLog.Negocio.Integracao.Modelo.Retorno"
                                                               : "ApisulLog.Integracao.Modelo.Retorno";
        EXPECT_EQ(result.Namespace, "[Namespace=\"" + dataContract(resultPath) + "\"]");
        params += method.Parameters.size();
    }
    // The sum counts one result for each of the 12 methods plus 11 inputs. BuscaListaSMP takes no
    // input, so its only parameter is its result.
    EXPECT_EQ(params, 23u);
    EXPECT_EQ(itf->Methods[2].Name, "BuscaListaSMP");
    EXPECT_EQ(itf->Methods[2].Parameters.size(), 1u);
    const auto& insertPoints = itf->Methods[4];
    ASSERT_EQ(insertPoints.Parameters.size(), 2u);
    EXPECT_EQ(insertPoints.Parameters[0].Name, "listPontoSMP");
    // An array parameter holds the namespace and the element name in one attribute text, separated
    // by a comma and a space, so both parts are compared at once.
    EXPECT_EQ(insertPoints.Parameters[0].Namespace, "[Namespace=\"" + dataContract("ApisulLog.Integracao.Modelo")
                                                        + "\", ArrayItemName=\"SMPPontoModeloIntegracao\"]");
    EXPECT_EQ(insertPoints.Parameters[0].XMLOptions, 4u);
    EXPECT_EQ(itf->Methods[1].Parameters[0].Namespace,
              "[Namespace=\"" + dataContract("ApisulLog.Integracao.Modelo.Chamada") + "\"]");
    EXPECT_EQ(itf->Methods[11].Parameters[0].Namespace,
              "[Namespace=\"" + dataContract("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP") + "\"]");
}

// Lists interfaces, methods and parameters in one row shape so that two units can be compared with
// a single equality. Methods and parameters have no SOAP action and leave that column empty.
// UnitName is left out on purpose of the comparison, because it differs between the two units.
std::vector<std::tuple<QString, QString, QString, QString, unsigned>> interfaceCalls(const Registered& unit)
{
    std::vector<std::tuple<QString, QString, QString, QString, unsigned>> result;
    for (const auto& itf : unit.invocation.entries()) {
        result.emplace_back(itf.Name, itf.GUID, itf.Namespace, itf.SOAPAction, itf.InvokeOptions);
        for (const auto& m : itf.Methods) {
            result.emplace_back(m.Name, m.ExtName, m.ReturnName, QString(), m.XMLOptions);
            for (const auto& p : m.Parameters)
                result.emplace_back(p.Name, p.ExtName, p.Namespace, QString(), p.XMLOptions);
        }
    }
    return result;
}

TEST(SmpService, BothModulesMakeTheSameCallsWithTheirTypesInAnotherOrder)
{
    const Registered first(prod::registerUnit);
    const Registered second(smp::registerUnit);
    EXPECT_EQ(interfaceCalls(first), interfaceCalls(second));

    const auto firstCalls = calls(first.types);
    const auto secondCalls = calls(second.types);
    // The 136 calls are 107 types, the number each unit adds in the next test, and 29 item names.
    ASSERT_EQ(firstCalls.size(), 136u);
    EXPECT_NE(firstCalls, secondCalls);
    // Sorting both lists removes the order but keeps repeated calls, so a call made twice in one
    // unit and once in the other would still be noticed. A plain set would hide that.
    EXPECT_EQ(std::multiset<Call>(firstCalls.begin(), firstCalls.end()),
              std::multiset<Call>(secondCalls.begin(), secondCalls.end()));

    // Each type class's item names follow it, in declared order.
    for (const auto* unit : {&first, &second})
        for (const auto& entry : unit->types.entries()) {
            // Entries without a class, such as the array types, have no member list to compare
            // with.
            if (!entry.ClassType)
                continue;
            // Takes only the arrays the class declares itself. An array inherited from a base is
            // therefore expected in the item names of that base and not repeated for the derived
            // class.
            std::vector<QString> arrays;
            for (const auto& m : entry.ClassType->members)
                if (m.kind == soap::MemberKind::ObjectArray)
                    arrays.push_back(m.name);
            std::vector<QString> named;
            for (const auto& item : entry.PropNameMap)
                named.push_back(item.Name);
            EXPECT_EQ(named, arrays) << entry.Name.toStdString();
        }
}

TEST(SmpService, ModulesKeepTheirOwnInterfaceAndClasses)
{
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    // The order of these two calls decides the lookups below, since both units register the same
    // GUID, interface name and XML type names.
    prod::registerUnit(invocation, types);
    smp::registerUnit(invocation, types);
    EXPECT_EQ(invocation.entries().size(), 2u);
    EXPECT_EQ(types.size(), 2 * 107u);
    const QString guid = "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}";
    // By GUID the first registered unit answers, while by name alone the later one does, with
    // letter case ignored. Giving the unit name as well picks the entry directly.
    EXPECT_EQ(invocation.byGuid(guid)->UnitName, "ApisulLogProd");
    EXPECT_EQ(invocation.byName("ismp")->UnitName, "ApisulLog");
    EXPECT_EQ(invocation.byName("ISMP", "ApisulLogProd")->UnitName, "ApisulLogProd");
    const QString model = dataContract("ApisulLog.Integracao.Modelo");
    // The shared XML name leads to the class registered first, but the second unit's class can
    // still be traced back to its own entry, because that lookup starts from the class and not
    // from its name.
    EXPECT_EQ(types.classOf(model, "SMPModeloIntegracao"), &prod::SMPModeloIntegracao2::soapClassInfo);
    EXPECT_EQ(types.xmlTypeOf(smp::SMPModeloIntegracao2::soapClassInfo)->URI, model);
}

} // namespace
