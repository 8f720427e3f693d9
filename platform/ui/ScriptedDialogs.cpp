/*
 * Answers dialogs from a first-in, first-out script instead of a user: each call records what it
 * would have shown and then takes the front answer if it needs one. Messages, message boxes and
 * the printer go through answerButtons, input boxes and files through the private answerText, and
 * an answer of the wrong kind raises UnscriptedDialog. DialogScript installs such an object for a
 * scope and puts the previous dialogs back at its end.
 */
#include "platform/ui/ScriptedDialogs.h"

namespace orbelan::ui {

namespace {

QString describe(const ShownDialog& shown)
{
    return QStringLiteral("no scripted answer for \"%1\" (%2)").arg(shown.text, shown.caption);
}

// Each pass clears the lowest set bit, so the loop runs once per set bit: 0b0110 becomes 0b0100,
// then 0, which gives 2.
int countButtons(Buttons buttons)
{
    int count = 0;
    for (auto bits = buttons.toInt(); bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

} // namespace

void ScriptedDialogs::answer(ModalResult result)
{
    script_.emplace_back(result);
}

void ScriptedDialogs::answerText(const QString& text)
{
    script_.emplace_back(text);
}

void ScriptedDialogs::answerCancel()
{
    script_.emplace_back(Cancelled{});
}

QStringList ScriptedDialogs::shownTexts() const
{
    QStringList texts;
    for (const auto& shown : shown_)
        texts << shown.text;
    return texts;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next()
{
    if (script_.empty())
        return std::nullopt;
    // The answer must be moved out before pop_front destroys the element it lives in.
    std::optional<Answer> answer(std::in_place, std::move(script_.front()));
    script_.pop_front();
    return answer;
}

ModalResult ScriptedDialogs::answerButtons(const ShownDialog& shown)
{
    // Recorded before an answer is looked for, so a dialog that raises UnscriptedDialog still
    // appears in shown().
    shown_.push_back(shown);
    // A message with one button has one answer: it never takes one off the script.
    if (countButtons(shown.buttons) <= 1)
        return shown.buttons ? resultOf(static_cast<Button>(shown.buttons.toInt())) : ModalResult::Ok;
    // The answer leaves the script before its kind is checked, so a mismatch that throws has used
    // it up as well.
    const auto answer = next();
    if (!answer)
        throw UnscriptedDialog(describe(shown).toStdString());
    if (const auto* result = std::get_if<ModalResult>(&*answer))
        return *result;
    if (std::holds_alternative<Cancelled>(*answer))
        return ModalResult::Cancel;
    throw UnscriptedDialog(("a text answer for a question: " + describe(shown)).toStdString());
}

std::optional<QString> ScriptedDialogs::answerText(const ShownDialog& shown)
{
    shown_.push_back(shown);
    const auto answer = next();
    if (!answer)
        throw UnscriptedDialog(describe(shown).toStdString());
    if (const auto* text = std::get_if<QString>(&*answer))
        return *text;
    // A cancel fits both kinds of dialog: here it is an empty optional, in answerButtons it is
    // ModalResult::Cancel.
    if (std::holds_alternative<Cancelled>(*answer))
        return std::nullopt;
    throw UnscriptedDialog(("a button answer for a text: " + describe(shown)).toStdString());
}

ModalResult ScriptedDialogs::message(const QString& text, MessageKind kind, Buttons buttons)
{
    return answerButtons({DialogType::Message, text, messageCaption(kind), kind, BoxIcon::None, buttons});
}

ModalResult ScriptedDialogs::messageBox(const QString& text, const QString& caption, BoxIcon icon, Buttons buttons)
{
    return answerButtons({DialogType::MessageBox, text, caption, MessageKind::Custom, icon, buttons});
}

// The default text is neither used nor recorded; only the script decides what was typed.
std::optional<QString> ScriptedDialogs::input(const QString& caption, const QString& prompt, const QString&)
{
    return answerText({DialogType::Input, prompt, caption, MessageKind::Custom, BoxIcon::None, {}});
}

std::optional<QString> ScriptedDialogs::file(const FileRequest& request)
{
    return answerText(
        {DialogType::File, request.caption, request.caption, MessageKind::Custom, BoxIcon::None, {}, request.filter});
}

bool ScriptedDialogs::printer(QPrinter&, bool)
{
    // Two buttons are passed so that the count exceeds one and the printer dialog has to take an
    // answer off the script.
    return answerButtons({DialogType::Printer, {}, {}, MessageKind::Custom, BoxIcon::None,
                          Buttons(Button::Ok) | Button::Cancel}) == ModalResult::Ok;
}

DialogScript::DialogScript()
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Taken before the move below empties `scripted`; the pointer does not own the dialogs.
    dialogs_ = scripted.get();
    previous_ = installDialogs(std::move(scripted));
}

DialogScript::~DialogScript()
{
    // Puts back what was installed at construction, so nested DialogScript objects must end in
    // reverse order.
    installDialogs(std::move(previous_));
}

} // namespace orbelan::ui
