// The fiscal data classes against what the services state about each XML
// type: what its destructor frees and in which order, which value members may
// be nil, and the enumerations' wire names. Every type class of every fiscal
// unit must have its row, whichever class name the unit gives it.

#include "FiscalTestSupport.h"
#include "WSMDFe.h"
#include "WSNFe.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <tuple>

using namespace orbelan;
using namespace orbelan::contracts::test;
using soap::MemberKind;

namespace {

const RegisterUnit fiscalUnits[] = {contracts::WSNFe::registerUnit, contracts::WSMDFe::registerUnit};

struct XmlType {
    QString path;
    QString name;
    bool operator<(const XmlType& other) const { return std::tie(path, name) < std::tie(other.path, other.name); }
};

// Owned members in the order the destructor frees them: object arrays first
// (their items), then the single objects.
const std::map<XmlType, std::vector<const char*>> frees = {
    // vehicle models and operation types
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "ModeloVeicular"},
     {"DivisaoCapacidade", "QuantidadeExtraExcedenteTolerado"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "DivisaoCapacidadeModeloVeicular"}, {"Capacidade", "UnidadeDeMedida"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "UnidadeDeMedida"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "TipoOperacao"}, {}},
    // parties and places
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, {"DadosBancarios", "Endereco", "GrupoPessoa", "MesoRegiao"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"}, {"Certificado", "DadosBancarios", "Endereco"}},
    {{"Dominio.ObjetosDeValor", "Empresa"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "GrupoPessoa"}, {"ModelosVeiculares", "TiposOperacaoes"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Certificado"}, {"DataFim", "DataInicio"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "DadosBancarios"}, {"Banco", "PortadorConta"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Banco"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Localidade", "Endereco"}, {"Cidade", "DadosComplementares"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Localidade", "EnderecoDadosComplementares"}, {}},
    {{"Dominio.ObjetosDeValor", "Localidade"}, {"Pais", "Regiao"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Localidade", "Pais"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Localidade", "Regiao"}, {}},
    {{"Dominio.ObjetosDeValor.WebService", "MesoRegiao"}, {}},
    // vehicles, drivers, equipment, toll vouchers
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"},
     {"Anexos", "Equipamentos", "Motoristas", "Reboques", "CapacidadeMaximaTanque", "CentroResultado",
      "GrupoPessoaSegmento", "Modelo", "ModeloVeicular", "Proprietario", "SegmentoVeiculo", "TecnologiaRastreador",
      "TipoComunicacaoRastreador", "Transportador", "ValorContainerAverbacao"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "Proprietario"},
     {"FornecedorValePedagio", "ResponsavelValePedagio", "TransportadorTerceiro", "ValorValePedagio"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "Modelo"}, {"Marca"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "Marca"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "SegmentoVeiculo"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "TecnologiaRastreador"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "TipoComunicacaoRastreador"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "Equipamento"},
     {"CapacidadeTanque", "CentroResultado", "Hodometro", "Horimetro"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"},
     {"ListaContatos", "ListaDadosBancarios", "DadosBancarios", "Endereco", "Transportador"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "MotoristaContato"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Anexo"}, {}},
    {{"Dominio.ObjetosDeValor.MDFe", "ValePedagio"}, {"ValorValePedagio"}},
    // voyages, containers, freight, taxes, protocols
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Navio"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Schedule"}, {"PortoAtracacao", "TerminalAtracacao"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem"}, {"Schedules", "Navio", "PortoAtracacao", "TerminalAtracacao"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Porto"}, {"Empresa", "Localidade"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "TerminalPorto"}, {"Porto", "Terminal"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Container"}, {"DencidadeProduto", "PesoLiquido", "TipoContainer", "Volume"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "TipoContainer"},
     {"MetrosCubicos", "PesoLiquido", "PesoMaximo", "Tara", "Valor"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frete", "Componente"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frete", "ComponenteAdicional"}, {"Componente", "ValorComponente"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Frete", "FreteValor"},
     {"ComponentesAdicionais", "FreteFilialEmissora", "FreteProprio", "ICMS", "ISS", "ValorAReceberSemImpostoIncluso",
      "ValorPrestacaoServico", "ValorTotalAReceber"}},
    {{"Dominio.ObjetosDeValor.Embarcador.ICMS", "ICMS"},
     {"Aliquota", "PercentualInclusaoBC", "PercentualReducaoBC", "ValorBaseCalculoICMS", "ValorCreditoPresumido",
      "ValorICMS", "ValorTotalTributos"}},
    {{"Dominio.ObjetosDeValor.Embarcador.ISS", "ISS"},
     {"Aliquota", "PercentualRetencao", "ValorBaseCalculoISS", "ValorISS", "ValorRetencaoISS"}},
    {{"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos"}, {"Destinatario", "Remetente"}},
    // result envelopes and pages
    {{"VUR.WebService", "RetornoOfboolean"}, {}},
    {{"VUR.WebService", "RetornoOfstring"}, {}},
    // the invoice service: products
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto"},
     {"Filiais", "Organizacao", "ProdutoDivisoesCapacidade", "ProdutoLotes", "Altura", "AlturaCM", "Camada",
      "Comprimento", "ComprimentoCM", "EnderecoProduto", "FinalidadeProduto", "Largura", "LarguraCM", "Lastro",
      "LinhaSeparacao", "MarcaProduto", "MetroCubito", "PesoLiquidoUnitario", "PesoTotalEmbalagem", "PesoUnitario",
      "QtdPalet", "Quantidade", "QuantidadeEmbalagem", "QuantidadePallet", "QuantidadePlanejada", "TipoEmbalagem",
      "ValorDesconto", "ValorTotal", "ValorUnitario"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "ProdutoDivisaoCapacidade"},
     {"Capacidade", "Quantidade", "QuantidadePlanejada", "UnidadeDeMedida"}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "Lote"}, {"DataFabricacao", "DataValidade", "QuantidadeLote"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "FinalidadeProduto"}, {"PlanoContaCredito", "PlanoContaDebito"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Financeiro", "PlanoDeConta"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "LinhaSeparacao"}, {"Filial"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "MarcaProduto"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Produtos", "EnderecoProduto"}, {"Filial"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Filial", "Filial"}, {"Endereco"}},
    {{"Dominio.ObjetosDeValor.WebService.Pedido", "Organizacao"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.Pedido", "Filiais"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "TipoEmbalagem"}, {}},
    // the invoice service: invoices and delivery receipts
    {{"Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoNotaFiscal"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalContabilizacao"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "Volume"}, {"PesoBruto", "PesoLiquido"}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoAvulso"}, {"Destinatario"}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "Canhoto"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF"}, {"AverbacaoNF"}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal"},
     {"Produtos", "DataEmissao", "Destinatario", "Emitente", "Peso", "Valor", "ValorFrete"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Averbacao"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal"},
     {"Containeres", "Produtos", "Volumes", "AliquotaICMS", "BaseCalculoICMS", "BaseCalculoST", "Canhoto",
      "Contabilizacao", "Cubagem", "Destinatario", "Emitente", "Expedidor", "KMRota", "MetroCubico", "PesoAferido",
      "PesoBruto", "PesoLiquido", "QuantidadePallets", "Recebedor", "TipoCarga", "Tomador", "Transportador", "Valor",
      "ValorCOFINS", "ValorComponenteAdValorem", "ValorComponenteAdicionalEntrega", "ValorComponenteDescarga",
      "ValorComponenteFreteCrossDocking", "ValorComponentePedagio", "ValorDesconto", "ValorFrete", "ValorFreteLiquido",
      "ValorICMS", "ValorIPI", "ValorImpostoImportacao", "ValorOutros", "ValorPIS", "ValorST", "ValorSeguro",
      "ValorTotalProdutos", "Veiculo", "VolumesTotal"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "TipoCargaEmbarcador"}, {}},
    // the invoice service: transport orders
    {{"Dominio.ObjetosDeValor.WebService.Carga", "Pedido"},
     {"NotasFiscais", "Produtos", "ProdutosPedido", "Transbordo", "CentroCusto", "Container", "CubagemTotal",
      "Destinatario", "Destino", "Embarcador", "EmpresaResponsavel", "Expedidor", "Origem", "PercentualADValorem",
      "PesoBruto", "PortoDestino", "PortoOrigem", "PropostaComercial", "ProvedorOS", "Recebedor", "Remetente",
      "TerminalPortoDestino", "TerminalPortoOrigem", "TipoCargaEmbarcador", "TipoContainerReserva", "TipoOperacao",
      "Tomador", "TransportadoraEmitente", "TransportadoraEmitentePedido", "ValorDescarga", "ValorFrete",
      "ValorPedagio", "ValorTaxaDocumento", "ValorTotalPaletes", "Viagem", "ViagemLongoCurso"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "CargaPedidoProduto"},
     {"PesoTotalEmbalagem", "PesoUnitario", "Quantidade", "QuantidadePlanejada", "Valor", "ValorUnitario"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Transbordo"}, {"Navio", "Porto", "Terminal", "Viagem"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "PropostaComercial"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "CentroCusto"}, {}},
    // the invoice service: result envelopes and pages
    {{"VUR.WebService", "PaginacaoOfCanhoto6G1AQy_Sx"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfCanhotoAvulso6G1AQy_Sx"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfDadosNotaFiscalgj5B5PAD"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfNotaFiscal6G1AQy_Sx"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfProtocolosVQbIXuKl"}, {"Itens"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfint"}, {}},
    {{"VUR.WebService", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"}, {}},
    // the manifest service
    {{"Dominio.ObjetosDeValor.WebService.MDFe", "MDFe"}, {"DataAutorizacao", "TransportadoraEmitente"}},
    {{"Dominio.ObjetosDeValor.WebService.MDFe", "MDFeManual"}, {"ListaCIOT", "ListaValePedagio", "Motoristas", "Veiculo"}},
    {{"Dominio.ObjetosDeValor.MDFe", "CIOT"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.MDFe", "ProtocoloMDFeManual"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.MDFe", "MDFeAquaviario"},
     {"TerminaisDestino", "TerminaisOrigem", "Destino", "MDFe", "Origem", "PortoDesembarque", "PortoEmbarque",
      "TransportadoraEmitente", "Viagem"}},
    {{"VUR.WebService", "PaginacaoOfMDFeUBGeyIFJ"}, {"Itens"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfMDFeUBGeyIFJ"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfProtocoloMDFeManualUBGeyIFJ"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfStatusMDFeCgwIm_SdB"}, {}},
};

// The value-typed members (numbers, Booleans, enumerations, decimals, dates)
// that may be sent as nil; every other one may not.
const std::set<std::pair<XmlType, QString>> nillableValues = {
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "DivisaoCapacidadeModeloVeicular"}, "Coluna"},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "DivisaoCapacidadeModeloVeicular"}, "Piso"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, "ExigeAgendamento"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, "GerarCIOT"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, "IndicadorIE"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, "NaoEObrigatorioInformarNfeNaColeta"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, "NaoExigePreenchimentoDeChecklistEntrega"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, "TipoFavorecidoCIOT"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"}, "TipoPagamentoCIOT"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"}, "Ativo"},
    {{"Dominio.ObjetosDeValor", "Empresa"}, "OptanteSimplesNacional"},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"}, "PossuiTagValePedagio"},
    {{"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"}, "TipoTagValePedagio"},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"}, "Ativo"},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"}, "Escolaridade"},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"}, "EstadoCivil"},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"}, "OrgaoEmissorRG"},
    {{"Dominio.ObjetosDeValor.MDFe", "ValePedagio"}, "TipoCompra"},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Porto"}, "DiasAntesDoPodParaEnvioDaDocumentacao"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto"}, "Imuno"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "ProdutoDivisaoCapacidade"}, "Coluna"},
    {{"Dominio.ObjetosDeValor.Embarcador.Pedido", "ProdutoDivisaoCapacidade"}, "Piso"},
    {{"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal"}, "ClassificacaoNFe"},
    {{"Dominio.ObjetosDeValor.WebService.Carga", "Pedido"}, "ExecaoCap"},
    {{"Dominio.ObjetosDeValor.WebService.Carga", "Pedido"}, "TipoServicoCarga"},
};

