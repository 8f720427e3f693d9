/*
 * Drives product rows through insert, edit and save against a test database and checks what the
 * save rules answer. A test opens the list, puts Q_Produto into insert or edit, writes fields by
 * column name and calls grava(), which returns the text of the refusal or an empty string. A
 * passed save leaves the row in browse state but not yet in the table: applyUpdates() sends it,
 * and commitUpdates() makes it the new starting point for decideGravacao. Flags on lista, edicao
 * and editor steer the checks, so they are set before the save they should affect.
 */
#include "tests/products/ProdutoFixture.h"

#include "platform/SilentAbort.h"
#include "platform/db/Errors.h"
#include "products/list_and_editor/GravacaoProduto.h"
#include "products/list_and_editor/RegrasProduto.h"

#include <libpq-fe.h>

namespace orbelan::products {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of DecisaoGravacao and not in the anonymous one below. A failed comparison then reads "U with
// notice" for {Alteracao, true} instead of a dump of bytes.
void PrintTo(const DecisaoGravacao& d, std::ostream* os)
{
    *os << d.tipoOperacao() << (d.avisoDevido ? " with notice" : " without notice");
}
} // namespace orbelan::products

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;
using ui::MessageKind;

namespace {

using Valores = std::vector<std::pair<std::string, db::Value>>;

// Writes the pairs in list order, so a column given twice keeps its last value, and a second call
// overrides the first. An empty list leaves the row as it was, which the cases with {} rely on. A
// default db::Value() in a pair empties the column.
void atribui(db::Query& q, const Valores& valores)
{
    // The pairs are taken by reference, so the shared constant lists are read without copying each
    // value out of them.
    for (const auto& [coluna, valor] : valores)
        q.fieldByName(coluna).setValue(valor);
}

// The fields a user with the product-development permission must fill.
const Valores obrigatorios{{"DESCRICAO_PRODUTO", "ALCATRA"}, {"CODIGO_FAMILIA", 1},  {"CODIGO_GRUPO", 1},
                           {"CODIGO_IDENTIFICACAO", 1},       {"CODIGO_MARCA", 1},   {"CODIGO_UNIDADE_MEDIDA", "KG"},
                           {"PESO_BRUTO", 10},                {"PESO_LIQUIDO", 9},   {"CODIGO_LINHA", 1},
                           {"ESPECIE_VOLUME", "CX"},          {"ID_TIPO_CONSERVACAO", 1}, {"DIAS_VALIDADE", 30},
                           {"CODIGO_BARRA", "7899999"}};

// Reads the first column of the first row as text over a connection of its own, so it sees
// committed data and not what another session still holds open. A failed statement, an empty
// result and a null all come back as "<null>", so that text in a failure message may also mean an
// error in the SQL.
std::string umValor(const orbelan::testing::TestDatabase& banco, const std::string& sql)
{
    // The connection belongs to this function from here on, and PQfinish below must be reached to
    // release it.
    PGconn* c = banco.connect();
    // PQexec waits for the whole result, so the checks below can look at it at once.
    PGresult* r = PQexec(c, sql.c_str());
    // The order of the tests matters: the status is checked first, then the row count, then the
    // null flag, because row 0 may be read only when it exists. A null has to be asked for
    // separately, as PQgetvalue gives an empty string for it.
    std::string valor = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0)
                            ? PQgetvalue(r, 0, 0)
                            : "<null>";
    // The text was copied into valor above. PQgetvalue points into the result, so clearing it
    // earlier would leave nothing valid to copy.
    PQclear(r);
    PQfinish(c);
    return valor;
}

// --- new-product defaults --------------------------------------------------

// The rows the required values and the changed codes point at, and the
// session's company: a save refuses a code without its row.
class ComReferencias : public ProdutoFixture {
protected:
    // Runs after the constructor of ProdutoFixture, so the database and the connection it uses
    // already exist, and before the body of any test, so the rows are there when the list is
    // opened.
    ComReferencias()
    {
        // The ids match the values the tests write: 1 for identification, brand and line, as in
        // obrigatorios, and 2 for the warehouse that the Almoxarifado case changes to.
        testDatabase.exec("INSERT INTO zorpa_mat.identificacao VALUES (1, 'RESFRIADO');"
                          "INSERT INTO zorpa_mat.marca VALUES (1, 'ORBELAN');"
                          "INSERT INTO zorpa_ven.linha VALUES (1, 1, 'LINHA BOVINA');"
                          "INSERT INTO zorpa_mat.almoxarifado VALUES (2, 'EXPEDICAO')");
        // The company is a setting of the session, so it is made on the fixture's connection. The
        // result is not read, but libpq still requires it to be cleared.
        PQclear(PQexec(connection, "SELECT zorpa.pkg_zorpa__set_empresa(1)"));
    }
};

