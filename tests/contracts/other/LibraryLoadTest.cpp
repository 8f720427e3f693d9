// The whole library's registries after liborbelan.so is loaded with dlopen,
// as a host loads it: the figures of all fifteen units and the lookups that
// cross units. The library exports only its entry points, so the test finds
// the registries and the load-order table through the library's symbol table
// and reads them with this program's copy of the registry code.

#include "contracts/ContractUnits.h"
#include "platform/soap/InvocationRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

using namespace orbelan;

namespace {

// Address of a symbol of the loaded library, local symbols included.
void* localSymbol(void* library, const char* file, const std::string& name)
{
    // The symbol table is read from the file on disk, since dlsym finds exported symbols only. The
    // headers are read straight into the 64-bit ELF structures, so the file must be 64-bit and in
    // the byte order of this machine.
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    in.seekg(static_cast<std::streamoff>(header.e_shoff));
    in.read(reinterpret_cast<char*>(sections.data()), static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr)));
    // Each call seeks to its section first, so sections can be read in any order.
    auto read = [&](const Elf64_Shdr& section) {
        std::vector<char> bytes(section.sh_size);
        in.seekg(static_cast<std::streamoff>(section.sh_offset));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    };
    link_map* map = nullptr;
    // The link map supplies the load address of the library. Symbol values in the file are
    // relative to it: a library loaded at 0x10000 has a symbol of value 0x250 at 0x10250.
    dlinfo(library, RTLD_DI_LINKMAP, &map);
    for (const auto& section : sections) {
        // SHT_SYMTAB is the full table with local symbols. Stripping a library removes it, and the
        // search then ends in the exception below.
        if (section.sh_type != SHT_SYMTAB)
            continue;
        const auto symbols = read(section);
        // The sh_link field of a symbol table is the index of the section with its names, and
        // st_name is an offset into that section.
        const auto names = read(sections.at(section.sh_link));
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.size(); at += sizeof(Elf64_Sym)) {
            const auto* symbol = reinterpret_cast<const Elf64_Sym*>(symbols.data() + at);
            // A value of zero marks a symbol the library uses but does not define, so it has no
            // address to return.
            if (symbol->st_value && name == names.data() + symbol->st_name)
                return reinterpret_cast<void*>(map->l_addr + symbol->st_value);
        }
    }
    // Throwing keeps the callers simple: they call the address they get without testing it for
    // null.
    throw std::runtime_error("no symbol " + name + " in " + file);
}

