// A 2,000-row grid listing to PDF, end to end: listing built from the grid,
// laid out with the real fonts, written to a file. Reports the process's
// peak resident memory alongside the time.
#include "framework/Listing.h"
#include "platform/report/Devices.h"
#include "platform/report/Layout.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace orbelan;

void fill(QStandardItemModel& model, int rows)
{
    model.setHorizontalHeaderLabels({"Código", "Descrição", "Unidade", "Peso", "Família", "Situação"});
    for (int r = 1; r <= rows; ++r) {
        model.appendRow({new QStandardItem(QString::number(100000 + r)),
                         new QStandardItem(QStringLiteral("Corte bovino resfriado embalado a vácuo %1").arg(r)),
                         new QStandardItem("KG"), new QStandardItem(QString::number(r * 0.37, 'f', 3)),
                         new QStandardItem(QStringLiteral("Família %1").arg(r % 40)), new QStandardItem("Ativo")});
    }
}

void ListingToPdf(benchmark::State& state)
{
    // Model and grid are set up before the loop, so their cost stays out of the time. The view
    // does not own its model, so the model is declared first and outlives it.
    QStandardItemModel model;
    fill(model, static_cast<int>(state.range(0)));
    QTableView grid;
    grid.setModel(&model);
    for (const auto& [column, width] : {std::pair{0, 70}, {1, 330}, {2, 50}, {3, 70}, {4, 120}, {5, 60}})
        grid.setColumnWidth(column, width);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        framework::TF_Listagem5 listing;
        listing.CriaRelatorio(grid, framework::GridKind::TableView);
        listing.setTitle("Produtos");
        const report::Document document = report::layOut(listing.report());
        report::writePdf(document, dir.filePath("listing.pdf"));
        pages = document.pageCount();
    }
    rusage usage{};
    // Linux gives ru_maxrss in KiB, hence the division. It is the highest value since the process
    // started, so it includes filling the model.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pages"] = pages;
    state.counters["peak_MiB"] = usage.ru_maxrss / 1024.0;
}

BENCHMARK(ListingToPdf)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