// Adds nothing to its base. It gives the tests on inserted rows a suite name of their own.
class NovoProduto : public ComReferencias {};

// Checks what insert() alone puts into the row, before a user or a save touches it, and that the
// approval state depends on the workflow flag.
TEST_F(NovoProduto, PadroesDaLinhaNova)
{
    // The list has to be open before its dataset can take a new row.
    abreLista();
    dados.Q_Produto.insert();
    auto& q = dados.Q_Produto;
    // Numbers and codes share one table because the comparison below is made on text: the 99 here
    // and the field's 99 both become "99".
    const Valores esperados{{"TRIBUTA_IPI", 0},           {"ALIQUOTA_IPI", 0},         {"QUANTIDADE_CAIXA", 1},
                            {"CONVERTE_CAIXA", "A"},       {"METODO_CONVERSAO_UNIDADE", "E"}, {"TIPO_FRETE", "C"},
                            {"TIPO_CLASSIFICACAO", "CSO"}, {"PRINCIPAL", 1},            {"NATUREZA", "P"},
                            {"QUANTIDADE_MAXIMA_PECAS", 99}, {"SEXO", "S"},             {"FORMA_MOVIMENTACAO", "C"},
                            {"TIPO_LIMITE_PESO", "L"},     {"TIPO_EMBALAGEM_PRIMARIA", "VP"}, {"FORMA_COMPRA", "PC"},
                            {"MOVIMENTACAO_PRODUCAO", "A"}, {"CALCULA_VALIDADE_SOBRE", "E"}, {"FORMA_RECEBIMENTO", "EI"},
                            {"REGRA_SAIDA", "CI"},         {"PADRAO_CODIGO_BARRA", "UI"}, {"INDICE_MISTURA", 0},
                            {"EPDV_QUANTIDADE_SECUNDARIA", 1}, {"SITUACAO_APROVACAO_HISTORICO", "A"}};
    // The column name is added to the message, as the loop would otherwise not tell which default
    // differs.
    for (const auto& [coluna, valor] : esperados)
        EXPECT_EQ(q.fieldByName(coluna).asString(), valor.toString()) << coluna;
    // The barcode has no default, so it must be null and not just an empty text, which asString()
    // could not tell apart.
    EXPECT_TRUE(q.fieldByName("CODIGO_BARRA").value().isNull());
    // The key is given at the insert, not at the save. AtribuicaoCodigo depends on this when it
    // writes a child row before the product is saved.
    EXPECT_GT(q.fieldByName("SEQUENCIAL_PRODUTO").asFloat(), 0);

    // The flag is read while the row is being filled, so changing it does nothing to the row
    // already open. That row is cancelled and a new one inserted, and the state goes from "A" to
    // "P".
    lista.vUtilizaAprovacaoWorkflow = true;
    q.cancel();
    q.insert();
    EXPECT_EQ(q.fieldByName("SITUACAO_APROVACAO_HISTORICO").asString(), "P") << "with the workflow";
}

// One way of choosing the code of a new product, with the database set up for it and the outcome
// of saving the code that was offered.
struct Atribuicao {
    // Becomes the suffix of the test name, so it may hold letters and digits but no spaces.
    const char* nome;
    // SQL run before the list is opened, because the code is picked at the insert and has to meet
    // the range or the sequence already set.
    const char* preparo;
    // The code expected in the new row. It can lie outside the range, as 31 or 0 do, and the
    // refusal then comes at the save and not at the insert.
    double codigo;
    const char* recusa; // message of the save, "" when it passes
};

// Takes the rows of ComReferencias because the accepted cases go through a full save, which
// refuses codes that point at nothing.
class AtribuicaoCodigo : public ComReferencias, public ::testing::WithParamInterface<Atribuicao> {};

