// What the fiscal service units register: the call sequences, the
// interfaces with their operation and parameter details, and the lookups the
// services rely on.

#include "FiscalTestSupport.h"
#include "WSCTe.h"
#include "WSMDFe.h"
#include "WSNFe.h"
#include "contracts/ContractUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

using namespace orbelan;
using namespace orbelan::contracts::test;

namespace {

// Compares what the three fiscal units register with literal tables, so a changed call, count,
// order, namespace or flag fails a test. Each unit's registration function goes through
// registered(); the tests then turn the type registry into a list with typeCalls() to compare with
// TypeCall rows, or query the registries through entry(), classOf(), typeOf() and xmlTypeOf(). The
// interface tests share method(), expectParams() and attributeText() for parameter details. The
// last two tests load all units into one pair of registries, where load order decides which unit's
// class a shared XML name gives. Expected classes are compared by address, so a namesake from
// another unit does not pass.
constexpr auto Class = TypeCall::Class;
// Marks the rows for types that are not classes, such as arrays and enumerations. The lookups
// treat them differently from classes: typeOf() finds them by the name they were registered under,
// classOf() finds classes by XML name.
constexpr auto Info = TypeCall::Info;
// In these rows the second field is a member, the third the element name of its items, and the
// path stays empty. The row follows the class it belongs to: {ItemName, "Itens", "MDFe", ""} comes
// directly after PaginacaoOfMDFeUBGeyIFJ2.
constexpr auto ItemName = TypeCall::ItemName;

// The manifest service's 164 type-registry calls, in their order.
const std::vector<TypeCall> manifestCalls = {
    {Info, "ArrayOfValePedagio", "", "Dominio.ObjetosDeValor.MDFe"},
    {Info, "ArrayOfVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Info, "ArrayOfEquipamento", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Info, "ArrayOfCIOT", "", "Dominio.ObjetosDeValor.MDFe"},
    {Info, "ArrayOfMDFe", "", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {Info, "TipoInclusaoPedagioBaseCalculoICMS", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoModalMDFe", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "DirecaoViagemMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoEmbarcacao", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "ModoCompraValePedagioTarget", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoMotorista", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoCarroceria", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoRodado", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoPropriedadeVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoProprietarioVeiculo", "", "Dominio.Enumeradores"},
    {Info, "StatusMDFe", "", "Dominio.Enumeradores"},
    {Info, "UnidadeMedida", "", "Dominio.Enumeradores"},
    {Info, "TipoCompraValePedagio", "", "Dominio.Enumeradores"},
    {Info, "TipoPessoa", "", "Dominio.Enumeradores"},
    {Info, "TipoModeloVeicularCarga", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoDocumentoRetorno", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "ModalPropostaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoPropostaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoCobrancaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "ArrayOfstring", "", "Arrays"},
    {Class, "TipoComunicacaoRastreador2", "TipoComunicacaoRastreador", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "TipoComunicacaoRastreador", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "CIOT2", "CIOT", "Dominio.ObjetosDeValor.MDFe"},
    {Class, "CIOT", "", "Dominio.ObjetosDeValor.MDFe"},
    {Class, "Banco2", "Banco", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Banco", "", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Proprietario2", "Proprietario", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "Proprietario", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Info, "ArrayOfint", "", "Arrays"},
    {Class, "Regiao2", "Regiao", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "Pais2", "Pais", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "SegmentoVeiculo2", "SegmentoVeiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "SegmentoVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "TecnologiaRastreador2", "TecnologiaRastreador", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "TecnologiaRastreador", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "PaginacaoOfMDFeUBGeyIFJ2", "PaginacaoOfMDFeUBGeyIFJ", "VUR.WebService"},
    {ItemName, "Itens", "MDFe", ""},
    {Class, "PaginacaoOfMDFeUBGeyIFJ", "", "VUR.WebService"},
    {Class, "ProtocoloMDFeManual2", "ProtocoloMDFeManual", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {Class, "ProtocoloMDFeManual", "", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {Class, "CentroResultado2", "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro"},
    {Class, "CentroResultado", "", "Dominio.ObjetosDeValor.Embarcador.Financeiro"},
    {Class, "ValePedagio2", "ValePedagio", "Dominio.ObjetosDeValor.MDFe"},
    {Class, "ValePedagio", "", "Dominio.ObjetosDeValor.MDFe"},
    {Info, "StreamBody", "", "Stream"},
    {Class, "MDFe2", "MDFe", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {ItemName, "ChavesDeCTe", "string", ""},
    {ItemName, "ProtocolosDeCTe", "int", ""},
    {Class, "MDFe", "", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {Class, "Empresa3", "Empresa", "Dominio.ObjetosDeValor"},
    {Class, "Localidade2", "Localidade", "Dominio.ObjetosDeValor"},
    {Class, "Localidade", "", "Dominio.ObjetosDeValor"},
    {Class, "Equipamento2", "Equipamento", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "Equipamento", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "Marca2", "Marca", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "Marca", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "VUR.WebService"},
    {Class, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "", "VUR.WebService"},
    {Class, "RetornoOfStatusMDFeCgwIm_SdB2", "RetornoOfStatusMDFeCgwIm_SdB", "VUR.WebService"},
    {Class, "RetornoOfStatusMDFeCgwIm_SdB", "", "VUR.WebService"},
    {Class, "RetornoOfboolean2", "RetornoOfboolean", "VUR.WebService"},
    {Class, "RetornoOfboolean", "", "VUR.WebService"},
    {Class, "RetornoOfstring2", "RetornoOfstring", "VUR.WebService"},
    {Class, "RetornoOfstring", "", "VUR.WebService"},
    {Class, "RetornoOfMDFeUBGeyIFJ2", "RetornoOfMDFeUBGeyIFJ", "VUR.WebService"},
    {Class, "RetornoOfMDFeUBGeyIFJ", "", "VUR.WebService"},
    {Class, "RetornoOfProtocoloMDFeManualUBGeyIFJ2", "RetornoOfProtocoloMDFeManualUBGeyIFJ", "VUR.WebService"},
    {Class, "RetornoOfProtocoloMDFeManualUBGeyIFJ", "", "VUR.WebService"},
    {Class, "Certificado2", "Certificado", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Certificado", "", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Modelo2", "Modelo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "Modelo", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Info, "TipoContaBanco", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoPagamentoCIOT", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "Escolaridade", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoParentesco", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "EstadoCivil", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoFavorecidoCIOT", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "IndicadorIE", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoServicoMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "ParametroRateioFormula", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "TipoEmissaoCTeDocumentos", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Info, "RegimeTributario", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores"},
    {Class, "Empresa", "", "Dominio.ObjetosDeValor"},
    {Class, "Pessoa2", "Pessoa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Pessoa", "", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Navio2", "Navio", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Schedule2", "Schedule", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Schedule", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Info, "ArrayOfSchedule", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Viagem2", "Viagem", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {ItemName, "Schedules", "Schedule", ""},
    {Class, "TerminalPorto2", "TerminalPorto", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Info, "ArrayOfAnexo", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "MotoristaContato2", "MotoristaContato", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Anexo2", "Anexo", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Info, "ArrayOfTerminalPorto", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "MDFeAquaviario2", "MDFeAquaviario", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {ItemName, "TerminaisDestino", "TerminalPorto", ""},
    {ItemName, "TerminaisOrigem", "TerminalPorto", ""},
    {Class, "MDFeAquaviario", "", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {Class, "Porto2", "Porto", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Porto", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Anexo", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "TerminalPorto", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Navio", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Viagem", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "MotoristaContato", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "MesoRegiao2", "MesoRegiao", "Dominio.ObjetosDeValor.WebService"},
    {Class, "MesoRegiao", "", "Dominio.ObjetosDeValor.WebService"},
    {Info, "OrgaoEmissorRG", "", "Dominio.ObjetosDeValor.Enumerador"},
    {Info, "ArrayOfModeloVeicular", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "EnderecoDadosComplementares2", "EnderecoDadosComplementares",
     "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "EnderecoDadosComplementares", "", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "Endereco2", "Endereco", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "Endereco", "", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "Regiao", "", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "Pais", "", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
    {Class, "DadosBancarios2", "DadosBancarios", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "DadosBancarios", "", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Info, "ArrayOfMotoristaContato", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "Empresa4", "Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Empresa2", "Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Info, "ArrayOfDadosBancarios", "", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {Class, "Motorista2", "Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {ItemName, "ListaContatos", "MotoristaContato", ""},
    {ItemName, "ListaDadosBancarios", "DadosBancarios", ""},
    {Class, "Motorista", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Info, "ArrayOfMotorista", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "MDFeManual2", "MDFeManual", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {ItemName, "ListaCIOT", "CIOT", ""},
    {ItemName, "ListaValePedagio", "ValePedagio", ""},
    {ItemName, "Motoristas", "Motorista", ""},
    {ItemName, "ProtocolosDasCargas", "int", ""},
    {Class, "MDFeManual", "", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {Class, "Veiculo2", "Veiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {ItemName, "Anexos", "Anexo", ""},
    {ItemName, "Equipamentos", "Equipamento", ""},
    {ItemName, "Motoristas", "Motorista", ""},
    {ItemName, "Reboques", "Veiculo", ""},
    {Class, "Veiculo", "", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {Class, "DivisaoCapacidadeModeloVeicular2", "DivisaoCapacidadeModeloVeicular",
     "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "DivisaoCapacidadeModeloVeicular", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Info, "ArrayOfDivisaoCapacidadeModeloVeicular", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "ModeloVeicular2", "ModeloVeicular", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {ItemName, "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular", ""},
    {Class, "ModeloVeicular", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "UnidadeDeMedida2", "UnidadeDeMedida", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "UnidadeDeMedida", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "TipoOperacao2", "TipoOperacao", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {ItemName, "CNPJsDaOperacao", "string", ""},
    {ItemName, "CNPJsDestinatariosNaoAutorizados", "string", ""},
    {Class, "TipoOperacao", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Info, "ArrayOfTipoOperacao", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {Class, "GrupoPessoa2", "GrupoPessoa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {ItemName, "ModelosVeiculares", "ModeloVeicular", ""},
    {ItemName, "TiposOperacaoes", "TipoOperacao", ""},
    {Class, "GrupoPessoa", "", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
};

// Compares the whole sequence, so moving a registration fails as surely as dropping one. The order
// matters beyond style: where two classes share an XML name and namespace, the lookup tests expect
// the one listed first.
TEST(ManifestService, RegistersItsTypesCallByCall)
{
    const auto calls = typeCalls(registered(contracts::WSMDFe::registerUnit).types);
    // Stops the test on a different count, since the loop below indexes manifestCalls with
    // positions taken from calls and would read past its end if calls were longer.
    ASSERT_EQ(calls.size(), manifestCalls.size());
    // Checks row by row instead of comparing the vectors at once, so a failure names its position.
    // The printed number starts at 1, so index 0 is reported as call 1. One inserted call makes
    // the rows after it differ too.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], manifestCalls[i]) << "call " << i + 1;
}

// One expected parameter registration. {"listaLacres", "Arrays", 4, "string"} means a nillable
// array whose items are called string, while {"chaveMDFe", "", 4} means a parameter with the flag
// and no attribute text at all.
struct ParamCase {
    const char* name;
    const char* path;  // namespace of the attribute text (as typeCalls() names it); empty: none
    // Compared for equality with XMLOptions, so an additional flag fails as well. The value 4
    // equals soap::mfNillable: the ICTe test expects that constant for the same parameters that
    // its tables list with 4. A 0 means no flag.
    unsigned flags;
    // Null by default, so rows for parameters that are not arrays can leave it out.
    const char* item = nullptr;  // ArrayItemName of the attribute text
};

// Builds the text that a registered parameter keeps in its Namespace field, which is a bracketed
// attribute list and not a bare namespace. With a path and the item TokenNF the result has the
// form [Namespace="...", ArrayItemName="TokenNF"]; without an item it closes right after the
// namespace.
QString attributeText(const ParamCase& p)
{
    // The path is dereferenced, so it must be an empty string and not null when there is no
    // namespace. An item name given without a path is dropped here, because the function returns
    // before looking at it.
    if (!*p.path)
        return {};
    QString text = "[Namespace=\"" + namespaceOf(p.path) + "\"";
    // The placeholder is filled in this fragment before it is appended, so a percent sign in the
    // namespace text could not be taken for a placeholder.
    if (p.item)
        text += QString(", ArrayItemName=\"%1\"").arg(p.item);
    // The bracket is added last because both forms of the text, with and without an item name, end
    // in it.
    return text + "]";
}

// Checks the registered parameters of one operation by position, so their order is part of the
// expectation. Parameters that keep the defaults have no registration and must be left out of the
// expected list, while the result is listed as the last entry.
void expectParams(const soap::MethodMapItem& method, const std::vector<ParamCase>& expected)
{
    // Adds the operation's name to each failure below, including the size check, which would
    // otherwise not tell which of the many calls to this helper failed.
    SCOPED_TRACE(method.Name.toStdString());
    // A failed assertion here leaves this helper but not the calling test, so the other operations
    // are still checked. It also keeps the loop from indexing past the end of a shorter parameter
    // list.
    ASSERT_EQ(method.Parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& p = method.Parameters[i];
        EXPECT_EQ(p.Name, expected[i].name);
        // Parameters are expected to travel under their own names, with no external name
        // registered. Odd capitals such as those in TokensXMLNotasFiscais therefore have to match
        // exactly as they stand.
        EXPECT_TRUE(p.ExtName.isEmpty());
        EXPECT_EQ(p.Namespace, attributeText(expected[i])) << expected[i].name;
        EXPECT_EQ(p.XMLOptions, expected[i].flags) << expected[i].name;
    }
}

// Finds an operation by its exact name with a linear search and returns a reference into the given
// entry, so the entry must outlive the result. The tests meet this by keeping itf in a local
// variable for their whole length.
const soap::MethodMapItem& method(const soap::InterfaceMapItem& itf, const char* name)
{
    for (const auto& m : itf.Methods)
        if (m.Name == name)
            return m;
    // There is no reference to return for an unknown name, so a missing operation throws. The
    // exception ends the running test as a failure, and the expectations after that call are not
    // evaluated.
    throw std::runtime_error(std::string("no operation ") + name);
}

// Checks the interface entry in two steps: rules that hold for all eleven operations in a loop,
// then the exact parameters of chosen operations that show the different combinations of namespace
// and flag.
TEST(ManifestService, RegistersIMDFeWithItsOperations)
{
    const auto& unit = registered(contracts::WSMDFe::registerUnit);
    const auto& info = contracts::WSMDFe::soap_interfaces::IMDFe;
    const auto itf = unit.invocation.entry(info);
    // The entry is dereferenced from here on, so a unit that did not register the interface has to
    // stop the test at this point.
    ASSERT_TRUE(itf);
    EXPECT_EQ(itf->Namespace, "http://tempuri.org/");
    EXPECT_EQ(itf->WSDLEncoding, "utf-8");
    // Equality of the combined options means that an extra option fails just as a missing one
    // does.
    EXPECT_EQ(itf->InvokeOptions, soap::ioDocument | soap::ioHasDefaultSOAPAction | soap::ioHasNamespace);
    // The action is looked up by interface and operation. The expected text joins the interface's
    // namespace, its name IMDFe and the operation's name with slashes, which ties the default
    // action to the namespace checked above.
    EXPECT_EQ(unit.invocation.soapAction(info, "ConsultaStatusMDFePorChaveCTe"),
              "http://tempuri.org/IMDFe/ConsultaStatusMDFePorChaveCTe");
    ASSERT_EQ(itf->Methods.size(), 11u);
    // The result is registered like a parameter and comes last, under the operation's name
    // followed by Result. ReturnName carries the same name in bracketed attribute form, so the two
    // have to agree for a reply to be matched.
    for (const auto& m : itf->Methods) {
        EXPECT_EQ(m.ReturnName, "[ReturnName=\"" + m.Name + "Result\"]");
        EXPECT_EQ(m.XMLOptions, soap::mfOptional | soap::mfNillable);
        EXPECT_EQ(m.Parameters.back().Name, m.Name + "Result");
    }
    // dataEvento keeps the defaults: it has no registration.
    expectParams(method(*itf, "AtualizarSituacaoMDFeAquaviario"),
                 {{"chaveMDFe", "", 4},
                  {"statusMDFe", "Dominio.Enumeradores", 0},
                  {"protocolo", "", 4},
                  {"mensagemRetornoSefaz", "", 4},
                  {"motivo", "", 4},
                  {"AtualizarSituacaoMDFeAquaviarioResult", "VUR.WebService", 4}});
    // Shows two kinds side by side: the first two parameters have the nillable flag and no
    // attribute text, while tipoDocumentoRetorno names the namespace of its enumeration and has no
    // flag.
    expectParams(method(*itf, "BuscarMDFesPorPeriodo"),
                 {{"dataInicial", "", 4},
                  {"dataFinal", "", 4},
                  {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0},
                  {"BuscarMDFesPorPeriodoResult", "VUR.WebService", 4}});
    // A class parameter has both parts: the namespace its type is registered in and the nillable
    // flag. The result has the namespace VUR.WebService, where the Retorno classes are registered.
    expectParams(method(*itf, "SolicitarEmissaoMDFe"),
                 {{"mdfeManual", "Dominio.ObjetosDeValor.WebService.MDFe", 4},
                  {"SolicitarEmissaoMDFeResult", "VUR.WebService", 4}});
    // The stream parameter has a namespace of its own and, like the enumeration above, no nillable
    // flag. The result still has the flag.
    expectParams(method(*itf, "EnviarArquivoXMLMDFe"),
                 {{"arquivo", "Stream", 0}, {"EnviarArquivoXMLMDFeResult", "VUR.WebService", 4}});
}

// Covers lookups where the XML name alone is ambiguous. Empresa exists in two namespaces, and
// within each of them manifestCalls lists two classes under that XML name, so both the namespace
// and the order of registration take part in the answer.
TEST(ManifestService, FindsBothCompaniesByNamespace)
{
    const auto& types = registered(contracts::WSMDFe::registerUnit).types;
    namespace mdfe = contracts::WSMDFe;
    // Empresa4 and Empresa2 are both registered here with the XML name Empresa. Empresa4 comes
    // first in manifestCalls and is the one expected; swapping the two registrations would put the
    // lookup at risk.
    EXPECT_EQ(types.classOf(dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"), "Empresa"),
              &mdfe::Empresa4::soapClassInfo);
    // Here Empresa3, registered with the XML name Empresa, precedes the class whose own name is
    // Empresa, and the lookup is again expected to give the earlier one.
    EXPECT_EQ(types.classOf(dataContract("Dominio.ObjetosDeValor"), "Empresa"), &mdfe::Empresa3::soapClassInfo);
    EXPECT_EQ(types.classOf(dataContract("VUR.WebService"), "RetornoOfMDFeUBGeyIFJ"),
              &mdfe::RetornoOfMDFeUBGeyIFJ2::soapClassInfo);
    // Classes are found by XML name alone. RetornoOfMDFeUBGeyIFJ2 is a registered name whose XML
    // name lacks the 2, so asking for it with the digit gives null even though the class is there.
    EXPECT_EQ(types.classOf(dataContract("VUR.WebService"), "RetornoOfMDFeUBGeyIFJ2"), nullptr);
}

// Keeps the registrations of types in their order and drops the rows about array items. Those rows
// have no namespace and may repeat: manifestCalls has Motoristas with item Motorista twice, once
// after MDFeManual2 and once after Veiculo2, which expectEachOnce() would report as a duplicate.
std::vector<TypeCall> withoutItemNames(const std::vector<TypeCall>& calls)
{
    std::vector<TypeCall> result;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                 [](const TypeCall& call) { return call.kind != ItemName; });
    return result;
}

// No type is registered twice under one name in one namespace.
void expectEachOnce(const std::vector<TypeCall>& types)
{
    // Compares each pair once, which for 254 types is 32131 comparisons. Registered names are
    // compared, not XML names, so Empresa2 and Empresa4 may share the XML name Empresa in one
    // namespace without being reported.
    for (std::size_t i = 0; i < types.size(); ++i)
        for (std::size_t j = i + 1; j < types.size(); ++j)
            EXPECT_FALSE(types[i].name == types[j].name && types[i].path == types[j].path)
                << types[i].name.toStdString();
}

// The list is too long to spell out, so the order is pinned at chosen places: the first eight
// calls, the last three, and two runs in between. The totals and the duplicate check cover the
// rest without fixing each position.
TEST(InvoiceService, RegistersItsTypesInTheStatedOrder)
{
    const auto calls = typeCalls(registered(contracts::WSNFe::registerUnit).types);
    // 286 calls are 254 types and 32 item names. Asserting the total first also guarantees that
    // the slices taken from the two ends of the list below exist.
    ASSERT_EQ(calls.size(), 286u);
    const auto types = withoutItemNames(calls);
    ASSERT_EQ(types.size(), 254u);
    // The eighth row is the special one: ArrayOfNotaFiscal2 passes the XML name ArrayOfNotaFiscal,
    // which the first row already uses in another namespace. The number keeps the registered names
    // apart while the XML names stay equal.
    const std::vector<TypeCall> first = {
        {Info, "ArrayOfNotaFiscal", "", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {Info, "ArrayOfNotaFiscalChave", "", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {Info, "ArrayOfCanhoto", "", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {Info, "ArrayOfVolume", "", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {Info, "ArrayOfCanhotoAvulso", "", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {Info, "ArrayOfTokenNF", "", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {Info, "ArrayOfProtocolos", "", "Dominio.ObjetosDeValor.WebService.Carga"},
        {Info, "ArrayOfNotaFiscal2", "ArrayOfNotaFiscal", "Dominio.ObjetosDeValor.WebService.Carga"},
    };
    // The 8 has to match the number of rows in first; a row added there needs a longer slice here.
    EXPECT_EQ(std::vector<TypeCall>(calls.begin(), calls.begin() + 8), first);
    // Taken from the unfiltered calls, so the item name of Schedules is checked in its place
    // between the two Viagem registrations.
    const std::vector<TypeCall> last = {
        {Class, "Viagem2", "Viagem", "Dominio.ObjetosDeValor.Embarcador.Carga"},
        {ItemName, "Schedules", "Schedule", ""},
        {Class, "Viagem", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    };
    EXPECT_EQ(std::vector<TypeCall>(calls.end() - 3, calls.end()), last);

    // Element classes that come late, together.
    auto after = [&](const TypeCall& call, std::size_t count) {
        // Searches with the full equality of TypeCall, so kind, XML name and namespace have to
        // match as well as the name. This matters because a type class and its element class
        // differ just by a digit and the XML name.
        auto at = std::find(calls.begin(), calls.end(), call);
        // Records the failure without leaving, since gtest's fatal assertions cannot be used in a
        // function that returns a value. The empty result below then fails the caller's comparison
        // too.
        EXPECT_NE(at, calls.end()) << call.name.toStdString();
        // The distance to the end includes the found call itself, so it must exceed count for a
        // full slice to exist. With count 2 and a call third from the end, the distance is 3 and
        // the slice is exactly the last two calls; one place later it is 2 and the result is
        // empty.
        return at == calls.end() || calls.end() - at <= static_cast<std::ptrdiff_t>(count)
                   ? std::vector<TypeCall>{}
                   : std::vector<TypeCall>(at + 1, at + 1 + count);
    };
    // The eleven rows differ in their name alone: the same namespace and no XML name, which is how
    // element classes are registered here.
    std::vector<TypeCall> late;
    for (const char* name : {"TipoCargaEmbarcador", "Anexo", "TipoOperacao", "DivisaoCapacidadeModeloVeicular",
                             "UnidadeDeMedida", "CentroCusto", "Porto", "Averbacao", "Motorista", "MotoristaContato",
                             "ModeloVeicular"})
        late.push_back({Class, name, "", "Dominio.ObjetosDeValor.Embarcador.Carga"});
    // The slice comes from the unfiltered calls, so the eleven classes must follow directly, with
    // no item name or other type between them.
    EXPECT_EQ(after({Class, "DivisaoCapacidadeModeloVeicular2", "DivisaoCapacidadeModeloVeicular",
                     "Dominio.ObjetosDeValor.Embarcador.Carga"},
                    late.size()),
              late);
    EXPECT_EQ(after({Class, "TerminalPorto", "", "Dominio.ObjetosDeValor.Embarcador.Carga"}, 2),
              (std::vector<TypeCall>{{Class, "Container", "", "Dominio.ObjetosDeValor.Embarcador.Carga"},
                                     {Class, "TipoContainer", "", "Dominio.ObjetosDeValor.Embarcador.Carga"}}));

    // Type classes, the two numbered element classes and ArrayOfNotaFiscal2
    // pass an XML name; nothing is registered twice.
    EXPECT_EQ(std::count_if(types.begin(), types.end(), [](const TypeCall& c) { return !c.extName.isEmpty(); }), 90);
    // Asks for exactly one registration with an XML name, so both a missing registration and one
    // that lost its XML name give 0 and fail. The total of 90 above could hide such a loss if
    // another type had gained one.
    for (const char* element : {"Empresa2", "NotaFiscal2"})
        EXPECT_EQ(std::count_if(types.begin(), types.end(),
                                [&](const TypeCall& c) { return c.name == element && !c.extName.isEmpty(); }),
                  1)
            << element;
    expectEachOnce(types);
}

// Instead of listing all 34 operations, the loop gathers totals and two lists of exceptions, and
// exact parameter tables follow for chosen operations. A changed flag or a lost registration
// outside those tables still shows up in the gathered values.
TEST(InvoiceService, RegistersINFeWithItsParameterRules)
{
    const auto& unit = registered(contracts::WSNFe::registerUnit);
    const auto& info = contracts::WSNFe::soap_interfaces::INFe;
    const auto itf = unit.invocation.entry(info);
    // Guards the dereferences that follow; without an entry there is nothing more to check.
    ASSERT_TRUE(itf);
    EXPECT_EQ(itf->Namespace, "http://tempuri.org/");
    EXPECT_EQ(itf->WSDLEncoding, "utf-8");
    EXPECT_EQ(itf->InvokeOptions, soap::ioDocument | soap::ioHasDefaultSOAPAction | soap::ioHasNamespace);
    EXPECT_EQ(unit.invocation.soapAction(info, "BuscarCanhoto"), "http://tempuri.org/INFe/BuscarCanhoto");
    ASSERT_EQ(itf->Methods.size(), 34u);
    // Sums the registered entries over all operations, results included. Parameters that keep the
    // defaults are not in the sum, so 82 is not the number of arguments the operations take.
    std::size_t registrations = 0;
    std::vector<QString> resultOnly, notNillable;
    for (const auto& m : itf->Methods) {
        EXPECT_EQ(m.ReturnName, "[ReturnName=\"" + m.Name + "Result\"]");
        EXPECT_EQ(m.XMLOptions, soap::mfOptional | soap::mfNillable);
        registrations += m.Parameters.size();
        // One entry means that just the result is registered. It does not mean that the operation
        // takes no arguments, because arguments that keep the defaults leave no trace here.
        if (m.Parameters.size() == 1)
            resultOnly.push_back(m.Name);
        // Tests the single nillable bit, so other flags would not matter. Names are stored as
        // operation and parameter joined by a dot, because arquivo and imagem each occur in two
        // operations.
        for (const auto& p : m.Parameters)
            if (!(p.XMLOptions & soap::mfNillable))
                notNillable.push_back(m.Name + "." + p.Name);
    }
    EXPECT_EQ(registrations, 82u);
    // Vectors compare in order, so these names also fix the relative order in which the operations
    // are registered.
    EXPECT_EQ(resultOnly, (std::vector<QString>{"InformarCancelamentoNotaFiscal", "SolicitarNotasFiscais",
                                                "BuscarCanhotosAvulsos",
                                                "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
                                                "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
                                                "BuscarCanhotosNotasFiscaisDigitalizados",
                                                "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
                                                "BuscarCanhoto"}));
    // These four are the exceptions to the nillable rule in this interface. Adding a parameter
    // without the flag anywhere in the interface makes the list longer and fails here.
    EXPECT_EQ(notNillable, (std::vector<QString>{"EnviarStreamImagemCanhoto.imagem", "EnviarArquivoXMLNFe.arquivo",
                                                 "EnviarStreamImagemOcorrencia.imagem",
                                                 "EnviarXMLNotaFiscal.arquivo"}));

    // decimal taraContainer has no registration; dateTime dataEntregaNotaCliente has.
    expectParams(method(*itf, "EnvioNFeColeta"), {{"numeroOS", "", 4},
                                                  {"numeroContainer", "", 4},
                                                  {"listaLacres", "Arrays", 4, "string"},
                                                  {"listaChaves", "Arrays", 4, "string"},
                                                  {"EnvioNFeColetaResult", "VUR.WebService", 4}});
    expectParams(method(*itf, "EnviarImagemCanhoto"), {{"latitude", "", 4},
                                                       {"longitude", "", 4},
                                                       {"tokenImagem", "", 4},
                                                       {"dataEntregaNotaCliente", "", 4},
                                                       {"chaveNFe", "", 4},
                                                       {"cnpjCpfEmissor", "", 4},
                                                       {"EnviarImagemCanhotoResult", "VUR.WebService", 4}});
    // The array TokensXMLNotasFiscais names its item TokenNF, while the class parameters beside it
    // have a namespace and no item. Leaving the item out would change the expected attribute text,
    // not just a separate field.
    expectParams(method(*itf, "IntegrarNotasFiscaisComAverbacaoeValePedagio"),
                 {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", 4},
                  {"TokensXMLNotasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe", 4, "TokenNF"},
                  {"Averbacao", "Dominio.ObjetosDeValor.Embarcador.Carga", 4},
                  {"ValePedagio", "Dominio.ObjetosDeValor.MDFe", 4},
                  {"IntegrarNotasFiscaisComAverbacaoeValePedagioResult", "VUR.WebService", 4}});
    // TokenXMLNotaFiscal has the same namespace as the array in the table above but is a single
    // value, so it has no item name.
    expectParams(method(*itf, "IntegrarNotaFiscalPorPedido"),
                 {{"Pedido", "Dominio.ObjetosDeValor.WebService.Carga", 4},
                  {"TokenXMLNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe", 4},
                  {"IntegrarNotaFiscalPorPedidoResult", "VUR.WebService", 4}});
    expectParams(method(*itf, "VincularNotaFiscal"),
                 {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", 4},
                  {"listaNotasFiscaisChaves", "Dominio.ObjetosDeValor.Embarcador.NFe", 4, "NotaFiscalChave"},
                  {"VincularNotaFiscalResult", "VUR.WebService", 4}});
    // The item is called NotaFiscal, the XML name of the class and not the numbered name of the
    // C++ class that the lookup test expects for this namespace.
    expectParams(method(*itf, "InformarNotasFiscaisPorNumeroControle"),
                 {{"notasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe", 4, "NotaFiscal"},
                  {"NumeroControle", "", 4},
                  {"InformarNotasFiscaisPorNumeroControleResult", "VUR.WebService", 4}});
    // protocolo is a Protocolos4 here and an int there.
    expectParams(method(*itf, "ExcluirNotaFiscal"), {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", 4},
                                                     {"ExcluirNotaFiscalResult", "VUR.WebService", 4}});
    // The shortest table possible for an operation with a result, and the exact counterpart of
    // BuscarCanhoto's entry in the list of operations with one registration.
    expectParams(method(*itf, "BuscarCanhoto"), {{"BuscarCanhotoResult", "VUR.WebService", 4}});
}

// Checks classes by XML name and other types by registered name within one unit, using names that
// occur in more than one namespace.
TEST(InvoiceService, FindsEachSameNamedTypeByItsNamespace)
{
    namespace nfe = contracts::WSNFe;
    const auto& types = registered(nfe::registerUnit).types;
    const QString embarcadorNFe = dataContract("Dominio.ObjetosDeValor.Embarcador.NFe");
    const QString webServiceCarga = dataContract("Dominio.ObjetosDeValor.WebService.Carga");
    // Both lookups ask for NotaFiscal, and the namespace alone decides between NotaFiscal4 and
    // NotaFiscal3.
    EXPECT_EQ(types.classOf(embarcadorNFe, "NotaFiscal"), &nfe::NotaFiscal4::soapClassInfo);
    EXPECT_EQ(types.classOf(webServiceCarga, "NotaFiscal"), &nfe::NotaFiscal3::soapClassInfo);
    // The digits belong to the unit and say nothing about the namespace: here this namespace gives
    // Empresa3 and the next one Empresa4, while in the manifest service it is the other way round.
    // Code moved between units cannot keep the numbers.
    EXPECT_EQ(types.classOf(dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"), "Empresa"),
              &nfe::Empresa3::soapClassInfo);
    EXPECT_EQ(types.classOf(dataContract("Dominio.ObjetosDeValor"), "Empresa"), &nfe::Empresa4::soapClassInfo);

    // Non-class types are found by the name they were registered under.
    const auto* invoices = types.typeOf(embarcadorNFe, "ArrayOfNotaFiscal");
    ASSERT_TRUE(invoices);
    // The array has to lead to the class of its own namespace. A link to NotaFiscal3 would still
    // compile and would still have an item called NotaFiscal, so the address is compared.
    EXPECT_EQ(invoices->itemClass, &nfe::NotaFiscal4::soapClassInfo);
    const auto* loadInvoices = types.typeOf(webServiceCarga, "ArrayOfNotaFiscal2");
    // Fixes the identity of the type found and rules out null at the same time, which the two
    // lines below rely on.
    ASSERT_EQ(loadInvoices, &nfe::soap_types::ArrayOfNotaFiscal2);
    EXPECT_EQ(loadInvoices->itemClass, &nfe::NotaFiscal3::soapClassInfo);
    // The way back from the type gives the XML name without the digit, so the lookup uses
    // ArrayOfNotaFiscal2 while documents carry ArrayOfNotaFiscal.
    EXPECT_EQ(types.xmlTypeOf(*loadInvoices), (soap::XmlTypeName{webServiceCarga, "ArrayOfNotaFiscal"}));
}

// Here the flags of all registered parameters are checked in the loop against one rule with two
// exceptions, so the tables after it mainly fix names, order and attribute text.
TEST(FreightDocumentService, RegistersICTeWithItsParameterRules)
{
    const auto& unit = registered(contracts::WSCTe::registerUnit);
    const auto& info = contracts::WSCTe::soap_interfaces::ICTe;
    const auto itf = unit.invocation.entry(info);
    ASSERT_TRUE(itf);
    EXPECT_EQ(itf->Namespace, "http://tempuri.org/");
    EXPECT_EQ(itf->WSDLEncoding, "utf-8");
    EXPECT_EQ(itf->InvokeOptions, soap::ioDocument | soap::ioHasDefaultSOAPAction | soap::ioHasNamespace);
    EXPECT_EQ(unit.invocation.soapAction(info, "BuscarCTes"), "http://tempuri.org/ICTe/BuscarCTes");
    ASSERT_EQ(itf->Methods.size(), 42u);
    // Together with the count of 42, the first and last names show that the list begins and ends
    // as expected. The operations between them are fixed by name just where a list or table below
    // mentions them.
    EXPECT_EQ(itf->Methods.front().Name, "BuscarAverbacaoCTes");
    EXPECT_EQ(itf->Methods.back().Name, "EnviarCTe");
    std::size_t registrations = 0;
    std::vector<QString> resultOnly;
    for (const auto& m : itf->Methods) {
        // The trace lasts for one pass of the loop, so failures on parameters below are reported
        // with the operation they belong to.
        SCOPED_TRACE(m.Name.toStdString());
        EXPECT_EQ(m.ReturnName, "[ReturnName=\"" + m.Name + "Result\"]");
        EXPECT_EQ(m.XMLOptions, soap::mfOptional | soap::mfNillable);
        registrations += m.Parameters.size();
        if (m.Parameters.size() == 1)
            resultOnly.push_back(m.Name);
        // Only the document kind and the uploaded file go without the nillable flag.
        for (const auto& p : m.Parameters) {
            const bool kind = p.Name == "tipoDocumentoRetorno";
            // The namespace is checked for this parameter wherever it occurs, which covers
            // operations without a table of their own.
            if (kind) {
                // attributeText() does not read the name or the flags, so the empty name and the 0
                // are just there to fill the earlier fields around the path.
                EXPECT_EQ(p.Namespace, attributeText({"", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0}));
            }
            // For arquivo the operation's name is part of the condition, so a parameter of the
            // same name in another operation would still need the flag. The document kind is
            // exempt in all operations.
            const bool plain = kind || (m.Name == "EnviarArquivoXMLCTe" && p.Name == "arquivo");
            // Requires the exact value and not just the bit: the ordinary case is the nillable
            // flag alone, the exceptions are 0. Both branches are unsigned so that the comparison
            // has one type.
            EXPECT_EQ(p.XMLOptions, plain ? 0u : unsigned(soap::mfNillable)) << p.Name.toStdString();
        }
    }
    // The sum catches a parameter registration lost or added in an operation that has no table
    // below. Results are included, as in the invoice test.
    EXPECT_EQ(registrations, 110u);
    EXPECT_EQ(resultOnly, (std::vector<QString>{"ConfirmarIntegracaoCTeComplementar",
                                                "ConfirmarRecebimentoCancelamentoCTeComplementar",
                                                "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
                                                "ConfirmarConsultaCTeCancelado", "BuscarFaturasCTePorProtocolo",
                                                "BuscarCTesFaturadosPendenteDeIntegracao",
                                                "ConfirmarIntegracaoCTeFaturado", "ReemitirCTesRejeitados"}));
    expectParams(method(*itf, "VerificarSituacaoCTe"),
                 {{"chavesCTe", "Arrays", 4, "string"}, {"VerificarSituacaoCTeResult", "VUR.WebService", 4}});
    // The parameter is Ctes but its item is CTe. The comparison is case-sensitive, so the two
    // spellings cannot be exchanged.
    expectParams(method(*itf, "IntegrarDadosCTesAnteriores"),
                 {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", 4},
                  {"Ctes", "Dominio.ObjetosDeValor.Embarcador.CTe", 4, "CTe"},
                  {"IntegrarDadosCTesAnterioresResult", "VUR.WebService", 4}});
    // Same namespace as Ctes above, but the items are TokenCte, which shows that the item name and
    // not the namespace tells the two arrays apart.
    expectParams(method(*itf, "IntegrarCTesAnteriores"),
                 {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", 4},
                  {"TokensXMLCtes", "Dominio.ObjetosDeValor.Embarcador.CTe", 4, "TokenCte"},
                  {"IntegrarCTesAnterioresResult", "VUR.WebService", 4}});
    // The decimal parameters have no registration.
    expectParams(method(*itf, "QuitarTituloCTe"), {{"dataPagamento", "", 4},
                                                   {"observacao", "", 4},
                                                   {"QuitarTituloCTeResult", "VUR.WebService", 4}});
    expectParams(method(*itf, "AnularCTe"), {{"dataEventoDesacordo", "", 4},
                                             {"cnpjTomador", "", 4},
                                             {"observacaoCTeAnulacao", "", 4},
                                             {"observacaoCTeSustituicao", "", 4},
                                             {"AnularCTeResult", "VUR.WebService", 4}});
    expectParams(method(*itf, "EnviarArquivoXMLCTe"),
                 {{"arquivo", "Stream", 0}, {"EnviarArquivoXMLCTeResult", "VUR.WebService", 4}});
}

// Fixes the totals and nine numbered registrations instead of the whole order, so unlike the
// manifest test this one does not notice two types changing places.
TEST(FreightDocumentService, RegistersEveryTypeOnceWithItsXmlName)
{
    const auto calls = typeCalls(registered(contracts::WSCTe::registerUnit).types);
    // Written as a sum to keep the two parts visible: 349 types and 53 item names. The assertion
    // on the filtered list below tells which part has changed.
    EXPECT_EQ(calls.size(), 349u + 53u);
    const auto types = withoutItemNames(calls);
    ASSERT_EQ(types.size(), 349u);
    EXPECT_EQ(std::count_if(types.begin(), types.end(), [](const TypeCall& c) { return !c.extName.isEmpty(); }), 128);
    // Registered names that end in a digit and pass the XML name without it. Classes and other
    // types are mixed, because both kinds need the number when a name is already taken.
    const std::vector<TypeCall> numbered = {
        {Class, "CTe2", "CTe", "Dominio.ObjetosDeValor.WebService.CTe"},
        {Class, "CTeComplementar2", "CTeComplementar", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {Class, "Motorista2", "Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga"},
        {Class, "Observacao2", "Observacao", "Dominio.ObjetosDeValor.CTe"},
        {Class, "CentroResultado2", "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro"},
        {Info, "ArrayOfCTe2", "ArrayOfCTe", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {Info, "ArrayOfMotorista2", "ArrayOfMotorista", "Dominio.ObjetosDeValor"},
        {Info, "ArrayOfObservacao2", "ArrayOfObservacao", "Dominio.ObjetosDeValor.CTe"},
        {Info, "UnidadeMedida2", "UnidadeMedida", "Dominio.Enumeradores"},
    };
    // Counts whole rows, so a registration with the right name but a wrong XML name, namespace or
    // kind gives 0 and fails.
    for (const auto& call : numbered)
        EXPECT_EQ(std::count(types.begin(), types.end(), call), 1) << call.name.toStdString();
    expectEachOnce(types);
}

// Sends each XML name together with its namespace through classOf(), then follows the arrays to
// their item classes, where a mix-up of two namesakes would not show in the lookup itself.
TEST(FreightDocumentService, FindsEachNamesakeByItsNamespace)
{
    namespace cte = contracts::WSCTe;
    const auto& types = registered(cte::registerUnit).types;
    struct Namesake {
        const char* path;
        const char* name;
        // Compared by address, which distinguishes classes even where their XML names are equal.
        const soap::ClassInfo* cls;
    };
    // The digits follow no pattern over the namespaces: in WebService.CTe the name CTe gives CTe4
    // but CTeComplementar gives CTeComplementar3. Each row has to be taken from the declarations
    // and cannot be derived from its neighbours.
    const Namesake classes[] = {
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe", &cte::CTe4::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", &cte::CTe3::soapClassInfo},
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar", &cte::CTeComplementar3::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar", &cte::CTeComplementar4::soapClassInfo},
        {"Dominio.ObjetosDeValor", "Motorista", &cte::Motorista3::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista", &cte::Motorista4::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao", &cte::Observacao3::soapClassInfo},
        {"Dominio.ObjetosDeValor.CTe", "Observacao", &cte::Observacao4::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado",
         &cte::CentroResultado3::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado", &cte::CentroResultado4::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", &cte::UnidadeMedida3::soapClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", &cte::Empresa2::soapClassInfo},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", &cte::Protocolos2::soapClassInfo},
    };
    for (const auto& c : classes)
        EXPECT_EQ(types.classOf(dataContract(c.path), c.name), c.cls) << c.path << " " << c.name;

    // This array keeps the plain registered name, and its namesake in the other namespace has the
    // number. The item class shows that the plain name belongs to the WebService.CTe side.
    const auto* issued = types.typeOf(dataContract("Dominio.ObjetosDeValor.WebService.CTe"), "ArrayOfCTe");
    ASSERT_TRUE(issued);
    EXPECT_EQ(issued->itemClass, &cte::CTe4::soapClassInfo);
    const QString embarcadorCTe = dataContract("Dominio.ObjetosDeValor.Embarcador.CTe");
    // Found by its registered name, digit included, and checked by address. The lines after it
    // confirm the item class and that the XML name is without the digit.
    EXPECT_EQ(types.typeOf(embarcadorCTe, "ArrayOfCTe2"), &cte::soap_types::ArrayOfCTe2);
    EXPECT_EQ(cte::soap_types::ArrayOfCTe2.itemClass, &cte::CTe3::soapClassInfo);
    EXPECT_EQ(types.xmlTypeOf(cte::soap_types::ArrayOfCTe2), (soap::XmlTypeName{embarcadorCTe, "ArrayOfCTe"}));
    // The plain array holds Motorista4, the class of the Embarcador.Carga namespace, and the
    // numbered one holds Motorista3 from Dominio.ObjetosDeValor. The digits of array and item
    // class do not correspond, so both links are checked.
    EXPECT_EQ(cte::soap_types::ArrayOfMotorista.itemClass, &cte::Motorista4::soapClassInfo);
    EXPECT_EQ(cte::soap_types::ArrayOfMotorista2.itemClass, &cte::Motorista3::soapClassInfo);
    EXPECT_EQ(types.xmlTypeOf(cte::soap_types::UnidadeMedida2),
              (soap::XmlTypeName{dataContract("Dominio.Enumeradores"), "UnidadeMedida"}));

    // Two members named SeguradoraAverbacao hold two different enumerations.
    auto memberType = [](const soap::ClassInfo& cls, const char* name) {
        // Building a std::string makes the comparison one of text; comparing the member's name
        // with the argument directly could compare pointers.
        for (const auto& m : cls.members)
            if (std::string(m.name) == name)
                return std::string(m.typeName);
        // A missing member gives an empty string, which differs from both names expected below, so
        // the test fails there without a separate check.
        return std::string();
    };
    // The member has the same name in both classes, and just its type name differs. Treating the
    // two as one enumeration would break one of these lines.
    EXPECT_EQ(memberType(cte::DadosAverbacao2::soapClassInfo, "SeguradoraAverbacao"), "IntegradoraAverbacao");
    EXPECT_EQ(memberType(cte::ApoliceSeguro2::soapClassInfo, "SeguradoraAverbacao"), "SeguradoraAverbacao");
}

// The units' registrations in the library's load order, into registries of
// their own.
struct LoadedLibrary {
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    // Both registries are constructed empty before the body runs, and the units are then
    // registered in the order contractUnits() gives. That order decides which class answers for a
    // shared XML name, so it must not be changed here. Units without a registration function are
    // skipped.
    LoadedLibrary()
    {
        for (const auto& unit : contracts::contractUnits())
            if (unit.registerUnit)
                unit.registerUnit(invocation, types);
    }
};

// Uses types that the cargo service does not provide, so the answer depends on the fiscal units
// and their order alone.
TEST(FiscalServices, ASharedTypeResolvesToTheFirstUnitInLoadOrder)
{
    const LoadedLibrary library;
    // Registered by the invoice and the manifest services alone.
    EXPECT_EQ(library.types.classOf(dataContract("Dominio.ObjetosDeValor.MDFe"), "ValePedagio"),
              &contracts::WSNFe::ValePedagio2::soapClassInfo);
    // An envelope whose class comes from the manifest unit. Loading the other units beside it must
    // not change the answer that the unit gives when it is registered alone.
    EXPECT_EQ(library.types.classOf(dataContract("VUR.WebService"), "RetornoOfMDFeUBGeyIFJ"),
              &contracts::WSMDFe::RetornoOfMDFeUBGeyIFJ2::soapClassInfo);
    // The same check for a type that is not a class, looked up by its registered name and compared
    // by address.
    EXPECT_EQ(library.types.typeOf(dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "TipoModalMDFe"),
              &contracts::WSMDFe::soap_types::TipoModalMDFe);
}


// The XML types (namespace and XML name) a unit registers, classes and
// other types alike, with the class of each (none for other types).
std::map<std::pair<QString, QString>, const soap::ClassInfo*> xmlTypes(const contracts::ContractUnit& unit)
{
    // Fresh registries for each call keep the result to one unit; with shared ones the entries of
    // units registered before would appear in the map as well.
    soap::InvocationRegistry invocation;
    soap::RemotableTypeRegistry types;
    // Called without a check, so the caller must pass a unit that has a registration function. The
    // one caller tests this first.
    unit.registerUnit(invocation, types);
    std::map<std::pair<QString, QString>, const soap::ClassInfo*> result;
    // emplace() keeps the value already present, so classes that share namespace and XML name
    // leave one entry, holding the class that entries() gives first. MDFe2 and MDFe in the
    // manifest service, for example, fall on one key.
    for (const auto& entry : types.entries())
        result.emplace(std::make_pair(entry.URI, entry.xmlName()), entry.ClassType);
    return result;
}

// Compares each fiscal unit's types, taken from the unit alone, with those of the cargo service,
// and then asks the fully loaded library which class wins. It does not list the shared types but
// derives them, and fixes their numbers at the end.
TEST(FiscalServices, TypesTheCargoServiceSharesResolveToItsClasses)
{
    const LoadedLibrary library;
    // Holds each unit's types on its own, because the loaded library answers a lookup with one
    // class and cannot tell how many units registered it.
    std::map<std::string, std::map<std::pair<QString, QString>, const soap::ClassInfo*>> units;
    for (const auto& unit : contracts::contractUnits())
        if (unit.registerUnit)
            units[unit.name] = xmlTypes(unit);
    // Without the cargo unit there is nothing to compare, so the test is skipped and not failed.
    // count() is used because operator[] would insert an empty entry for the missing name.
    if (!units.count("WSCargas"))
        GTEST_SKIP() << "the cargo service is not built";
    // Complex types outside the envelopes' namespace: those the cargo service
    // has too, those only fiscal services have, and how many of these have it.
    const auto& cargo = units["WSCargas"];
    // A set, so a type that several fiscal units share with the cargo service counts once towards
    // the 104.
    std::set<std::pair<QString, QString>> shared;
    // Counts units and not registrations: a unit's map has each key at most once, so the value is
    // between 1 and 3.
    std::map<std::pair<QString, QString>, int> fiscalOnly;
    // The reference cargo stays valid while units is indexed here, since inserting into a std::map
    // does not move its elements.
    for (const char* fiscal : {"WSNFe", "WSCTe", "WSMDFe"})
        for (const auto& [key, cls] : units[fiscal]) {
            // A null class marks arrays, enumerations and other types that are not classes; these
            // follow another lookup rule and are handled at the end. The envelopes' namespace is
            // left out of the totals, and one of its classes is checked separately.
            if (!cls || key.first == dataContract("VUR.WebService"))
                continue;
            auto inCargo = cargo.find(key);
            if (inCargo == cargo.end()) {
                // A missing key starts at 0, so the first unit that has the type brings it to 1
                // and a second one to 2.
                ++fiscalOnly[key];
                continue;
            }
            shared.insert(key);
            // The expected class comes from the cargo unit registered alone, so this holds just as
            // long as no unit loaded before it provides the same XML type.
            EXPECT_EQ(library.types.classOf(key.first, key.second), inCargo->second)
                << key.first.toStdString() << " " << key.second.toStdString();
        }
    EXPECT_EQ(shared.size(), 104u);
    EXPECT_EQ(fiscalOnly.size(), 31u);
    // The literal is turned into a QString so that the pair has the same type as the map's keys
    // and can be compared with them.
    const auto tollVoucher = std::make_pair(dataContract("Dominio.ObjetosDeValor.MDFe"), QString("ValePedagio"));
    // Works in both directions: the toll voucher must be in more than one fiscal unit and the
    // other types in exactly one. For those others load order cannot matter, and the voucher's
    // winner is checked in the test before this one. A newly shared type fails here and needs such
    // a check too.
    for (const auto& [key, copies] : fiscalOnly)
        EXPECT_EQ(copies > 1, key == tollVoucher) << key.second.toStdString();
    // Stands for the namespace left out above. The manifest service registers this envelope as
    // well, yet the cargo service's class has to answer. at() throws if the cargo unit does not
    // have the type.
    EXPECT_EQ(library.types.classOf(dataContract("VUR.WebService"), "RetornoOfboolean"),
              cargo.at({dataContract("VUR.WebService"), "RetornoOfboolean"}));

    // Types that are not classes are found by the name they were registered
    // under, where the cargo service registers another name with the same
    // XML name.
    struct Lookup {
        const char* path;
        const char* name;
        const soap::TypeInfo* type;
    };
    namespace nfe = contracts::WSNFe::soap_types;
    namespace cte = contracts::WSCTe::soap_types;
    // The rows expect types of the fiscal units even though the cargo service takes precedence for
    // shared classes. ArrayOfNotaFiscal occurs twice, and its namespace decides between the
    // freight and the invoice unit.
    const Lookup lookups[] = {
        {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfProtocolos", &nfe::ArrayOfProtocolos},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfNotaFiscal", &cte::ArrayOfNotaFiscal},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", &nfe::ArrayOfNotaFiscal},
    };
    // Uses typeOf(), which goes by the registered name; a search by XML name could give the cargo
    // service's type instead, so the address shows which rule was applied.
    for (const auto& l : lookups)
        EXPECT_EQ(library.types.typeOf(dataContract(l.path), l.name), l.type) << l.path << " " << l.name;
}

} // namespace
