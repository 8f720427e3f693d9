// The fiscal data classes against what the services state about each XML
// type: what its destructor frees and in which order, which value members may
// be nil, and the enumerations' wire names. Every type class of every fiscal
// unit must have its row, whichever class name the unit gives it.

#include "FiscalTestSupport.h"
#include "WSCTe.h"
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

// Checks the registered classes of three fiscal contract units against tables keyed by XML path
// and name, so a unit may call its own class anything. forEveryTypeClass hands every unit's type
// classes to two checks: one fills the owned members, deletes the holder and compares the order of
// destruction with frees, the other works out each member's flags with the help of nillableValues.
// Enumerations are found by XML name, and copies of a type in several units are compared with the
// first copy met. The remaining tests pin member counts, defaults and the ownership of hand-built
// trees.
const RegisterUnit fiscalUnits[] = {contracts::WSNFe::registerUnit, contracts::WSCTe::registerUnit,
                                     contracts::WSMDFe::registerUnit};

// Key of both tables. The name alone would not do, because different types share one: Empresa
// stands under Dominio.ObjetosDeValor, where it owns nothing, and again under
// Dominio.ObjetosDeValor.Embarcador.Pessoas, where it owns three objects. The path is kept without
// the prefix that dataContract adds.
struct XmlType {
    QString path;
    QString name;
    // Orders by path first and by name within a path. std::map needs this for its keys, and the
    // set of nillable values relies on it through the ordering of std::pair.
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
    {{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa"},
     {"DadosBancarios", "Endereco", "GrupoPessoa", "MesoRegiao"}},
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
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem"},
     {"Schedules", "Navio", "PortoAtracacao", "TerminalAtracacao"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Porto"}, {"Empresa", "Localidade"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "TerminalPorto"}, {"Porto", "Terminal"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Carga", "Container"},
     {"DencidadeProduto", "PesoLiquido", "TipoContainer", "Volume"}},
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
    // the freight-document service
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CamposCCe"}, {"CampoCCe"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CampoCCe"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CCe"}, {"CampoCCe", "DataEmissao", "DataRetornoSefaz"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTeAnterior"}, {"Notas", "PesoTotal", "ValorMercadoria", "ValorTotal"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTeAnteriorNota"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "DocumentosCTe"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTeAverbacao"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "SituacaoCTe"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "RequestAnulacaoGerencial"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "DadosDoMercante"}, {}},
    {{"Dominio.ObjetosDeValor", "Motorista"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "ContaContabil"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalRodoviario"}, {"Motoristas", "Veiculos"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTe"},
     {"Containeres", "ContasContabeis", "Documentos", "DocumentosAnterior", "Motoristas", "ObservacoesContribuinte",
      "AliquotaCofins", "AliquotaISS", "AliquotaIcmsDestinatario", "AliquotaIcmsPobreza", "AliquotaIcmsRemetente",
      "AliquotaPis", "CentroResultado", "CentroResultadoDestinatario", "CentroResultadoEscrituracao", "Destinatario",
      "Expedidor", "LocalidadeFimPrestacao", "LocalidadeInicioPrestacao", "PercentualIcmsDestinatario",
      "PercentualIcmsRemetente", "Peso", "PesoCubado", "PesoFaturado", "Recebedor", "Remetente", "TipoOperacao",
      "Tomador", "TransportadoraEmitente", "ValorBaseIcms", "ValorBaseIcmsDestinatario", "ValorBaseIcmsPobreza",
      "ValorBaseIcmsRemetente", "ValorFrete", "ValorIcmsDestinatario", "ValorIcmsPobreza", "ValorIcmsReduzido",
      "ValorIcmsRemetente", "ValorIss", "ValorReducao", "ValorTaxaFeeder", "ValorTotalMercadoria", "Veiculo"}},
    {{"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado"}, {"Valor"}},
    {{"Dominio.ObjetosDeValor.CTe", "Observacao"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.Ocorrencia", "Ocorrencia"}, {"Pedidos"}},
    {{"Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido"}, {}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar"}, {"CTe", "Ocorrencia"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "InformacaoModal"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo"}, {"Manuseios", "DataPrevistaEntrega", "ValorTarifa"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereoManuseio"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviario"},
     {"Balsas", "ValorAdicionalAfrmm", "ValorPrestacaoAfrmm"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioBalsa"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainer"}, {"Documentos"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainerDocumento"}, {"UnidadeMedidaRateada"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainerDocumento"}, {"UnidadeMedidaRateada"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalDutoviario"},
     {"DataFimPrestacaoServico", "DataInicioPrestacaoServico", "ValorTarifa"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviario"}, {"Ferrovias", "ValorFrete"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviarioFerrovia"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodal"}, {"Containers"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainer"}, {"Documentos"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
     {"Containers", "DocumentosAnteriores", "DocumentosAnterioresDePapel", "NFEs", "NotasFiscais",
      "ObservacoesContribuinte", "ObservacoesFisco", "OutrosDocumentos", "ProdutosPerigosos", "QuantidadesCarga",
      "Seguros", "CTeAnulacao", "CTeComplementar", "CTeSubstituicao", "DataCancelamento", "DataEmissao", "Destinatario",
      "Duplicata", "Emitente", "Expedidor", "InformacaoCarga", "InformacaoModal", "LocalidadeFimPrestacao",
      "LocalidadeInicioPrestacao", "ModalAereo", "ModalAquaviario", "ModalDutoviario", "ModalFerroviario",
      "ModalMultimodal", "ModalRodoviario", "ObservacoesGeral", "PesoTotal", "Recebedor", "Remetente", "Tomador",
      "ValorFrete"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "CTeAnulacao"}, {"DataAnulacao"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "CTeSubstituicao"}, {"DataEmissao", "Valor"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "DocumentoAnterior"}, {"Emitente"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "DocumentoAnteriorPapel"}, {"DataEmissao", "Emitente"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "Duplicata"}, {"DataDuplicata", "ValorDuplicata"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "InformacaoCarga"},
     {"DataEntregaContainer", "ValorCargaAverbacao", "ValorTotalCarga"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "NFe"},
     {"DataEmissao", "Peso", "PesoCubado", "Transportador", "Valor", "Volumes"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal"},
     {"BaseCalculoICMS", "BaseCalculoICMSST", "DataEmissao", "Peso", "Valor", "ValorICMS", "ValorICMSST",
      "ValorProdutos"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "OutroDocumento"}, {"DataEmissao", "Peso", "Valor"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ProdutoPerigoso"}, {"QuantidadeTotal"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "QuantidadeCarga"}, {"Quantidade", "UnidadeMedida"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "Seguro"}, {"Valor"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "DadosCTes"}, {"ListaCte"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte"}, {}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao"},
     {"Adicional", "ApoliceSeguroAverbacao", "CTe", "DataRetorno", "Desconto", "IOF", "Percentual"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ApoliceSeguro"},
     {"DataUltimoAlerta", "Empresa", "FimVigencia", "GrupoPessoa", "InicioVigencia", "Pessoa", "Seguradora",
      "ValorLimiteApolice"}},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "Seguradora"}, {"ClienteSeguradora"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "FaturasCTe"},
     {"Faturas", "Desconto", "Empresa", "Favorecido", "ValorIndividual", "ValorTotal", "Viagem"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "Faturas"}, {"DataEmissaoFatura", "ValorAgrupado"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura"},
     {"DataEmissaoFatura", "Desconto", "Empresa", "Favorecido", "ValorAgrupado", "ValorIndividual", "ValorTotal",
      "Viagem"}},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "Titulo"}, {"CTe", "ValorTitulo"}},
    {{"Dominio.ObjetosDeValor.Embarcador.Escrituracao", "RetornoIntegracaoPagamento"}, {}},
    {{"VUR.WebService", "PaginacaoOfCTepIzbOyUQ"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfCTeAverbacaopIzbOyUQ"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfCTeComplementarpIzbOyUQ"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfCTeFaturapIzbOyUQ"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfTitulopIzbOyUQ"}, {"Itens"}},
    {{"VUR.WebService", "PaginacaoOfint"}, {}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfPaginacaoOfint51p1vPsU"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfCTepIzbOyUQ"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfCTe_S2VakUsz"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfDocumentosCTepIzbOyUQ"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfFaturasCTepIzbOyUQ"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfArrayOfSituacaoCTepIzbOyUQ"}, {"Objeto"}},
    {{"VUR.WebService", "RetornoOfArrayOfDadosAverbacao_S2VakUsz"}, {"Objeto"}},
    // the manifest service
    {{"Dominio.ObjetosDeValor.WebService.MDFe", "MDFe"}, {"DataAutorizacao", "TransportadoraEmitente"}},
    {{"Dominio.ObjetosDeValor.WebService.MDFe", "MDFeManual"},
     {"ListaCIOT", "ListaValePedagio", "Motoristas", "Veiculo"}},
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
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CCe"}, "DataEmissao"},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CCe"}, "DataRetornoSefaz"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo"}, "NumeroMinuta"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo"}, "NumeroOperacionalConhecimentoAereo"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo"}, "ValorTarifa"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviario"}, "ValorAdicionalAfrmm"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviario"}, "ValorPrestacaoAfrmm"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalDutoviario"}, "DataFimPrestacaoServico"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalDutoviario"}, "DataInicioPrestacaoServico"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalDutoviario"}, "ValorTarifa"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviario"}, "FerroviaEmitente"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviario"}, "ResponsavelFaturamento"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodal"}, "IndicadorNegociavel"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"}, "DataCancelamento"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"}, "IndicadorIETomador"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ProdutoPerigoso"}, "QuantidadeTotal"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ProdutoPerigoso"}, "UnidadeDeMedida"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao"}, "DataRetorno"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao"}, "Percentual"},
    {{"Dominio.ObjetosDeValor.Embarcador.CTe", "ApoliceSeguro"}, "DataUltimoAlerta"},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "Faturas"}, "DataEmissaoFatura"},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "Faturas"}, "SituacaoFatura"},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura"}, "DataEmissaoFatura"},
    {{"Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura"}, "SituacaoFatura"},
};

