/*
 * Checks which products the list shows for a given filter, and the functions that turn that filter
 * into SQL. Most cases are rows of value-parameterised suites: a fixture constructor writes the
 * extra rows a suite needs, the test body copies the parameter into a FiltroProdutos, opens the
 * list and compares the product codes read back with the expected ones. The suite for refused
 * dates instead opens the list first and then checks that a bad search leaves it as it was. Two
 * plain tests call ProdutoSql directly, without the product fixture or its database.
 */
#include "tests/products/ProdutoFixture.h"

#include "platform/db/Errors.h"
#include "platform/ui/Language.h"
#include "products/list_and_editor/ProdutoSql.h"

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// One search and the products it must list. Two suites share the type: one over the normal data
// and one where product 30 has family and group codes of its own.
struct Pesquisa {
    // Becomes the last part of the test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P. GoogleTest therefore needs it unique within an instantiation and
    // made of ASCII letters, digits or underscores, with no accents or spaces.
    const char* nome;
    // Caption as the search bar shows it, accents included. A caption that matches none is no
    // error: the search falls back to the column of the user of the last change, so a misspelt
    // caption here would test that column instead.
    const char* campo;
    const char* operador;
    // Text as typed, before any clean-up. Outer spaces are dropped and letters are raised to
    // capitals, so " ica " searches for ICA and finds PICANHA and LINGUICA. Text of nothing but
    // spaces sets no condition and lists all three products.
    const char* texto;
    // Compared as a whole vector, so order and repeats count as well as membership: {30, 10} or
    // {10, 10, 30} would not equal {10, 30}. An empty vector means that the list must open without
    // rows.
    std::vector<int> codigos;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Pesquisa. Without it, a failure would show the parameter as raw bytes instead of the case's
// name.
void PrintTo(const Pesquisa& p, std::ostream* os)
{
    *os << p.nome;
}

// Each searched column with values that tell the three products apart: a
// second fiscal classification for 30 and audit columns of their own
// (written with the triggers off, which would stamp them otherwise).
const char* const DadosPesquisa = R"SQL(
INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm)
  VALUES (2, '16010000', '16010000');
SET session_replication_role = replica;
UPDATE zorpa_ven.produto SET id_classificacao_fiscal = 2 WHERE codigo_produto = 30;
UPDATE zorpa_ven.produto SET data_criacao = '2024-03-15 10:00:00', usuario_criacao = 'ANA',
       data_alteracao = '2024-04-02 08:30:00', usuario_alteracao = 'BRUNO' WHERE codigo_produto = 10;
UPDATE zorpa_ven.produto SET data_criacao = '2023-01-20 16:45:10', usuario_criacao = 'BRUNO',
       data_alteracao = NULL, usuario_alteracao = NULL WHERE codigo_produto = 20;
UPDATE zorpa_ven.produto SET data_criacao = '2024-11-05 09:05:00', usuario_criacao = 'ANA',
       data_alteracao = '2024-11-05 17:00:00', usuario_alteracao = 'CARLA' WHERE codigo_produto = 30;
RESET session_replication_role;
)SQL";

// ProdutoFixture is not parameterised itself, so WithParamInterface is added beside it to provide
// GetParam().
class PesquisaProdutos : public ProdutoFixture, public ::testing::WithParamInterface<Pesquisa> {
protected:
    // The base constructor has finished by now, and products 10, 20 and 30 must already be stored:
    // an UPDATE that matches no row raises no error, and the searches would then run on the wrong
    // data. The closing RESET in the script gives the session its triggers back before the list is
    // opened.
    PesquisaProdutos() { testDatabase.exec(DadosPesquisa); }

    // Runs the current parameter's search through the list itself, from filter to query to rows,
    // and returns the codes listed. It sets just the three search fields; status, tab and workflow
    // keep the defaults of FiltroProdutos. GetParam() has a value only while a parameterised test
    // runs, so this can't be called from a plain TEST.
    std::vector<int> codigosDaPesquisa()
    {
        const auto& p = GetParam();
        FiltroProdutos filtro;
        filtro.campo = p.campo;
        filtro.operador = p.operador;
        filtro.texto = p.texto;
        abreLista(filtro);
        return codigosListados();
    }
};

