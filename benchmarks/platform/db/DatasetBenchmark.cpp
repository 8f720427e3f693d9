// Fetch on demand and the per-statement cost of the dataset layer, on a
// database cloned from the template (the private cluster must be running:
// eval "$(database/pg.sh env)").
#include "benchmarks/support/Smoke.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Translator.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace orbelan::db;

// Products of the list's shape: code, texts, unit, family, group, flags,
// dates and prices, joined to the family and unit tables.
void createProducts(const orbelan::testing::TestDatabase& server, const std::string& table, int rows)
{
    server.exec("CREATE TABLE " + table +
                " (sequencial_produto numeric PRIMARY KEY, codigo_produto numeric, descricao varchar(100),"
                " descricao_etiqueta varchar(60), codigo_unidade_medida varchar(6), codigo_familia numeric,"
                " codigo_grupo numeric, ativo numeric(1), situacao_aprovacao varchar(1), peso_liquido numeric(12,4),"
                " peso_bruto numeric(12,4), dias_validade numeric, data_criacao_produto timestamp(0),"
                " codigo_barra varchar(14), ncm varchar(10))");
    server.exec("INSERT INTO " + table +
                " SELECT g, g, 'PRODUTO ' || g || ' CORTE BOVINO RESFRIADO', 'PROD ' || g, 'KG', g % 50, g % 20,"
                " 1, 'A', 1 + g % 30, 1.2 + g % 30, 90, TIMESTAMP '2020-01-01' + g * INTERVAL '1 minute',"
                " lpad(g::text, 13, '7'), '02013000' FROM generate_series(1, " + std::to_string(rows) + ") g");
    server.exec("ANALYZE " + table);
}

struct Fixture {
    orbelan::testing::TestDatabase server;
    Database database{"Data_Base"};

    Fixture()
    {
        server.exec("CREATE TABLE familia (codigo_familia numeric PRIMARY KEY, descricao varchar(60))");
        server.exec("INSERT INTO familia SELECT g, 'FAMILIA ' || g FROM generate_series(0, 49) g");
        server.exec("CREATE TABLE unidade (codigo_unidade_medida varchar(6) PRIMARY KEY, descricao varchar(30))");
        server.exec("INSERT INTO unidade VALUES ('KG', 'QUILOGRAMA')");
        createProducts(server, "produto_mil", 1000);
        createProducts(server, "produto_milhao", static_cast<int>(orbelan::bench::rows(1000000)));
        database.setParams({"SERVER NAME=" + server.conninfo()});
        database.open();
    }

    static Fixture& get()
    {
        static Fixture fixture;
        return fixture;
    }
};

std::string listQuery(const std::string& table)
{
    return "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.DESCRICAO_ETIQUETA,\n"
           "       P.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO UNIDADE, P.CODIGO_FAMILIA, F.DESCRICAO FAMILIA,\n"
           "       P.CODIGO_GRUPO, P.ATIVO, P.SITUACAO_APROVACAO, P.PESO_LIQUIDO, P.PESO_BRUTO,\n"
           "       P.DIAS_VALIDADE, P.DATA_CRIACAO_PRODUTO, P.CODIGO_BARRA, P.NCM\n"
           "  FROM " + table + " P, FAMILIA F, UNIDADE U\n"
           " WHERE F.CODIGO_FAMILIA = P.CODIGO_FAMILIA\n"
           "   AND U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
           "   AND P.ATIVO = DECODE(:ATIVO, 'T', P.ATIVO, :ATIVO)\n"
           " ORDER BY P.SEQUENCIAL_PRODUTO";
}

// Opens the list and reads `rows` rows (all of them when 0).
void readList(benchmark::State& state, const std::string& table, int rows, bool cursor = false)
{
    Fixture& fixture = Fixture::get();
    Query query(fixture.database);
    query.setPlanForFirstRows(cursor);
    query.sql().setText(listQuery(table));
    query.paramByName("ATIVO").setText("1");
    for (auto _ : state) {
        query.open();
        if (rows > 0)
            query.fetchMore(rows - query.fetchedCount());
        else
            query.fetchAll();
        benchmark::DoNotOptimize(query.fetchedCount());
        state.PauseTiming(); // closing early cancels the rest on the server: measured apart
        query.close();
        state.ResumeTiming();
    }
}

