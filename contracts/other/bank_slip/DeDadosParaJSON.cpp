/*
 * Turns constant tables of column, JSON field and kind into five heap-allocated lists published
 * through global pointers. The lists array ties each table to its pointer and says how it is
 * keyed; initialize() walks it to build and finalize() walks it to release. A unit counter lets
 * nested calls through without rebuilding or freeing early. The pointers are null before the first
 * initialize() and again after the last finalize(). Entries are freed through a replaceable
 * function, so the lists and their entries are released in separate steps.
 */
#include "contracts/other/bank_slip/DeDadosParaJSON.h"

#include "platform/soap/UnitRegistration.h"

#include <array>
#include <span>

namespace orbelan::contracts::UDeDadosParaJSON {

// Read these again after every load instead of keeping copies: a copied pointer dangles once the
// last finalize() has run.
FieldMapList* ListaCamposBoleto = nullptr;
FieldMapList* ListaCamposImpressao = nullptr;
FieldMapList* ListaCamposCedente = nullptr;
FieldMapList* ListaCamposConta = nullptr;
FieldMapList* ListaCamposConvenio = nullptr;

namespace {

using enum TJSONTipoCampo;

// One table line. The texts are converted with fromLatin1, so they have to stay within Latin-1,
// and they must not be null.
struct Row {
    const char* column;  // data-set column; also the key where the list is keyed by column
    const char* field;   // JSON field
    TJSONTipoCampo kind;
};

// The row order becomes the order of the list. Some rows use the JSON name as the column name too,
// such as SacadoEnderecoPais, and are then keyed under that name. VALOR is the only money field;
// every other row is a string.
constexpr Row boleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

constexpr Row impressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// The lists keyed by JSON field carry only the kind in their entries.
constexpr Row cedente[] = {
    {"", "CedenteRazaoSocial", tpString},        {"", "CedenteNomeFantasia", tpString},
    {"", "CedenteCPFCNPJ", tpString},            {"", "CedenteEnderecoLogradouro", tpString},
    {"", "CedenteEnderecoNumero", tpString},     {"", "CedenteEnderecoComplemento", tpString},
    {"", "CedenteEnderecoBairro", tpString},     {"", "CedenteEnderecoCEP", tpString},
    {"", "CedenteEnderecoCidadeIBGE", tpString}, {"", "CedenteTelefone", tpString},
    {"", "CedenteEmail", tpString},
};

// Built with keyedByColumn false, as are cedente and convenio: the column part of a row has no
// effect, and the key comes from the field part.
constexpr Row conta[] = {
    {"", "ContaCodigoBanco", tpString},         {"", "ContaAgencia", tpString},
    {"", "ContaAgenciaDV", tpString},           {"", "ContaNumero", tpString},
    {"", "ContaNumeroDV", tpString},            {"", "ContaTipo", tpString},
    {"", "ContaCodigoBeneficiario", tpString},  {"", "ContaCodigoEmpresa", tpString},
    {"", "ContaValidacaoAtiva", tpBoolean},     {"", "ContaImpressaoAtualizada", tpBoolean},
};

// Kinds differ between similar names: ConvenioNumeroRemessa is a string, ConvenioDensidaDeRemessa
// an integer. Besides the key, the kind is all that a reader of this list gets.
constexpr Row convenio[] = {
    {"", "ConvenioNumero", tpString},
    {"", "ConvenioDescricao", tpString},
    {"", "ConvenioCarteira", tpString},
    {"", "ConvenioEspecie", tpString},
    {"", "ConvenioPadraoCNAB", tpString},
    {"", "ConvenioReiniciarDiariamente", tpBoolean},
    {"", "ConvenioNumeroRemessa", tpString},
    {"", "ConvenioUtilizaVan", tpBoolean},
    {"", "Conta", tpInteger},
    {"", "ConvenioDensidaDeRemessa", tpInteger},
    {"", "ConvenioApiId", tpString},
    {"", "ConvenioApiKey", tpString},
    {"", "ConvenioApiSecret", tpString},
    {"", "ConvenioEstacao", tpString},
    {"", "ConvenioNossoNumeroBanco", tpBoolean},
};

struct ListDefinition {
    // Address of the global pointer, so that build results can be stored and release() can clear
    // the global even though the definition itself is const.
    FieldMapList** list;
    // A view only; it stays valid because the row arrays have static storage.
    std::span<const Row> rows;
    // Decides both the key and whether the entry carries its names, so changing it changes what
    // readers of that list find.
    bool keyedByColumn;
};

// Both initialize() and finalize() go through this array from front to back. The lists do not
// depend on each other, so a new one can be added anywhere, provided the array size is raised.
const std::array<ListDefinition, 5> lists = {{
    {&ListaCamposBoleto, boleto, true},
    {&ListaCamposImpressao, impressao, true},
    {&ListaCamposCedente, cedente, false},
    {&ListaCamposConta, conta, false},
    {&ListaCamposConvenio, convenio, false},
}};

soap::UnitCounter counter;

// Counterpart of the new in build().
void deleteEntry(TDeDadosParaJSON* entry) { delete entry; }

// Never null: setEntryFreer() replaces a null argument with the default, so release() can call it
// unchecked.
EntryFreer entryFreer = &deleteEntry;

// Allocates the list and one entry per row; both belong to the caller. The boleto row for CEP
// gives the key "CEP" and an entry naming CEP and SacadoEnderecoCep. The cedente row for
// CedenteEmail gives the key "CedenteEmail" and an entry with two empty names.
FieldMapList* build(const ListDefinition& definition)
{
    auto* list = new FieldMapList;
    for (const Row& row : definition.rows) {
        const QString column = QString::fromLatin1(row.column);
        const QString field = QString::fromLatin1(row.field);
        // Keyed by column: the entry names both; keyed by JSON field: the
        // entry carries the kind only.
        auto* entry = definition.keyedByColumn ? new TDeDadosParaJSON(column, field, row.kind)
                                               : new TDeDadosParaJSON({}, {}, row.kind);
        // Repeated keys are not checked: the vector keeps each pair in table order, so a search
        // from the front meets the earliest row.
        list->emplace_back(definition.keyedByColumn ? column : field, entry);
    }
    return list;
}

void release(FieldMapList*& list)
{
    // A list that was not built, or was already released, is left alone.
    if (!list)
        return;
    // The vector holds raw pointers, so deleting it would not free the entries; they have to go
    // first.
    for (auto& item : *list) {
        try {
            entryFreer(item.second);
        } catch (...) {
            // one entry failing does not stop the others
        }
    }
    // The global is cleared before the list is deleted, so it never points to a destroyed list.
    FieldMapList* freed = list;
    list = nullptr;
    delete freed;
}

} // namespace

void initialize()
{
    // Later calls only raise the count and leave the existing lists, and pointers into them,
    // untouched.
    if (!counter.initialize())
        return;
    for (const ListDefinition& definition : lists)
        *definition.list = build(definition);
}

void finalize()
{
    // After two initialize() calls the first finalize() returns here and the second one frees the
    // lists.
    if (!counter.finalize())
        return;
    for (const ListDefinition& definition : lists)
        release(*definition.list);
}

// Null restores the default. A replacement takes over the duty to delete the entry, because
// release() does nothing else with it.
void setEntryFreer(EntryFreer freer) { entryFreer = freer ? freer : &deleteEntry; }

} // namespace orbelan::contracts::UDeDadosParaJSON