struct TypeClass {
    XmlType xml;
    const soap::ClassInfo* cls;
};

// The type classes a unit registers (element classes derive from them).
std::vector<TypeClass> typeClasses(RegisterUnit unit)
{
    std::vector<TypeClass> result;
    for (const auto& entry : registered(unit).types.entries())
        if (entry.ClassType && entry.ClassType->base == &soap::Remotable::soapClassInfo)
            result.push_back({{entry.URI.mid(dataContract({}).size()), entry.xmlName()}, entry.ClassType});
    return result;
}

template <class Check>
void forEveryTypeClass(Check check)
{
    for (RegisterUnit unit : fiscalUnits)
        for (const auto& tc : typeClasses(unit)) {
            SCOPED_TRACE(tc.cls->name);
            check(tc);
        }
}

std::vector<const soap::Remotable*> destroyed;

// Gives every owned member an object (an array one item) and returns the
// names of the members in the order their objects are freed.
std::vector<std::string> freeOrder(const soap::ClassInfo& cls)
{
    soap::Remotable* holder = cls.create();
    std::map<const soap::Remotable*, std::string> memberOf;
    for (const auto& m : cls.members) {
        soap::Remotable* object = nullptr;
        if (m.kind == MemberKind::ObjectArray) {
            object = m.itemClass->create();
            m.write(holder, soap::ObjectList{object});
        } else if (soap::ownsObject(m.kind)) {
            object = m.itemClass->create();
            m.write(holder, object);
        }
        if (object)
            memberOf[object] = m.name;
    }
    destroyed.clear();
    soap::tracking::setDestroyObserver([](const soap::Remotable* object) { destroyed.push_back(object); });
    delete holder;
    soap::tracking::setDestroyObserver(nullptr);
    std::vector<std::string> names;
    for (const auto* object : destroyed)
        if (object != holder)
            names.push_back(memberOf.count(object) ? memberOf[object] : "?");
    return names;
}