TEST_P(PesquisaProdutos, ListaOsProdutosDaCondicao)
{
    // The cases whose names end in ComoNumero or ComoTexto fail if the comparison changes type.
    // Product code > 9 lists 10, 20 and 30 as numbers, but none as text, since '1' sorts before
    // '9'. Bar code > 78910 lists 7892 and 7893 as text, because '2' and '3' sort after the '1' in
    // fourth place, but none as numbers. A date typed without a time counts from midnight: >
    // 15/03/2024 still lists product 10, created that day at 10:00.
    EXPECT_EQ(codigosDaPesquisa(), GetParam().codigos);
}

// Every caption of the search bar with every operator. 10 PICANHA (family 1
// BOVINOS, group 1 CORTES, fiscal classification and NCM 02013000, bar code
// 7891), 20 FIGADO (1 BOVINOS, 2 MIUDOS, 02013000, 7892), 30 LINGUICA (2
// SUINOS, 3 EMBUTIDOS, 16010000, 7893); creation and change as in
// DadosPesquisa. Numbers and dates compare as numbers and dates, and are
// searched with LIKE as Oracle writes them (dates day first); codes kept as
// text compare as text; a product without a value matches no operator.
INSTANTIATE_TEST_SUITE_P(
    Campos, PesquisaProdutos,
    ::testing::Values(
        Pesquisa{"SemTexto", "Produto", "Contendo", "  ", {10, 20, 30}},
        Pesquisa{"OutraLegendaPesquisaUsuarioAlteracao", "qualquer", "=", "carla", {30}},

        Pesquisa{"CodigoProdutoContendo", "Código Produto", "Contendo", "1", {10}},
        Pesquisa{"CodigoProdutoIniciado", "Código Produto", "Iniciado", "2", {20}},
        Pesquisa{"CodigoProdutoFinalizado", "Código Produto", "Finalizado", "30", {30}},
        Pesquisa{"CodigoProdutoIgual", "Código Produto", "=", "20", {20}},
        Pesquisa{"CodigoProdutoMenor", "Código Produto", "<", "20", {10}},
        Pesquisa{"CodigoProdutoMenorIgual", "Código Produto", "<=", "20", {10, 20}},
        Pesquisa{"CodigoProdutoMaiorComoNumero", "Código Produto", ">", "9", {10, 20, 30}},
        Pesquisa{"CodigoProdutoMaiorIgual", "Código Produto", ">=", "30", {30}},
        Pesquisa{"CodigoProdutoDiferente", "Código Produto", "<>", "20", {10, 30}},

        Pesquisa{"ProdutoContendoMinusculas", "Produto", "Contendo", " ica ", {10, 30}},
        Pesquisa{"ProdutoIniciado", "Produto", "Iniciado", "lin", {30}},
        Pesquisa{"ProdutoFinalizado", "Produto", "Finalizado", "DO", {20}},
        Pesquisa{"ProdutoIgual", "Produto", "=", "figado", {20}},
        Pesquisa{"ProdutoMenor", "Produto", "<", "LINGUICA", {20}},
        Pesquisa{"ProdutoMenorIgual", "Produto", "<=", "LINGUICA", {20, 30}},
        Pesquisa{"ProdutoMaior", "Produto", ">", "FIGADO", {10, 30}},
        Pesquisa{"ProdutoMaiorIgual", "Produto", ">=", "PICANHA", {10}},
        Pesquisa{"ProdutoDiferente", "Produto", "<>", "PICANHA", {20, 30}},

        Pesquisa{"CodigoFamiliaContendo", "Código Familia", "Contendo", "2", {30}},
        Pesquisa{"CodigoFamiliaIniciado", "Código Familia", "Iniciado", "1", {10, 20}},
        Pesquisa{"CodigoFamiliaFinalizado", "Código Familia", "Finalizado", "2", {30}},
        Pesquisa{"CodigoFamiliaIgual", "Código Familia", "=", "1", {10, 20}},
        Pesquisa{"CodigoFamiliaMenor", "Código Familia", "<", "2", {10, 20}},
        Pesquisa{"CodigoFamiliaMenorIgual", "Código Familia", "<=", "0", {}},
        Pesquisa{"CodigoFamiliaMaior", "Código Familia", ">", "1", {30}},
        Pesquisa{"CodigoFamiliaMaiorIgual", "Código Familia", ">=", "1", {10, 20, 30}},
        Pesquisa{"CodigoFamiliaDiferente", "Código Familia", "<>", "1", {30}},

        Pesquisa{"FamiliaContendo", "Familia", "Contendo", "ovi", {10, 20}},
        Pesquisa{"FamiliaIniciado", "Familia", "Iniciado", "su", {30}},
        Pesquisa{"FamiliaFinalizado", "Familia", "Finalizado", "NOS", {10, 20, 30}},
        Pesquisa{"FamiliaIgual", "Familia", "=", "BOVINOS", {10, 20}},
        Pesquisa{"FamiliaMenor", "Familia", "<", "SUINOS", {10, 20}},
        Pesquisa{"FamiliaMenorIgual", "Familia", "<=", "SUINOS", {10, 20, 30}},
        Pesquisa{"FamiliaMaior", "Familia", ">", "BOVINOS", {30}},
        Pesquisa{"FamiliaMaiorIgual", "Familia", ">=", "BOVINOS", {10, 20, 30}},
        Pesquisa{"FamiliaDiferente", "Familia", "<>", "bovinos", {30}},

        Pesquisa{"CodigoGrupoContendo", "Código Grupo", "Contendo", "3", {30}},
        Pesquisa{"CodigoGrupoIniciado", "Código Grupo", "Iniciado", "2", {20}},
        Pesquisa{"CodigoGrupoFinalizado", "Código Grupo", "Finalizado", "1", {10}},
        Pesquisa{"CodigoGrupoIgual", "Código Grupo", "=", "2", {20}},
        Pesquisa{"CodigoGrupoMenor", "Código Grupo", "<", "3", {10, 20}},
        Pesquisa{"CodigoGrupoMenorIgual", "Código Grupo", "<=", "1", {10}},
        Pesquisa{"CodigoGrupoMaior", "Código Grupo", ">", "1", {20, 30}},
        Pesquisa{"CodigoGrupoMaiorIgual", "Código Grupo", ">=", "3", {30}},
        Pesquisa{"CodigoGrupoDiferente", "Código Grupo", "<>", "2", {10, 30}},

        Pesquisa{"GrupoContendo", "Grupo", "Contendo", "UDOS", {20}},
        Pesquisa{"GrupoIniciado", "Grupo", "Iniciado", "EMB", {30}},
        Pesquisa{"GrupoFinalizado", "Grupo", "Finalizado", "dos", {20, 30}},
        Pesquisa{"GrupoIgual", "Grupo", "=", "CORTES", {10}},
        Pesquisa{"GrupoMenor", "Grupo", "<", "EMBUTIDOS", {10}},
        Pesquisa{"GrupoMenorIgual", "Grupo", "<=", "EMBUTIDOS", {10, 30}},
        Pesquisa{"GrupoMaior", "Grupo", ">", "CORTES", {20, 30}},
        Pesquisa{"GrupoMaiorIgual", "Grupo", ">=", "MIUDOS", {20}},
        Pesquisa{"GrupoDiferente", "Grupo", "<>", "MIUDOS", {10, 30}},

        Pesquisa{"NcmContendo", "NCM", "Contendo", "013", {10, 20}},
        Pesquisa{"NcmIniciado", "NCM", "Iniciado", "16", {30}},
        Pesquisa{"NcmFinalizado", "NCM", "Finalizado", "3000", {10, 20}},
        Pesquisa{"NcmIgual", "NCM", "=", "16010000", {30}},
        Pesquisa{"NcmMenor", "NCM", "<", "16010000", {10, 20}},
        Pesquisa{"NcmMenorIgual", "NCM", "<=", "02013000", {10, 20}},
        Pesquisa{"NcmMaior", "NCM", ">", "02013000", {30}},
        Pesquisa{"NcmMaiorIgual", "NCM", ">=", "02013000", {10, 20, 30}},
        Pesquisa{"NcmDiferente", "NCM", "<>", "02013000", {30}},

        Pesquisa{"CodigoBarraContendo", "Código Barra Produto", "Contendo", "892", {20}},
        Pesquisa{"CodigoBarraIniciado", "Código Barra Produto", "Iniciado", "789", {10, 20, 30}},
        Pesquisa{"CodigoBarraFinalizado", "Código Barra Produto", "Finalizado", "3", {30}},
        Pesquisa{"CodigoBarraIgual", "Código Barra Produto", "=", "7891", {10}},
        Pesquisa{"CodigoBarraMenor", "Código Barra Produto", "<", "7892", {10}},
        Pesquisa{"CodigoBarraMenorIgual", "Código Barra Produto", "<=", "7892", {10, 20}},
        Pesquisa{"CodigoBarraMaiorComoTexto", "Código Barra Produto", ">", "78910", {20, 30}},
        Pesquisa{"CodigoBarraMaiorIgual", "Código Barra Produto", ">=", "7893", {30}},
        Pesquisa{"CodigoBarraDiferente", "Código Barra Produto", "<>", "7893", {10, 20}},

        Pesquisa{"ClassificacaoContendo", "Classificação Fiscal Produto", "Contendo", "601", {30}},
        Pesquisa{"ClassificacaoIniciado", "Classificação Fiscal Produto", "Iniciado", "02", {10, 20}},
        Pesquisa{"ClassificacaoFinalizado", "Classificação Fiscal Produto", "Finalizado", "000", {10, 20, 30}},
        Pesquisa{"ClassificacaoIgual", "Classificação Fiscal Produto", "=", "02013000", {10, 20}},
        Pesquisa{"ClassificacaoMenor", "Classificação Fiscal Produto", "<", "16010000", {10, 20}},
        Pesquisa{"ClassificacaoMenorIgual", "Classificação Fiscal Produto", "<=", "02013000", {10, 20}},
        Pesquisa{"ClassificacaoMaiorComoTexto", "Classificação Fiscal Produto", ">", "1", {30}},
        Pesquisa{"ClassificacaoMaiorIgual", "Classificação Fiscal Produto", ">=", "16010000", {30}},
        Pesquisa{"ClassificacaoDiferente", "Classificação Fiscal Produto", "<>", "02013000", {30}},

        Pesquisa{"DataCriacaoContendo", "Data Criação", "Contendo", "/2024", {10, 30}},
        Pesquisa{"DataCriacaoIniciado", "Data Criação", "Iniciado", "20/01", {20}},
        Pesquisa{"DataCriacaoFinalizado", "Data Criação", "Finalizado", ":10", {20}},
        Pesquisa{"DataCriacaoIgual", "Data Criação", "=", "15/03/2024 10:00:00", {10}},
        Pesquisa{"DataCriacaoMenor", "Data Criação", "<", "01/01/2024", {20}},
        Pesquisa{"DataCriacaoMenorIgual", "Data Criação", "<=", "15/03/2024 10:00:00", {10, 20}},
        Pesquisa{"DataCriacaoMaior", "Data Criação", ">", "15/03/2024", {10, 30}},
        Pesquisa{"DataCriacaoMaiorIgual", "Data Criação", ">=", "05/11/2024 09:05:00", {30}},
        Pesquisa{"DataCriacaoDiferente", "Data Criação", "<>", "15/03/2024 10:00:00", {20, 30}},

        Pesquisa{"UsuarioCriacaoContendo", "Usuário Criação", "Contendo", "RUN", {20}},
        Pesquisa{"UsuarioCriacaoIniciado", "Usuário Criação", "Iniciado", "A", {10, 30}},
        Pesquisa{"UsuarioCriacaoFinalizado", "Usuário Criação", "Finalizado", "NA", {10, 30}},
        Pesquisa{"UsuarioCriacaoIgual", "Usuário Criação", "=", "bruno", {20}},
        Pesquisa{"UsuarioCriacaoMenor", "Usuário Criação", "<", "BRUNO", {10, 30}},
        Pesquisa{"UsuarioCriacaoMenorIgual", "Usuário Criação", "<=", "ANA", {10, 30}},
        Pesquisa{"UsuarioCriacaoMaior", "Usuário Criação", ">", "ANA", {20}},
        Pesquisa{"UsuarioCriacaoMaiorIgual", "Usuário Criação", ">=", "BRUNO", {20}},
        Pesquisa{"UsuarioCriacaoDiferente", "Usuário Criação", "<>", "ANA", {20}},

        Pesquisa{"DataAlteracaoContendo", "Data Alteração", "Contendo", "/2024", {10, 30}},
        Pesquisa{"DataAlteracaoIniciado", "Data Alteração", "Iniciado", "02/04", {10}},
        Pesquisa{"DataAlteracaoFinalizado", "Data Alteração", "Finalizado", "17:00:00", {30}},
        Pesquisa{"DataAlteracaoIgual", "Data Alteração", "=", "02/04/2024 08:30:00", {10}},
        Pesquisa{"DataAlteracaoMenor", "Data Alteração", "<", "01/06/2024", {10}},
        Pesquisa{"DataAlteracaoMenorIgual", "Data Alteração", "<=", "05/11/2024 17:00:00", {10, 30}},
        Pesquisa{"DataAlteracaoMaior", "Data Alteração", ">", "01/01/2024", {10, 30}},
        Pesquisa{"DataAlteracaoMaiorIgual", "Data Alteração", ">=", "05/11/2024", {30}},
        Pesquisa{"DataAlteracaoDiferente", "Data Alteração", "<>", "02/04/2024 08:30:00", {30}},

        Pesquisa{"UsuarioAlteracaoContendo", "Usuário Alteração", "Contendo", "ARL", {30}},
        Pesquisa{"UsuarioAlteracaoIniciado", "Usuário Alteração", "Iniciado", "BR", {10}},
        Pesquisa{"UsuarioAlteracaoFinalizado", "Usuário Alteração", "Finalizado", "LA", {30}},
        Pesquisa{"UsuarioAlteracaoIgual", "Usuário Alteração", "=", "CARLA", {30}},
        Pesquisa{"UsuarioAlteracaoMenor", "Usuário Alteração", "<", "CARLA", {10}},
        Pesquisa{"UsuarioAlteracaoMenorIgual", "Usuário Alteração", "<=", "CARLA", {10, 30}},
        Pesquisa{"UsuarioAlteracaoMaior", "Usuário Alteração", ">", "BRUNO", {30}},
        Pesquisa{"UsuarioAlteracaoMaiorIgual", "Usuário Alteração", ">=", "BRUNO", {10, 30}},
        Pesquisa{"UsuarioAlteracaoDiferente", "Usuário Alteração", "<>", "CARLA", {10}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A date compared with a date column must exist whole: the value typed
// reaches no server, the user reads why in the session's language, and the
// list keeps what it listed. A LIKE compares the column's text and takes any.
struct DataRecusada {
    // Test name suffix, under the same rules as Pesquisa::nome.
    const char* nome;
    const char* campo;
    const char* operador;
    const char* texto;
    // Made active after the list is open and just before the search, so the message has to follow
    // the language of that moment and not the one the list was opened in.
    Language idioma;
    const char* mensagem; // empty: the search runs
};

void PrintTo(const DataRecusada& d, std::ostream* os)
{
    *os << d.nome;
}

// Needs no rows of its own: the date is judged by its text, before any product is compared with
// it.
class PesquisaDataRecusada : public ProdutoFixture, public ::testing::WithParamInterface<DataRecusada> {
protected:
    // The active language outlives the test object, so the Spanish case would otherwise leave
    // later tests in the same process reading Spanish messages. GoogleTest calls TearDown after
    // the body even if that returned early or failed, which a reset at the end of the body would
    // not cover.
    void TearDown() override { ui::languageDispatcher().setActiveLanguage(Language::Portuguese); }
};

// Covers both outcomes. With a message, preparing the search must throw and the open list must
// stay; without one, the same kind of text must be accepted because the operator or the column
// does not call for a date.
TEST_P(PesquisaDataRecusada, NaoChegaAoServidorEAListaFica)
{
    const DataRecusada& d = GetParam();
    // Opened without a filter, so there are rows on show that a refused search could lose.
    abreLista();
    // Copied before the refused search, as the comparison at the end needs the earlier state.
    const std::vector<int> antes = codigosListados();
    ui::languageDispatcher().setActiveLanguage(d.idioma);
    FiltroProdutos filtro;
    filtro.campo = d.campo;
    filtro.operador = d.operador;
    filtro.texto = d.texto;
    // For the accepted cases the search is really run, so a server error over the text would fail
    // the test too. Only the absence of an exception is checked, not which products come back.
    if (*d.mensagem == '\0') {
        EXPECT_NO_THROW(dados.reabre(filtro));
        return;
    }
    // Only ConversionError is caught. Any other exception leaves the body and GoogleTest reports
    // it as a failure, so a server error can't pass for a refusal.
    try {
        // Calls prepara rather than reabre: the refusal must come while the search is being
        // prepared, before the query is closed or run again.
        dados.prepara(filtro);
        ADD_FAILURE() << "the search was prepared";
    } catch (const db::ConversionError& e) {
        // The whole message is compared, including the typed text it repeats between quotes, so a
        // change of wording in either language must be made here as well.
        EXPECT_EQ(std::string(e.what()), d.mensagem);
    }
    // Both checks are needed: the query must still be open, and it must hold the same rows in the
    // same order as before.
    EXPECT_TRUE(dados.Q_Produto.active());
    EXPECT_EQ(codigosListados(), antes);
}

// Each refused text breaks one thing: a day that February lacks, no year, a year of two digits, or
// hour 25 after a good date. The last two cases are the accepted ones: 31/02 under Contendo is a
// piece of text to look for, and 31/02/2026 against the creating user is compared as text.
INSTANTIATE_TEST_SUITE_P(
    Datas, PesquisaDataRecusada,
    ::testing::Values(
        DataRecusada{"DiaQueOMesNaoTem", "Data Criação", ">=", "31/02/2026", Language::Portuguese,
                     "\"31/02/2026\" não é uma data válida. Digite a data como dd/mm/aaaa (a hora, se houver, "
                     "como hh:mm:ss)."},
        DataRecusada{"DiaQueOMesNaoTemEmEspanhol", "Data Criação", ">=", "31/02/2026", Language::Spanish,
                     "\"31/02/2026\" no es una fecha válida. Escriba la fecha como dd/mm/aaaa (la hora, si la hay, "
                     "como hh:mm:ss)."},
        DataRecusada{"SemOAno", "Data Alteração", "=", "15/03", Language::Portuguese,
                     "\"15/03\" não é uma data válida. Digite a data como dd/mm/aaaa (a hora, se houver, como "
                     "hh:mm:ss)."},
        DataRecusada{"AnoDeDoisAlgarismos", "Data Alteração", "<", "15/03/24", Language::Portuguese,
                     "\"15/03/24\" não é uma data válida. Digite a data como dd/mm/aaaa (a hora, se houver, como "
                     "hh:mm:ss)."},
        DataRecusada{"HoraQueNaoExiste", "Data Criação", "<>", "15/03/2024 25:00", Language::Portuguese,
                     "\"15/03/2024 25:00\" não é uma data válida. Digite a data como dd/mm/aaaa (a hora, se houver, "
                     "como hh:mm:ss)."},
        DataRecusada{"ContendoTomaQualquerTexto", "Data Criação", "Contendo", "31/02", Language::Portuguese, ""},
        DataRecusada{"OutraColunaNaoEhData", "Usuário Criação", ">=", "31/02/2026", Language::Portuguese, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// A family or group code is searched among the codes the products use, not
// among the families and groups registered: 30 keeps codes of neither.
class PesquisaCodigosSemCadastro : public PesquisaProdutos {
protected:
    // Runs after the PesquisaProdutos constructor, so it changes product 30 on top of
    // DadosPesquisa. In PostgreSQL foreign keys are enforced by triggers, which the replica role
    // switches off; that lets family 5 and group 9 be stored with no such family or group
    // registered. The role must be reset in the same session, or later writes there would skip
    // their triggers as well.
    PesquisaCodigosSemCadastro()
    {
        testDatabase.exec("SET session_replication_role = replica;"
                          "UPDATE zorpa_ven.produto SET codigo_familia = 5, codigo_grupo = 9 WHERE codigo_produto = 30;"
                          "RESET session_replication_role;");
    }
};

// The body repeats that of PesquisaProdutos because GoogleTest ties tests to the named suite:
// deriving from the class brings its helper and data, but not its TEST_P cases.
TEST_P(PesquisaCodigosSemCadastro, ListaOsProdutosDaCondicao)
{
    EXPECT_EQ(codigosDaPesquisa(), GetParam().codigos);
}

// Product 30 has left family 2 and group 3, so a family code starting with 2 now lists nothing.
// Group > 2 lists 30 through its 9, and group <> 9 leaves 10 and 20, whose groups are 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Codigos, PesquisaCodigosSemCadastro,
    ::testing::Values(Pesquisa{"FamiliaIgual", "Código Familia", "=", "5", {30}},
                      Pesquisa{"FamiliaContendo", "Código Familia", "Contendo", "5", {30}},
                      Pesquisa{"FamiliaIniciadoSemProduto", "Código Familia", "Iniciado", "2", {}},
                      Pesquisa{"GrupoFinalizado", "Código Grupo", "Finalizado", "9", {30}},
                      Pesquisa{"GrupoMaior", "Código Grupo", ">", "2", {30}},
                      Pesquisa{"GrupoDiferente", "Código Grupo", "<>", "9", {10, 20}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Checks the two halves of a search condition apart from the database: the column chosen for a
// caption, and the operator with its bound value.
TEST(NomeCampoEPredicado, CadaLegendaTemSuaColunaEOValorVaiComoParametro)
{
    // Paired by position with camposPesquisa(), so a caption added, removed or moved there needs
    // the same change here.
    const std::vector<std::string> colunas{"codigo_produto", "descricao_produto", "codigo_familia", "familia",
                                           "codigo_grupo", "grupo", "codigo_ncm", "codigo_barra_produto",
                                           "Classificacao_Fiscal_Produto", "data_criacao_produto",
                                           "usuario_criacao_produto", "data_alteracao_produto",
                                           "usuario_alteracao_produto"};
    // ASSERT and not EXPECT, because the loop below indexes camposPesquisa() up to this size and
    // must not start if the lengths differ.
    ASSERT_EQ(ProdutoSql::camposPesquisa().size(), colunas.size());
    for (std::size_t i = 0; i < colunas.size(); ++i)
        EXPECT_EQ(ProdutoSql::NomeCampo(ProdutoSql::camposPesquisa()[i]), colunas[i]);
    // An unknown caption gets the last column instead of an error. The search on the caption
    // "qualquer" in the Campos suite relies on this: with "carla" it lists product 30, last
    // changed by CARLA.
    EXPECT_EQ(ProdutoSql::NomeCampo("outro"), "usuario_alteracao_produto");

    // The wildcards of the LIKE operators belong in the value and never in the SQL text, which
    // holds just the placeholder. The operators <, <= and > are not in this table; the Campos
    // suite runs them against the database.
    struct {
        const char* operador;
        const char* sql;
        const char* valor;
    } const casos[] = {{"Contendo", "LIKE :ValorPesquisa", "%ABC%"}, {"Iniciado", "LIKE :ValorPesquisa", "ABC%"},
                       {"Finalizado", "LIKE :ValorPesquisa", "%ABC"}, {"=", "= :ValorPesquisa", "ABC"},
                       {"<>", "<> :ValorPesquisa", "ABC"},           {">=", ">= :ValorPesquisa", "ABC"}};
    for (const auto& c : casos) {
        // Two steps in a fixed order: valorPesquisa turns " abc " into "ABC", then Predicado puts
        // the wildcards around it. The other way round, the spaces would end up inside the %
        // signs, where trimming no longer reaches them.
        auto p = ProdutoSql::Predicado(c.operador, ProdutoSql::valorPesquisa(" abc "));
        EXPECT_EQ(p.sql, c.sql) << c.operador;
        EXPECT_EQ(p.valor, c.valor) << c.operador;
    }
}

// One combination of status, approval tab and workflow, with the products it must list.
struct Situacao {
    const char* nome;
    const char* situacao;
    // Tab index: 0 approved, 1 awaiting approval, 2 rejected. With -1 no tab is chosen, and under
    // workflow that lists the same as tab 0.
    int aba;
    // When false, the tab has no effect: tab 1 without workflow still lists all three products.
    bool workflow;
    std::vector<int> codigos;
};

// No search text is set in this suite, so the lists depend on status, tab and workflow alone.
class SituacaoEAbas : public ProdutoFixture, public ::testing::WithParamInterface<Situacao> {
protected:
    SituacaoEAbas()
    {
        // The latest request counts: 10 approved, then rejected; 20 pending;
        // 30 pending, then one without a state (approved)
        testDatabase.exec("INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, "
                          "codigo_material, tipo, situacao_aprovacao) VALUES (1, 10, 'D', 'A'), (2, 10, 'D', 'R'), "
                          "(3, 20, 'D', 'P'), (4, 30, 'D', 'P'), (5, 30, 'D', NULL)");
    }
};

TEST_P(SituacaoEAbas, ListaPorParametro)
{
    const auto& s = GetParam();
    FiltroProdutos filtro;
    filtro.situacao = s.situacao;
    filtro.aba = s.aba;
    filtro.workflow = s.workflow;
    abreLista(filtro);
    EXPECT_EQ(codigosListados(), s.codigos);
}

// Status and tab must both hold. The expected lists take 20 as the one blocked product and also
// the one awaiting approval, so Desbloqueados on tab 1 is empty, while Desbloqueados on tab 2
// still lists 10. Product 30 appears among the approved although its earlier request was pending.
INSTANTIATE_TEST_SUITE_P(
    Parametros, SituacaoEAbas,
    ::testing::Values(Situacao{"TodosSemWorkflow", "Todos", -1, false, {10, 20, 30}},
                      Situacao{"BloqueadosSemWorkflow", "Bloqueados", -1, false, {20}},
                      Situacao{"DesbloqueadosSemWorkflow", "Desbloqueados", -1, false, {10, 30}},
                      Situacao{"SemAbaComWorkflowListaAprovados", "Todos", -1, true, {30}},
                      Situacao{"Aprovados", "Todos", 0, true, {30}},
                      Situacao{"AguardandoAprovacao", "Todos", 1, true, {20}},
                      Situacao{"Reprovados", "Todos", 2, true, {10}},
                      Situacao{"ReprovadosDesbloqueados", "Desbloqueados", 2, true, {10}},
                      Situacao{"AguardandoDesbloqueados", "Desbloqueados", 1, true, {}},
                      Situacao{"AbaSemWorkflowListaTodos", "Todos", 1, false, {10, 20, 30}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Checks the small mappings between what the screen shows and the codes used in the queries, with
// plain calls and no product data.
TEST(ParametrosDaLista, AbasSituacaoCoresEBotaoDeBloqueio)
{
    EXPECT_EQ(ProdutoSql::parametroAtivo("Todos"), "T");
    EXPECT_EQ(ProdutoSql::parametroAtivo("Bloqueados"), "B");
    EXPECT_EQ(ProdutoSql::parametroAtivo("Desbloqueados"), "D");
    // -1 and 0 both map to "A", so the mapping can't be undone for every tab: abaDaSituacao("A")
    // below gives 0, never -1.
    const std::pair<int, const char*> abas[] = {{-1, "A"}, {0, "A"}, {1, "P"}, {2, "R"}};
    for (auto [aba, situacao] : abas) {
        EXPECT_EQ(ProdutoSql::situacaoDaAba(aba), situacao) << aba;
        // The request is shown on the awaiting tab alone; the expected value is worked out from
        // the index, so -1, 0 and 2 must all give false.
        EXPECT_EQ(ProdutoSql::mostraSolicitacao(aba), aba == 1) << aba;
    }
    EXPECT_EQ(ProdutoSql::abaDaSituacao("A"), 0);
    EXPECT_EQ(ProdutoSql::abaDaSituacao("P"), 1);
    EXPECT_EQ(ProdutoSql::abaDaSituacao("R"), 2);

    using ProdutoSql::CorLinha;
    // Selection wins over status: a blocked row that is selected takes the selection colour, and
    // shows the blocked one only when it is not selected.
    EXPECT_EQ(ProdutoSql::corLinha(true, "B"), CorLinha::Selecionado);
    EXPECT_EQ(ProdutoSql::corLinha(false, "B"), CorLinha::Bloqueado);
    EXPECT_EQ(ProdutoSql::corLinha(false, "D"), CorLinha::Normal);

    // The first argument is the product's present state, so the button offers the opposite action:
    // an unblocked product can be blocked. For a blocked one the flag decides between asking for
    // approval (true) and unblocking directly (false). The & is part of the expected caption.
    EXPECT_EQ(ProdutoSql::botaoBloqueio("D", true).caption, "&Bloquear");
    EXPECT_EQ(ProdutoSql::botaoBloqueio("B", true).caption, "S&olicitar Aprovação");
    EXPECT_EQ(ProdutoSql::botaoBloqueio("B", false).hint, "Desbloquear Produto Selecionado.");
}

} // namespace