// Pairs a registered class with the XML type it stands for. Table lookups go by xml, while failure
// messages use the class's own name, which may differ from unit to unit.
struct TypeClass {
    XmlType xml;
    // Borrowed from the registry entry and not to be deleted. It gives access to the member list
    // and to create().
    const soap::ClassInfo* cls;
};

// The type classes a unit registers (element classes derive from them).
std::vector<TypeClass> typeClasses(RegisterUnit unit)
{
    std::vector<TypeClass> result;
    // An entry counts as a type class when its direct base is Remotable. Entries with no ClassType
    // are skipped, and so are element classes, whose base is a type class. Cutting off as many
    // characters as dataContract gives for an empty path leaves the bare path the tables use, such
    // as Dominio.ObjetosDeValor.
    for (const auto& entry : registered(unit).types.entries())
        if (entry.ClassType && entry.ClassType->base == &soap::Remotable::soapClassInfo)
            result.push_back({{entry.URI.mid(dataContract({}).size()), entry.xmlName()}, entry.ClassType});
    return result;
}

template <class Check>
void forEveryTypeClass(Check check)
{
    // A type that several units register is visited once for each of them, so every unit's own
    // copy has to satisfy the same table row.
    for (RegisterUnit unit : fiscalUnits)
        for (const auto& tc : typeClasses(unit)) {
            // The checks report member names at most, and the same member name occurs in many
            // classes. The trace adds the class to any failure raised during this round and ends
            // with the round.
            SCOPED_TRACE(tc.cls->name);
            check(tc);
        }
}

