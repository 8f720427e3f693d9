/*
 * Answers dialogs at once when nobody is at a display: each call writes one line to the stream and
 * returns a cancelling result. Messages derive that result from the buttons offered, while the
 * other dialogs return no value or false.
 */
#include "platform/ui/ConsoleDialogs.h"

#include <QCoreApplication>
#include <QVariant>

namespace orbelan::ui {

bool interactiveDisplay()
{
    // Without an application object, or with the property unset, the display counts as
    // interactive.
    return !(qApp && qApp->property(kNonInteractiveProperty).toBool());
}

ConsoleDialogs::ConsoleDialogs(std::ostream& out) : out_(out) {}

ModalResult ConsoleDialogs::cancelAnswer(Buttons buttons)
{
    // The list order is the preference: Yes with No gives No, and adding Cancel gives Cancel.
    for (Button button : {Button::Cancel, Button::No, Button::Abort, Button::NoToAll, Button::Ok})
        if (buttons.testFlag(button))
            return resultOf(button);
    // With none of those offered, the lowest button bit wins; no buttons at all gives Cancel.
    for (int bit = 1; bit <= static_cast<int>(Button::YesToAll); bit <<= 1)
        if (buttons.testFlag(static_cast<Button>(bit)))
            return resultOf(static_cast<Button>(bit));
    return ModalResult::Cancel;
}

void ConsoleDialogs::write(const QString& caption, const QString& text)
{
    out_ << caption.toStdString() << ": " << text.toStdString() << std::endl;
}

ModalResult ConsoleDialogs::message(const QString& text, MessageKind kind, Buttons buttons)
{
    write(messageCaption(kind), text);
    return cancelAnswer(buttons);
}

ModalResult ConsoleDialogs::messageBox(const QString& text, const QString& caption, BoxIcon, Buttons buttons)
{
    write(caption, text);
    return cancelAnswer(buttons);
}

std::optional<QString> ConsoleDialogs::input(const QString& caption, const QString& prompt, const QString&)
{
    write(caption, prompt);
    return std::nullopt;
}

std::optional<QString> ConsoleDialogs::file(const FileRequest& request)
{
    write(request.caption, QStringLiteral("no file chosen without a display"));
    return std::nullopt;
}

bool ConsoleDialogs::printer(QPrinter&, bool)
{
    write(QStringLiteral("Imprimir"), QStringLiteral("no printer chosen without a display"));
    return false;
}

} // namespace orbelan::ui
