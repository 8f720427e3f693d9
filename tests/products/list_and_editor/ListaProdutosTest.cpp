#include "tests/products/ProdutoFixture.h"

#include "products/list_and_editor/ProdutoSql.h"

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

struct Pesquisa {
    const char* nome;
    const char* campo;
    const char* operador;
    const char* texto;
    std::vector<int> codigos;
};

void PrintTo(const Pesquisa& p, std::ostream* os)
{
    *os << p.nome;
}

class PesquisaProdutos : public ProdutoFixture, public ::testing::WithParamInterface<Pesquisa> {};

TEST_P(PesquisaProdutos, ListaOsProdutosDaCondicao)
{
    const auto& p = GetParam();
    FiltroProdutos filtro;
    filtro.campo = p.campo;
    filtro.operador = p.operador;
    filtro.texto = p.texto;
    abreLista(filtro);
    EXPECT_EQ(codigosListados(), p.codigos);
}

INSTANTIATE_TEST_SUITE_P(
    Campos, PesquisaProdutos,
    ::testing::Values(
        Pesquisa{"SemTexto", "Produto", "Contendo", "  ", {10, 20, 30}},
        Pesquisa{"TextoContendoMinusculas", "Produto", "Contendo", " uic ", {30}},
        Pesquisa{"TextoIniciado", "Produto", "Iniciado", "pi", {10}},
        Pesquisa{"TextoFinalizado", "Produto", "Finalizado", "do", {20}},
        Pesquisa{"TextoIgual", "Produto", "=", "figado", {20}},
        Pesquisa{"TextoMenor", "Produto", "<", "LINGUICA", {20}},
        Pesquisa{"TextoDiferente", "Familia", "<>", "bovinos", {30}},
        Pesquisa{"FamiliaIniciada", "Familia", "Iniciado", "su", {30}},
        Pesquisa{"GrupoFinalizado", "Grupo", "Finalizado", "dos", {20, 30}},
        Pesquisa{"NumeroContendo", "Código Produto", "Contendo", "0", {10, 20, 30}},
        Pesquisa{"NumeroIniciado", "Código Produto", "Iniciado", "2", {20}},
        Pesquisa{"NumeroIgual", "Código Produto", "=", "30", {30}},
        Pesquisa{"NumeroMaiorIgual", "Código Produto", ">=", "20", {20, 30}},
        Pesquisa{"NumeroMenorIgual", "Código Familia", "<=", "1", {10, 20}},
        Pesquisa{"NcmFinalizado", "NCM", "Finalizado", "3000", {10, 20, 30}},
        Pesquisa{"DataContendo", "Data Criação", "Contendo", "/03/2024", {10}},
        Pesquisa{"DataMaior", "Data Criação", ">", "01/03/2024", {10, 20, 30}},
        Pesquisa{"DataMenor", "Data Criação", "<", "16/03/2024", {10}},
        Pesquisa{"OutroCampoEUsuarioAlteracao", "qualquer", "=", "NINGUEM", {}},
        Pesquisa{"UsuarioCriacao", "Usuário Criação", "=", "ana", {10}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NomeCampoEPredicado, CadaLegendaTemSuaColunaEOValorVaiComoParametro)
{
    const std::vector<std::string> colunas{"codigo_produto", "descricao_produto", "codigo_familia", "familia",
                                           "codigo_grupo", "grupo", "codigo_ncm", "codigo_barra_produto",
                                           "Classificacao_Fiscal_Produto", "data_criacao_produto",
                                           "usuario_criacao_produto", "data_alteracao_produto",
                                           "usuario_alteracao_produto"};
    ASSERT_EQ(ProdutoSql::camposPesquisa().size(), colunas.size());
    for (std::size_t i = 0; i < colunas.size(); ++i)
        EXPECT_EQ(ProdutoSql::NomeCampo(ProdutoSql::camposPesquisa()[i]), colunas[i]);
    EXPECT_EQ(ProdutoSql::NomeCampo("outro"), "usuario_alteracao_produto");

    struct {
        const char* operador;
        const char* sql;
        const char* valor;
    } const casos[] = {{"Contendo", "LIKE :ValorPesquisa", "%ABC%"}, {"Iniciado", "LIKE :ValorPesquisa", "ABC%"},
                       {"Finalizado", "LIKE :ValorPesquisa", "%ABC"}, {"=", "= :ValorPesquisa", "ABC"},
                       {"<>", "<> :ValorPesquisa", "ABC"},           {">=", ">= :ValorPesquisa", "ABC"}};
    for (const auto& c : casos) {
        auto p = ProdutoSql::Predicado(c.operador, ProdutoSql::valorPesquisa(" abc "));
        EXPECT_EQ(p.sql, c.sql) << c.operador;
        EXPECT_EQ(p.valor, c.valor) << c.operador;
    }
}

struct Situacao {
    const char* nome;
    const char* situacao;
    int aba;
    bool workflow;
    std::vector<int> codigos;
};

class SituacaoEAbas : public ProdutoFixture, public ::testing::WithParamInterface<Situacao> {
protected:
    SituacaoEAbas()
    {
        // 10 rejected unblock, 20 pending request, 30 none (approved)
        testDatabase.exec("INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, "
                          "codigo_material, tipo, situacao_aprovacao) VALUES (1, 10, 'D', 'A'), (2, 10, 'D', 'R'), "
                          "(3, 20, 'D', 'P')");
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
                      Situacao{"AguardandoDesbloqueados", "Desbloqueados", 1, true, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ParametrosDaLista, AbasSituacaoCoresEBotaoDeBloqueio)
{
    EXPECT_EQ(ProdutoSql::parametroAtivo("Todos"), "T");
    EXPECT_EQ(ProdutoSql::parametroAtivo("Bloqueados"), "B");
    EXPECT_EQ(ProdutoSql::parametroAtivo("Desbloqueados"), "D");
    const std::pair<int, const char*> abas[] = {{-1, "A"}, {0, "A"}, {1, "P"}, {2, "R"}};
    for (auto [aba, situacao] : abas) {
        EXPECT_EQ(ProdutoSql::situacaoDaAba(aba), situacao) << aba;
        EXPECT_EQ(ProdutoSql::mostraSolicitacao(aba), aba == 1) << aba;
    }
    EXPECT_EQ(ProdutoSql::abaDaSituacao("A"), 0);
    EXPECT_EQ(ProdutoSql::abaDaSituacao("P"), 1);
    EXPECT_EQ(ProdutoSql::abaDaSituacao("R"), 2);

    using ProdutoSql::CorLinha;
    EXPECT_EQ(ProdutoSql::corLinha(true, "B"), CorLinha::Selecionado);
    EXPECT_EQ(ProdutoSql::corLinha(false, "B"), CorLinha::Bloqueado);
    EXPECT_EQ(ProdutoSql::corLinha(false, "D"), CorLinha::Normal);

    EXPECT_EQ(ProdutoSql::botaoBloqueio("D", true).caption, "&Bloquear");
    EXPECT_EQ(ProdutoSql::botaoBloqueio("B", true).caption, "S&olicitar Aprovação");
    EXPECT_EQ(ProdutoSql::botaoBloqueio("B", false).hint, "Desbloquear Produto Selecionado.");
}

} // namespace
