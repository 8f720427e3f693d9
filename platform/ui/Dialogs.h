#pragma once

#include <QFlags>
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QPrinter;

namespace orbelan::ui {

// The result of a modal window or a message: the values of the original
// platform's modal results, so that 0 still means "not closed yet".
enum class ModalResult {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
};

// Message dialogs: the kind fixes the caption and the icon.
enum class MessageKind { Warning, Error, Information, Confirmation, Custom };

enum class Button {
    Yes = 0x001,
    No = 0x002,
    Ok = 0x004,
    Cancel = 0x008,
    Abort = 0x010,
    Retry = 0x020,
    Ignore = 0x040,
    All = 0x080,
    NoToAll = 0x100,
    YesToAll = 0x200,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// Message boxes carry a caption of the caller's choice and one of these icons.
enum class BoxIcon { None, Error, Question, Warning, Information };

inline const QString kCaptionWarning = QStringLiteral(".:: Advertência ::.");
inline const QString kCaptionInformation = QStringLiteral(".:: Informação ::.");
inline const QString kCaptionError = QStringLiteral(".:: Erro ::.");

enum class FileMode { Open, Save };

struct FileRequest {
    FileMode mode = FileMode::Open;
    QString caption;
    QString directory;
    QString fileName;
    QString filter;        // Qt filter text, e.g. "SomentePDF (*.pdf)"
    QString defaultSuffix; // added to a typed name without one
};

// What a dialog showed, as the scripted dialogs record it.
enum class DialogType { Message, MessageBox, Input, File, Printer };

struct ShownDialog {
    DialogType type = DialogType::Message;
    QString text;    // message text, input prompt, file or printer dialog caption
    QString caption; // the window caption as shown
    MessageKind kind = MessageKind::Custom;
    BoxIcon icon = BoxIcon::None;
    Buttons buttons;
    QString filter = {}; // a file dialog's filters
};

// Every message, question, input box, file and printer dialog of the library
// goes through this seam; tests install ScriptedDialogs.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual ModalResult message(const QString& text, MessageKind kind, Buttons buttons) = 0;
    virtual ModalResult messageBox(const QString& text, const QString& caption, BoxIcon icon,
                                   Buttons buttons) = 0;
    // Empty when the user cancels.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& defaultText) = 0;
    virtual std::optional<QString> file(const FileRequest& request) = 0;
    // True when the user confirms; the printer then carries the choices.
    virtual bool printer(QPrinter& printer, bool pageRanges) = 0;
};

// The installed dialogs; by default Qt's, or without a display the console's
// (standard error, nothing waits).
Dialogs& dialogs();
// Installs `replacement` and returns the previous one (null: the default);
// null restores the default.
std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> replacement);

// Captions and button texts of the message dialogs, in the session's language.
QString messageCaption(MessageKind kind);
QString buttonText(Button button);
ModalResult resultOf(Button button);

// Short forms of the common calls.
ModalResult showMessage(const QString& text, MessageKind kind, Buttons buttons = Button::Ok);
ModalResult showMessageBox(const QString& text, const QString& caption, BoxIcon icon,
                           Buttons buttons = Button::Ok);
// Whether a print or a file the library writes may go to `path`: true when
// no such file exists or the user agrees to replace it.
bool confirmReplace(const QString& path);

// Makes `dialog` list the files' dates and sizes as the session writes them
// (Qt's file list writes them as the system does, whatever the session's
// language): always Qt's own dialog, never the desktop's.
void showSessionFormats(QFileDialog& dialog);

class QtDialogs : public Dialogs {
public:
    ModalResult message(const QString& text, MessageKind kind, Buttons buttons) override;
    ModalResult messageBox(const QString& text, const QString& caption, BoxIcon icon,
                           Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText) override;
    std::optional<QString> file(const FileRequest& request) override;
    bool printer(QPrinter& printer, bool pageRanges) override;
};

} // namespace orbelan::ui