// Follows one code from the insert, where product and material receive the same number, to the
// save, where the range is checked.
TEST_P(AtribuicaoCodigo, CodigoDoProdutoEDoMaterial)
{
    const auto& c = GetParam();
    testDatabase.exec(c.preparo);
    // With this permission the required fields are checked as well, which is why obrigatorios is
    // written before the save.
    lista.vPermissaoProdutoPD = true;
    abreLista();
    auto& q = dados.Q_Produto;
    q.insert();
    EXPECT_EQ(q.fieldByName("CODIGO_PRODUTO").asFloat(), c.codigo);
    EXPECT_EQ(q.fieldByName("CODIGO_MATERIAL").asFloat(), c.codigo);
    // Makes the old code equal to the one in the row, so the save does not see a code that was
    // changed.
    edicao.v_codigo_produto_old = c.codigo;
    atribui(q, obrigatorios);
    // Gives the product a language row; SemIdioma below empties this same table to get its
    // refusal. The key is known since the insert, so the row can go in first.
    testDatabase.exec("INSERT INTO zorpa_ven.produto_pcp VALUES (999, " + q.fieldByName("SEQUENCIAL_PRODUTO").asString() +
                      ", 'X', 1)");
    EXPECT_EQ(grava(), c.recusa);
}

// FaixaComLacunas expects 542, one past 541, and not the gap at 501. In FaixaCheia the next code
// is 31 while the range ends at 30, so the save refuses it. FaixaVazia has no product between 500
// and 899 and gets 0, which is below the range and refused too. In SemFaixaPulaCodigoUsado the
// sequence stands at 19, so its next value is 20; that code is taken, and 21 is offered.
INSTANTIATE_TEST_SUITE_P(
    Faixa, AtribuicaoCodigo,
    ::testing::Values(
        Atribuicao{"FaixaComLacunas",
                   "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 500, "
                   "faixa_numerica_produto_fim = 899; SELECT zorpa_ven.gera_produtos(1, 500); "
                   "SELECT zorpa_ven.gera_produtos(1, 510); SELECT zorpa_ven.gera_produtos(1, 541);",
                   542, ""},
        Atribuicao{"FaixaCheia",
                   "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 10, "
                   "faixa_numerica_produto_fim = 30;",
                   31, "ATENÇÃO: Não é permitido gravar este Produto! O Código: 31 está fora da faixa permitida 10 a 30. "
                       "Verifique nos Parâmetros de Suprimentos."},
        Atribuicao{"FaixaVazia",
                   "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 500, "
                   "faixa_numerica_produto_fim = 899;",
                   0, "ATENÇÃO: Não é permitido gravar este Produto! O Código: 0 está fora da faixa permitida 500 a 899. "
                      "Verifique nos Parâmetros de Suprimentos."},
        Atribuicao{"SemFaixaPulaCodigoUsado", "SELECT setval('zorpa_mat.sq_codigo_material', 19);", 21, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- the save checks ---------------------------------------------------------

struct Verificacao {
    const char* nome;
    // SQL run before the list is opened. It is executed for each case, so one that needs no setup
    // passes Nada.
    const char* preparo;
    // Permission for the product fields. Without it CODIGO_MARCA may be emptied and the save still
    // passes, as SemPermissaoNaoVerificaCampos shows.
    bool pd;
    // Permission for the tax fields, which brings its own required list: with it alone the first
    // field asked for is CODIGO_TIPO_EFD.
    bool fiscal;
    // Columns written over product 10 once it is in edit. The rest of the row stays as loaded.
    Valores linha;
    const char* mensagem; // "" when the save passes
    // Compared only for a refusal, so the passing cases leave it as {}.
    MessageKind tipo;
    // The controls that receive the focus, in order. It is compared for passing cases too, so an
    // empty list there proves that the save moved no focus.
    std::vector<std::string> focos;
    // Stands last with a default so that just the fuel cases have to name it.
    bool monofasica = false;
};

// Without this, GoogleTest would print the struct as raw bytes beside each parameter.
void PrintTo(const Verificacao& v, std::ostream* os)
{
    *os << v.nome;
}

// Works on product 10 of the base fixture, so it does not need the reference rows that a newly
// inserted product points at.
class VerificacoesAntesDeGravar : public ProdutoFixture, public ::testing::WithParamInterface<Verificacao> {};

// Saves one prepared row and compares the message, the kind of dialog, the state of the row and
// the focus. All checks are armed, so a case shows which one answers first for its data.
TEST_P(VerificacoesAntesDeGravar, MensagemTipoEFoco)
{
    const auto& v = GetParam();
    testDatabase.exec(v.preparo);
    lista.vPermissaoProdutoPD = v.pd;
    lista.vPermissaoProdutoFISCAL = v.fiscal;
    // With the workflow on, a pending approval lets the row skip the required fields:
    // DIAS_VALIDADE 0 passes in that case and is refused in DiasValidadeZero.
    lista.vUtilizaAprovacaoWorkflow = true;
    // Arms the check for language and GTIN rows. Cases that pass do so because product 10 has
    // both.
    lista.ValidarTabelasFilhasProduto = true;
    editor.monofasica = v.monofasica;
    // The origin is empty in each case, but it is asked for in the fuel cases alone.
    // CombustivelSemOrigem reaches it because its index of 100 is accepted.
    editor.origemVazia = true;
    abreLista();
    vaiPara(10);
    auto& q = dados.Q_Produto;
    q.edit();
    atribui(q, v.linha);
    // Saved once and kept, since a second call could answer differently: the check for child rows
    // disarms itself after a refusal.
    const std::string mensagem = grava();
    EXPECT_EQ(mensagem, v.mensagem);
    // Tests the first character, so an empty text means a save that has to pass.
    if (*v.mensagem) {
        EXPECT_EQ(dialogs->shown().back().kind, v.tipo);
        EXPECT_NE(q.state(), db::DatasetState::Browse) << "the refused row stays in edit";
    } else {
        EXPECT_EQ(q.state(), db::DatasetState::Browse);
    }
    EXPECT_EQ(editor.focos, v.focos);
}

// A statement without effect, for cases that need no setup of their own.
const char* const Nada = "SELECT 1";

// Several cases stand in pairs around a limit. Piece weights of 2 and 2 pass, while a maximum of
// 1.5 under a minimum of 2 is refused. A mixture index of 100.5 is refused, and 100 gets past that
// check and stops at the origin. Barcode 7892 belongs to another product, and 7891 is the row's
// own. Chamber 10 passes until the stock rows are deleted. The expected focus list of
// CombustivelSemOrigem has two names, the index field first.
INSTANTIATE_TEST_SUITE_P(
    Passos, VerificacoesAntesDeGravar,
    ::testing::Values(
        Verificacao{"AlteracaoValida", Nada, true, false, {{"PESO_BRUTO", 12}}, "", {}, {}},
        Verificacao{"CodigoDeMaterialDeOutroProduto", Nada, true, false, {{"CODIGO_PRODUTO", 30}},
                    "Operação não permitida! Já existe um material cadastrado com este código de Produto (30).",
                    MessageKind::Error, {"DBEdit1"}},
        Verificacao{"CodigoDeOutroProdutoSemMaterial",
                    "INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (90, 60, 'X')",
                    true, false, {{"CODIGO_PRODUTO", 60}},
                    "Operação não permitida! Já existe um produto cadastrado com este código (60).",
                    MessageKind::Error, {"DBEdit1"}},
        Verificacao{"PendenteDeAprovacaoPulaObrigatorios",
                    "INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, "
                    "codigo_material, tipo, situacao_aprovacao) VALUES (1, 10, 'D', 'P')",
                    true, false, {{"DIAS_VALIDADE", 0}, {"DESCRICAO_PRODUTO", db::Value()}}, "", {}, {}},
        Verificacao{"CampoObrigatorio", Nada, true, false, {{"CODIGO_MARCA", db::Value()}},
                    "Atenção! O Campo CODIGO_MARCA deve ser preenchido. Por favor verifique!", MessageKind::Error, {}},
        Verificacao{"DiasValidadeZero", Nada, true, false, {{"DIAS_VALIDADE", 0}},
                    "O Campo Dias Validade deve ser maior que 0 (zero)!", MessageKind::Warning, {"cxDBSpinEdit1"}},
        Verificacao{"PesoMaximoMenorQueMinimo", Nada, true, false, {{"PESO_PECA_MINIMO", 2}, {"PESO_PECA_MAXIMO", 1.5}},
                    "O Peso máximo da Classificação de Peso por Peça deverá ser maior que o Peso mínino!",
                    MessageKind::Information, {"DBEdit17"}},
        Verificacao{"PesosDePecaIguais", Nada, true, false, {{"PESO_PECA_MINIMO", 2}, {"PESO_PECA_MAXIMO", 2}}, "", {},
                    {}},
        Verificacao{"CamaraForaDoAlmoxarifado", "DELETE FROM zorpa_mat.estoque", true, false, {{"CODIGO_CAMARA", 10}},
                    "Câmara não localizada para o almoxarifado padrão!", MessageKind::Warning, {"edtCamara"}},
        Verificacao{"CamaraDoAlmoxarifado", Nada, true, false, {{"CODIGO_CAMARA", 10}}, "", {}, {}},
        Verificacao{"CategoriaSifInexistente", Nada, true, false, {{"ID_CATEGORIA_SIF", 9}},
                    "Atenção! Categoria SIF não localizada. Por favor verifique.", MessageKind::Error,
                    {"edtCategoriaSIF"}},
        Verificacao{"CodigoBarraDeOutroProduto", Nada, true, false, {{"CODIGO_BARRA", "7892"}},
                    "ATENÇÃO: O Código de Barras informado já foi cadastrado e não pode ser duplicado! Por favor "
                    "Verifique ",
                    MessageKind::Warning, {"DBEdit2"}},
        Verificacao{"CodigoBarraDoProprioCodigo", Nada, true, false, {{"CODIGO_BARRA", "7891"}}, "", {}, {}},
        Verificacao{"SemIdioma", "DELETE FROM zorpa_ven.produto_pcp", true, false, {},
                    "É obrigatório informar ao menos um Idioma para o Produto!", MessageKind::Custom, {"TabIdiomas"}},
        Verificacao{"SemGtin", "DELETE FROM zorpa_ven.produto_ean", true, false, {},
                    "É obrigatório informar ao menos registro GTIN", MessageKind::Custom, {"tabGtin"}},
        Verificacao{"FiscalObrigatorio", Nada, false, true, {},
                    "Atenção! O Campo CODIGO_TIPO_EFD deve ser preenchido. Por favor verifique!", MessageKind::Error, {}},
        Verificacao{"SemPermissaoNaoVerificaCampos", Nada, false, false, {{"CODIGO_MARCA", db::Value()}}, "", {}, {}},
        Verificacao{"AtualizacaoEtiquetaPorLote", Nada, true, false,
                    {{"UTILIZA_ATUALIZACAO_ETQ_RECP", 1}, {"FORMA_MOVIMENTACAO", "L"}},
                    "Só é permitido realizar Processo de Atualização Etiqueta nos Produtos com Movimentação Automática "
                    "com Código de Barra!",
                    MessageKind::Warning, {}},
        Verificacao{"EtiquetaPrefixo2ComPesoPadrao", Nada, true, false,
                    {{"UTILIZA_ETQ_PESO_PREFIXO2", 1}, {"FORMA_MOVIMENTACAO", "L"}, {"PERMITE_PESO_PADRAO", 1}},
                    "Só é permitido marcar \"Utiliza etiqueta de peso (prefixo \"2\") para separar ou expedir\", caso o "
                    "produto não permita \"Peso Padrão\" e for \"Etiqueta por Lote\"!",
                    MessageKind::Warning, {}},
        Verificacao{"CodigoBarrasSemPadrao", Nada, true, false, {{"REGRA_SAIDA", "CB"}},
                    "Quando é marcado a forma de expedição por código de barras nas Regras de Saída, é obrigatório "
                    "informar um padrão de código de barras.",
                    MessageKind::Warning, {}},
        Verificacao{"FormaMovimentacaoComEtiquetasAtivas",
                    "INSERT INTO zorpa.etiqueta (id_etiqueta, sequencial_produto, codigo_almoxarifado, tipo) "
                    "SELECT 1, sequencial_produto, 3, 'E' FROM zorpa_ven.produto WHERE codigo_produto = 10",
                    true, false, {{"FORMA_MOVIMENTACAO", "M"}},
                    "Não foi possível alterar a Forma de Movimentação pois existem etiquetas ativas no "
                    "estoque(Almoxarifado 3). Efetue um inventário para que as etiquetas sejam canceladas e então "
                    "proceda com a alteração!",
                    MessageKind::Error, {"TabGeral"}},
        Verificacao{"ForaDaFaixa",
                    "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 500, "
                    "faixa_numerica_produto_fim = 899",
                    true, false, {},
                    "ATENÇÃO: Não é permitido gravar este Produto! O Código: 10 está fora da faixa permitida 500 a 899. "
                    "Verifique nos Parâmetros de Suprimentos.",
                    MessageKind::Error, {}},
        Verificacao{"CombustivelSemIndice", Nada, true, false, {{"INDICE_MISTURA", db::Value()}},
                    "O Campo \"Fiscal -> Combustível -> Índice Mistura do Biodiesel\" deve ser preenchido!",
                    MessageKind::Warning, {"edtIndiceMisturaBiodiesel"}, true},
        Verificacao{"CombustivelIndiceAcimaDe100", Nada, true, false, {{"INDICE_MISTURA", 100.5}},
                    "O Campo \"Fiscal -> Combustível -> Índice Mistura do Biodiesel\" deve ser maior que zero e menor "
                    "ou igual a 100!",
                    MessageKind::Warning, {"edtIndiceMisturaBiodiesel"}, true},
        Verificacao{"CombustivelSemOrigem", Nada, true, false, {{"INDICE_MISTURA", 100}},
                    "A Origem do Combustível deve ser preenchido", MessageKind::Warning,
                    {"edtIndiceMisturaBiodiesel", "GBx_OrigemCombustivel"}, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// Code 20 is refused, and the field must then show 10 again, so the user is not left editing a row
// with a code that cannot be saved.
TEST_F(VerificacoesAntesDeGravar, CodigoRecusadoVoltaAoAnterior)
{
    lista.vPermissaoProdutoPD = true;
    abreLista();
    vaiPara(10);
    dados.Q_Produto.edit();
    dados.Q_Produto.fieldByName("CODIGO_PRODUTO").setInteger(20);
    // The message is not looked at here, as the cases above cover the texts. What counts is the
    // field afterwards.
    grava();
    EXPECT_EQ(dados.Q_Produto.fieldByName("CODIGO_PRODUTO").asInteger(), 10);
}

// --- save decision ---------------------------------------------------------

struct Decisao {
    const char* nome;
    // True inserts a new row with the required values, false edits product 10.
    bool inclusao;
    Valores linha;
    // The first save failed after the post (its transaction rolled back,
    // the row put back into edit) and the row is posted again.
    bool repetida;
    // Compared after the save, and for repeated cases also in edit before the second save.
    DecisaoGravacao esperada;
};

// Needs the reference rows for the inserts and for the changed warehouse.
class DecisaoDaGravacao : public ComReferencias, public ::testing::WithParamInterface<Decisao> {};

// Shows that the decision rests on changes not yet applied to the database. It can therefore be
// asked for before the post, after it, or once the row is back in edit, with the same answer.
TEST_P(DecisaoDaGravacao, OperacaoEAviso)
{
    const auto& d = GetParam();
    abreLista();
    auto& q = dados.Q_Produto;
    if (d.inclusao) {
        q.insert();
        atribui(q, obrigatorios);
        EXPECT_EQ(decideGravacao(q).operacao, OperacaoGravacao::Inclusao) << "before the post";
    } else {
        vaiPara(10);
        q.edit();
    }
    // Written after the required values, so a column named by the case wins over the one in
    // obrigatorios.
    atribui(q, d.linha);
    // Stops here if the save is refused, because the decision of a row that was not posted would
    // say nothing about the case.
    ASSERT_EQ(grava(), "");
    if (d.repetida) {
        // Nothing is applied between the two saves, so an inserted row must still count as an
        // insert here and not as a change.
        q.edit();
        EXPECT_EQ(decideGravacao(q), d.esperada) << "in edit again";
        ASSERT_EQ(grava(), "");
    }
    EXPECT_EQ(decideGravacao(q), d.esperada);
    // The letter follows from the operation: "I" for an insert, "U" for a change.
    EXPECT_EQ(decideGravacao(q).tipoOperacao(), d.esperada.operacao == OperacaoGravacao::Inclusao ? "I" : "U");
}

using enum OperacaoGravacao;

// A change of weights alone, here 11 and 10, needs no notice. Description, family, warehouse, unit
// and group each need one, and so does an insert even without further columns.
INSTANTIATE_TEST_SUITE_P(
    Colunas, DecisaoDaGravacao,
    ::testing::Values(Decisao{"SoPeso", false, {{"PESO_BRUTO", 11}, {"PESO_LIQUIDO", 10}}, false, {Alteracao, false}},
                      Decisao{"Descricao", false, {{"DESCRICAO_PRODUTO", "PICANHA ESPECIAL"}}, false, {Alteracao, true}},
                      Decisao{"Familia", false, {{"CODIGO_FAMILIA", 2}}, false, {Alteracao, true}},
                      Decisao{"Almoxarifado", false, {{"CODIGO_ALMOXARIFADO", 2}}, false, {Alteracao, true}},
                      Decisao{"Unidade", false, {{"CODIGO_UNIDADE_MEDIDA", "KG"}}, false, {Alteracao, true}},
                      Decisao{"Inclusao", true, {}, false, {Inclusao, true}},
                      Decisao{"InclusaoRepetida", true, {}, true, {Inclusao, true}},
                      Decisao{"AlteracaoRepetida", false, {{"CODIGO_GRUPO", 2}}, true, {Alteracao, true}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Marks the border to the cases above: once the insert is applied and committed, the same row
// counts as a change.
TEST_F(NovoProduto, DepoisDaInclusaoGravadaEAlteracao)
{
    abreLista();
    auto& q = dados.Q_Produto;
    q.insert();
    atribui(q, obrigatorios);
    ASSERT_EQ(grava(), "");
    q.applyUpdates();
    // Takes the saved values as the new baseline, against which the edit below is compared.
    q.commitUpdates();
    q.edit();
    EXPECT_EQ(decideGravacao(q), (DecisaoGravacao{OperacaoGravacao::Alteracao, false}))
        << "nothing changed since the insert was committed";
    // A single changed description turns the notice on, before the row is even posted.
    q.fieldByName("DESCRICAO_PRODUTO").setString("ALCATRA COMPLETA");
    EXPECT_EQ(decideGravacao(q), (DecisaoGravacao{OperacaoGravacao::Alteracao, true}));
}

TEST_F(NovoProduto, CodigoDigitadoViraCodigoDoMaterial)
{
    abreLista();
    auto& q = dados.Q_Produto;
    q.insert();
    atribui(q, obrigatorios);
    // Typed over the code that the insert offered. The material code still holds the offered
    // number until the save brings it to 77.
    q.fieldByName("CODIGO_PRODUTO").setInteger(77);
    EXPECT_EQ(grava(), "");
    EXPECT_EQ(q.fieldByName("CODIGO_MATERIAL").asInteger(), 77);
}

// The check for child rows warns once. The first save is refused and clears the flag, and the
// second save of the same row passes.
TEST_F(NovoProduto, IdiomasArmadoRecusaUmaVezEDesarma)
{
    lista.vPermissaoProdutoPD = true;
    lista.ValidarTabelasFilhasProduto = true;
    abreLista();
    auto& q = dados.Q_Produto;
    q.insert();
    // Keeps old and current code equal, so the language refusal is what the first save runs into.
    edicao.v_codigo_produto_old = q.fieldByName("CODIGO_PRODUTO").asFloat();
    atribui(q, obrigatorios);
    EXPECT_EQ(grava(), "É obrigatório informar ao menos um Idioma para o Produto!");
    EXPECT_FALSE(lista.ValidarTabelasFilhasProduto);
    EXPECT_EQ(grava(), "") << "the second save passes without the rows";
    EXPECT_EQ(q.state(), db::DatasetState::Browse);
}

// --- Upd_Produto ---------------------------------------------------------------

TEST_F(NovoProduto, UpdProdutoGravaSoAsColunasDoProduto)
{
    abreLista();
    auto& q = dados.Q_Produto;
    q.insert();
    atribui(q, obrigatorios);
    // Two numeric columns are emptied on purpose, to see what the insert stores for them: both
    // come back as 0.
    q.fieldByName("DIAS_VALIDADE").clear();
    q.fieldByName("ALIQUOTA_ICMS").clear();
    q.fieldByName("CODIGO_PRODUTO").setInteger(70);
    ASSERT_EQ(grava(), "");
    q.applyUpdates();
    q.commitUpdates();
    const std::string produto = "FROM zorpa_ven.produto WHERE codigo_produto = 70";
    // Joining with || gives null as soon as one part is null, and umValor would return "<null>".
    // The match thus proves seven filled columns, in order: description, type, status, ICMS rate,
    // shelf life, incubation and material code.
    EXPECT_EQ(umValor(testDatabase, "SELECT descricao || '|' || tipo || '|' || situacao || '|' || aliquota_icms || '|' "
                                    "|| dias_validade || '|' || dias_incubacao || '|' || codigo_material " + produto),
              "ALCATRA|P|0|0|0|0|70");

    // Four fields are changed, but the table takes over the description alone: TRIBUTA_IPI stays
    // 0, the material code stays 70 and the revision stays null.
    q.edit();
    q.fieldByName("DESCRICAO_PRODUTO").setString("ALCATRA COMPLETA");
    q.fieldByName("TRIBUTA_IPI").setInteger(1);
    q.fieldByName("CODIGO_MATERIAL").setInteger(71);
    q.fieldByName("NUMERO_REVISAO").setInteger(5);
    ASSERT_EQ(grava(), "");
    q.applyUpdates();
    // The coalesce is needed because a null revision would turn the whole joined text into null.
    // The -1 stands for "still null" and differs from the 5 written above.
    EXPECT_EQ(umValor(testDatabase, "SELECT descricao || '|' || tributa_ipi || '|' || codigo_material || '|' || "
                                    "coalesce(numero_revisao, -1) " + produto),
              "ALCATRA COMPLETA|0|70|-1");

    // The deletion reaches the table with applyUpdates(), as inserts and changes do, so the count
    // is taken after it.
    q.deleteRecord();
    q.applyUpdates();
    EXPECT_EQ(umValor(testDatabase, "SELECT count(*) " + produto), "0");
}

TEST_F(NovoProduto, CodigoRepetidoEmDuasSessoesFalhaNaRestricao)
{
    abreLista();
    auto& q = dados.Q_Produto;
    q.insert();
    atribui(q, obrigatorios);
    q.fieldByName("CODIGO_PRODUTO").setInteger(80);
    // The save passes because nobody has code 80 yet. It posts the row without writing the table,
    // which leaves room for the other session's insert.
    ASSERT_EQ(grava(), "");
    // another session saved the same code meanwhile
    testDatabase.exec("INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao) "
                      "VALUES (900, 80, 'OUTRA SESSAO')");
    // The save checks cannot see a code stored after they ran, so the unique constraint has the
    // last word, and it surfaces as a typed exception.
    EXPECT_THROW(q.applyUpdates(), db::UniqueViolation);
    // The one row left is the other session's; the failed insert must not add a second.
    EXPECT_EQ(umValor(testDatabase, "SELECT count(*) FROM zorpa_ven.produto WHERE codigo_produto = 80"), "1");
}

// --- rounding ----------------------------------------------------------------

TEST(ArredondaValor, EmpateParaOParNosDigitosDoValor)
{
    // Ties go to the even digit, judged on the decimal digits and not on the stored binary value.
    // With two places 1.005 gives 1.0 and 1.015 gives 1.02, though the double for 1.015 lies
    // slightly below it and plain rounding would give 1.01. Anything past the tie goes up: 0.125
    // gives 0.12, but 0.1251 gives 0.13. The sum 20.004 + 80 is there for a value that comes from
    // arithmetic.
    struct {
        int decimais;
        double valor;
        double esperado;
    } const casos[] = {{2, 20.004 + 80, 100.0}, {2, 20.004, 20.0},     {2, 0.125, 0.12},     {2, 0.135, 0.14},
                       {2, 1.005, 1.0},         {2, 1.015, 1.02},      {3, 1.0005, 1.0},     {3, 1.0015, 1.002},
                       {0, 2.5, 2.0},           {0, 3.5, 4.0},         {1, 80.25, 80.2},     {2, -1.005, -1.0},
                       {2, -1.015, -1.02},      {2, 0.1251, 0.13},     {2, 99.999, 100.0},   {4, 12.34567, 12.3457},
                       {2, 0.0, 0.0},           {2, 100.005, 100.0},   {2, 100.015, 100.02}, {2, 100.0051, 100.01},
                       {2, 99.995, 100.0},      {0, 0.5, 0.0}};
    // The comparison allows a few units in the last place, so it checks the rounding and not the
    // exact bits of the result.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ArredondaValor(c.decimais, c.valor), c.esperado) << c.valor << " at " << c.decimais;
}

} // namespace
