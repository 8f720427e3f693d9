// Building the tree of a sheet of about 2,000 nodes over three levels of
// component sheets (rows read, components unfolded, tree list filled), and
// writing the product technical sheet of one product to PDF.
#include "benchmarks/support/Smoke.h"
#include "platform/db/Database.h"
#include "platform/ui/TreeList.h"
#include "technical_sheet/ArvoreFichaTecnica.h"
#include "technical_sheet/EstruturaFicha.h"
#include "technical_sheet/TF_RFichaTecnica.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QFile>

#include <memory>

using namespace orbelan;
using namespace orbelan::technical_sheet;

namespace {

// Sheet 1: 10 groups of 8 materials and a component, 5 more components and
// 200 materials at the top; components 2..6 hold 10 materials and use 7 and
// 8, which hold 20 and use 9, which holds 30 (a third of them packaging).
const char* const Fichas = R"SQL(
INSERT INTO zorpa_mat.familia VALUES (1, 'SUINOS');
INSERT INTO zorpa_mat.grupo VALUES (1, 'EMBUTIDOS', 1);
INSERT INTO zorpa_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE');
INSERT INTO zorpa_mat.material (codigo_material, nome, codigo_unidade_medida)
  SELECT m, 'MATERIAL ' || m, 'KG' FROM generate_series(1, 300) m;
INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, codigo_ficha_tecnica, tipo, descricao, codigo_unidade_medida, fator)
  SELECT f, f, CASE WHEN f = 1 THEN 'P' ELSE 'C' END, 'FICHA ' || f, 'KG', 1 FROM generate_series(1, 9) f;
CREATE TEMP TABLE itens (id numeric, ficha numeric, pai numeric, tipo text, material numeric, componente numeric, seq numeric);
INSERT INTO itens SELECT 90000 + n, 9, NULL, 'M', n, NULL, n FROM generate_series(1, 30) n;
INSERT INTO itens SELECT f * 10000 + n, f, NULL, 'M', 30 + n, NULL, n FROM generate_series(7, 8) f, generate_series(1, 20) n;
INSERT INTO itens SELECT f * 10000 + 100, f, NULL, 'C', NULL, 9, NULL FROM generate_series(7, 8) f;
INSERT INTO itens SELECT f * 10000 + n, f, NULL, 'M', 60 + n, NULL, n FROM generate_series(2, 6) f, generate_series(1, 10) n;
INSERT INTO itens SELECT f * 10000 + 100 + c, f, NULL, 'C', NULL, 7 + c, NULL FROM generate_series(2, 6) f, generate_series(0, 1) c;
INSERT INTO itens SELECT 1000 + g, 1, NULL, 'G', NULL, NULL, NULL FROM generate_series(1, 10) g;
INSERT INTO itens SELECT 2000 + g * 10 + k, 1, 1000 + g, 'M', 80 + k, NULL, g * 10 + k FROM generate_series(1, 10) g, generate_series(1, 8) k;
INSERT INTO itens SELECT 3000 + g, 1, 1000 + g, 'C', NULL, 2 + g % 5, NULL FROM generate_series(1, 10) g;
INSERT INTO itens SELECT 3100 + c, 1, NULL, 'C', NULL, 2 + c, NULL FROM generate_series(0, 4) c;
INSERT INTO itens SELECT 4000 + n, 1, NULL, 'M', 100 + n, NULL, 200 + n FROM generate_series(1, 200) n;
INSERT INTO zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, tipo,
    codigo_material, id_ficha_tecnica_componente, codigo_unidade_medida, quantidade, consumo_real,
    tipo_consumo_previsto, tipo_consumo_real, especie, tipo_embalagem, sequencia)
  SELECT id, ficha, pai, tipo, material, componente, CASE WHEN tipo = 'G' THEN NULL ELSE 'KG' END, 1.5, 1.25, 'F', 'F',
         CASE WHEN id % 3 = 0 THEN 'E' ELSE 'M' END, CASE WHEN id % 2 = 0 THEN 'P' ELSE 'S' END, seq
    FROM itens;
SELECT zorpa_ven.gera_produtos(1, 1234);
UPDATE zorpa_ven.produto SET id_ficha_tecnica = 1;
ANALYZE;
)SQL";

// The filled database and the connection that both benchmarks use. The members' order matters:
// banco comes first, so it outlives the connection and the Database made on top of it.
struct Base {
    Base()
    {
        // The whole script goes in one call, since its temporary table `itens` is visible only to
        // the session that creates it. The benchmarks' own connection is opened once the rows are
        // in place.
        banco.exec(Fichas);
        conexao = banco.connect();
        database.attach(conexao);
    }
    ~Base()
    {
        // The Database lets go of the connection before PQfinish frees it.
        database.close();
        PQfinish(conexao);
    }
    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
};

// Built on the first call and shared from then on. Both benchmarks call it ahead of their timed
// loops, so filling the tables is not measured.
Base& base()
{
    static Base b;
    return b;
}

// The list, the structure and the tree are made once, outside the timing; each iteration calls
// create_menu again on those same objects, so runs after the first start from a list already
// filled. Taking emOrdem's size is part of the measured time.
void BM_ArvoreDaFicha(benchmark::State& state)
{
    Base& b = base();
    ui::TreeList lista;
    ArvoreFichaTecnica::configura(lista);
    EstruturaFicha estrutura(b.database);
    ArvoreFichaTecnica arvore(lista, estrutura);
    std::size_t nos = 0;
    for (auto _ : state) {
        arvore.create_menu(1);
        nos = arvore.emOrdem().size();
    }
    // The expected size follows from the script, with a component unfolded wherever it is used.
    // Sheet 7 or 8 holds 20 materials, a component and its 30 materials: 51. Sheets 2 to 6 hold 10
    // + 2 * (1 + 51) = 114. Sheet 1 holds 10 groups, 80 + 200 materials and 15 components of 1 +
    // 114, which makes 2,015 nodes below the top.
    state.counters["nodes"] = static_cast<double>(nos);
}
BENCHMARK(BM_ArvoreDaFicha)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

void BM_FichaTecnicaDoProdutoEmPdf(benchmark::State& state)
{
    Base& b = base();
    // The script generates a single product and ties it to sheet 1, so the query needs no WHERE
    // and its first row is the one wanted. The lambda's end destroys the query before the report
    // is created.
    const double produto = [&b] {
        db::Query q(b.database);
        q.sql().setText("SELECT sequencial_produto FROM zorpa_ven.produto");
        q.open();
        return q.field(0).asFloat();
    }();
    TF_RFichaTecnica relatorio;
    for (auto _ : state) {
        const QString pdf = relatorio.gerarPDF(produto, ltPD);
        // Only gerarPDF is timed: the clock stops while the file is measured and deleted. The size
        // has to be read before the removal, as QFile reports 0 for a file that does not exist.
        // Deleting it each time keeps the PDFs from piling up, and the counter keeps the last
        // iteration's size.
        state.PauseTiming();
        state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
        QFile::remove(pdf);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FichaTecnicaDoProdutoEmPdf)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

} // namespace