TEST(FiscalTypes, DestructorsFreeWhatTheServicesStateInTheirOrder)
{
    forEveryTypeClass([](const TypeClass& tc) {
        auto row = frees.find(tc.xml);
        ASSERT_NE(row, frees.end()) << "no row for " << tc.xml.path.toStdString() << " " << tc.xml.name.toStdString();
        EXPECT_EQ(freeOrder(*tc.cls), std::vector<std::string>(row->second.begin(), row->second.end()));
    });
}

bool valueTyped(MemberKind kind)
{
    return kind != MemberKind::String && kind != MemberKind::Object && kind != MemberKind::ObjectArray
           && kind != MemberKind::StringArray && kind != MemberKind::IntArray;
}

TEST(FiscalTypes, EveryMemberIsOptionalAndOnlyTheStatedValuesAreNillable)
{
    forEveryTypeClass([](const TypeClass& tc) {
        for (const auto& m : tc.cls->members) {
            const bool nillable = !valueTyped(m.kind) || nillableValues.count({tc.xml, m.name});
            EXPECT_EQ(m.flags, nillable ? 5u : 1u) << m.name;
        }
    });
}

struct EnumerationCase {
    const char* path;
    const char* name;
    std::size_t size;
    std::size_t ordinal;
    const char* wireName;
};