// Filled by the destroy observer during a delete. The observer is a lambda without captures, so it
// needs a variable at this level to write to. The pointers are dead objects by the time they are
// read and serve as addresses only.
std::vector<const soap::Remotable*> destroyed;

// Gives every owned member an object (an array one item) and returns the
// names of the members in the order their objects are freed.
std::vector<std::string> freeOrder(const soap::ClassInfo& cls)
{
    // Created through the class description rather than by type, so one routine serves every
    // class. The holder owns whatever is written into it below, and deleting it is what the check
    // measures.
    soap::Remotable* holder = cls.create();
    // Links each planted object's address to its member. All the objects are alive together until
    // the holder is deleted, so no two of them can share an address.
    std::map<const soap::Remotable*, std::string> memberOf;
    for (const auto& m : cls.members) {
        soap::Remotable* object = nullptr;
        // An array is given exactly one item, and the item itself is remembered, not the array.
        // That way an array member shows up in the result as a single name, just like a single
        // object member.
        if (m.kind == MemberKind::ObjectArray) {
            object = m.itemClass->create();
            m.write(holder, soap::ObjectList{object});
        } else if (soap::ownsObject(m.kind)) {
            // This branch covers more than nested contract types. Members that count as values for
            // the nil rules can be owned objects as well: DataEmissao and DataRetornoSefaz of CCe
            // stand in both tables.
            object = m.itemClass->create();
            m.write(holder, object);
        }
        // Members that own no object pass through both branches with object still null and must
        // stay out of the map.
        if (object)
            memberOf[object] = m.name;
    }
    // The list outlives the call, so entries from the class handled before have to go first.
    destroyed.clear();
    // Attached only after the holder is filled, so that an object destroyed while the members are
    // being written is not taken for one freed by the holder's destructor.
    soap::tracking::setDestroyObserver([](const soap::Remotable* object) { destroyed.push_back(object); });
    // The whole measurement takes place here: the destructor runs through the owned members and
    // the observer notes each object as it goes.
    delete holder;
    // Detached at once, because otherwise every object destroyed later, in other tests too, would
    // still be appended to the list.
    soap::tracking::setDestroyObserver(nullptr);
    std::vector<std::string> names;
    // The holder is reported along with its members and is left out by address, which works
    // wherever in the list it stands. An object that no member was given appears as a question
    // mark, so a holder or item that creates owned objects by itself fails the comparison instead
    // of going unnoticed.
    for (const auto* object : destroyed)
        if (object != holder)
            names.push_back(memberOf.count(object) ? memberOf[object] : "?");
    // For Viagem the expected result is Schedules, Navio, PortoAtracacao, TerminalAtracacao. A
    // member whose object is not freed is simply missing, so a leak shows up as a shorter list.
    return names;
}

