/*
 * Exercises the message, input, file and printer dialogs through three implementations: a scripted
 * one that records what is shown and replays queued answers, the Qt one with real message boxes,
 * and a console one that writes text and answers by itself. The free functions reach whichever
 * implementation is current, and a live DialogScript makes itself the current one. The Qt and
 * console classes are also called directly, and the last test checks what is used when the
 * application is marked as having no person at it.
 */
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sstream>

using namespace orbelan::ui;

namespace {

// Puts the session back in Portuguese after a case in another language.
class SessionLanguage : public ::testing::Test {
protected:
    // The session language outlives a test, and cases that do not set it expect Portuguese.
    void TearDown() override { orbelan::setSessionLanguage(orbelan::Language::Portuguese); }
};

// A message kind and a session language with the caption they must give, in UTF-8.
struct KindCase {
    const char* name;
    orbelan::Language language;
    MessageKind kind;
    const char* caption;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MessageCaptions : public SessionLanguage, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MessageCaptions, KindAndSessionLanguageGiveTheCaption)
{
    orbelan::setSessionLanguage(GetParam().language);
    // While this object lives, showMessage is recorded instead of opening a window. No answer is
    // queued because a message with one button needs none.
    DialogScript script;
    showMessage(QStringLiteral("texto"), GetParam().kind);
    // An assertion, not an expectation, since the next line reads the first entry.
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].caption, QString::fromUtf8(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageCaptions,
    ::testing::Values(KindCase{"Warning", orbelan::Language::Portuguese, MessageKind::Warning, "Aviso"},
                      KindCase{"Error", orbelan::Language::Portuguese, MessageKind::Error, "Erro"},
                      KindCase{"Information", orbelan::Language::Portuguese, MessageKind::Information, "Informação"},
                      KindCase{"Confirmation", orbelan::Language::Portuguese, MessageKind::Confirmation, "Confirmação"},
                      KindCase{"SpanishWarning", orbelan::Language::Spanish, MessageKind::Warning, "Advertencia"},
                      KindCase{"SpanishError", orbelan::Language::Spanish, MessageKind::Error, "Error"},
                      KindCase{"SpanishInformation", orbelan::Language::Spanish, MessageKind::Information,
                               "Información"},
                      KindCase{"SpanishConfirmation", orbelan::Language::Spanish, MessageKind::Confirmation,
                               "Confirmación"},
                      KindCase{"EnglishWarning", orbelan::Language::English, MessageKind::Warning, "Warning"},
                      KindCase{"EnglishConfirmation", orbelan::Language::English, MessageKind::Confirmation,
                               "Confirmation"}),
    [](const auto& info) { return info.param.name; });

// A caption the caller chose stays as it is in every language.
TEST_F(SessionLanguage, AMessageBoxKeepsTheCallersCaption)
{
    orbelan::setSessionLanguage(orbelan::Language::Spanish);
    DialogScript script;
    // The caption constant is Portuguese and stays so under Spanish, whereas a message kind would
    // have given "Advertencia".
    showMessageBox(QStringLiteral("Producto no registrado."), kCaptionWarning, BoxIcon::Warning);
    EXPECT_EQ(script->shown().at(0).caption, QStringLiteral(".:: Advertência ::."));
}

TEST(ScriptedDialogs, AnswersInOrderAndOneButtonMessagesTakeNoAnswer)
{
    // The queue holds No, "abc" and a cancel. The first message has one button and returns Ok
    // without touching it; the question then takes No, the input takes "abc", and the file dialog
    // takes the cancel, which comes back as no value.
    DialogScript script;
    script->answer(ModalResult::No);
    script->answerText(QStringLiteral("abc"));
    script->answerCancel();

    EXPECT_EQ(showMessage(QStringLiteral("aviso"), MessageKind::Information), ModalResult::Ok);
    EXPECT_EQ(showMessage(QStringLiteral("Deseja excluir registro?"), MessageKind::Confirmation,
                          Buttons(Button::Yes) | Button::No),
              ModalResult::No);
    EXPECT_EQ(dialogs().input(QStringLiteral("Contendo"), {}, {}), QStringLiteral("abc"));
    FileRequest save;
    save.mode = FileMode::Save;
    save.caption = QStringLiteral("Salvar");
    EXPECT_EQ(dialogs().file(save), std::nullopt);
    // Zero left over shows that the three answers were used by the three dialogs that needed one.
    EXPECT_EQ(script->unanswered(), 0u);
    // The input was given a caption but no prompt, so its entry is an empty text; the file dialog
    // is listed by its caption.
    EXPECT_EQ(script->shownTexts(),
              (QStringList{"aviso", "Deseja excluir registro?", QString(), "Salvar"}));
}

// The recorded type tells a message box, whose caption and icon the caller passes, from a message
// whose caption comes from its kind.
TEST(ScriptedDialogs, MessageBoxKeepsCaptionAndIcon)
{
    DialogScript script;
    showMessageBox(QStringLiteral("Produto não cadastrado."), kCaptionInformation, BoxIcon::Information);
    const ShownDialog& shown = script->shown().at(0);
    EXPECT_EQ(shown.type, DialogType::MessageBox);
    EXPECT_EQ(shown.caption, QStringLiteral(".:: Informação ::."));
    EXPECT_EQ(shown.icon, BoxIcon::Information);
}

TEST(ScriptedDialogs, UnscriptedOrMismatchedAnswersRaise)
{
    DialogScript script;
    const Buttons yesNo = Buttons(Button::Yes) | Button::No;
    // Nothing is queued yet, and a question with two buttons cannot be answered without a script,
    // so it raises rather than picking a button.
    EXPECT_THROW(showMessage(QStringLiteral("?"), MessageKind::Confirmation, yesNo), UnscriptedDialog);
    script->answerText(QStringLiteral("x"));
    EXPECT_THROW(showMessage(QStringLiteral("?"), MessageKind::Confirmation, yesNo), UnscriptedDialog);
    // A mismatched answer is used up by the dialog that refused it: were "x" still queued, the
    // input below would accept it and not raise.
    script->answer(ModalResult::Ok);
    EXPECT_THROW(dialogs().input({}, {}, {}), UnscriptedDialog);
    QPrinter printer;
    EXPECT_THROW(dialogs().printer(printer, false), UnscriptedDialog);
    // A print dialog is answered by a button result, and Ok makes it return true.
    script->answer(ModalResult::Ok);
    EXPECT_TRUE(dialogs().printer(printer, true));
}

// The dialogs are compared by address: another object while the script is alive, and the same one
// as before once the inner block has destroyed it.
TEST(ScriptedDialogs, RestoresThePreviousDialogsWhenDone)
{
    Dialogs* before = &dialogs();
    {
        DialogScript script;
        EXPECT_NE(&dialogs(), before);
    }
    EXPECT_EQ(&dialogs(), before);
}

// The Qt dialogs: the buttons in the session's language, the clicked one's
// result, and Esc answering Cancel when there is one, else No.
struct BoxCase {
    const char* name;
    orbelan::Language language;
    Buttons buttons;
    const char* click; // null: press Esc
    // Texts include the "&" that marks the shortcut letter. Their order here is free because both
    // sides are sorted before the comparison.
    QStringList expectedButtons;
    ModalResult expected;
};

// Takes the parameter interface alone for the same reason as MessageCaptions: the base is already
// a test fixture.
class QtMessageBoxes : public SessionLanguage, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(QtMessageBoxes, ButtonsAndAnswer)
{
    const BoxCase& c = GetParam();
    orbelan::setSessionLanguage(c.language);
    QStringList seen;
    // Must be queued before the message is shown: message() blocks until the box is answered, and
    // the timer fires inside the box's own event loop, where the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen << b->text();
            if (c.click && b->text() == QString::fromUtf8(c.click))
                target = b;
        }
        // With no text to click, Esc answers. With Yes, No and Cancel it gives Cancel; with Yes
        // and No alone it gives No.
        if (target)
            target->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    // Calls the Qt implementation directly; the local name hides the dialogs() function in this
    // scope.
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.message(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                              MessageKind::Confirmation, c.buttons),
              c.expected);
    seen.sort();
    QStringList expected = c.expectedButtons;
    expected.sort();
    EXPECT_EQ(seen, expected);
}

