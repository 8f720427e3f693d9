// Opening the product list and showing its first screen over 1,000 and over
// 1,000,000 products: rows are read on demand, so the first screen should
// not grow with the table.
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "products/list_and_editor/DadosProdutos.h"
#include "benchmarks/support/Smoke.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <fstream>
#include <vector>
#include <memory>
#include <string>

using namespace orbelan;

namespace {

constexpr int PrimeiraTela = 40;

const char* const Referencias = R"SQL(
INSERT INTO zorpa_mat.familia SELECT f, 'FAMILIA ' || f FROM generate_series(1, 8) f;
INSERT INTO zorpa_mat.grupo SELECT g, 'GRUPO ' || g, 1 + g % 8 FROM generate_series(1, 24) g;
INSERT INTO zorpa_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'), ('CX', 'CAIXA');
INSERT INTO zorpa_mat.almoxarifado VALUES (1, 'CAMARA FRIA');
INSERT INTO zorpa_ven.layout_exp VALUES (1, 'ETIQUETA');
)SQL";

// One database per size, filled once for the whole run.
struct Cadastro {
    explicit Cadastro(int produtos)
    {
        banco.exec(Referencias);
        banco.exec("SELECT zorpa_ven.gera_produtos(" + std::to_string(produtos) + "); ANALYZE;");
        conexao = banco.connect();
        database.attach(conexao);
    }
    ~Cadastro()
    {
        database.close();
        PQfinish(conexao);
    }
    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
};

// One Data_Base at a time: the previous size's goes before the next opens,
// and the last before main returns (not among the static objects, whose
// order of destruction is not this file's).
std::unique_ptr<Cadastro>& cadastroAtual()
{
    static std::unique_ptr<Cadastro> atual;
    return atual;
}

Cadastro& cadastro(int produtos)
{
    static int tamanho = 0;
    auto& atual = cadastroAtual();
    if (!atual || tamanho != produtos) {
        atual.reset();
        atual = std::make_unique<Cadastro>(produtos);
        tamanho = produtos;
    }
    return *atual;
}

long residente()
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind("VmRSS:", 0) == 0)
            return std::stol(linha.substr(6));
    return 0;
}

// Every value of the first screen's rows, as a grid showing all columns
// reads them.
void lePrimeiraTela(db::Query& lista)
{
    for (int linha = 0; linha < PrimeiraTela && linha < lista.fetchedCount(); ++linha)
        for (int campo = 0; campo < lista.fieldCount(); ++campo)
            benchmark::DoNotOptimize(lista.valueAt(linha, campo));
}

void AbreListaPrimeiraTela(benchmark::State& state)
{
    auto& c = cadastro(static_cast<int>(state.range(0)));
    products::DadosProdutos dados(c.database);
    const long antes = residente();
    for (auto _ : state) {
        dados.reabre({});
        dados.Q_Produto.fetchMore(PrimeiraTela - dados.Q_Produto.fetchedCount());
        lePrimeiraTela(dados.Q_Produto);
    }
    state.counters["rows_held"] = dados.Q_Produto.fetchedCount();
    state.counters["rss_growth_kB"] = static_cast<double>(residente() - antes);
    dados.Q_Produto.close();
}

// The same cursor on bare libpq, as the layer sends it (one pipeline, JIT
// off; the second argument 1 plans the joins in the order written, 0 lets
// the planner search their order), 100 rows fetched and the first screen's
// values read, then the transaction ended.
void CursorSemCamada(benchmark::State& state)
{
    auto& c = cadastro(static_cast<int>(state.range(0)));
    products::DadosProdutos dados(c.database);
    dados.prepara({});
    dados.Q_Produto.events().beforeOpen(dados.Q_Produto);
    const std::string texto = dados.Q_Produto.sql().text();
    const db::TranslatedStep passo = db::translate(texto)->steps.at(0);
    const db::Binding valores = db::bind(passo, dados.Q_Produto.params());
    std::vector<const char*> ponteiros;
    std::vector<int> tamanhos;
    for (std::size_t i = 0; i < valores.values.size(); ++i) {
        ponteiros.push_back(valores.nulls[i] ? nullptr : valores.values[i].c_str());
        tamanhos.push_back(static_cast<int>(valores.values[i].size()));
    }
    const std::string ajuste = state.range(1) ? "SET LOCAL join_collapse_limit = 1" : "SELECT 1";
    const std::string declara = "DECLARE lista NO SCROLL CURSOR FOR " + passo.sql;
    PGconn* conexao = c.conexao;
    for (auto _ : state) {
        PQenterPipelineMode(conexao);
        PQsendQueryParams(conexao, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(conexao, "SET LOCAL jit = off", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(conexao, ajuste.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(conexao, declara.c_str(), static_cast<int>(ponteiros.size()), valores.types.data(),
                          ponteiros.data(), tamanhos.data(), valores.formats.data(), 0);
        PQsendQueryParams(conexao, "FETCH 100 FROM lista", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(conexao);
        for (int comando = 0; comando < 5; ++comando) {
            PGresult* resultado = PQgetResult(conexao);
            for (int linha = 0; linha < PrimeiraTela && linha < PQntuples(resultado); ++linha)
                for (int campo = 0; campo < PQnfields(resultado); ++campo)
                    benchmark::DoNotOptimize(PQgetvalue(resultado, linha, campo));
            PQclear(resultado);
            PQgetResult(conexao);
        }
        PQclear(PQgetResult(conexao)); // sync
        PQexitPipelineMode(conexao);
        PQclear(PQexec(conexao, "COMMIT"));
    }
}

} // namespace

// Each size's runs together: its database is filled once.
BENCHMARK(AbreListaPrimeiraTela)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));
BENCHMARK(CursorSemCamada)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(20));
BENCHMARK(AbreListaPrimeiraTela)->Arg(bench::rows(1000000))->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(20));
BENCHMARK(CursorSemCamada)->Args({bench::rows(1000000), 0})->Args({bench::rows(1000000), 1})
    ->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cadastroAtual().reset();
    return 0;
}
