// Opening the product list and showing its first screen over 1,000 and over
// 1,000,000 products: rows are read on demand, so the first screen should
// not grow with the table.
#include "benchmarks/products/ProductListFixture.h"
#include "benchmarks/support/Smoke.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace orbelan;

namespace {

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
    auto& c = bench::cadastro(state.range(0));
    products::DadosProdutos dados(c.database);
    const long antes = residente();
    for (auto _ : state) {
        dados.reabre({});
        dados.Q_Produto.fetchMore(bench::PrimeiraTela - dados.Q_Produto.fetchedCount());
        bench::lePrimeiraTela(dados.Q_Produto);
    }
    state.counters["rows_held"] = dados.Q_Produto.fetchedCount();
    state.counters["rss_growth_kB"] = static_cast<double>(residente() - antes);
    dados.Q_Produto.close();
}

// The second argument is the join_collapse_limit: 1 plans the joins in the
// order written, 4 as the list does, 0 in the server's groups of eight.
void CursorSemCamada(benchmark::State& state)
{
    auto& c = bench::cadastro(state.range(0));
    products::DadosProdutos dados(c.database);
    const bench::CursorSemCamada cursor(dados, {});
    for (auto _ : state)
        cursor.primeiraTela(c.conexao, static_cast<int>(state.range(1)));
}

} // namespace

// Each size's runs together: its database is filled once.
BENCHMARK(AbreListaPrimeiraTela)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));
BENCHMARK(CursorSemCamada)->Args({1000, 0})->Args({1000, 1})->Args({1000, 4})->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(20));
BENCHMARK(AbreListaPrimeiraTela)->Arg(bench::rows(1000000))->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(20));
BENCHMARK(CursorSemCamada)->Args({bench::rows(1000000), 0})->Args({bench::rows(1000000), 1})
    ->Args({bench::rows(1000000), 4})
    ->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::encerraCadastros();
    return 0;
}
