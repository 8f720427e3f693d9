#pragma once

#include "platform/messages/UserText.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class QWidget;

namespace orbelan::ui {

using orbelan::Language;

// A language number from the host; anything but 2 and 3 is Portuguese.
Language languageFromNumber(int number);

// The locale of a language: Brazil's, Spain's, the United States'.
QLocale localeOf(Language language);
// The locale of the session's language: the separators of every number the
// library shows. (Dates have the library's own format, "dd/MM/yyyy".)
QLocale sessionLocale();

// `text` in the session's language with %1, %2, ... replaced by `arguments`.
QString localizedText(const UserText& text, std::initializer_list<QString> arguments = {});

// One switch for the whole library: every window translator follows it,
// and Qt's own dialogs (buttons of message and input boxes, file and print
// dialogs) speak it through Qt's translation catalogues. Setting a language
// also makes it the session's (the language of the library's messages) and
// its locale Qt's default, which the open windows take up.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    LanguageDispatcher();
    ~LanguageDispatcher() override;

    Language activeLanguage() const { return active_; }
    // Also (re)loads Qt's catalogue when the language is the one already
    // active, so that the session's first choice always takes effect.
    void setActiveLanguage(Language language);

signals:
    void languageChanged(orbelan::ui::Language language);

private:
    void loadQtCatalogue(Language language);

    Language active_ = Language::Portuguese;
    std::unique_ptr<QTranslator> qtCatalogue_;
    std::optional<Language> catalogueLanguage_;
};

// The library's dispatcher.
LanguageDispatcher& languageDispatcher();

// A text of a window in the three languages; an empty translation falls back
// to the Portuguese one.
struct TranslatedText {
    enum class Property { Caption, Hint };

    const char* object; // object name of the control, action or the window itself
    Property property;
    const char* portuguese;
    const char* spanish;
    const char* english;
};

struct TranslatedMessage {
    const char* id;
    const char* portuguese;
    const char* spanish;
    const char* english;
};

// The translator of one window: applies its texts now and whenever the
// dispatcher's language changes, and gives its messages in the active
// language. Owned by the window; the tables must outlive it.
class WindowTranslator : public QObject {
public:
    WindowTranslator(QWidget& window, std::span<const TranslatedText> texts,
                     std::span<const TranslatedMessage> messages = {},
                     LanguageDispatcher& dispatcher = languageDispatcher());

    // The message `id` in the active language; empty for an unknown id.
    QString message(std::string_view id) const;
    void translate();

private:
    QPointer<QWidget> window_;
    std::span<const TranslatedText> texts_;
    std::span<const TranslatedMessage> messages_;
    LanguageDispatcher& dispatcher_;
};

} // namespace orbelan::ui
