#pragma once

#include "platform/ui/Dialogs.h"

#include <QStringList>
#include <deque>
#include <stdexcept>
#include <variant>
#include <vector>

namespace orbelan::ui {

// A dialog was shown that the script had no answer for.
class UnscriptedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Dialogs for tests: answers come from a queue, everything shown is recorded.
// A message with a single button needs no answer and takes none; anything
// else unscripted raises UnscriptedDialog.
class ScriptedDialogs : public Dialogs {
public:
    // The next message, message box or printer dialog answers `result`
    // (the printer dialog confirms on Ok).
    void answer(ModalResult result);
    // The next input box or file dialog answers `text`.
    void answerText(const QString& text);
    // The next input box, file or printer dialog is cancelled.
    void answerCancel();

    const std::vector<ShownDialog>& shown() const { return shown_; }
    QStringList shownTexts() const;
    std::size_t unanswered() const { return script_.size(); }

    ModalResult message(const QString& text, MessageKind kind, Buttons buttons) override;
    ModalResult messageBox(const QString& text, const QString& caption, BoxIcon icon,
                           Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText) override;
    std::optional<QString> file(const FileRequest& request) override;
    bool printer(QPrinter& printer, bool pageRanges) override;

private:
    struct Cancelled {};
    using Answer = std::variant<ModalResult, QString, Cancelled>;

    std::optional<Answer> next();
    ModalResult answerButtons(const ShownDialog& shown);
    std::optional<QString> answerText(const ShownDialog& shown);

    std::deque<Answer> script_;
    std::vector<ShownDialog> shown_;
};

// Installs a ScriptedDialogs for the lifetime of this object.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    ScriptedDialogs* operator->() const { return dialogs_; }
    ScriptedDialogs& operator*() const { return *dialogs_; }

private:
    ScriptedDialogs* dialogs_;
    std::unique_ptr<Dialogs> previous_;
};

} // namespace orbelan::ui
