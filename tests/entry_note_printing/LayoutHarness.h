/*
 * Lets a printing routine run in a test without a real printer or user. LayoutHarness wires a
 * TextPrinter to recording devices and a scripted setup dialog, and installs a FixtureSource for
 * the notes. A test fills source, calls a Routine and reads the result from printed or preview,
 * which are the same objects the printer writes to.
 */
#pragma once

#include "entry_note_printing/Layouts.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/entry_note_printing/FixtureNote.h"
#include "tests/entry_note_printing/FixtureWindow.h"
#include "tests/platform/textprint/QtPrint.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orbelan::textprint {

// Found by gtest through argument-dependent lookup, so it has to stay in the namespace of
// Placement; failed comparisons then show line, column and text.
inline void PrintTo(const Placement& p, std::ostream* out)
{
    *out << p.line << ',' << p.column << " \"" << p.text.toStdString() << "\" style " << p.textStyle;
}

} // namespace orbelan::textprint

namespace orbelan::entry_note_printing::testing {

using textprint::Placement;
using textprint::TextPrinter;
using Routine = void (*)(QObject*, TextPrinter&, double);

// A printing component as the host keeps it, with recording devices and a
// scripted printer dialog, and the fixture source installed.
class LayoutHarness : public ::testing::Test {
protected:
    LayoutHarness()
    {
        // Both ways of printing record into the same device, so tests find the document in printed
        // whichever way a layout takes.
        printer.setSpooledDevice(printed);
        printer.setDirectDevice(printed);
        printer.setSetupDialog(setupDialog);
        printer.setPreview(preview);
        auto installed = std::make_unique<FixtureSource>();
        // The pointer is taken before the move, which leaves installed empty. The harness does not
        // own the source through it.
        source = installed.get();
        previous_ = installEntryNoteSource(std::move(installed));
    }

    // Puts back the source that was in place before the test, so that no test leaves its own
    // behind for the next.
    ~LayoutHarness() override { installEntryNoteSource(std::move(previous_)); }

    static std::vector<Placement> sorted(std::vector<Placement> placements)
    {
        // Text breaks ties between placements at the same position, which keeps expected lists
        // stable; the style takes no part in the order.
        std::sort(placements.begin(), placements.end(), [](const Placement& a, const Placement& b) {
            return std::tie(a.line, a.column, a.text) < std::tie(b.line, b.column, b.text);
        });
        return placements;
    }

    TextPrinter printer;
    std::shared_ptr<textprint::RecordingDevice> printed = std::make_shared<textprint::RecordingDevice>();
    std::shared_ptr<textprint::ScriptedPrinterSetupDialog> setupDialog =
        std::make_shared<textprint::ScriptedPrinterSetupDialog>();
    std::shared_ptr<textprint::RecordingPreview> preview = std::make_shared<textprint::RecordingPreview>();
    ui::DialogScript messages;
    FixtureSource* source = nullptr;
    FixtureWindow window; // the owner of every print

private:
    std::unique_ptr<EntryNoteSource> previous_;
};

} // namespace orbelan::entry_note_printing::testing