// Compares complete lists, so an object that is leaked, freed out of turn or not named in the row
// fails in the same way. The order comes from the destructor and need not follow the order of the
// member list.
TEST(FiscalTypes, DestructorsFreeWhatTheServicesStateInTheirOrder)
{
    forEveryTypeClass([](const TypeClass& tc) {
        // Looks up by XML type, so classes with different names in different units lead to the
        // same row.
        auto row = frees.find(tc.xml);
        // Stops before row is dereferenced when there is none. The assertion returns from the
        // lambda only, so the walk goes on and one run names every type class that lacks a row.
        ASSERT_NE(row, frees.end()) << "no row for " << tc.xml.path.toStdString() << " " << tc.xml.name.toStdString();
        // The row holds C string pointers. Turning them into std::string makes the comparison go
        // by text, where comparing the pointers would go by address.
        EXPECT_EQ(freeOrder(*tc.cls), std::vector<std::string>(row->second.begin(), row->second.end()));
    });
}

// Tells whether a member can be nil only by being listed. Ownership plays no part in it: a date
// may be an object on the heap and still count as a value here.
bool valueTyped(MemberKind kind)
{
    // Written as a list of exceptions, so a kind added to MemberKind later counts as a value, and
    // as not nillable, until it is named here.
    return kind != MemberKind::String && kind != MemberKind::Object && kind != MemberKind::ObjectArray
           && kind != MemberKind::StringArray && kind != MemberKind::IntArray;
}

// Works out the expected flags for every member and compares them exactly. A listed value that has
// lost its nillable flag fails, and so does an unlisted one that has gained it.
TEST(FiscalTypes, EveryMemberIsOptionalAndOnlyTheStatedValuesAreNillable)
{
    forEveryTypeClass([](const TypeClass& tc) {
        for (const auto& m : tc.cls->members) {
            // Strings, objects and arrays may be nil without being listed. For a value the type
            // and the member must match together: Ativo is listed for Motorista and for the
            // Empresa under Pessoas, but that says nothing about an Ativo in any other type.
            const bool nillable = !valueTyped(m.kind) || nillableValues.count({tc.xml, m.name});
            // 5 is mfOptional and mfNillable together, 1 is mfOptional alone. NumeroMinuta of
            // ModalAereo is a listed Long and must have 5. An enumeration that is not listed, like
            // the result of the manifest status envelope, must have 1. Any further flag bit fails
            // too.
            EXPECT_EQ(m.flags, nillable ? 5u : 1u) << m.name;
        }
    });
}

