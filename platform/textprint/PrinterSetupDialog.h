#pragma once

#include "platform/textprint/PrintDevice.h"

#include <deque>
#include <optional>

namespace orbelan::textprint {

// The component's printer dialog: printer, copies, pages, preview.
class PrinterSetupDialog {
public:
    virtual ~PrinterSetupDialog() = default;
    // Shows the choices in setup; true, with setup changed, when the user
    // confirms.
    virtual bool choose(PrintSetup& setup) = 0;
};

// Answers the dialog from a script, without a window: each queued answer once,
// then the default answer. For tests and for printing without a display.
class ScriptedPrinterSetupDialog : public PrinterSetupDialog {
public:
    struct Answer {
        bool confirm = true;
        std::optional<bool> preview; // switch the preview on or off
    };

    explicit ScriptedPrinterSetupDialog(bool confirmByDefault = true) : default_{confirmByDefault, {}} {}

    void enqueue(Answer answer) { answers_.push_back(answer); }
    int timesShown() const { return shown_; }

    bool choose(PrintSetup& setup) override
    {
        ++shown_;
        Answer answer = default_;
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        if (answer.confirm && answer.preview)
            setup.preview = *answer.preview;
        return answer.confirm;
    }

private:
    Answer default_;
    std::deque<Answer> answers_;
    int shown_ = 0;
};

// The printer dialog of the desktop (QPrintDialog) with a preview option.
class QtPrinterSetupDialog : public PrinterSetupDialog {
public:
    bool choose(PrintSetup& setup) override;
};

} // namespace orbelan::textprint
