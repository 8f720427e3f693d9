/*
 * Keeps the session's language, Qt's default locale, Qt's own catalogue and the texts of
 * translated windows in step. The dispatcher's setActiveLanguage() sets the first three and then
 * emits languageChanged(), on which each WindowTranslator finds its objects by name and writes
 * their texts again. Number and message helpers follow the session's language, while a translator
 * asks the dispatcher it was given.
 */
#include "platform/ui/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtGlobal>

#include <vector>

namespace orbelan::ui {

namespace {

QString pick(Language language, const char* portuguese, const char* spanish, const char* english)
{
    const std::string_view text = inLanguage(UserText{portuguese, spanish, english}, language);
    // A string view need not end in a zero byte, so its size is passed on.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Windows that do not set a locale of their own take up the new default;
// their children follow them.
void relocalizeWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->testAttribute(Qt::WA_SetLocale))
            window->unsetLocale();
}

QObject* findObject(QWidget& window, const char* name)
{
    // findChild() searches only below the window, so the window's own name is compared first.
    if (window.objectName() == QLatin1String(name))
        return &window;
    return window.findChild<QObject*>(QString::fromUtf8(name));
}

// Returns false when `page` is not itself a page of a tab widget, for instance a control placed on
// one; setCaption() then falls back.
bool setTabText(QWidget& page, const QString& text)
{
    auto* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    const int index = tabs ? tabs->indexOf(&page) : -1;
    if (index < 0)
        return false;
    tabs->setTabText(index, text);
    return true;
}

// The order matters: a menu is a window too, so it is tested before the window title is set. A tab
// page gets the text of its tab, and what is left gets a "text" property, which suits classes such
// as QLineEdit that declare one.
void setCaption(QObject& object, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(&object))
        action->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&object))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&object))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&object))
        group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(&object))
        menu->setTitle(text);
    else if (auto* widget = qobject_cast<QWidget*>(&object); widget && widget->isWindow())
        widget->setWindowTitle(text);
    else if (!(widget && setTabText(*widget, text)))
        object.setProperty("text", text);
}

void setHint(QObject& object, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(&object))
        action->setToolTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(&object))
        widget->setToolTip(text);
}

} // namespace

Language languageFromNumber(int number)
{
    return number == 2 ? Language::Spanish : number == 3 ? Language::English : Language::Portuguese;
}

QLocale localeOf(Language language)
{
    // Built once: grids ask for it for every number they show.
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    static const QLocale spain(QLocale::Spanish, QLocale::Spain);
    static const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);
    switch (language) {
    case Language::Spanish: return spain;
    case Language::English: return unitedStates;
    case Language::Portuguese: break;
    }
    return brazil;
}

QLocale sessionLocale()
{
    return localeOf(sessionLanguage());
}

QString localizedText(const UserText& text, std::initializer_list<QString> arguments)
{
    std::vector<std::string> utf8;
    for (const QString& argument : arguments)
        utf8.push_back(argument.toStdString());
    // Taken only once all strings are stored: a growing vector may move them and leave the views
    // dangling.
    const std::vector<std::string_view> views(utf8.begin(), utf8.end());
    return QString::fromStdString(localized(text, views));
}

LanguageDispatcher::LanguageDispatcher() = default;
LanguageDispatcher::~LanguageDispatcher() = default; // the catalogue leaves the application with it

// Session, locale and catalogue are set before the signal, so receivers find them in place.
// Choosing Portuguese first emits nothing, as active_ starts with it, but the other steps still
// run.
void LanguageDispatcher::setActiveLanguage(Language language)
{
    setSessionLanguage(language);
    if (QLocale() != localeOf(language)) {
        QLocale::setDefault(localeOf(language));
        // Widgets need a QApplication; without one only the default locale changes.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            relocalizeWindows();
    }
    loadQtCatalogue(language);
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(language);
}

void LanguageDispatcher::loadQtCatalogue(Language language)
{
    // Without an application nothing is remembered, so a later call tries again. Once remembered,
    // a language whose catalogue failed to load is not retried until another one has been chosen.
    if (catalogueLanguage_ == language || !QCoreApplication::instance())
        return;
    catalogueLanguage_ = language;
    qtCatalogue_.reset();
    if (language == Language::English)
        return; // Qt's own texts are English
    auto catalogue = std::make_unique<QTranslator>();
    // For Brazil this looks for qtbase_pt_BR and then for shorter names such as qtbase_pt.
    if (!catalogue->load(localeOf(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return; // without the catalogue Qt's dialogs stay in English
    // The application does not take ownership, so qtCatalogue_ keeps the translator alive.
    QCoreApplication::installTranslator(catalogue.get());
    qtCatalogue_ = std::move(catalogue);
}

LanguageDispatcher& languageDispatcher()
{
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

WindowTranslator::WindowTranslator(QWidget& window, std::span<const TranslatedText> texts,
                                   std::span<const TranslatedMessage> messages, LanguageDispatcher& dispatcher)
    : QObject(&window), window_(&window), texts_(texts), messages_(messages), dispatcher_(dispatcher)
{
    connect(&dispatcher, &LanguageDispatcher::languageChanged, this, &WindowTranslator::translate);
    // Runs at once, so the objects named in `texts` must already exist in the window.
    translate();
}

QString WindowTranslator::message(std::string_view id) const
{
    for (const auto& m : messages_)
        if (id == m.id)
            return pick(dispatcher_.activeLanguage(), m.portuguese, m.spanish, m.english);
    return {};
}

void WindowTranslator::translate()
{
    if (!window_)
        return;
    const Language language = dispatcher_.activeLanguage();
    for (const auto& t : texts_) {
        QObject* object = findObject(*window_, t.object);
        if (!object) {
            // A name that is not found costs only its own text; the remaining ones are still
            // applied.
            qWarning("translator of %s: no object %s", qPrintable(window_->objectName()), t.object);
            continue;
        }
        const QString text = pick(language, t.portuguese, t.spanish, t.english);
        if (t.property == TranslatedText::Property::Caption)
            setCaption(*object, text);
        else
            setHint(*object, text);
    }
}

} // namespace orbelan::ui
