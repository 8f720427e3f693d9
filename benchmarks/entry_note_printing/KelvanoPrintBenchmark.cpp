// A 20-item Kelvano note printed end to end, from its rows to a PDF file and
// to a text file: page composed by the layout, report closed into the device.
#include "entry_note_printing/Layouts.h"
#include "platform/textprint/PdfDevice.h"
#include "platform/textprint/TextFileDevice.h"
#include "tests/entry_note_printing/FixtureNote.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orbelan;
using namespace orbelan::entry_note_printing;

constexpr double Key = 9001;

void installTwentyItemNote()
{
    auto source = std::make_unique<testing::FixtureSource>();
    testing::FixtureNote note = testing::referenceNote();
    note.items = testing::plainItems(20);
    note.header->OBSERVACOES.clear();
    source->notes[Key] = note;
    installEntryNoteSource(std::move(source));
}

template <class Device>
void printKelvano(benchmark::State& state, const char* fileName)
{
    installTwentyItemNote();
    QTemporaryDir dir;
    for (auto _ : state) {
        textprint::TextPrinter printer;
        printer.Tag = 1; // the printer dialog was answered before
        auto device = std::make_shared<Device>(dir.filePath(fileName));
        printer.setSpooledDevice(device);
        ImprimeNotaEntradaKelvano(nullptr, printer, Key);
    }
}

void KelvanoToPdf(benchmark::State& state)
{
    printKelvano<textprint::PdfDevice>(state, "note.pdf");
}

void KelvanoToText(benchmark::State& state)
{
    printKelvano<textprint::TextFileDevice>(state, "note.txt");
}

BENCHMARK(KelvanoToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(KelvanoToText)->Unit(benchmark::kMicrosecond);

} // namespace
