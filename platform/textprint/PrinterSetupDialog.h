#pragma once

#include "platform/textprint/PrintDevice.h"

#include <QStringList>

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
    // Whether a print may replace `file`, which the user chose for an earlier
    // print: asks the user.
    virtual bool replaceFile(const QString& file);
};

// Answers the dialog from a script, without a window: each queued answer once,
// then the default answer. For tests and for printing without a display.
class ScriptedPrinterSetupDialog : public PrinterSetupDialog {
public:
    struct Answer {
        bool confirm = true;
        std::optional<bool> preview;       // switch the preview on or off
        std::optional<QString> outputFile = std::nullopt; // a printer that writes this PDF file
    };

    explicit ScriptedPrinterSetupDialog(bool confirmByDefault = true) : default_{confirmByDefault, {}} {}

    void enqueue(Answer answer) { answers_.push_back(answer); }
    int timesShown() const { return shown_; }
    // The next question about replacing a file answers `replace`; unscripted
    // questions answer as the dialog confirms by default.
    void enqueueReplace(bool replace) { replaceAnswers_.push_back(replace); }
    // The files it was asked about, in order.
    const QStringList& replaceQuestions() const { return replaceQuestions_; }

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
        if (answer.confirm && answer.outputFile)
            setup.outputFile = *answer.outputFile;
        return answer.confirm;
    }

    bool replaceFile(const QString& file) override
    {
        replaceQuestions_.append(file);
        if (replaceAnswers_.empty())
            return default_.confirm;
        const bool replace = replaceAnswers_.front();
        replaceAnswers_.pop_front();
        return replace;
    }

private:
    Answer default_;
    std::deque<Answer> answers_;
    std::deque<bool> replaceAnswers_;
    QStringList replaceQuestions_;
    int shown_ = 0;
};

// The printer dialog of the desktop (QPrintDialog) with a preview option.
class QtPrinterSetupDialog : public PrinterSetupDialog {
public:
    bool choose(PrintSetup& setup) override;
};

} // namespace orbelan::textprint