// The enumeration a unit registers under an XML name, whatever its own name.
const soap::TypeInfo* enumeration(const soap::RemotableTypeRegistry& types, const QString& path, const QString& name)
{
    // Info is tested before kind because an entry may have none. Path and name must both match,
    // since the path separates enumerations that share a name. Unlike typeClasses, this builds the
    // full URI from the path instead of stripping the entry's.
    for (const auto& entry : types.entries())
        if (entry.Info && entry.Info->kind == soap::TypeKind::Enumeration && entry.URI == dataContract(path)
            && entry.xmlName() == name)
            return entry.Info;
    // Null is an ordinary answer and means that this unit does not have the enumeration. The
    // caller has to check for it.
    return nullptr;
}

// One expected value of one enumeration. Several rows may probe the same enumeration at different
// places, each repeating its size.
struct EnumerationCase {
    const char* path;
    const char* name;
    // The exact number of values. It also bounds ordinal, which has to stay below it.
    std::size_t size;
    // Counted from zero: TipoEmbarcacao has 56 values, so its last one, Psv, has ordinal 55.
    std::size_t ordinal;
    const char* wireName;
};

// Takes samples rather than whole lists. The size together with a value near the end reveals an
// inserted or dropped name, because everything behind it would shift.
TEST(FiscalTypes, EnumerationsTravelAsSpelled)
{
    // The spellings are wire names and have to match to the letter, irregular ones such as
    // TAkePayCabotagem, SemSitaucao and EmAntamento included. Tidying one up here would make the
    // test demand a name that the unit does not send.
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
        // the invoice service's own
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ModalidadePagamentoFrete", 4, 1, "A_Pagar"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoDigitalizacaoCanhoto", 6, 2, "AgAprovocao"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoFilial", 9, 0, "SemSitaucao"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoFilial", 9, 1, "RecibidoDeMRDR"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ClassificacaoNFe", 9, 8, "VM"},
        // the freight-document service's own
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "StatusTitulo", 7, 2, "Atrazada"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoFatura", 9, 0, "EmAntamento"},
        {"Dominio.Enumeradores", "TipoSeguro", 6, 4, "Emitente_CTE"},
        {"Dominio.Enumeradores", "TipoSeguro", 6, 5, "Tomador_Servico"},
        {"Dominio.Enumeradores", "IntegradoraAverbacao", 6, 2, "Quorum"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SeguradoraAverbacao", 6, 2, "Bradesco"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "InformacaoManuseio", 16, 15, "Im99"},
        // the manifest service's own
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoModalMDFe", 3, 2, "Aquaviario"},
    };
    for (const auto& c : cases) {
        // The ordinal is part of the trace because the name alone does not identify the row:
        // TipoEmbarcacao and ParametroRateioFormula have three rows each.
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.ordinal));
        // Counts the units in which the enumeration was found, so that a row cannot pass by
        // matching nothing.
        int units = 0;
        for (RegisterUnit unit : fiscalUnits) {
            // The same row is applied to every unit that has the enumeration, since each unit
            // registers its own copy.
            const auto* type = enumeration(registered(unit).types, c.path, c.name);
            if (!type)
                continue;
            ++units;
            // Guards the index below: with fewer values than stated, values[c.ordinal] could lie
            // beyond the end. A failure here leaves the whole test, so the remaining rows are not
            // tried.
            ASSERT_EQ(type->values.size(), c.size);
            // Compares the characters, not the pointers, and minds upper and lower case. Accented
            // names such as Poupança are compared byte by byte, so this source and the unit have
            // to use the same encoding.
            EXPECT_STREQ(type->values[c.ordinal], c.wireName);
        }
        // Without this a misspelled path or name in the table would skip every unit and count as a
        // success.
        EXPECT_GT(units, 0);
    }
}

// What one member looks like in XML, without the C++ class behind it. Two units may therefore name
// their classes differently and still produce equal shapes.
struct MemberShape {
    QString name;
    MemberKind kind;
    unsigned flags;
    // The attribute text that externalPropName gives for the member. For an array it carries the
    // element name of the items, in the form [ArrayItemName="Produto"].
    QString itemName;
    std::optional<soap::XmlTypeName> type;  // of an object member or of array items
    // Compares all five fields. A vector of shapes is equal only with the same number of members
    // in the same order, so two copies that merely list their members differently do not agree.
    bool operator==(const MemberShape&) const = default;
};