TEST(FiscalTypes, EnumerationsTravelAsSpelled)
{
    const EnumerationCase cases[] = {
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoContaBanco", 4, 2, "Poupança"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoEmbarcacao", 56, 50, "LançamentoDeLinhas"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoEmbarcacao", 56, 0, "Nenhum"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoEmbarcacao", 56, 55, "Psv"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ParametroRateioFormula", 12, 0, "todos"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ParametroRateioFormula", 12, 4, "ValorMercadoria"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ParametroRateioFormula", 12, 9, "porFracionadaMetroCubico"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoPropostaMultimodal", 9, 6, "TAkePayCabotagem"},
        {"Dominio.Enumeradores", "UnidadeMedida", 7, 6, "M3_ST"},
        {"Dominio.ObjetosDeValor.Enumerador", "OrgaoEmissorRG", 17, 16, "SEJUSP"},
    };
    for (RegisterUnit unit : fiscalUnits)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.ordinal));
            const auto* type = registered(unit).types.typeOf(dataContract(c.path), c.name);
            ASSERT_TRUE(type);
            ASSERT_EQ(type->values.size(), c.size);
            EXPECT_STREQ(type->values[c.ordinal], c.wireName);
        }
}

struct MemberShape {
    QString name;
    MemberKind kind;
    unsigned flags;
    QString itemName;
    std::optional<soap::XmlTypeName> type;  // of an object member or of array items
    bool operator==(const MemberShape&) const = default;
};

std::vector<MemberShape> shape(const soap::ClassInfo& cls, const soap::RemotableTypeRegistry& types)
{
    std::vector<MemberShape> members;
    for (const auto& m : cls.members)
        members.push_back({m.name, m.kind, m.flags, types.externalPropName(cls, m.name),
                           m.itemClass ? types.xmlTypeOf(*m.itemClass) : std::nullopt});
    return members;
}

// Each unit has its own copy of a shared type, perhaps under another class
// name; every copy reads and writes the same XML.
TEST(FiscalTypes, CopiesOfASharedTypeAgreeInEveryUnit)
{
    std::map<XmlType, std::vector<MemberShape>> classes;
    std::map<XmlType, std::vector<std::string>> enumerations;
    std::size_t sharedClasses = 0, sharedEnumerations = 0;
    for (RegisterUnit unit : fiscalUnits) {
        const auto& types = registered(unit).types;
        for (const auto& tc : typeClasses(unit)) {
            auto [first, inserted] = classes.emplace(tc.xml, shape(*tc.cls, types));
            if (!inserted) {
                ++sharedClasses;
                EXPECT_TRUE(first->second == shape(*tc.cls, types)) << tc.cls->name;
            }
        }
        for (const auto& entry : types.entries()) {
            if (!entry.Info || entry.Info->kind != soap::TypeKind::Enumeration)
                continue;
            auto [first, inserted] = enumerations.emplace(XmlType{entry.URI, entry.xmlName()},
                                                          std::vector<std::string>(entry.Info->values.begin(),
                                                                                   entry.Info->values.end()));
            if (!inserted) {
                ++sharedEnumerations;
                EXPECT_EQ(first->second, std::vector<std::string>(entry.Info->values.begin(), entry.Info->values.end()))
                    << entry.Name.toStdString();
            }
        }
    }
    // The invoice and manifest services share 37 type classes and 29 enumerations.
    EXPECT_GE(sharedClasses, 37u);
    EXPECT_GE(sharedEnumerations, 29u);
}