// Closing a list after its first screen: what is left is cancelled.
void CloseAfterFirstScreenOf1000000(benchmark::State& state)
{
    Fixture& fixture = Fixture::get();
    Query query(fixture.database);
    query.sql().setText(listQuery("produto_milhao"));
    query.paramByName("ATIVO").setText("1");
    for (auto _ : state) {
        state.PauseTiming();
        query.open();
        query.fetchMore(50 - query.fetchedCount());
        state.ResumeTiming();
        query.close();
    }
}

void FirstScreenOf1000(benchmark::State& state) { readList(state, "produto_mil", 50); }
void FirstScreenOf1000000(benchmark::State& state) { readList(state, "produto_milhao", 50); }
void AllOf1000000(benchmark::State& state) { readList(state, "produto_milhao", 0); }
void CursorFirstScreenOf1000(benchmark::State& state) { readList(state, "produto_mil", 50, true); }
void CursorFirstScreenOf1000000(benchmark::State& state) { readList(state, "produto_milhao", 50, true); }
BENCHMARK(FirstScreenOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstScreenOf1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(AllOf1000000)->Unit(benchmark::kMillisecond)->Iterations(orbelan::bench::iterations(3));
BENCHMARK(CloseAfterFirstScreenOf1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorFirstScreenOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorFirstScreenOf1000000)->Unit(benchmark::kMillisecond);

// Numbers of six kinds: money and quantities of fixed scale (Bcd fields), a
// ratio the server computed to 20 decimals and a double (Float fields).
const std::string& numbersTable()
{
    static const std::string table = [] {
        const std::string name = "numeros_milhao";
        Fixture::get().server.exec(
            "CREATE TABLE " + name + " (sequencial numeric PRIMARY KEY, preco numeric(15,2), peso_liquido numeric(12,4),"
            " peso_bruto numeric(12,4), quantidade numeric(15,3), fator numeric, taxa float8)");
        Fixture::get().server.exec(
            "INSERT INTO " + name + " SELECT g, (g % 10000) * 1.25 + 0.99, 1 + g % 30 + 0.125, 1.2 + g % 30,"
            " (g % 1000) * 3.5, g / 7.0, g * 0.001::float8 FROM generate_series(1, "
            + std::to_string(orbelan::bench::rows(1000000)) + ") g");
        Fixture::get().server.exec("ANALYZE " + name);
        return name;
    }();
    return table;
}

// The process's peak resident memory since resetResidentPeak(), in MiB.
double residentPeakMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Memory freed before is given back first, so that each measure starts from
// what the process holds.
void resetResidentPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Every value of the list as a double: 0, each field's asFloat row by row;
// 1, each value as grids and exports read it (valueAt, kept as a decimal),
// then its double.
double sumOfNumbers(Query& query, bool kept)
{
    double sum = 0;
    if (kept) {
        query.fetchAll();
        for (int row = 0; row < query.fetchedCount(); ++row)
            for (int column = 0; column < query.fieldCount(); ++column)
                sum += query.valueAt(row, column).toFloat();
    } else {
        for (; !query.eof(); query.next())
            for (int column = 0; column < query.fieldCount(); ++column)
                sum += query.field(column).asFloat();
    }
    return sum;
}

// Every row of the numbers table read through the layer and bare libpq
// (PQexecParams, std::from_chars), one after the other in each iteration,
// each value taken as a double: time and peak resident memory of each.
// Argument: as sumOfNumbers.
void PairedNumbers(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& fixture = Fixture::get();
    const std::string sql = "SELECT PRECO, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE, FATOR, TAXA FROM " + numbersTable()
                            + " ORDER BY SEQUENCIAL";
    const std::string bareSql = translate(sql)->steps.at(0).sql;
    Clock::duration layer{}, bare{};
    double layerPeak = 0, barePeak = 0;
    for (auto _ : state) {
        resetResidentPeak();
        auto start = Clock::now();
        {
            Query query(fixture.database);
            query.sql().setText(sql);
            query.open();
            benchmark::DoNotOptimize(sumOfNumbers(query, state.range(0) == 1));
            query.close();
        }
        layer += Clock::now() - start;
        layerPeak = std::max(layerPeak, residentPeakMiB());

        resetResidentPeak();
        start = Clock::now();
        PGresult* result = PQexecParams(fixture.database.handle(), bareSql.c_str(), 0, nullptr, nullptr, nullptr,
                                        nullptr, 0);
        double sum = 0;
        for (int row = 0, rows = PQntuples(result); row < rows; ++row) {
            for (int column = 0; column < 6; ++column) {
                const char* text = PQgetvalue(result, row, column);
                double value = 0;
                std::from_chars(text, text + PQgetlength(result, row, column), value);
                sum += value;
            }
        }
        benchmark::DoNotOptimize(sum);
        PQclear(result);
        bare += Clock::now() - start;
        barePeak = std::max(barePeak, residentPeakMiB());
    }
    auto millis = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["layer_ms"] = millis(layer);
    state.counters["bare_ms"] = millis(bare);
    state.counters["ratio"] = millis(layer) / millis(bare);
    state.counters["layer_peak_MiB"] = layerPeak;
    state.counters["bare_peak_MiB"] = barePeak;
}
BENCHMARK(PairedNumbers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(orbelan::bench::iterations(3));

// One product by key: the same statement through the layer and bare.
const char* const byKey = "SELECT DESCRICAO, PESO_LIQUIDO FROM PRODUTO_MIL WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL";

const char* const updateByKey =
    "UPDATE PRODUTO_MIL SET PESO_BRUTO = PESO_BRUTO WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL";

// Argument: 0 outside a transaction, 1 inside one (statements under savepoints).
void LayerRun(benchmark::State& state, const char* sql, bool rows)
{
    Fixture& fixture = Fixture::get();
    if (state.range(0))
        fixture.database.startTransaction();
    Query query(fixture.database);
    query.sql().setText(sql);
    int key = 0;
    for (auto _ : state) {
        query.paramByName("SEQUENCIAL").setText(std::to_string(++key % 1000 + 1));
        if (rows) {
            query.open();
            benchmark::DoNotOptimize(query.field(0).asString());
            query.close();
        } else {
            query.execute();
        }
    }
    if (state.range(0))
        fixture.database.rollback();
}

void BareRun(benchmark::State& state, const char* oracleSql)
{
    Fixture& fixture = Fixture::get();
    PGconn* conn = fixture.database.handle();
    if (state.range(0))
        PQclear(PQexec(conn, "BEGIN"));
    const std::string sql = translate(oracleSql)->steps.at(0).sql;
    int key = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++key % 1000 + 1);
        const char* values[] = {value.c_str()};
        PGresult* result = PQexecParams(conn, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(PQcmdTuples(result));
        PQclear(result);
    }
    if (state.range(0))
        PQclear(PQexec(conn, "ROLLBACK"));
}

// The SELECT by key through the layer and bare, one after the other in each
// iteration, so that both meet the same load: the layer's time per statement
// against bare PQexecParams and against a bare prepared statement
// (PQexecPrepared). Argument as above.
void PairedSelect(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& fixture = Fixture::get();
    PGconn* conn = fixture.database.handle();
    if (state.range(0))
        fixture.database.startTransaction();
    Query query(fixture.database);
    query.sql().setText(byKey);
    const std::string sql = translate(byKey)->steps.at(0).sql;
    PQclear(PQprepare(conn, "bare_by_key", sql.c_str(), 0, nullptr));
    Clock::duration layer{}, bare{}, prepared{};
    int key = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++key % 1000 + 1);
        const char* values[] = {value.c_str()};
        const auto start = Clock::now();
        query.paramByName("SEQUENCIAL").setText(value);
        query.open();
        benchmark::DoNotOptimize(query.field(0).asString());
        query.close();
        const auto layerEnd = Clock::now();
        PGresult* result = PQexecParams(conn, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(PQgetvalue(result, 0, 0));
        PQclear(result);
        const auto bareEnd = Clock::now();
        result = PQexecPrepared(conn, "bare_by_key", 1, values, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(PQgetvalue(result, 0, 0));
        PQclear(result);
        prepared += Clock::now() - bareEnd;
        bare += bareEnd - layerEnd;
        layer += layerEnd - start;
    }
    if (state.range(0))
        fixture.database.rollback();
    PQclear(PQexec(conn, "DEALLOCATE bare_by_key"));
    auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["layer_us"] = micros(layer);
    state.counters["bare_us"] = micros(bare);
    state.counters["bare_prepared_us"] = micros(prepared);
    state.counters["ratio"] = micros(layer) / micros(bare);
    state.counters["ratio_prepared"] = micros(layer) / micros(prepared);
}
BENCHMARK(PairedSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void LayerSelect(benchmark::State& state) { LayerRun(state, byKey, true); }
void BareSelect(benchmark::State& state) { BareRun(state, byKey); }
void LayerUpdate(benchmark::State& state) { LayerRun(state, updateByKey, false); }
void BareUpdate(benchmark::State& state) { BareRun(state, updateByKey); }
BENCHMARK(LayerSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