// Describes a class through the registry of its own unit, which is why types has to come from the
// unit that registered cls. A nested class appears only by its XML name; its members are not
// followed, so a type that refers to itself, as a vehicle does through its trailers, causes no
// endless recursion.
std::vector<MemberShape> shape(const soap::ClassInfo& cls, const soap::RemotableTypeRegistry& types)
{
    std::vector<MemberShape> members;
    // itemClass is null for members without a class behind them, and those get an empty type.
    // Replacing the class by its XML type is what makes shapes from two units comparable.
    for (const auto& m : cls.members)
        members.push_back({m.name, m.kind, m.flags, types.externalPropName(cls, m.name),
                           m.itemClass ? types.xmlTypeOf(*m.itemClass) : std::nullopt});
    return members;
}

// Each unit has its own copy of a shared type, perhaps under another class
// name; every copy reads and writes the same XML.
TEST(FiscalTypes, CopiesOfASharedTypeAgreeInEveryUnit)
{
    // Holds the shape of the first copy met for each type. Units are visited in the order of
    // fiscalUnits, so a copy in the invoice unit serves as the yardstick for the later ones.
    std::map<XmlType, std::vector<MemberShape>> classes;
    std::map<XmlType, std::vector<std::string>> enumerations;
    // Number of comparisons made, not of distinct types: a type present in all three units adds
    // two, one for the second copy and one for the third.
    std::size_t sharedClasses = 0, sharedEnumerations = 0;
    for (RegisterUnit unit : fiscalUnits) {
        const auto& types = registered(unit).types;
        for (const auto& tc : typeClasses(unit)) {
            // When the type is already known, emplace leaves the stored shape alone and first
            // points to the earlier copy. The first copy only fills the map and is compared with
            // nothing.
            auto [first, inserted] = classes.emplace(tc.xml, shape(*tc.cls, types));
            if (!inserted) {
                ++sharedClasses;
                // The shape is built anew because the one passed to emplace is gone. The class
                // name in the message is that of the later copy, the one that differs from the
                // yardstick.
                EXPECT_TRUE(first->second == shape(*tc.cls, types)) << tc.cls->name;
            }
        }
        // Enumerations are compared in a pass of their own, since typeClasses yields only classes.
        for (const auto& entry : types.entries()) {
            if (!entry.Info || entry.Info->kind != soap::TypeKind::Enumeration)
                continue;
            // Keyed by the full URI, unlike the classes above. That does no harm, because the two
            // maps are never compared with each other. The values are copied as text so that
            // equality goes by spelling and order.
            auto [first, inserted] = enumerations.emplace(XmlType{entry.URI, entry.xmlName()},
                                                          std::vector<std::string>(entry.Info->values.begin(),
                                                                                   entry.Info->values.end()));
            if (!inserted) {
                ++sharedEnumerations;
                // The position of each name matters as well as its spelling, so two copies with
                // the same names in a different order do not agree.
                EXPECT_EQ(first->second, std::vector<std::string>(entry.Info->values.begin(), entry.Info->values.end()))
                    << entry.Name.toStdString();
            }
        }
    }
    // Copies compared with an earlier unit's: the freight-document service's
    // 43 common type classes and the 33 enumerations it shares with the
    // invoice service, the manifest service's 37 and 31.
    EXPECT_EQ(sharedClasses, 43u + 37u);
    // Both totals guard against a test that passes because nothing was shared: a type renamed in
    // one unit would no longer meet its copy and would lower the count. Each total equals all
    // registrations less the distinct types, here 80 classes and 64 enumerations, so it has to be
    // adjusted when a shared type is added or removed.
    EXPECT_EQ(sharedEnumerations, 33u + 31u);
}