// The registry pointers and the span refer to memory of the library. There is no destructor that
// closes the handle, so they stay valid until the program ends.
struct LoadedLibrary {
    // RTLD_NOW resolves the functions during loading, so an unresolved one fails here and not in
    // the middle of a test. RTLD_LOCAL keeps the library's symbols from being used to resolve
    // those of other libraries.
    void* handle = dlopen(ORBELAN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    const soap::InvocationRegistry* invocation = nullptr;
    const soap::RemotableTypeRegistry* types = nullptr;
    std::span<const contracts::ContractUnit> units;

    LoadedLibrary()
    {
        if (!handle)
            throw std::runtime_error(dlerror());
        auto function = [&](const char* name) { return localSymbol(handle, ORBELAN_LIBRARY, name); };
        // The mangled name covers the namespaces, the function name and its empty parameter list,
        // but not the return type. The compiler cannot compare this cast with the function, so a
        // change of its return type has to be repeated here by hand.
        invocation = &reinterpret_cast<soap::InvocationRegistry& (*)()>(
            function("_ZN7orbelan4soap18invocationRegistryEv"))();
        types = &reinterpret_cast<soap::RemotableTypeRegistry& (*)()>(
            function("_ZN7orbelan4soap21remotableTypeRegistryEv"))();
        units = reinterpret_cast<std::span<const contracts::ContractUnit> (*)()>(
            function("_ZN7orbelan9contracts13contractUnitsEv"))();
    }
};

const LoadedLibrary& library()
{
    // The library is loaded at the first call and shared by the tests. If the constructor throws,
    // the object does not count as initialized and the next call tries again.
    static const LoadedLibrary loaded;
    return loaded;
}

// What one unit registers, as entries and as calls: each call adds one
// interface, method or parameter entry, option, action, type entry or item
// name.
struct Figures {
    std::size_t interfaces = 0, types = 0, calls = 0;
    bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* out)
{
    *out << "{interfaces " << f.interfaces << ", types " << f.types << ", calls " << f.calls << "}";
}

Figures figures(const soap::InvocationRegistry& invocation, const soap::RemotableTypeRegistry& types)
{
    Figures f;
    for (const auto& itf : invocation.entries()) {
        ++f.interfaces;
        // For example, WSIntegracaoSafeTrace registers one document interface and no types, which
        // gives 3 calls. WS_CEP has an interface without the document option and two types, which
        // gives 2 + 2 = 4.
        f.calls += 2 + ((itf.InvokeOptions & soap::ioDocument) ? 1 : 0);  // interface, action, options
        for (const auto& method : itf.Methods)
            f.calls += 1 + method.Parameters.size();
    }
    for (const auto& entry : types.entries()) {
        ++f.types;
        // For WS_PamCard the sum is 3 for its document interface, 1 + 2 for its method with two
        // parameters, and 3 + 1 for three types with one item name: 10 in all.
        f.calls += 1 + entry.PropNameMap.size();
    }
    return f;
}

struct UnitFigures {
    const char* unit;
    Figures expected;
};

// The rows have to stand in load order. They are compared with the units by position, and
// unitOfEntry uses the column of types to find where each unit's entries end. The columns add up
// to the 16, 1668 and 2667 expected of the whole library.
const UnitFigures perUnit[] = {
    {"WS_CEP", {1, 2, 4}},
    {"WSIntegracaoRavex", {3, 51, 64}},
    {"WSIntegracaoSafeTrace", {1, 0, 3}},
    {"InvoiceCareServices1", {1, 2, 5}},
    {"WSCargas", {1, 648, 1056}},
    {"WSNFe", {1, 254, 405}},
    {"WSCTe", {1, 349, 557}},
    {"WSMDFe", {1, 143, 206}},
    {"WS_MDE", {1, 2, 4}},
    {"U_RoterizacaoVisilogWS", {1, 0, 3}},
    {"ApisulLogProd", {1, 107, 174}},
    {"WS_PamCard", {1, 3, 10}},
    {"UDeDadosParaJSON", {0, 0, 0}},
    {"U_AverbacaoSeguroATM", {1, 0, 2}},
    {"ApisulLog", {1, 107, 174}},
};

TEST(LoadedLibrary, HoldsTheWholeLibrarysRegistrations)
{
    const auto& lib = library();
    EXPECT_EQ(figures(*lib.invocation, *lib.types), (Figures{16, 1668, 2667}));

    // The sizes have to agree before the loop, which indexes both tables with the same position.
    ASSERT_EQ(lib.units.size(), std::size(perUnit));
    std::vector<QString> interfaceUnits;
    for (std::size_t i = 0; i < lib.units.size(); ++i) {
        const auto& unit = lib.units[i];
        EXPECT_STREQ(unit.name, perUnit[i].unit);
        ASSERT_TRUE(unit.built()) << unit.name;
        soap::InvocationRegistry invocation;
        soap::RemotableTypeRegistry types;
        // A unit without this function leaves both registries empty, which fits a row of zeros.
        if (unit.registerUnit)
            unit.registerUnit(invocation, types);
        EXPECT_EQ(figures(invocation, types), perUnit[i].expected) << unit.name;
        // The unit's name is added once per interface: three times for WSIntegracaoRavex and not
        // at all for UDeDadosParaJSON. The interfaces of the library must show the same sequence.
        interfaceUnits.insert(interfaceUnits.end(), perUnit[i].expected.interfaces, unit.name);
    }
    std::vector<QString> registered;
    for (const auto& itf : lib.invocation->entries())
        registered.push_back(itf.UnitName);
    EXPECT_EQ(registered, interfaceUnits);
}

// The unit whose registrations hold a type entry: entries follow the load
// order, so the per-unit counts mark each unit's range.
QString unitOfEntry(const void* key)
{
    const auto entries = library().types->entries();
    // The key may be a class or the information of a type that is not a class, so both fields are
    // compared and the first match counts.
    std::size_t at = 0;
    while (at < entries.size() && entries[at].ClassType != key && entries[at].Info != key)
        ++at;
    // The running total is the index just past the unit's last entry. The rows begin with 2, 51, 0
    // and 2 types, so the totals are 2, 53, 53 and 55, and index 53 belongs to the fourth unit; a
    // unit without types is passed over. A key that is not found gets the index 1668, fits no row
    // and gives an empty name.
    std::size_t end = 0;
    for (const auto& row : perUnit) {
        end += row.expected.types;
        if (at < end)
            return row.unit;
    }
    return {};
}

QString dataContract(const char* path)
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + QString::fromLatin1(path);
}

