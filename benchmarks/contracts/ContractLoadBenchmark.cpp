// Load time of the library with and without its contract units, and the cost
// of registering a workload the size of all fifteen units.

#include "benchmarks/support/Smoke.h"
#include "contracts/ContractUnits.h"
#include "platform/soap/UnitRegistration.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <string>

using namespace orbelan::soap;

namespace {

const char* const variants[] = {ORBELAN_WITH_CONTRACTS, ORBELAN_WITHOUT_CONTRACTS};

// The whole load as the host sees it: dlopen in a fresh process, the
// library's dependencies included (the probe program reports the time).
void LoadIntoFreshProcess(benchmark::State& state)
{
    const std::string command = std::string(LOAD_PROBE) + " " + variants[state.range(0)];
    for (auto _ : state) {
        FILE* probe = popen(command.c_str(), "r");
        double milliseconds = -1;
        if (!probe || std::fscanf(probe, "%lf", &milliseconds) != 1 || pclose(probe) != 0) {
            state.SkipWithError("the load probe failed");
            break;
        }
        state.SetIterationTime(milliseconds / 1000.0);
    }
}
BENCHMARK(LoadIntoFreshProcess)->ArgName("contracts_left_out")->Arg(0)->Arg(1)->Iterations(orbelan::bench::iterations(100))->UseManualTime()->Unit(benchmark::kMillisecond);

// What the contract units add to a load: their initialization in load order
// (registries created, every built unit registered, the bank-slip maps
// built), after an unload has freed everything.
void InitializeContractUnits(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        orbelan::contracts::unloadContracts();
        state.ResumeTiming();
        orbelan::contracts::loadContracts();
    }
}
BENCHMARK(InitializeContractUnits)->Unit(benchmark::kMicrosecond);

// The registrations of the whole library once every unit is built: 16
// interfaces with 213 method and 455 parameter registrations, 1,189 classes,
// 479 other types and 288 item names.
struct FullScale {
    std::deque<std::string> names;
    std::deque<ClassInfo> classes;
    std::deque<TypeInfo> types;
    std::deque<InterfaceInfo> interfaces;
    std::vector<ParamRegistration> params;
    std::vector<MethodRegistration> methods;
    std::vector<InterfaceRegistration> interfaceRegs;
    std::vector<TypeRegistration> typeRegs;
    std::vector<QString> namespaces{QStringLiteral("http://tempuri.org/"),
                                    QStringLiteral("http://schemas.datacontract.org/2004/07/VUR.WebService")};

    const char* name(const std::string& prefix, int i) { return names.emplace_back(prefix + std::to_string(i)).c_str(); }

    FullScale()
    {
        params.reserve(455);
        methods.reserve(213);
        for (int i = 0; i < 16; ++i)
            interfaces.push_back({name("I", i), "Unit", "{84AE44A1-D31A-3469-0250-07F89224BC94}", {}});
        for (int m = 0; m < 213; ++m) {
            const std::size_t first = params.size();
            const int count = 455 / 213 + (m < 455 % 213);
            for (int p = 0; p < count; ++p)
                params.push_back({name("p", p), 1, nullptr, 4});
            methods.push_back({name("Operation", m), true, name("OperationResult", m), 5,
                               std::span(params).subspan(first, static_cast<std::size_t>(count))});
        }
        for (int i = 0; i < 16; ++i) {
            const std::size_t first = static_cast<std::size_t>(i) * 213 / 16;
            const std::size_t last = static_cast<std::size_t>(i + 1) * 213 / 16;
            interfaceRegs.push_back({&interfaces[static_cast<std::size_t>(i)], 0, "utf-8", 0, "%operationName%", true,
                                     std::span(methods).subspan(first, last - first)});
        }
        for (int i = 0; i < 479; ++i) {
            types.push_back({name("ArrayOf", i), TypeKind::Array, "T", nullptr, {}});
            typeRegs.push_back({TypeCall::XSInfo, nullptr, &types.back(), 1, types.back().name, nullptr});
        }
        for (int i = 0; i < 1189; ++i) {
            classes.push_back({name("Type", i), &Remotable::soapClassInfo, {}, nullptr});
            typeRegs.push_back({TypeCall::XSClass, &classes.back(), nullptr, 1, classes.back().name, name("Xml", i / 2)});
            if (i < 288)
                typeRegs.push_back({TypeCall::ExternalPropName, &classes.back(), nullptr, 1, "Itens", "Item"});
        }
    }
};

void RegisterWholeLibrary(benchmark::State& state)
{
    FullScale scale;
    const UnitRegistration unit{"Unit", scale.interfaceRegs, scale.typeRegs};
    for (auto _ : state) {
        InvocationRegistry invocation;
        RemotableTypeRegistry types;
        registerUnit(invocation, types, unit, scale.namespaces);
        benchmark::DoNotOptimize(types.size());
    }
}
BENCHMARK(RegisterWholeLibrary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
