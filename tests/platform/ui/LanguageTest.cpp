/*
 * Tests how a change of language reaches open windows, Qt's own dialogs and the sizes and dates in
 * file lists. A LanguageDispatcher holds the active language; each WindowTranslator registered
 * with it applies a table of texts to its window, at construction and again at every switch. The
 * dialog tests create fresh dialogs after each switch and compare what they show. The last test
 * maps the host's numbers to languages.
 */
#include "platform/ui/Language.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orbelan::ui;

namespace {

// Each row names an object by its objectName and the property to set, then gives the Portuguese,
// Spanish and English texts. An empty text falls back to the Portuguese one, as the Spanish hint
// of B_Novo does.
const TranslatedText kTexts[] = {
    {"F_Teste", TranslatedText::Property::Caption, "Cadastro", "Registro", "Register"},
    {"B_Novo", TranslatedText::Property::Caption, "&Novo", "&Nuevo", "&New"},
    {"B_Novo", TranslatedText::Property::Hint, "Cria um novo registro", "", "Creates a new record"},
    {"Novo1", TranslatedText::Property::Caption, "&Novo", "&Nuevo", "&New"},
    {"TabGeral", TranslatedText::Property::Caption, "Geral", "General", "General"},
};

// Messages are looked up by their key and hold the languages in the same order as the texts above.
const TranslatedMessage kMessages[] = {
    {"excluir", "Deseja excluir registro?", "¿Desea eliminar el registro?", "Delete the record?"},
};

// A window with a button, a menu action and a tab page.
struct Window {
    Window(LanguageDispatcher& dispatcher)
    {
        dialog.setObjectName(QStringLiteral("F_Teste"));
        button = new QPushButton(&dialog);
        button->setObjectName(QStringLiteral("B_Novo"));
        action = new QAction(&dialog);
        action->setObjectName(QStringLiteral("Novo1"));
        tabs = new QTabWidget(&dialog);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabGeral"));
        // The tab starts without a label; its text comes from the table row that bears the page's
        // object name, not the name of the tab widget.
        tabs->addTab(page, QString());
        // The translator comes last: it applies the texts at once and finds the objects by name,
        // so they must already exist and be named.
        translator = new WindowTranslator(dialog, kTexts, kMessages, dispatcher);
    }

    // The order here is the one in which the tests list their expected texts: window title,
    // button, tooltip, menu action, tab.
    QStringList texts() const
    {
        return {dialog.windowTitle(), button->text(), button->toolTip(), action->text(), tabs->tabText(0)};
    }

    QDialog dialog;
    QPushButton* button;
    QAction* action;
    QTabWidget* tabs;
    WindowTranslator* translator;
};

TEST(Language, SwitchingTheDispatcherTranslatesEveryOpenWindow)
{
    LanguageDispatcher dispatcher;
    // No language has been set yet, so the window shows that a new dispatcher starts in
    // Portuguese.
    Window first(dispatcher);
    EXPECT_EQ(first.texts(), (QStringList{"Cadastro", "&Novo", "Cria um novo registro", "&Novo", "Geral"}));

    dispatcher.setActiveLanguage(Language::Spanish);
    // Built after the switch, this window must take the current language by itself, while the
    // first one has to be told of the change.
    Window second(dispatcher);
    const QStringList spanish{"Registro", "&Nuevo", "Cria um novo registro", "&Nuevo", "General"};
    EXPECT_EQ(first.texts(), spanish);
    EXPECT_EQ(second.texts(), spanish);
    EXPECT_EQ(second.translator->message("excluir"), QStringLiteral("¿Desea eliminar el registro?"));

    dispatcher.setActiveLanguage(Language::English);
    EXPECT_EQ(first.texts(), (QStringList{"Register", "&New", "Creates a new record", "&New", "General"}));
    EXPECT_EQ(first.translator->message("excluir"), QStringLiteral("Delete the record?"));
    // An unknown key gives an empty string, not an error.
    EXPECT_EQ(first.translator->message("unknown"), QString());
}

// Qt's own dialogs follow the session's language through Qt's catalogues:
// the input box's buttons, the file dialog's labels, the print dialog.
TEST(Language, QtsOwnDialogsSpeakTheSessionsLanguage)
{
    // Portuguese comes a second time at the end, so the test also proves that returning to it
    // undoes the English texts.
    const struct {
        Language language;
        QStringList texts; // Cancel, Save As, Look in, File name, Print
    } cases[] = {
        {Language::Portuguese, {"Cancelar", "Salvar como", "Procurar em:", "&Nome do arquivo:", "Imprimir"}},
        {Language::Spanish, {"Cancelar", "Guardar como", "Ver en:", "&Nombre de fichero:", "Imprimir"}},
        {Language::English, {"Cancel", "Save As", "Look in:", "File &name:", "Print"}},
        {Language::Portuguese, {"Cancelar", "Salvar como", "Procurar em:", "&Nome do arquivo:", "Imprimir"}},
    };
    LanguageDispatcher dispatcher;
    for (const auto& c : cases) {
        dispatcher.setActiveLanguage(c.language);
        QInputDialog input;
        input.sizeHint(); // builds its buttons
        QFileDialog files;
        // Only Qt's own widget version of the dialog has the child labels that are looked up
        // below; a native one has none to find.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        const auto* buttons = input.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        const QStringList texts{buttons->button(QDialogButtonBox::Cancel)->text(),
                                QCoreApplication::translate("QFileDialog", "Save As"),
                                files.findChild<QLabel*>("lookInLabel")->text(),
                                files.findChild<QLabel*>("fileNameLabel")->text(),
                                QCoreApplication::translate("QPrintDialog", "Print")};
        EXPECT_EQ(texts, c.texts) << static_cast<int>(c.language);
    }
}

