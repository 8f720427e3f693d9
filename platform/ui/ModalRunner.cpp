/*
 * Sends modal windows through one replaceable runner that is shared by the whole process.
 * showModal first sees that Esc goes to open pop-ups, then hands the window to the installed
 * runner and returns its answer. closeModal stores a ModalResult in the dialog as an integer code
 * and modalResultOf turns such a code back, so both rely on the same numbering.
 */
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/PopupEscape.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <iostream>

namespace orbelan::ui {

namespace {

// The default runner is built on first use. The pointer must never be null, because showModal
// calls through it unchecked; installModalRunner keeps it so.
std::unique_ptr<ModalRunner>& installed()
{
    static std::unique_ptr<ModalRunner> runner = std::make_unique<ExecRunner>();
    return runner;
}

// The texts a person would read on `window`: its labels and text boxes.
QString readableText(const QDialog& window)
{
    QStringList texts;
    for (const QObject* child : window.findChildren<QObject*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(child))
            texts << label->text();
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(child))
            texts << plain->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(child))
            texts << rich->toPlainText();
    }
    // A null QString equals an empty one, so this drops every empty text and no blank lines are
    // printed.
    texts.removeAll(QString());
    return texts.isEmpty() ? QStringLiteral("not shown without a display") : texts.join(QLatin1Char('\n'));
}

} // namespace

ModalResult ExecRunner::run(QDialog& window)
{
    if (!interactiveDisplay()) {
        // Nobody could close it: a run without a display never waits, and
        // says what the window would have shown.
        std::cerr << window.windowTitle().toStdString() << ": " << readableText(window).toStdString() << std::endl;
        return ModalResult::Cancel;
    }
    return modalResultOf(window.exec());
}

ModalResult showModal(QDialog& window)
{
    giveEscapeToPopups();
    return installed()->run(window);
}

void closeModal(QDialog& window, ModalResult result)
{
    window.done(static_cast<int>(result));
}

ModalResult modalResultOf(int dialogResult)
{
    // Rejected is mapped by itself, whatever number Cancel has; other codes are cast as they are,
    // so they must be ModalResult values.
    return dialogResult == QDialog::Rejected ? ModalResult::Cancel : static_cast<ModalResult>(dialogResult);
}

std::unique_ptr<ModalRunner> installModalRunner(std::unique_ptr<ModalRunner> replacement)
{
    if (!replacement)
        replacement = std::make_unique<ExecRunner>();
    // After the swap `replacement` holds the previous runner, which is handed to the caller.
    installed().swap(replacement);
    return replacement;
}

} // namespace orbelan::ui
