#pragma once

#include "platform/ui/Dialogs.h"

#include <ostream>

namespace orbelan::ui {

// The application property a host sets to true when it runs without a
// person at a display (the library's windows and messages then never wait).
inline constexpr char kNonInteractiveProperty[] = "orbelan.nonInteractive";

// False when the host said that nobody is at a display.
bool interactiveDisplay();

// The dialogs of a run without a display: nothing waits for an answer.
// Each message goes to `out` with its caption and takes the answer a
// person cancelling it would give (Cancel, else No, else the only button);
// input, file and printer dialogs are cancelled.
class ConsoleDialogs : public Dialogs {
public:
    explicit ConsoleDialogs(std::ostream& out);

    ModalResult message(const QString& text, MessageKind kind, Buttons buttons) override;
    ModalResult messageBox(const QString& text, const QString& caption, BoxIcon icon,
                           Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText) override;
    std::optional<QString> file(const FileRequest& request) override;
    bool printer(QPrinter& printer, bool pageRanges) override;

    // The answer a message with `buttons` takes.
    static ModalResult cancelAnswer(Buttons buttons);

private:
    void write(const QString& caption, const QString& text);

    std::ostream& out_;
};

} // namespace orbelan::ui
