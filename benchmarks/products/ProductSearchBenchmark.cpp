// Every search of the product list over 1,000 and 1,000,000 products: each
// caption of the search bar with each operator, with a value that finds
// products and one that finds none, each situation and the approval tabs.
// Each iteration opens the list and reads its first screen as the list does,
// then runs the same cursor on bare libpq in its faster join order, so that
// both meet the same load; the time reported is the list's.
#include "benchmarks/products/ProductListFixture.h"
#include "benchmarks/support/Smoke.h"
#include "products/list_and_editor/ProdutoSql.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace orbelan;
using namespace orbelan::bench;

namespace {

using Relogio = std::chrono::steady_clock;
using products::FiltroProdutos;

constexpr long CodigoBarraBase = 7890000000000; // zorpa_ven.gera_produtos: base + code

// Product n was created n * 4,500 days / products after 01/01/2012 (to the
// second); every tenth, from 3 on, changed 40 days later by FABIO.
std::string data(long codigo, long produtos, int diasDepois)
{
    const QDateTime inicio(QDate(2012, 1, 1), QTime(0, 0), Qt::UTC);
    return inicio.addSecs(codigo * 388800000LL / produtos).addDays(diasDepois).toString("dd/MM/yyyy HH:mm:ss").toStdString();
}

// Fiscal classifications 1 to 50, coded by their NCM (0201 followed by 37
// times the number), the audit columns above, five creators in turn, and approval
// requests: approved every hundredth product, approved after a pending
// request (11, 111, ...), rejected every thousandth (7, 1007, ...). The
// triggers are off while the products are changed (they would stamp the
// audit columns and log each change), and the table is rewritten after, as
// compact as a table filled once.
std::vector<std::string> preparo(long produtos)
{
    const std::string n = std::to_string(produtos);
    const std::string criacao = "timestamp '2012-01-01' + div(codigo_produto * 388800000, " + n + ") * interval '1 second'";
    return {"INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm) "
            "  SELECT c, ncm, ncm FROM generate_series(1, 50) c, LATERAL (SELECT '0201' || lpad((c * 37)::text, 4, '0') ncm) x;"
            "SET session_replication_role = replica;"
            "UPDATE zorpa_ven.produto"
            "   SET id_classificacao_fiscal = 1 + codigo_produto % 50,"
            "       data_criacao = " + criacao + ","
            "       usuario_criacao = (ARRAY['ANA', 'BRUNO', 'CARLA', 'DIEGO', 'ELISA'])[1 + codigo_produto % 5],"
            "       data_alteracao = CASE WHEN codigo_produto % 10 = 3 THEN " + criacao + " + interval '40 days' END,"
            "       usuario_alteracao = CASE WHEN codigo_produto % 10 = 3 THEN 'FABIO' END;"
            "RESET session_replication_role;"
            "INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, tipo,"
            "    situacao_aprovacao, possui_solicitacao_workflow)"
            "  SELECT m * 10 + 1, m, 'D', 'A', 1 FROM generate_series(100, " + n + ", 100) m"
            "  UNION ALL SELECT m * 10 + 2, m, 'D', 'A', 1 FROM generate_series(11, " + n + ", 100) m"
            "  UNION ALL SELECT m * 10 + 1, m, 'D', 'R', 1 FROM generate_series(7, " + n + ", 1000) m;",
            "VACUUM FULL zorpa_ven.produto"};
}

// The requests awaiting approval: the earlier ones of 11, 111, ... and the
// latest of 250, 750, ...
std::string pedidosPendentes(long produtos)
{
    const std::string n = std::to_string(produtos);
    return "INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, tipo,"
           "    situacao_aprovacao, possui_solicitacao_workflow)"
           "  SELECT m * 10 + 1, m, 'D', 'P', 1 FROM generate_series(11, " + n + ", 100) m"
           "  UNION ALL SELECT m * 10 + 1, m, 'D', 'P', 1 FROM generate_series(250, " + n + ", 500) m;"
           "ANALYZE zorpa_mat.historico_bloqueio_material;";
}

// The database of that size, with or without the requests awaiting approval.
Cadastro& cadastroComPendentes(long produtos, bool pendentes)
{
    static long tamanho = 0;
    static bool comPendentes = false;
    Cadastro& c = cadastro(produtos, preparo(produtos));
    if (tamanho != produtos)
        comPendentes = false;
    tamanho = produtos;
    if (pendentes != comPendentes) {
        c.banco.exec(pendentes ? pedidosPendentes(produtos)
                               : "DELETE FROM zorpa_mat.historico_bloqueio_material WHERE situacao_aprovacao = 'P';"
                                 "ANALYZE zorpa_mat.historico_bloqueio_material;");
        comPendentes = pendentes;
    }
    return c;
}

struct Caso {
    std::string nome;
    FiltroProdutos filtro;
    bool pendentes = true;
};

// A caption's values per operator (in the order of the operator list): one
// that finds products and one that finds none ("" where none can: "<>" of a
// column whose products do not all hold the same value).
struct Campo {
    const char* legenda;
    const char* nome;
    std::array<std::pair<std::string, std::string>, 9> valores;
};

std::vector<Campo> campos(long n)
{
    const auto s = [](long v) { return std::to_string(v); };
    const std::string barra = s(CodigoBarraBase + n / 2);
    const std::string criado = data(n / 2, n, 0);
    const std::string alterado = data(n / 2 + 3, n, 40);
    // The classifications' codes are their NCM.
    const std::array<std::pair<std::string, std::string>, 9> ncm{
        {{"1850", "9999"}, {"02011850", "03"}, {"1850", "9999"}, {"02011850", "02019999"}, {"02010100", "02010037"},
         {"02010037", "0201"}, {"02011813", "02011850"}, {"02011850", "02011851"}, {"02011850", ""}}};
    return {
        {"Código Produto", "CodigoProduto",
         {{{"777", "0000000"}, {"777", "0"}, {"777", "9999999"}, {s(n / 2), "0"}, {"100", "1"}, {"100", "0"},
           {s(n - 50), s(n)}, {s(n - 50), s(n + 1)}, {"1", ""}}}},
        {"Produto", "Produto",
         {{{"777", "PICANHA"}, {"PRODUTO 777", "PICANHA"}, {"777", "PICANHA"}, {"PRODUTO 777", "PICANHA"},
           {"PRODUTO 10", "PRODUTO 1"}, {"PRODUTO 10", "PRODUTO 0"}, {"PRODUTO " + s(n / 10 - 1), "PRODUTO A"},
           {"PRODUTO " + s(n / 10 - 1), "PRODUTO A"}, {"PRODUTO 1", ""}}}},
        {"Código Familia", "CodigoFamilia",
         {{{"3", "9"}, {"3", "9"}, {"3", "9"}, {"3", "9"}, {"3", "1"}, {"3", "0"}, {"7", "8"}, {"8", "9"}, {"3", ""}}}},
        {"Familia", "Familia",
         {{{"LIA 3", "SUINOS"}, {"FAMILIA 3", "SUINOS"}, {"A 3", "SUINOS"}, {"FAMILIA 3", "SUINOS"},
           {"FAMILIA 2", "FAMILIA 1"}, {"FAMILIA 2", "FAMILIA 0"}, {"FAMILIA 7", "FAMILIA 8"},
           {"FAMILIA 8", "FAMILIA 9"}, {"FAMILIA 3", ""}}}},
        {"Código Grupo", "CodigoGrupo",
         {{{"17", "99"}, {"17", "0"}, {"17", "25"}, {"17", "25"}, {"3", "1"}, {"3", "0"}, {"23", "24"}, {"24", "25"},
           {"17", ""}}}},
        {"Grupo", "Grupo",
         {{{"PO 17", "SUINOS"}, {"GRUPO 17", "SUINOS"}, {"O 17", "SUINOS"}, {"GRUPO 17", "SUINOS"},
           {"GRUPO 10", "GRUPO 1"}, {"GRUPO 10", "GRUPO 0"}, {"GRUPO 8", "GRUPO 9"}, {"GRUPO 9", "GRUPO A"},
           {"GRUPO 17", ""}}}},
        {"NCM", "Ncm", ncm},
        {"Código Barra Produto", "CodigoBarra",
         {{{"000777", "7891234"}, {barra.substr(0, 11), "123"}, {"0777", "7891234"}, {barra, "123"},
           {s(CodigoBarraBase + 100), s(CodigoBarraBase + 1)}, {s(CodigoBarraBase + 100), s(CodigoBarraBase)},
           {s(CodigoBarraBase + n - 50), s(CodigoBarraBase + n)}, {s(CodigoBarraBase + n - 50), s(CodigoBarraBase + n + 1)},
           {"123", ""}}}},
        {"Classificação Fiscal Produto", "Classificacao", ncm},
        {"Data Criação", "DataCriacao",
         {{{"/03/2015", "/1999"}, {criado.substr(0, 10), "32"}, {"0:00", "1999"}, {criado, "01/01/2000"},
           {"01/02/2012", "01/01/2012"}, {"01/02/2012", "31/12/2011"}, {"01/04/2024", "01/01/2025"},
           {"01/04/2024", "01/01/2025"}, {"01/01/2000", ""}}}},
        {"Usuário Criação", "UsuarioCriacao",
         {{{"AN", "XYZ"}, {"CAR", "XYZ"}, {"SA", "XYZ"}, {"DIEGO", "XYZ"}, {"BRUNO", "ANA"}, {"ANA", "AAA"},
           {"DIEGO", "ELISA"}, {"ELISA", "F"}, {"ANA", ""}}}},
        {"Data Alteração", "DataAlteracao",
         {{{"/03/2015", "/1999"}, {alterado.substr(0, 10), "32"}, {alterado.substr(14), "1999"}, {alterado, "01/01/2000"},
           {"01/03/2012", "01/01/2012"}, {"01/03/2012", "31/12/2011"}, {"01/05/2024", "01/01/2025"},
           {"01/05/2024", "01/01/2025"}, {"01/01/2000", ""}}}},
        {"Usuário Alteração", "UsuarioAlteracao",
         {{{"ABI", "XYZ"}, {"FAB", "XYZ"}, {"BIO", "XYZ"}, {"FABIO", "XYZ"}, {"G", "FABIO"}, {"FABIO", "F"},
           {"F", "FABIO"}, {"FABIO", "G"}, {"ANA", "FABIO"}}}},
    };
}

const std::array<const char*, 9> nomesOperadores{"Contendo", "Iniciado", "Finalizado", "Igual", "Menor",
                                                 "MenorIgual", "Maior", "MaiorIgual", "Diferente"};

std::vector<Caso> casos(long n)
{
    std::vector<Caso> lista;
    const auto& operadores = products::ProdutoSql::operadoresPesquisa();
    for (const Campo& campo : campos(n)) {
        for (std::size_t i = 0; i < operadores.size(); ++i) {
            const auto& [acha, nada] = campo.valores.at(i);
            for (const auto& [resultado, texto] : {std::pair{"acha", acha}, std::pair{"nada", nada}}) {
                if (texto.empty())
                    continue;
                Caso caso{std::string("Pesquisa/") + campo.nome + "/" + nomesOperadores.at(i) + "/" + resultado, {}};
                caso.filtro.campo = campo.legenda;
                caso.filtro.operador = operadores[i];
                caso.filtro.texto = texto;
                lista.push_back(caso);
            }
        }
    }
    for (const char* situacao : {"Todos", "Bloqueados", "Desbloqueados"}) {
        Caso caso{std::string("Situacao/") + situacao, {}};
        caso.filtro.situacao = situacao;
        lista.push_back(caso);
    }
    const struct {
        const char* nome;
        int aba;
        bool pendentes;
    } abas[] = {{"Aprovados", 0, true},
                {"AguardandoComPendentes", 1, true},
                {"AguardandoSemPendentes", 1, false},
                {"Reprovados", 2, true}};
    for (const auto& aba : abas) {
        Caso caso{std::string("Aba/") + aba.nome, {}, aba.pendentes};
        caso.filtro.workflow = true;
        caso.filtro.aba = aba.aba;
        lista.push_back(caso);
    }
    return lista;
}

template <typename Passo>
Relogio::duration cronometra(Passo&& passo)
{
    const auto inicio = Relogio::now();
    passo();
    return Relogio::now() - inicio;
}

double ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void PrimeiraTelaDaBusca(benchmark::State& state, long produtos, const Caso& caso)
{
    Cadastro& c = cadastroComPendentes(produtos, caso.pendentes);
    products::DadosProdutos dados(c.database);
    const bench::CursorSemCamada cursor(dados, caso.filtro);
    int linhas = 0;
    auto lista = [&] {
        dados.reabre(caso.filtro);
        dados.Q_Produto.fetchMore(PrimeiraTela - dados.Q_Produto.fetchedCount());
        lePrimeiraTela(dados.Q_Produto);
        linhas = dados.Q_Produto.fetchedCount();
        dados.Q_Produto.close();
    };
    // One run of each grouping of the joins (the order written, the list's
    // groups of four, the server's eight) picks the bare cursor's fastest,
    // and warms the caches; the list runs once for the same reason.
    std::map<int, Relogio::duration> porLimite;
    for (const int limite : {1, products::ProdutoSql::JuncoesPlanejadasJuntas, 0})
        porLimite[limite] = cronometra([&] { cursor.primeiraTela(c.conexao, limite); });
    const auto melhor = std::min_element(porLimite.begin(), porLimite.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    lista();
    Relogio::duration daLista{}, semCamada{};
    for (auto _ : state) {
        const auto tempo = cronometra(lista);
        daLista += tempo;
        semCamada += cronometra([&] { cursor.primeiraTela(c.conexao, melhor->first); });
        state.SetIterationTime(std::chrono::duration<double>(tempo).count());
    }
    const double vezes = static_cast<double>(state.iterations());
    state.counters["linhas"] = linhas;
    state.counters["lista_ms"] = ms(daLista) / vezes;
    state.counters["sem_camada_ms"] = ms(semCamada) / vezes;
    state.counters["razao"] = ms(daLista) / ms(semCamada);
    state.counters["limite_juncoes"] = melhor->first;
    for (const auto& [limite, tempo] : porLimite)
        state.counters["uma_vez_limite_" + std::to_string(limite) + "_ms"] = ms(tempo);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each size's cases together: its database is filled once.
    for (const long produtos : std::set<long>{1000, bench::rows(1000000)})
        for (const Caso& caso : casos(produtos))
            benchmark::RegisterBenchmark((caso.nome + "/" + std::to_string(produtos)).c_str(), PrimeiraTelaDaBusca, produtos,
                                         caso)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(bench::iterations(5));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    encerraCadastros();
    return 0;
}
