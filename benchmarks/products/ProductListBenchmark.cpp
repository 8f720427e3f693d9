// Opening the product list and showing its first screen over 1,000 and over
// 1,000,000 products: rows are read on demand, so the first screen should
// not grow with the table.
#include "platform/db/Database.h"
#include "products/DadosProdutos.h"
#include "benchmarks/support/Smoke.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <fstream>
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

void AbreListaPrimeiraTela(benchmark::State& state)
{
    auto& c = cadastro(static_cast<int>(state.range(0)));
    products::DadosProdutos dados(c.database);
    const long antes = residente();
    for (auto _ : state) {
        dados.reabre({});
        dados.Q_Produto.fetchMore(PrimeiraTela - dados.Q_Produto.fetchedCount());
        benchmark::DoNotOptimize(dados.Q_Produto.fetchedCount());
    }
    state.counters["rows_held"] = dados.Q_Produto.fetchedCount();
    state.counters["rss_growth_kB"] = static_cast<double>(residente() - antes);
    dados.Q_Produto.close();
}

} // namespace

BENCHMARK(AbreListaPrimeiraTela)->Arg(1000)
    ->Arg(bench::rows(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(20));

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cadastroAtual().reset();
    return 0;
}