TEST(InvoiceTypes, TheLargeTypesHaveTheirStatedMembers)
{
    namespace nfe = contracts::WSNFe;
    EXPECT_EQ(nfe::NotaFiscal4::soapClassInfo.members.size(), 90u);
    EXPECT_EQ(nfe::Pedido2::soapClassInfo.members.size(), 88u);
    EXPECT_EQ(nfe::Produto2::soapClassInfo.members.size(), 63u);
}

TEST(InvoiceTypes, AnOrderHoldsBothCompaniesAndBothInvoiceKinds)
{
    namespace nfe = contracts::WSNFe;
    nfe::Pedido2 order;
    order.SetEmpresaResponsavel(new nfe::Empresa4);
    order.SetTransportadoraEmitentePedido(new nfe::Empresa3);
    order.SetNotasFiscais({new nfe::NotaFiscal3});
    order.SetTipoRateio(nfe::TipoEmissaoCTeDocumentos::EmitePorPedidoIndividual);
    const auto& types = registered(contracts::WSNFe::registerUnit).types;
    EXPECT_EQ(types.xmlTypeOf(nfe::Empresa4::soapClassInfo)->URI, dataContract("Dominio.ObjetosDeValor"));
    EXPECT_EQ(types.xmlTypeOf(nfe::Empresa3::soapClassInfo)->URI,
              dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    EXPECT_EQ(types.xmlTypeOf(nfe::NotaFiscal3::soapClassInfo)->URI, dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
    EXPECT_EQ(types.xmlTypeOf(nfe::NotaFiscal2::soapClassInfo)->name, "NotaFiscal");
    EXPECT_EQ(types.externalPropName(nfe::Pedido2::soapClassInfo, "Produtos"), "[ArrayItemName=\"CargaPedidoProduto\"]");
    EXPECT_EQ(types.externalPropName(nfe::Pedido2::soapClassInfo, "ProdutosPedido"), "[ArrayItemName=\"Produto\"]");
    // The element class finds its type class's item names.
    EXPECT_EQ(types.externalPropName(nfe::Pedido::soapClassInfo, "NotasFiscais"), "[ArrayItemName=\"NotaFiscal\"]");
}

TEST(ManifestTypes, AnEnumerationEnvelopeStartsAtItsFirstValueAndIsNeverNil)
{
    namespace mdfe = contracts::WSMDFe;
    mdfe::RetornoOfStatusMDFeCgwIm_SdB2 status;
    EXPECT_EQ(status.Objeto(), mdfe::StatusMDFe::Todos);
    EXPECT_FALSE(status.Objeto_Specified());
    EXPECT_EQ(mdfe::RetornoOfStatusMDFeCgwIm_SdB2::soapClassInfo.members[3].flags, soap::mfOptional);
    EXPECT_EQ(mdfe::RetornoOfMDFeUBGeyIFJ2::soapClassInfo.members[3].flags, soap::mfOptional | soap::mfNillable);
}

TEST(ManifestTypes, AWaterwayManifestFreesItsWholeTree)
{
    namespace mdfe = contracts::WSMDFe;
    const std::size_t live = soap::tracking::liveObjects();
    auto* manifest = new mdfe::MDFeAquaviario2;
    auto* terminal = new mdfe::TerminalPorto2;
    auto* port = new mdfe::Porto2;
    port->SetEmpresa(new mdfe::Empresa4);
    port->SetLocalidade(new mdfe::Endereco2);
    terminal->SetPorto(port);
    terminal->SetTerminal(new mdfe::Pessoa2);
    manifest->SetTerminaisDestino({terminal, nullptr});
    auto* voyage = new mdfe::Viagem2;
    voyage->SetSchedules({new mdfe::Schedule2});
    manifest->SetViagem(voyage);
    manifest->SetTransportadoraEmitente(new mdfe::Empresa3);
    EXPECT_EQ(soap::tracking::liveObjects(), live + 9);
    delete manifest;
    EXPECT_EQ(soap::tracking::liveObjects(), live);
}

} // namespace