TEST(InvoiceTypes, TheLargeTypesHaveTheirStatedMembers)
{
    namespace nfe = contracts::WSNFe;
    // The table checks above look only at members that exist, and the rows of frees list only
    // owned ones. A forgotten string or number would slip past both, and these exact counts catch
    // it in the three classes.
    EXPECT_EQ(nfe::NotaFiscal4::soapClassInfo.members.size(), 90u);
    EXPECT_EQ(nfe::Pedido2::soapClassInfo.members.size(), 88u);
    EXPECT_EQ(nfe::Produto2::soapClassInfo.members.size(), 63u);
}

// Two company types and two invoice types share their XML names within one unit, and only the path
// tells them apart. The test settles which numbered class belongs to which path, because a mix-up
// would put elements into the wrong namespace.
TEST(InvoiceTypes, AnOrderHoldsBothCompaniesAndBothInvoiceKinds)
{
    namespace nfe = contracts::WSNFe;
    // The order lives on the stack and owns what the setters receive, so its destructor frees the
    // two companies and the invoice at the end of the test.
    nfe::Pedido2 order;
    // These calls also work as a check at compile time: they build only as long as each setter
    // accepts exactly the class given here or a base of it.
    order.SetEmpresaResponsavel(new nfe::Empresa4);
    order.SetTransportadoraEmitentePedido(new nfe::Empresa3);
    order.SetNotasFiscais({new nfe::NotaFiscal3});
    order.SetTipoRateio(nfe::TipoEmissaoCTeDocumentos::EmitePorPedidoIndividual);
    const auto& types = registered(contracts::WSNFe::registerUnit).types;
    // Empresa4 is the company from the short path and Empresa3 the one under Embarcador.Pessoas.
    // The digits belong to the class names alone and carry no meaning in XML.
    EXPECT_EQ(types.xmlTypeOf(nfe::Empresa4::soapClassInfo)->URI, dataContract("Dominio.ObjetosDeValor"));
    EXPECT_EQ(types.xmlTypeOf(nfe::Empresa3::soapClassInfo)->URI,
              dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    EXPECT_EQ(types.xmlTypeOf(nfe::NotaFiscal3::soapClassInfo)->URI,
              dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
    // The XML name comes without the digit of the class, and it is the same name that the items of
    // NotasFiscais use below.
    EXPECT_EQ(types.xmlTypeOf(nfe::NotaFiscal2::soapClassInfo)->name, "NotaFiscal");
    // The item names do not follow the member names: items of Produtos are written as
    // CargaPedidoProduto, while those of ProdutosPedido are written as Produto. Swapping the two
    // would still give well-formed XML, but with the wrong elements in each array.
    EXPECT_EQ(types.externalPropName(nfe::Pedido2::soapClassInfo, "Produtos"),
              "[ArrayItemName=\"CargaPedidoProduto\"]");
    EXPECT_EQ(types.externalPropName(nfe::Pedido2::soapClassInfo, "ProdutosPedido"), "[ArrayItemName=\"Produto\"]");
    // The element class finds its type class's item names.
    EXPECT_EQ(types.externalPropName(nfe::Pedido::soapClassInfo, "NotasFiscais"), "[ArrayItemName=\"NotaFiscal\"]");
}

TEST(ManifestTypes, AnEnumerationEnvelopeStartsAtItsFirstValueAndIsNeverNil)
{
    namespace mdfe = contracts::WSMDFe;
    mdfe::RetornoOfStatusMDFeCgwIm_SdB2 status;
    EXPECT_EQ(status.Objeto(), mdfe::StatusMDFe::Todos);
    // Reading the default in the line above must not mark the member as specified; only setting it
    // does.
    EXPECT_FALSE(status.Objeto_Specified());
    // Picked by position: index 3 is the fourth member of the envelope, so a member inserted
    // before it would make this line and the next test something else.
    EXPECT_EQ(mdfe::RetornoOfStatusMDFeCgwIm_SdB2::soapClassInfo.members[3].flags, soap::mfOptional);
    // The counterpart with an object as its result, where a missing answer may be sent as nil and
    // both flags are expected.
    EXPECT_EQ(mdfe::RetornoOfMDFeUBGeyIFJ2::soapClassInfo.members[3].flags, soap::mfOptional | soap::mfNillable);
}

// Follows ownership through several levels, from the manifest to a terminal, its port and the
// port's company. The freeing check above goes one level deep only, since the objects it plants
// are empty.
TEST(ManifestTypes, AWaterwayManifestFreesItsWholeTree)
{
    namespace mdfe = contracts::WSMDFe;
    // Taken as a baseline because other objects may already be alive when the test starts. Only
    // the difference counts.
    const std::size_t live = soap::tracking::liveObjects();
    auto* manifest = new mdfe::MDFeAquaviario2;
    auto* terminal = new mdfe::TerminalPorto2;
    auto* port = new mdfe::Porto2;
    port->SetEmpresa(new mdfe::Empresa4);
    port->SetLocalidade(new mdfe::Endereco2);
    terminal->SetPorto(port);
    terminal->SetTerminal(new mdfe::Pessoa2);
    // The array takes over the terminal with everything already hung below it. The null item
    // checks that an array may have a gap: it adds nothing to the count, and the destructor has to
    // pass over it.
    manifest->SetTerminaisDestino({terminal, nullptr});
    auto* voyage = new mdfe::Viagem2;
    voyage->SetSchedules({new mdfe::Schedule2});
    manifest->SetViagem(voyage);
    manifest->SetTransportadoraEmitente(new mdfe::Empresa3);
    // Nine objects: the manifest, the terminal, its port, the port's company and address, the
    // terminal's party, the voyage, its schedule and the issuing company. The count before
    // deletion shows that the setters keep the given objects and make no counted copies.
    EXPECT_EQ(soap::tracking::liveObjects(), live + 9);
    delete manifest;
    // Back at the baseline, so everything below the manifest was freed through it. The test
    // deletes nothing but the root and must not, since the parts belong to their parents.
    EXPECT_EQ(soap::tracking::liveObjects(), live);
}

namespace cte = contracts::WSCTe;

// Checks the width twice, by a value that needs it and by the declared kind of the members. The
// accessors and the member description are separate things, and only one of them could be right.
TEST(FreightDocumentTypes, AirWaybillNumbersKeepSixtyFourBits)
{
    cte::ModalAereo2 air;
    // 3000000000 lies above 2147483647, the largest signed 32-bit number. Squeezed through 32 bits
    // it would usually come back as -1294967296, so the next line would fail.
    air.SetNumeroMinuta(3000000000LL);
    EXPECT_EQ(air.NumeroMinuta(), 3000000000LL);
    // Each number keeps its own mark: setting one must not make the other appear as specified.
    EXPECT_FALSE(air.NumeroOperacionalConhecimentoAereo_Specified());
    // Selects the members by the start of their names, which covers both waybill numbers without
    // relying on their position in the list.
    for (const auto& m : cte::ModalAereo2::soapClassInfo.members)
        if (std::string(m.name).starts_with("Numero")) {
            EXPECT_EQ(m.kind, MemberKind::Long) << m.name;
            EXPECT_EQ(m.flags, soap::mfOptional | soap::mfNillable) << m.name;
        }
}

// The road modal and the vehicle take different driver classes, Motorista3 and Motorista4, so the
// two cannot be exchanged although both members are called Motoristas. A vehicle owns drivers and
// further vehicles of its own.
TEST(FreightDocumentTypes, TheRoadModalOwnsItsShortDriversAndItsVehicles)
{
    const std::size_t live = soap::tracking::liveObjects();
    auto* road = new cte::ModalRodoviario2;
    road->SetLotacao(false);
    // False has to count as specified too. If the mark depended on the value being true, an
    // explicit false could not be told from a member that was never set.
    EXPECT_TRUE(road->Lotacao_Specified());
    // The gap stands between two drivers here, so freeing must carry on after a null item and not
    // stop at it.
    road->SetMotoristas({new cte::Motorista3, nullptr, new cte::Motorista3});
    auto* truck = new cte::Veiculo2;
    // The trailer is of the same class as the truck, so the vehicle's destructor has to work
    // recursively.
    truck->SetReboques({new cte::Veiculo2});
    truck->SetMotoristas({new cte::Motorista4});
    road->SetVeiculos({truck});
    // Six objects: the road modal, its two drivers, the truck, the trailer and the truck's driver.
    // The null entry in the driver list does not count.
    EXPECT_EQ(soap::tracking::liveObjects(), live + 6);
    delete road;
    EXPECT_EQ(soap::tracking::liveObjects(), live);
}

} // namespace