// Click texts must match the button's full text, shortcut mark included, so "&Não" is found and
// "Não" would not be. The same buttons appear in several languages because the texts change with
// the session while the results do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageBoxes,
    ::testing::Values(
        BoxCase{"YesNoCancelClickNo", orbelan::Language::Portuguese, Buttons(Button::Yes) | Button::No | Button::Cancel,
                "&Não", {"&Sim", "&Não", "Cancelar"}, ModalResult::No},
        BoxCase{"YesNoCancelEsc", orbelan::Language::Portuguese, Buttons(Button::Yes) | Button::No | Button::Cancel,
                nullptr, {"&Sim", "&Não", "Cancelar"}, ModalResult::Cancel},
        BoxCase{"YesNoEsc", orbelan::Language::Portuguese, Buttons(Button::Yes) | Button::No, nullptr,
                {"&Sim", "&Não"}, ModalResult::No},
        BoxCase{"OkCancelClickOk", orbelan::Language::Portuguese, Buttons(Button::Ok) | Button::Cancel, "OK",
                {"OK", "Cancelar"}, ModalResult::Ok},
        BoxCase{"SpanishYesNoCancelClickYes", orbelan::Language::Spanish,
                Buttons(Button::Yes) | Button::No | Button::Cancel, "&Sí", {"&Sí", "&No", "Cancelar"},
                ModalResult::Yes},
        BoxCase{"SpanishOkCancelClickOk", orbelan::Language::Spanish, Buttons(Button::Ok) | Button::Cancel,
                "Aceptar", {"Aceptar", "Cancelar"}, ModalResult::Ok},
        BoxCase{"EnglishYesNoEsc", orbelan::Language::English, Buttons(Button::Yes) | Button::No, nullptr,
                {"&Yes", "&No"}, ModalResult::No}),
    [](const auto& info) { return info.param.name; });

