/*
 * Gives a new product row its codes and default values, and checks a product row before it is
 * saved. A new row goes through Q_ProdutoAfterInsert, which remembers the code it handed out in
 * the shared edicao_ state; each save goes through Q_ProdutoBeforePost, which runs the checks in a
 * fixed order. A failed check shows a message and throws SilentAbort, so the checks after it do
 * not run and the post stops. A handed-out code that another save took is replaced either by
 * validaCodigoProduto before the post or by propoeOutroCodigo once the server has refused the row.
 * The list, edit state and editor window are held by reference, and some checks write back to
 * them.
 */
#include "products/list_and_editor/RegrasProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/messages/UserText.h"
#include "platform/ui/Dialogs.h"
#include "products/list_and_editor/ProdutoSql.h"
#include "products/lookups/ChecagemPesquisasProduto.h"

#include <QString>

#include <cstdio>
#include <utility>

namespace orbelan::products {

namespace {

using ui::MessageKind;

// fromStdString reads the bytes as UTF-8, so the accented messages below must reach it in that
// encoding.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// A null or an empty text counts as empty; a numeric zero or a text of blanks counts as filled.
// The text pointer is tested first because a value may hold no text.
bool vazio(const db::Value& v)
{
    return v.isNull() || (v.text() && v.text()->empty());
}

// Trims spaces only, not tabs or line breaks. "  AB " has its first non-blank at 2 and its last at
// 3, so two characters are kept.
std::string semBrancos(std::string s)
{
    auto inicio = s.find_first_not_of(' ');
    // A text of blanks alone must leave here: substr would throw if it were given npos as its
    // start.
    if (inicio == std::string::npos)
        return {};
    return s.substr(inicio, s.find_last_not_of(' ') - inicio + 1);
}

// Shared by checaPadraoCodigoBarras and checaOpcoesEtiqueta, so the same refusal reads the same
// from both.
const std::string textoPadraoCodigoBarras = "Quando é marcado a forma de expedição por código de barras nas Regras de "
                                             "Saída, é obrigatório informar um padrão de código de barras.";

void aviso(const std::string& texto, MessageKind tipo)
{
    ui::showMessage(q(texto), tipo);
}

// One column and its starting value. The name is a bare pointer, which string literals satisfy
// because they live as long as the program.
struct Padrao {
    const char* coluna;
    db::Value valor;
};

// New-row defaults applied after the product code.
const std::vector<Padrao>& padroes()
{
    // Built once, on the first call. The values agree with checaOpcoesEtiqueta: both label flags
    // are 0 and REGRA_SAIDA is not "CB", so an untouched new row passes it. INDICE_MISTURA starts
    // at 0, which checaCombustivel refuses, so a fuel product must have it filled in. CODIGO_BARRA
    // is written as null on purpose.
    static const std::vector<Padrao> lista{
        {"SUBSTITUICAO_PIS_COFINS", 0}, {"SUBSTITUICAO_RETENCAO", 0}, {"VOLUME", 0},
        {"CONVERTE_CAIXA", "A"}, {"ROMANEIO_COMPOSICAO", 0}, {"METODO_CONVERSAO_UNIDADE", "E"},
        {"PESO_BRUTO", 0}, {"PESO_LIQUIDO", 0}, {"DESCONTA_DIFERENCA_ICMS", 0},
        {"CREDITO_PRESUMIDO", 0}, {"COMESTIVEL", 0}, {"EMBALAGEM_INDIVIDUAL", 0},
        {"EMBALAGEM_COLETIVA", 0}, {"TIPO_FRETE", "C"}, {"TIPO_CLASSIFICACAO", "CSO"},
        {"UTILIZA_PAGAMENTO_ICMS", 0}, {"PERMITE_CARREGAR_PRODUCAO_DIA", 0}, {"TARA_PRODUCAO", 0},
        {"PRINCIPAL", 1}, {"NATUREZA", "P"}, {"QUANTIDADE_MINIMA_PECAS", 1},
        {"QUANTIDADE_MAXIMA_PECAS", 99}, {"DESTACA_IPI_BASE_CALCULO_ICMS", 0}, {"RENDIMENTO_PADRAO", 0},
        {"PERMITE_PESO_PADRAO", 0}, {"EMITIR_ETIQUETA", 0}, {"SEXO", "S"},
        {"PERMITE_PEDIDO_SEM_LEITOR", 1}, {"TIPO_UNIDADE_EXPEDICAO", "U"}, {"TARA_GANCHEIRA", 0},
        {"TARA_CARRETILHA", 0}, {"APURACAO_QUANTIDADE_EXPEDIDA", 0}, {"RENDIMENTO_COMPOSTO", 0},
        {"FATOR_RASTREABILIDADE_DESOSSA", 0}, {"UTILIZA_GANCHEIRA", 0}, {"VALIDA_PRODUCAO_PESO_PADRAO", 0},
        {"VARIACAO_PESO_PADRAO_MINIMO", 0}, {"VARIACAO_PESO_PADRAO_MAXIMO", 0}, {"PERCENTUAL_LIMITE_PESO", 0},
        {"TIPO_PESO_PADRAO", "A"}, {"CODIGO_BARRA", db::Value()}, {"PERTENCE_VARIAS_FAMILIAS", 0},
        {"FORMA_EXPEDICAO_PADRAO", "L"}, {"EXIGE_EXPEDIR_TODAS_ETIQUETAS", 0}, {"MULTIPLAS_ETQ_EXPEDICAO", 0},
        {"IMPRIMIR_ETIQUETA_PRODUCAO", 1}, {"EPDV_QUANTIDADE_SECUNDARIA", 1}, {"FORMA_MOVIMENTACAO", "C"},
        {"ENDERECAR_AUTOMATICAMENTE", 0}, {"TARA_VARA", 0}, {"VALIDAR_LIMITE_PESO", 0},
        {"TIPO_LIMITE_PESO", "L"}, {"UTILIZA_RECIPIENTE_INDUSTRIAL", 0}, {"MULTIPLAS_ETQ_EXPEDICAO_IMP", 0},
        {"EXIGE_ETIQUETA_INTERNA", 0}, {"VALOR_UNITARIO_RETENCAO", 0}, {"ALIQUOTA_RETENCAO", 0},
        {"PAPEL_IMUNE", 0}, {"TIPO_EMBALAGEM_PRIMARIA", "VP"}, {"ID_TIPO_EMBALAGEM_PRIMARIA", 1},
        {"TIPO_LINHA", 1}, {"FORMA_COMPRA", "PC"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", 0},
        {"MOVIMENTACAO_PRODUCAO", "A"}, {"UTILIZA_PRE_PESAGEM", 0}, {"CALCULA_VALIDADE_SOBRE", "E"},
        {"UTILIZA_ETQ_PESO_PREFIXO2", 0}, {"FORMA_RECEBIMENTO", "EI"}, {"REGRA_SAIDA", "CI"},
        {"PADRAO_CODIGO_BARRA", "UI"}, {"IMPRIMIR_ETIQUETA_PRODUTO", 0}, {"PALETIZACAO_OBRIGATORIA", 0},
        {"SUGESTAO_REGRA_SAIDA_MANUAL", 0}, {"INDICE_MISTURA", 0},
    };
    return lista;
}

} // namespace

// Owns none of the four objects; they must outlive this one.
RegrasProduto::RegrasProduto(db::Database& database, EstadoListaProdutos& lista, EdicaoProduto& edicao,
                             EditorProduto& editor)
    : database_(database), lista_(lista), edicao_(edicao), editor_(editor)
{
}

// Runs a statement and gives the first column of its first row. No row and a null column both come
// back as a null value, so callers that test for existence select a constant or a column they
// expect to be filled.
db::Value RegrasProduto::primeiroValor(std::vector<std::string> sql,
                                       const std::vector<std::pair<std::string, db::Value>>& params)
{
    db::Query query(database_);
    query.sql().assign(std::move(sql));
    for (const auto& [nome, valor] : params)
        query.paramByName(nome).setValue(valor);
    query.open();
    return query.isEmpty() ? db::Value() : query.field(0).value();
}

// --- new product ---------------------------------------------------------

double RegrasProduto::codigoDaFaixa()
{
    // The code is worked out from the codes already stored and nothing reserves it. Two users
    // adding products at once can be given the same number, which is why a proposed code may be
    // replaced at save time.
    return static_cast<double>(primeiroValor(ProdutoSql::proximoCodigoDaFaixa(), {}).toInteger());
}

// Draws from the sequence until a number is found that no product uses. Each draw uses up a
// number: if 500 and 501 were typed by hand earlier, the result is 502 and the sequence has moved
// past all three.
double RegrasProduto::ProximoCodigoProduto()
{
    for (;;) {
        double codigo = frame::ProximoSequencial("ZORPA_MAT.SQ_CODIGO_MATERIAL");
        // Product codes start above zero, so a zero or negative draw is dropped without a query.
        if (codigo <= 0)
            continue;
        auto usado = primeiroValor({"select 1 from zorpa_ven.produto where codigo_produto = :codigo_produto"},
                                   {{"codigo_produto", codigo}});
        if (usado.isNull())
            return codigo;
    }
}

// Only the setting value 1 selects the configured range; any other value uses the sequence.
// checaFaixa tests the same setting, so a code is held to the range only while codes are taken
// from it.
double RegrasProduto::codigoNovo()
{
    return frame::RetornaConfiguracao("FAIXA_NUMERICA_ATIVAR").toInteger() == 1 ? codigoDaFaixa() : ProximoCodigoProduto();
}

// Tells a code the program chose from one the user typed, since only the first may be changed
// without asking. Typing the very number that was proposed still counts as proposed.
bool RegrasProduto::codigoFoiProposto(const db::Query& produto, double codigo) const
{
    // The row is new while it is being inserted and also after it was posted locally but not yet
    // written to the database, when its state is no longer Insert.
    const bool inclusao =
        produto.state() == db::DatasetState::Insert || produto.updateStatus() == db::UpdateStatus::Inserted;
    return inclusao && codigo == edicao_.codigoProposto;
}

bool RegrasProduto::propoeOutroCodigo(db::Query& produto, const db::SqlError& erro)
{
    const double codigo = produto.fieldByName("CODIGO_PRODUTO").asFloat();
    // 23505 is the SQL state for a unique violation. It covers any unique constraint, so the name
    // is looked for in the server's message too; renaming that constraint in the database would
    // turn this recovery off. On false the row is left untouched.
    if (!codigoFoiProposto(produto, codigo) || erro.sqlState() != "23505"
        || erro.serverMessage().find("produto_codigo_unico") == std::string::npos)
        return false;
    trocaCodigoProposto(produto, codigo);
    return true;
}

void RegrasProduto::trocaCodigoProposto(db::Query& produto, double codigo)
{
    // The new code is obtained before the row is touched, so a failure here leaves the row as it
    // was.
    const double novo = codigoNovo();
    // A row already posted locally is in Browse state and takes no field changes until it is put
    // in edit.
    if (produto.state() == db::DatasetState::Browse)
        produto.edit();
    produto.fieldByName("CODIGO_PRODUTO").setFloat(novo);
    produto.fieldByName("CODIGO_MATERIAL").setFloat(novo);
    // Must follow the row's code, or a second collision would be treated as a typed code and
    // refused.
    edicao_.codigoProposto = novo;
    static constexpr UserText codigoTomado{
        "O código %1 foi gravado por outro cadastro enquanto este era editado.\nO produto recebeu o código %2. Grave "
        "novamente.",
        "El código %1 fue grabado por otro registro mientras este se editaba.\nEl producto recibió el código %2. "
        "Grabe nuevamente.",
        "Code %1 was saved by another record while this one was being edited.\nThe product got code %2. Save again."};
    // The values fill %1 and %2 in this order: the code that was lost, then the new one.
    aviso(localized(codigoTomado, {db::Value(codigo).toString(), db::Value(novo).toString()}), MessageKind::Information);
}

void RegrasProduto::Q_ProdutoAfterInsert(db::Query& produto)
{
    // The row's key comes from its own sequence and is independent of the product code, so the
    // code can change without the key changing.
    produto.fieldByName("SEQUENCIAL_PRODUTO").setFloat(frame::ProximoSequencial("ZORPA_VEN.SQ_PRODUTO"));
    produto.fieldByName("TRIBUTA_IPI").setInteger(0);
    produto.fieldByName("ALIQUOTA_IPI").setInteger(0);
    produto.fieldByName("QUANTIDADE_CAIXA").setInteger(1);

    const double codigo = codigoNovo();
    // Kept so that codigoFoiProposto can recognise this code when the row is saved.
    edicao_.codigoProposto = codigo;
    produto.fieldByName("CODIGO_PRODUTO").setFloat(codigo);
    produto.fieldByName("CODIGO_MATERIAL").setFloat(codigo);

    for (const auto& padrao : padroes())
        produto.fieldByName(padrao.coluna).setValue(padrao.valor);
    // With the approval workflow a new product starts pending; without it, approved.
    produto.fieldByName("SITUACAO_APROVACAO_HISTORICO").setString(lista_.vUtilizaAprovacaoWorkflow ? "P" : "A");
}

// --- checks ----------------------------------------------------------------

void RegrasProduto::recusa(db::Query& produto, const std::string& texto)
{
    aviso(texto, MessageKind::Error);
    // Puts back the code held in the editor's state, so the refused one does not stay in the row.
    // The throw below means callers do not continue after recusa.
    produto.fieldByName("CODIGO_PRODUTO").setFloat(edicao_.v_codigo_produto_old);
    editor_.focaControle("DBEdit1");
    throw SilentAbort();
}

// Looks for the code among materials and among products, leaving out the row with this product's
// own key so that saving it again does not clash with itself. When both are found, the material
// message is shown. True is the only value it returns; a refusal leaves by exception.
bool RegrasProduto::validaCodigoProduto(db::Query& produto, double ASequencialProduto, double ACodigoProduto)
{
    const db::Value seq(ASequencialProduto), codigo(ACodigoProduto);
    const std::string texto = codigo.toString();
    auto material = frame::RetornaValorCampo(
        "zorpa_mat.material m, zorpa_ven.produto p", "m.codigo_material", "m.codigo_material", codigo,
        QString::fromStdString("m.codigo_material = p.codigo_produto(+) and p.sequencial_produto <> " + seq.toString()));
    auto outro = frame::RetornaValorCampo("zorpa_ven.produto", "codigo_produto", "codigo_produto", codigo,
                                          QString::fromStdString("sequencial_produto <> " + seq.toString()));
    // A proposed code that another save took meanwhile is replaced, not refused.
    if ((!material.isNull() || !outro.isNull()) && codigoFoiProposto(produto, ACodigoProduto)) {
        trocaCodigoProposto(produto, ACodigoProduto);
        // The save stops even though the new code is in place, so that the user sees the number
        // before it is stored.
        throw SilentAbort();
    }
    if (!material.isNull())
        recusa(produto, "Operação não permitida! Já existe um material cadastrado com este código de Produto (" +
                            texto + ").");
    if (!outro.isNull())
        recusa(produto, "Operação não permitida! Já existe um produto cadastrado com este código (" + texto + ").");
    return true;
}

// Requires at least one child row, but only when the tab where the user would enter it is visible.
bool RegrasProduto::exigeLinhas(db::Query& produto, db::Query& filhas, std::string_view aba, const char* texto)
{
    if (!editor_.abaVisivel(aba) || !filhas.isEmpty())
        return true;
    ui::showMessageBox(QString::fromUtf8(texto), ui::kCaptionWarning, ui::BoxIcon::Warning);
    if (editor_.visivel()) {
        // Moving the focus is a courtesy: if it fails, the error is dropped so that the save still
        // ends with SilentAbort.
        try {
            editor_.focaControle(aba);
        } catch (const std::exception&) {
        }
    }
    // For a product still being inserted, the check is switched off after its first refusal.
    // validaTabelasFilhasProduto then returns at once until something sets the flag again.
    if (produto.state() == db::DatasetState::Insert)
        lista_.ValidarTabelasFilhasProduto = false;
    throw SilentAbort();
}

void RegrasProduto::validaTabelasFilhasProduto(db::Query& produto)
{
    if (!lista_.ValidarTabelasFilhasProduto)
        return;
    const db::Value seq = produto.fieldByName("SEQUENCIAL_PRODUTO").value();
    // Both queries are reopened for this product's key before either is judged, so rows loaded for
    // a previous product cannot satisfy the check.
    for (db::Query* filhas : {&editor_.Q_Descricao(), &editor_.Q_EAN13()}) {
        filhas->close();
        filhas->paramByName("SEQUENCIAL_PRODUTO").setValue(seq);
        filhas->open();
    }
    exigeLinhas(produto, editor_.Q_Descricao(), "TabIdiomas", "É obrigatório informar ao menos um Idioma para o Produto!");
    exigeLinhas(produto, editor_.Q_EAN13(), "tabGtin", "É obrigatório informar ao menos registro GTIN");
}

// True when the product still has active labels in stock. In that case the warehouse of the first
// label found is left in cod_almoxarifado for the caller's message; on false that field is not
// changed.
bool RegrasProduto::validarEstoqueProduto(db::Query& produto)
{
    const std::string base = "SELECT v.codigo_almoxarifado FROM zorpa.v_posicao_etiqueta v WHERE "
                             "v.sequencial_produto = :sequencial_produto AND v.cancelado = 0 AND v.expedido = 0 AND ";
    // The two release conditions belong to the second SELECT only: type 'E' labels count without
    // them, type 'G' labels only when released for entry and not for exit.
    auto almoxarifado = primeiroValor(
        {base + "v.tipo = 'E'", "UNION ALL", base + "v.tipo = 'G'", "AND v.liberado_entrada = 1",
         "AND v.liberado_saida = 0"},
        {{"sequencial_produto", produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat()}});
    if (almoxarifado.isNull())
        return false;
    lista_.cod_almoxarifado = almoxarifado.toFloat();
    return true;
}

// The newest history row, the one with the highest id, decides. A material with no history, or
// with a null state in that row, counts as approved.
std::string RegrasProduto::retornaSituacaoAprovacao(double codigoMaterial)
{
    if (!lista_.vUtilizaAprovacaoWorkflow)
        return "A";
    auto situacao = primeiroValor(
        {"SELECT NVL(H.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H WHERE "
         "H.CODIGO_MATERIAL = :CODIGO_MATERIAL AND H.ID_HISTORICO_BLOQUEIO_MATERIAL = (SELECT "
         "MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL) FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2 WHERE H2.CODIGO_MATERIAL "
         "= :CODIGO_MATERIAL)"},
        {{"CODIGO_MATERIAL", codigoMaterial}});
    return situacao.isNull() ? "A" : situacao.toString();
}

// An empty chamber code is accepted as it is. Otherwise the chamber must have an address in a
// warehouse where this material has a stock record, and its id is written to the row.
void RegrasProduto::checaCamara(db::Query& produto)
{
    auto& codigoCamara = produto.fieldByName("CODIGO_CAMARA");
    if (vazio(codigoCamara.value()))
        return;
    auto id = primeiroValor({"SELECT C.ID_CAMARA FROM ZORPA_MAT.CAMARA C, ZORPA_MAT.ENDERECO_ALMOXARIFADO E WHERE "
                             "C.CODIGO_CAMARA = :1",
                             "AND (E.ID_CAMARA = C.ID_CAMARA AND E.CODIGO_ALMOXARIFADO IN (SELECT "
                             "ES.CODIGO_ALMOXARIFADO FROM ZORPA_MAT.ESTOQUE ES WHERE ES.CODIGO_MATERIAL = "
                             ":CODIGO_MATERIAL))"},
                            {{"1", codigoCamara.value()},
                             {"CODIGO_MATERIAL", produto.fieldByName("CODIGO_MATERIAL").value()}});
    if (id.isNull()) {
        aviso("Câmara não localizada para o almoxarifado padrão!", MessageKind::Warning);
        // The id and description are cleared so the row does not keep a chamber that no longer
        // matches; the typed code stays for the user to correct.
        produto.fieldByName("ID_CAMARA").clear();
        produto.fieldByName("descricao_camara").clear();
        editor_.focaControle("edtCamara");
        throw SilentAbort();
    }
    produto.fieldByName("ID_CAMARA").setValue(id);
}

void RegrasProduto::checaCategoriaSif(db::Query& produto)
{
    const auto& categoria = produto.fieldByName("ID_CATEGORIA_SIF").value();
    if (vazio(categoria))
        return;
    auto descricao = frame::RetornaValorCampo("ZORPA_VEN.V_CATEGORIA_SIF", "DESCRICAO", "ID_CATEGORIA_SIF", categoria);
    if (descricao.isNull()) {
        // The old description would otherwise stand beside a category that was not found.
        produto.fieldByName("DESCRICAO_CATEGORIA_SIF").clear();
        aviso("Atenção! Categoria SIF não localizada. Por favor verifique.", MessageKind::Error);
        editor_.focaControle("edtCategoriaSIF");
        throw SilentAbort();
    }
}

void RegrasProduto::checaCodigoBarra(db::Query& produto)
{
    const std::string codigoBarra = produto.fieldByName("CODIGO_BARRA").asString();
    // Trimming only decides whether there is anything to check; the search uses the text as typed.
    if (semBrancos(codigoBarra).empty())
        return;
    // The product's own code is excluded, so saving it again with the same bar code is accepted.
    auto usado = primeiroValor(
        {"SELECT 1 FROM zorpa_ven.produto WHERE codigo_barra = :codigo_barra AND codigo_produto <> :codigo_produto"},
        {{"codigo_barra", codigoBarra}, {"codigo_produto", produto.fieldByName("CODIGO_PRODUTO").asString()}});
    if (usado.isNull())
        return;
    aviso("ATENÇÃO: O Código de Barras informado já foi cadastrado e não pode ser duplicado! Por favor Verifique ",
          MessageKind::Warning);
    try {
        editor_.focaControle("DBEdit2");
    } catch (const std::exception&) {
    }
    throw SilentAbort();
}

// Refreshes the material code and blocked state from the database, so the save does not carry
// values read earlier. A product not yet stored gives no row and keeps its fields.
void RegrasProduto::releSituacao(db::Query& produto)
{
    try {
        db::Query situacao(database_);
        situacao.sql().assign({"SELECT V.CODIGO_MATERIAL ,V.ATIVO ,DECODE(V.ATIVO, 'D', 'Desbloqueado', 'Bloqueado') "
                               "DESCRICAO_SITUACAO FROM ZORPA_VEN.V_PRODUTO V WHERE V.SEQUENCIAL_PRODUTO = "
                               ":SEQUENCIAL_PRODUTO"});
        situacao.paramByName("SEQUENCIAL_PRODUTO").setValue(produto.fieldByName("SEQUENCIAL_PRODUTO").value());
        situacao.open();
        if (situacao.isEmpty())
            return;
        for (const char* coluna : {"CODIGO_MATERIAL", "ATIVO", "DESCRICAO_SITUACAO"})
            produto.fieldByName(coluna).setValue(situacao.fieldByName(coluna).value());
    } catch (const db::Error&) {
    }
}

// The checks for users with the product development permission. The required fields come first, so
// the later comparisons work on filled values, and the child rows come last.
void RegrasProduto::checaPesquisaDesenvolvimento(db::Query& produto)
{
    editor_.verificaCamposObrigatorios(
        produto, {"CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_IDENTIFICACAO", "CODIGO_MARCA", "CODIGO_UNIDADE_MEDIDA",
                  "DESCRICAO_PRODUTO", "PESO_BRUTO", "PESO_LIQUIDO", "CODIGO_LINHA", "ESPECIE_VOLUME",
                  "ID_TIPO_CONSERVACAO", "DIAS_VALIDADE", "CODIGO_BARRA"});
    if (produto.fieldByName("DIAS_VALIDADE").asFloat() <= 0) {
        aviso("O Campo Dias Validade deve ser maior que 0 (zero)!", MessageKind::Warning);
        editor_.focaControle("cxDBSpinEdit1");
        throw SilentAbort();
    }
    // Equal weights pass: 2 to 2 is accepted, while a minimum of 3 with a maximum of 2 is refused.
    if (produto.fieldByName("PESO_PECA_MAXIMO").asFloat() < produto.fieldByName("PESO_PECA_MINIMO").asFloat()) {
        aviso("O Peso máximo da Classificação de Peso por Peça deverá ser maior que o Peso mínino!",
              MessageKind::Information);
        editor_.focaControle("DBEdit17");
        throw SilentAbort();
    }
    checaCamara(produto);
    checaCategoriaSif(produto);
    const std::string codigoProduto = produto.fieldByName("CODIGO_PRODUTO").asString();
    const std::string codigoMaterial = produto.fieldByName("CODIGO_MATERIAL").asString();
    auto& descricao = produto.fieldByName("DESCRICAO_CODIGO_MATERIAL");
    // The internal code is described only when it differs: product 1200 with material 980 shows
    // 980, and equal codes leave the description empty.
    if (codigoProduto != codigoMaterial)
        descricao.setString("Código Material (Interno): " + codigoMaterial);
    else
        descricao.clear();
    checaCodigoBarra(produto);
    releSituacao(produto);
    validaTabelasFilhasProduto(produto);
}

// Works from the choice the caller passes in, whereas checaOpcoesEtiqueta tests the stored
// ID_PRODUTO_EAN during the post.
void RegrasProduto::checaPadraoCodigoBarras(const db::Query& produto, bool padraoEscolhido)
{
    if (produto.fieldByName("REGRA_SAIDA").asString() != "CB" || padraoEscolhido)
        return;
    aviso(textoPadraoCodigoBarras, MessageKind::Warning);
    throw SilentAbort();
}

void RegrasProduto::checaOpcoesEtiqueta(db::Query& produto)
{
    auto texto = [&](const char* coluna) { return produto.fieldByName(coluna).asString(); };
    auto numero = [&](const char* coluna) { return produto.fieldByName(coluna).asFloat(); };
    // While MOVIMENTACAO_PRODUCAO is "A", this test and the next exclude each other: the update
    // flag refuses FORMA_MOVIMENTACAO "L" and the prefix flag demands it, so both flags cannot be
    // on.
    if (numero("UTILIZA_ATUALIZACAO_ETQ_RECP") == 1 && texto("MOVIMENTACAO_PRODUCAO") == "A" &&
        texto("FORMA_MOVIMENTACAO") == "L") {
        aviso("Só é permitido realizar Processo de Atualização Etiqueta nos Produtos com Movimentação Automática com "
              "Código de Barra!",
              MessageKind::Warning);
        throw SilentAbort();
    }
    // The flag needs both conditions: standard weight not allowed and movement "L". With the flag
    // on and movement "C" the save is refused even if standard weight is off.
    if (numero("UTILIZA_ETQ_PESO_PREFIXO2") == 1 &&
        (numero("PERMITE_PESO_PADRAO") == 1 || texto("FORMA_MOVIMENTACAO") != "L")) {
        aviso("Só é permitido marcar \"Utiliza etiqueta de peso (prefixo \"2\") para separar ou expedir\", caso o "
              "produto não permita \"Peso Padrão\" e for \"Etiqueta por Lote\"!",
              MessageKind::Warning);
        throw SilentAbort();
    }
    if (texto("REGRA_SAIDA") == "CB" && numero("ID_PRODUTO_EAN") == 0) {
        aviso(textoPadraoCodigoBarras, MessageKind::Warning);
        throw SilentAbort();
    }
}

void RegrasProduto::checaFormaMovimentacao(db::Query& produto)
{
    const auto& forma = produto.fieldByName("FORMA_MOVIMENTACAO");
    // Concerns only an existing product whose form has just been changed to "M". The stock query
    // stands last so that it runs only when the other tests have passed, and it also fills the
    // warehouse used in the message.
    if (produto.state() != db::DatasetState::Edit || forma.asString() != "M" || forma.value() == forma.oldValue() ||
        !validarEstoqueProduto(produto))
        return;
    char almoxarifado[32];
    // %g prints a whole number without decimals, so warehouse 12 reads "12" and not "12.000000".
    std::snprintf(almoxarifado, sizeof almoxarifado, "%g", lista_.cod_almoxarifado);
    aviso("Não foi possível alterar a Forma de Movimentação pois existem etiquetas ativas no estoque(Almoxarifado " +
              std::string(almoxarifado) +
              "). Efetue um inventário para que as etiquetas sejam canceladas e então proceda com a alteração!",
          MessageKind::Error);
    editor_.mostraFichaTecnicaGeral();
    // The warehouse was needed only for the message; it is cleared so that it is not taken for a
    // later result.
    lista_.cod_almoxarifado = 0;
    throw SilentAbort();
}

void RegrasProduto::checaFaixa(db::Query& produto)
{
    if (frame::RetornaConfiguracao("FAIXA_NUMERICA_ATIVAR").toInteger() != 1)
        return;
    // Two columns are needed from one row, which primeiroValor cannot give.
    db::Query faixa(database_);
    faixa.sql().assign({"select c.FAIXA_NUMERICA_PRODUTO_INI , c.FAIXA_NUMERICA_PRODUTO_FIM from ZORPA.CONFIG_ZORPA c"});
    faixa.open();
    const auto inicio = faixa.fieldByName("FAIXA_NUMERICA_PRODUTO_INI").asInteger();
    const auto fim = faixa.fieldByName("FAIXA_NUMERICA_PRODUTO_FIM").asInteger();
    // The material code is what gets compared. Q_ProdutoBeforePost copies a new product's code
    // into it beforehand, so this check has to run after that copy.
    const auto codigo = produto.fieldByName("CODIGO_MATERIAL").asInteger();
    // Both ends belong to the range: with 1000 to 1999, codes 1000 and 1999 pass and 2000 is
    // refused.
    if (codigo >= inicio && codigo <= fim)
        return;
    aviso("ATENÇÃO: Não é permitido gravar este Produto! O Código: " + std::to_string(codigo) +
              " está fora da faixa permitida " + std::to_string(inicio) + " a " + std::to_string(fim) +
              ". Verifique nos Parâmetros de Suprimentos.",
          MessageKind::Error);
    throw SilentAbort();
}

void RegrasProduto::checaCombustivel(db::Query& produto)
{
    if (!editor_.ProdutoComTributacaoMonofasica())
        return;
    // Ends with a throw on each call, so every test below can rely on the ones before it having
    // passed. For origin errors the focus ends on the origin group.
    auto recusaCombustivel = [&](const char* texto, bool grupoOrigem) {
        aviso(texto, MessageKind::Warning);
        editor_.focaControle("edtIndiceMisturaBiodiesel");
        if (grupoOrigem)
            editor_.focaControle("GBx_OrigemCombustivel");
        throw SilentAbort();
    };
    const auto& indice = produto.fieldByName("INDICE_MISTURA");
    if (indice.value().isNull())
        recusaCombustivel("O Campo \"Fiscal -> Combustível -> Índice Mistura do Biodiesel\" deve ser preenchido!", false);
    // Zero is refused and 100 accepted, so 0.5 passes and 100.5 does not.
    if (indice.asFloat() <= 0 || indice.asFloat() > 100)
        recusaCombustivel("O Campo \"Fiscal -> Combustível -> Índice Mistura do Biodiesel\" deve ser maior que zero e "
                          "menor ou igual a 100!",
                          false);
    // Origin rows are kept only for the origin modes 0 and 1.
    const int modo = editor_.OrigemCombustivelTributacaoMonofasica();
    // A non-zero IncluiOrigemCombustivel lets an empty origin list through.
    if ((modo == 0 || modo == 1) && editor_.origemCombustivelVazia() && edicao_.IncluiOrigemCombustivel == 0)
        recusaCombustivel("A Origem do Combustível deve ser preenchido", true);
    if (modo == 1 && editor_.CombustivelTributacaoMonofasicaPercentualOrigemUF())
        recusaCombustivel("Há \"Origem do Combustível\" com valores zerados para o campo \"Percentual Originário para "
                          "a UF\". Este campo deve ser maior que zero e menor ou igual a 100.",
                          true);
}

// The order matters: the code is settled first because later steps copy and compare it, and the
// range is checked only once the material code is final.
void RegrasProduto::Q_ProdutoBeforePost(db::Query& produto)
{
    validaCodigoProduto(produto, produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat(),
                        produto.fieldByName("CODIGO_PRODUTO").asFloat());
    const bool pendente = retornaSituacaoAprovacao(produto.fieldByName("CODIGO_MATERIAL").asFloat()) == "P";
    // A pending product, or a save made while stock is being changed, skips the permission checks
    // but still goes through everything below them.
    if (!pendente && !edicao_.V_ALTERANDO_ESTOQUE) {
        // A user with both permissions gets only the product development checks; the fiscal fields
        // are required just when the first permission is absent.
        if (lista_.vPermissaoProdutoPD)
            checaPesquisaDesenvolvimento(produto);
        else if (lista_.vPermissaoProdutoFISCAL)
            editor_.verificaCamposObrigatorios(produto, {"CODIGO_TIPO_EFD", "CODIGO_GRUPO_ICMS"});
    }
    checaCodigosPesquisa(produto, editor_);
    // The notice decision is taken from the row at the save's commit
    // (decideGravacao).
    const auto& codigo = produto.fieldByName("CODIGO_PRODUTO");
    // A new product's material code follows its product code, including one the user typed over
    // the proposal. On an existing product the two may differ and are left alone.
    if (produto.state() == db::DatasetState::Insert && codigo.value() != codigo.oldValue())
        produto.fieldByName("CODIGO_MATERIAL").setValue(codigo.value());
    checaOpcoesEtiqueta(produto);
    checaFormaMovimentacao(produto);
    checaFaixa(produto);
    checaCombustivel(produto);
}

// The parameters are in the opposite order to roundHalfToEven. Both are numbers, so swapped
// arguments would compile and round wrongly without warning.
double ArredondaValor(int decimais, double valor)
{
    return db::roundHalfToEven(valor, decimais);
}

} // namespace orbelan::products
