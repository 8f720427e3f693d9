// What the fiscal service units register: the call sequences, the
// interfaces with their operation and parameter details, and the lookups the
// services rely on.

#include "FiscalTestSupport.h"
#include "WSMDFe.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orbelan;
using namespace orbelan::contracts::test;

namespace {

constexpr auto Class = TypeCall::Class;
constexpr auto Info = TypeCall::Info;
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
    {Class, "EnderecoDadosComplementares2", "EnderecoDadosComplementares", "Dominio.ObjetosDeValor.Embarcador.Localidade"},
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
    {Class, "DivisaoCapacidadeModeloVeicular2", "DivisaoCapacidadeModeloVeicular", "Dominio.ObjetosDeValor.Embarcador.Carga"},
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

TEST(ManifestService, RegistersItsTypesCallByCall)
{
    const auto calls = typeCalls(registered(contracts::WSMDFe::registerUnit).types);
    ASSERT_EQ(calls.size(), manifestCalls.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], manifestCalls[i]) << "call " << i + 1;
}

struct ParamCase {
    const char* name;
    const char* path;  // namespace of the attribute text; empty: no text
    unsigned flags;
};

void expectParams(const soap::MethodMapItem& method, const std::vector<ParamCase>& expected)
{
    SCOPED_TRACE(method.Name.toStdString());
    ASSERT_EQ(method.Parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& p = method.Parameters[i];
        EXPECT_EQ(p.Name, expected[i].name);
        EXPECT_TRUE(p.ExtName.isEmpty());
        const QString text = *expected[i].path ? "[Namespace=\"" + dataContract(expected[i].path) + "\"]" : QString();
        EXPECT_EQ(p.Namespace, text) << expected[i].name;
        EXPECT_EQ(p.XMLOptions, expected[i].flags) << expected[i].name;
    }
}

const soap::MethodMapItem& method(const soap::InterfaceMapItem& itf, const char* name)
{
    for (const auto& m : itf.Methods)
        if (m.Name == name)
            return m;
    throw std::runtime_error(std::string("no operation ") + name);
}

TEST(ManifestService, RegistersIMDFeWithItsOperations)
{
    const auto& unit = registered(contracts::WSMDFe::registerUnit);
    const auto& info = contracts::WSMDFe::soap_interfaces::IMDFe;
    const auto itf = unit.invocation.entry(info);
    ASSERT_TRUE(itf);
    EXPECT_EQ(itf->Namespace, "http://tempuri.org/");
    EXPECT_EQ(itf->WSDLEncoding, "utf-8");
    EXPECT_EQ(itf->InvokeOptions, soap::ioDocument | soap::ioHasDefaultSOAPAction | soap::ioHasNamespace);
    EXPECT_EQ(unit.invocation.soapAction(info, "ConsultaStatusMDFePorChaveCTe"),
              "http://tempuri.org/IMDFe/ConsultaStatusMDFePorChaveCTe");
    ASSERT_EQ(itf->Methods.size(), 11u);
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
    expectParams(method(*itf, "BuscarMDFesPorPeriodo"),
                 {{"dataInicial", "", 4},
                  {"dataFinal", "", 4},
                  {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0},
                  {"BuscarMDFesPorPeriodoResult", "VUR.WebService", 4}});
    expectParams(method(*itf, "SolicitarEmissaoMDFe"),
                 {{"mdfeManual", "Dominio.ObjetosDeValor.WebService.MDFe", 4},
                  {"SolicitarEmissaoMDFeResult", "VUR.WebService", 4}});
    const auto& upload = method(*itf, "EnviarArquivoXMLMDFe").Parameters;
    ASSERT_EQ(upload.size(), 2u);
    EXPECT_EQ(upload[0].Namespace, "[Namespace=\"http://schemas.microsoft.com/Message\"]");
    EXPECT_EQ(upload[0].XMLOptions, 0u);
}

TEST(ManifestService, FindsBothCompaniesByNamespace)
{
    const auto& types = registered(contracts::WSMDFe::registerUnit).types;
    namespace mdfe = contracts::WSMDFe;
    EXPECT_EQ(types.classOf(dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"), "Empresa"),
              &mdfe::Empresa4::soapClassInfo);
    EXPECT_EQ(types.classOf(dataContract("Dominio.ObjetosDeValor"), "Empresa"), &mdfe::Empresa3::soapClassInfo);
    EXPECT_EQ(types.classOf(dataContract("VUR.WebService"), "RetornoOfMDFeUBGeyIFJ"),
              &mdfe::RetornoOfMDFeUBGeyIFJ2::soapClassInfo);
    EXPECT_EQ(types.classOf(dataContract("VUR.WebService"), "RetornoOfMDFeUBGeyIFJ2"), nullptr);
}

} // namespace