// A message shown while no window is active (the one before it has just
// closed and the window manager has not given the window under it back its
// activation) still belongs to the modal window on top, so that the window
// manager keeps it above that window.
TEST(QtMessageBoxes, BelongToTheModalWindowOnTopWhileNoWindowIsActive)
{
    QDialog editor;
    // Application modality makes the dialog the modal window on top after a plain show(), without
    // an exec() that would block the test.
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();
    // Clears the active window, so the parent has to be found from the modal windows instead.
    QApplication::setActiveWindow(nullptr);
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Read while the box is open, because it is answered on the next line and the parent can
        // be compared only after message() returns.
        parent = box->parentWidget();
        box->buttons().front()->click();
    });
    QtDialogs().message(QStringLiteral("Atenção! O Campo Grupo deve ser preenchido. Por favor verifique!"),
                        MessageKind::Error, Button::Ok);
    EXPECT_EQ(parent, &editor);
}

} // namespace

namespace {

// A run without a person: what each message says on the console and the
// answer it takes.
TEST(ConsoleDialogs, WriteTheCaptionAndTakeTheCancelAnswer)
{
    // A set of buttons and the answer given when nobody can choose: Cancel if present, No for Yes
    // and No, Abort for Abort, Retry and Ignore, and a lone button's own result.
    struct Case {
        const char* name;
        Buttons buttons;
        ModalResult expected;
    };
    const Case cases[] = {
        {"Ok", Button::Ok, ModalResult::Ok},
        {"YesNo", Buttons(Button::Yes) | Button::No, ModalResult::No},
        {"YesNoCancel", Buttons(Button::Yes) | Button::No | Button::Cancel, ModalResult::Cancel},
        {"OkCancel", Buttons(Button::Ok) | Button::Cancel, ModalResult::Cancel},
        {"AbortRetryIgnore", Buttons(Button::Abort) | Button::Retry | Button::Ignore, ModalResult::Abort},
        {"YesOnly", Button::Yes, ModalResult::Yes},
    };
    for (const Case& c : cases) {
        // A fresh stream per case, so the text compared is that of one message.
        std::ostringstream out;
        ConsoleDialogs console(out);
        EXPECT_EQ(console.message(QStringLiteral("Deseja gravar?"), MessageKind::Confirmation, c.buttons), c.expected)
            << c.name;
        // The line is the caption, a colon and a space, the text and a line break. The caption is
        // asked for rather than spelled out, so this check does not depend on the session
        // language.
        EXPECT_EQ(out.str(), messageCaption(MessageKind::Confirmation).toStdString() + ": Deseja gravar?\n") << c.name;
    }
    std::ostringstream out;
    ConsoleDialogs console(out);
    EXPECT_EQ(console.messageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."), kCaptionWarning,
                                 BoxIcon::Warning, Button::Ok),
              ModalResult::Ok);
    // Input and file dialogs return no value, yet each leaves a line behind. The file request has
    // no caption, which is why its line begins with the colon.
    EXPECT_FALSE(console.input(QStringLiteral("Senha"), QStringLiteral("Informe a senha"), QString()));
    EXPECT_FALSE(console.file(FileRequest{}));
    EXPECT_EQ(out.str(), ".:: Advertência ::.: Nota Fiscal não encontrada para impressão.\nSenha: Informe a senha\n"
                         ": no file chosen without a display\n");
}

// When the host says nobody is at a display, the default dialogs and modal
// windows answer at once instead of waiting.
TEST(ConsoleDialogs, DefaultWhenTheHostRunsWithoutAPerson)
{
    // Set on the application object, where the default dialogs and showModal look for it. No
    // script is alive here, so the question reaches the defaults and gets No, the answer the
    // console gives for Yes and No.
    qApp->setProperty(kNonInteractiveProperty, true);
    EXPECT_EQ(showMessage(QStringLiteral("Deseja gravar?"), MessageKind::Confirmation,
                          Buttons(Button::Yes) | Button::No),
              ModalResult::No);
    QDialog window;
    // Returns without waiting for anyone to close the window; a wait here would hang the run.
    EXPECT_EQ(showModal(window), ModalResult::Cancel);
    // An invalid QVariant removes a dynamic property, so later tests run as if it had never been
    // set.
    qApp->setProperty(kNonInteractiveProperty, QVariant());
}

} // namespace