struct Lookup {
    QString nameSpace;
    const char* xmlName;
    const char* unit;
    const char* className;
};

void PrintTo(const Lookup& l, std::ostream* out)
{
    *out << l.xmlName << " in " << l.nameSpace.toStdString();
}

class CrossUnitLookup : public testing::TestWithParam<Lookup> {};

TEST_P(CrossUnitLookup, FindsTheFirstUnitsClass)
{
    // Several units can register the same XML type, and the one loaded first has to win.
    // ApisulLogProd stands before ApisulLog in the load order, so it is the unit expected for
    // SMPModeloIntegracao.
    const auto* cls = library().types->classOf(GetParam().nameSpace, GetParam().xmlName);
    ASSERT_TRUE(cls);
    EXPECT_STREQ(cls->name, GetParam().className);
    // The class name does not identify the unit, as two units can each have a class of that name.
    // The position of the entry does.
    EXPECT_EQ(unitOfEntry(cls), GetParam().unit);
}

const QString ravexNs = QStringLiteral("http://ravex.example/sivirafull/Service.asmx");

// The index is part of the test name because names must be unique and CTe occurs twice, in two
// namespaces: the tests are 3_CTe and 4_CTe.
INSTANTIATE_TEST_SUITE_P(
    Library, CrossUnitLookup,
    testing::Values(
        Lookup{dataContract("Dominio.ObjetosDeValor.WebService.Carga"), "Protocolos", "WSCargas", "Protocolos4"},
        Lookup{dataContract("VUR.WebService"), "RetornoOfboolean", "WSCargas", "RetornoOfboolean2"},
        Lookup{dataContract("Dominio.ObjetosDeValor.MDFe"), "ValePedagio", "WSNFe", "ValePedagio2"},
        Lookup{dataContract("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe", "WSCargas", "CTe3"},
        Lookup{dataContract("Dominio.ObjetosDeValor.WebService.CTe"), "CTe", "WSCargas", "CTe4"},
        Lookup{dataContract("VUR.WebService"), "RetornoOfMDFeUBGeyIFJ", "WSMDFe", "RetornoOfMDFeUBGeyIFJ2"},
        Lookup{ravexNs, "Retorno", "WSIntegracaoRavex", "Retorno2"},
        Lookup{ravexNs, "ReturnDataset", "WSIntegracaoRavex", "ReturnDataset"},
        Lookup{ravexNs, "StatusVeiculo", "WSIntegracaoRavex", "StatusVeiculo2"},
        Lookup{dataContract("ApisulLog.Integracao.Modelo"), "SMPModeloIntegracao", "ApisulLogProd",
               "SMPModeloIntegracao2"},
        Lookup{dataContract("ApisulLog.Modelo.Retorno"), "RetornoModelo", "ApisulLogProd", "RetornoModelo2"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.xmlName; });

TEST(LoadedLibrary, SharedTypesResolveToTheCargoServicesClasses)
{
    const auto& lib = library();
    // The XML types each unit registers, with its class.
    std::map<std::string, std::map<std::pair<QString, QString>, const soap::ClassInfo*>> units;
    for (const auto& unit : lib.units) {
        if (!unit.registerUnit)
            continue;
        // New registries for each unit show what it registers by itself, whatever the units loaded
        // before it have registered.
        soap::InvocationRegistry invocation;
        soap::RemotableTypeRegistry types;
        unit.registerUnit(invocation, types);
        // emplace keeps the first class of a key. An element class has the XML name of its type
        // class and comes after it, so the map holds the type class.
        for (const auto& entry : types.entries())
            units[unit.name].emplace(std::make_pair(entry.URI, entry.xmlName()), entry.ClassType);
    }
    // A set, because the same XML type can occur in more than one of the three fiscal units and is
    // to be counted once.
    std::set<std::pair<QString, QString>> shared;
    for (const char* fiscal : {"WSNFe", "WSCTe", "WSMDFe"})
        for (const auto& [key, cls] : units[fiscal]) {
            const auto cargo = units["WSCargas"].find(key);
            // Three sorts of key are passed over: types that are not classes, types of the
            // envelope namespace, and types that the cargo service does not register.
            if (!cls || key.first == dataContract("VUR.WebService") || cargo == units["WSCargas"].end())
                continue;
            shared.insert(key);
            // Comparing pointers works because the unit's register function comes from the loaded
            // library too, so both sides refer to the library's own class tables.
            EXPECT_EQ(lib.types->classOf(key.first, key.second), cargo->second) << key.second.toStdString();
        }
    // The number guards the loop: if no key matched, no comparison would run and the test would
    // pass without it.
    EXPECT_EQ(shared.size(), 104u);

    // A type that is not a class is found by the name it was registered under.
    const auto* protocols = lib.types->typeOf(dataContract("Dominio.ObjetosDeValor.WebService.Carga"), "ArrayOfProtocolos");
    ASSERT_TRUE(protocols);
    // The array comes from WSNFe, although the class Protocolos of the same namespace is found in
    // WSCargas. Classes and other types therefore have to be looked up separately.
    EXPECT_EQ(unitOfEntry(protocols), "WSNFe");
}

TEST(LoadedLibrary, FindsTheSmpInterfaceFirstByGuidAndLastByName)
{
    const auto& lib = library();
    const QString guid = "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}";
    // ApisulLogProd and ApisulLog both register this interface. By GUID the earlier unit is found,
    // by name the later one, and a unit name as second argument picks one of them.
    EXPECT_EQ(lib.invocation->byGuid(guid)->UnitName, "ApisulLogProd");
    EXPECT_EQ(lib.invocation->byName("ISMP")->UnitName, "ApisulLog");
    EXPECT_EQ(lib.invocation->byName("ISMP", "ApisulLogProd")->UnitName, "ApisulLogProd");
}

struct Action {
    const char* interfaceName;
    const char* operation;
    QString action;
};

TEST(LoadedLibrary, GivesEachBindingItsSoapAction)
{
    // The same operation can have an action in one binding and none in another: Autenticar has one
    // through the Soap interface and an empty one through HttpGet and HttpPost.
    const Action actions[] = {
        {"IVRXCep", "ConsultaCep", "urn:U_VRX-IVRXCep#ConsultaCep"},
        {"ATMWebSvrPortType", "averbaCTe", "urn:ATMWebSvr#averbaCTe"},
        {"LeitorCarnesWS", "xml", ""},
        {"SiviraFullWebServiceSoap", "Autenticar", ravexNs + "/Autenticar"},
        {"SiviraFullWebServiceHttpGet", "Autenticar", ""},
        {"SiviraFullWebServiceHttpPost", "Autenticar", ""},
        {"IMDFe", "ConsultaStatusMDFePorChaveCTe", "http://tempuri.org/IMDFe/ConsultaStatusMDFePorChaveCTe"},
        {"WSTransacional", "execute", ""},
    };
    for (const auto& a : actions) {
        const auto itf = library().invocation->byName(a.interfaceName);
        ASSERT_TRUE(itf) << a.interfaceName;
        EXPECT_EQ(soap::soapAction(*itf, a.operation), a.action) << a.interfaceName;
    }
}

} // namespace