// The file dialog lists a file's size and date as the session writes them,
// whatever the system's locale: a file of 1536 bytes changed on 18/12/2025 at
// 14:03.
TEST(Language, FileDialogsWriteSizesAndDatesAsTheSession)
{
    QTemporaryDir folder;
    // 1536 bytes are 1.5 times 1024, which gives 1.50 KiB with two decimals.
    QFile file(folder.filePath(QStringLiteral("documento.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The time is set after the content is written and the file closed, as writing would move it
    // to the present. The file is open because setFileTime works only on an open one.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 12, 18), QTime(14, 3)), QFileDevice::FileModificationTime));
    file.close();
    const struct {
        Language language;
        QString size, date;
    } cases[] = {
        {Language::Portuguese, "1,50 KiB", "18/12/2025 14:03"},
        {Language::Spanish, "1,50 KiB", "18/12/2025 14:03"},
        {Language::English, "1.50 KiB", "18/12/2025 14:03"},
    };
    LanguageDispatcher dispatcher;
    for (const auto& c : cases) {
        dispatcher.setActiveLanguage(c.language);
        QFileDialog dialog(nullptr, QString(), folder.path());
        // This puts the proxy model between the dialog's file model and its view; a QFileDialog
        // has none by default, so proxyModel() below would be null without it.
        showSessionFormats(dialog);
        const QAbstractProxyModel* list = dialog.proxyModel();
        ASSERT_NE(list, nullptr);
        const auto* files = qobject_cast<const QFileSystemModel*>(list->sourceModel());
        ASSERT_NE(files, nullptr);
        const QModelIndex name = files->index(file.fileName());
        // QFileSystemModel reads folders in a background thread, so the size is known only after
        // the event loop has run for a while.
        ASSERT_TRUE(QTest::qWaitFor([&] { return files->size(name) == 1536; })) << "the folder was not read";
        // The index belongs to the file model and must be mapped to the proxy, whose data holds
        // the session's formats. Column 1 is the size and column 3 the modification date.
        const QModelIndex shown = list->mapFromSource(name);
        EXPECT_EQ(shown.siblingAtColumn(1).data().toString(), c.size) << static_cast<int>(c.language);
        EXPECT_EQ(shown.siblingAtColumn(3).data().toString(), c.date) << static_cast<int>(c.language);
    }
    // The switch affects the whole application even through a local dispatcher, so Portuguese is
    // put back for the tests that follow.
    dispatcher.setActiveLanguage(Language::Portuguese);
}

TEST(Language, NumbersFromTheHost)
{
    // Numbers outside 1 to 3, zero and negatives included, fall back to Portuguese.
    const std::pair<int, Language> cases[] = {
        {1, Language::Portuguese}, {2, Language::Spanish}, {3, Language::English},
        {0, Language::Portuguese}, {4, Language::Portuguese}, {-2, Language::Portuguese},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(languageFromNumber(number), expected) << number;
}

} // namespace
