/*
 * Turns requests for messages, texts, files and printers into modal dialogs and their outcomes
 * into plain values. The short functions go through dialogs(), which on every call takes the
 * installed implementation or else chooses Qt's or the console's by the display. In QtDialogs both
 * message forms end in runBox(), which builds its buttons from kButtons, the table that ties flag,
 * text, result and role together. File dialogs get a proxy over their list from
 * showSessionFormats(). The installed() pointer is the state that installDialogs() and dialogs()
 * share.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/Language.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <array>
#include <iostream>
#include <map>

namespace orbelan::ui {

namespace {

// The question Qt's printer dialog asks about its file, so that every print
// to a file asks it alike.
constexpr UserText replaceQuestion{"O %1 já existe.\nDeseja sobrescrevê-lo?", "%1 ya existe.\n¿Desea sobrescribirlo?",
                                   "%1 already exists.\nDo you want to overwrite it?"};

// The list of a file dialog with its sizes and dates as the session writes
// them; the rest, and the sorting, the file system model's.
class SessionFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Rewrites display texts only; icons, alignment and other roles pass through. Without a
    // QFileSystemModel as the source, everything passes through.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        // isDir(), size() and lastModified() belong to the source model and need its own index,
        // not the proxy's.
        const QModelIndex file = mapToSource(index);
        // Folders skip this branch and keep the model's own text in the size column.
        if (index.column() == kSizeColumn && !files->isDir(file))
            return sessionLocale().formattedDataSize(files->size(file));
        if (index.column() == kDateColumn)
            return files->lastModified(file).toString(kDateFormat + QStringLiteral(" HH:mm"));
        return QIdentityProxyModel::data(index, role);
    }

    // The source compares real sizes and dates. Sorting the texts written by data() would put "10
    // KB" before "9 bytes".
    void sort(int column, Qt::SortOrder order) override { sourceModel()->sort(column, order); }

    // The columns of QFileSystemModel.
    static constexpr int kSizeColumn = 1;
    static constexpr int kTypeColumn = 2;
    static constexpr int kDateColumn = 3;
};

// Null: the default, Qt's dialogs on a display and the console's without one.
std::unique_ptr<Dialogs>& installed()
{
    // A function's static is built on first use, so it is ready even for a call made while other
    // statics are being initialised.
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

// One row of kButtons. The flag and the result are separate numberings and must not be cast into
// each other: Button::Yes is 1, ModalResult::Yes is 6.
struct ButtonInfo {
    Button button;
    UserText text;
    ModalResult result;
    QMessageBox::ButtonRole role;
};

// The window a dialog belongs to: the active one, else the modal window on
// top. Right after another dialog closed no window is active until the
// window manager gives one back its activation; a dialog without a parent
// then could open below the modal window that waits for it.
QWidget* dialogParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return QApplication::activeModalWidget();
}

// In the order the buttons are laid out.
constexpr std::array kButtons{
    ButtonInfo{Button::Yes, {"&Sim", "&Sí", "&Yes"}, ModalResult::Yes, QMessageBox::YesRole},
    ButtonInfo{Button::No, {"&Não", "&No", "&No"}, ModalResult::No, QMessageBox::NoRole},
    ButtonInfo{Button::Ok, {"OK", "Aceptar", "OK"}, ModalResult::Ok, QMessageBox::AcceptRole},
    ButtonInfo{Button::Cancel, {"Cancelar", "Cancelar", "Cancel"}, ModalResult::Cancel, QMessageBox::RejectRole},
    ButtonInfo{Button::Abort, {"&Abortar", "&Anular", "&Abort"}, ModalResult::Abort, QMessageBox::RejectRole},
    ButtonInfo{Button::Retry, {"&Repetir", "&Reintentar", "&Retry"}, ModalResult::Retry, QMessageBox::AcceptRole},
    ButtonInfo{Button::Ignore, {"&Ignorar", "&Ignorar", "&Ignore"}, ModalResult::Ignore, QMessageBox::AcceptRole},
    ButtonInfo{Button::All, {"&Todos", "&Todos", "&All"}, ModalResult::All, QMessageBox::AcceptRole},
    ButtonInfo{Button::NoToAll, {"N&ão para Todos", "N&o a todos", "N&o to All"}, ModalResult::NoToAll,
               QMessageBox::NoRole},
    ButtonInfo{Button::YesToAll, {"Sim para &Todos", "Sí a &todos", "Yes to &All"}, ModalResult::YesToAll,
               QMessageBox::YesRole},
};

// The captions of the message kinds.
constexpr UserText kWarningCaption{"Aviso", "Advertencia", "Warning"};
constexpr UserText kErrorCaption{"Erro", "Error", "Error"};
constexpr UserText kInformationCaption{"Informação", "Información", "Information"};
constexpr UserText kConfirmationCaption{"Confirmação", "Confirmación", "Confirmation"};

const ButtonInfo& infoOf(Button button)
{
    for (const auto& info : kButtons)
        if (info.button == button)
            return info;
    // Row 2 is Ok, the answer for a value that matches no row, such as several flags combined.
    // Reordering kButtons must keep Ok third or change this index.
    return kButtons[2];
}

QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

BoxIcon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return BoxIcon::Warning;
    case MessageKind::Error: return BoxIcon::Error;
    case MessageKind::Information: return BoxIcon::Information;
    case MessageKind::Confirmation: return BoxIcon::Question;
    case MessageKind::Custom: break;
    }
    return BoxIcon::None;
}

// Esc answers Cancel, else No, else the only button there is.
std::optional<Button> escapeButton(Buttons buttons)
{
    // The order of this list is the precedence: with both Cancel and No present, Esc means Cancel.
    for (Button b : {Button::Cancel, Button::No})
        if (buttons.testFlag(b))
            return b;
    // Equality, not testFlag(): it holds only when this button is the whole set.
    for (const auto& info : kButtons)
        if (buttons == info.button)
            return info.button;
    // Abort, Retry and Ignore together end here. runBox() then sets no escape button and Qt's own
    // rule applies, which takes the single button with the reject role, Abort.
    return std::nullopt;
}

ModalResult runBox(const QString& text, const QString& caption, BoxIcon icon, Buttons buttons)
{
    // With no flag set no row would match, the map would stay empty and every answer would read as
    // Cancel.
    if (!buttons)
        buttons = Button::Ok;
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, dialogParent());
    // The keys only identify the buttons; the box owns them.
    std::map<QAbstractButton*, ModalResult> results;
    const auto escape = escapeButton(buttons);
    for (const auto& info : kButtons) {
        if (!buttons.testFlag(info.button))
            continue;
        QPushButton* pushButton = box.addButton(localizedText(info.text), info.role);
        results[pushButton] = info.result;
        // The size is 1 only just after the first insertion, so the first requested button in
        // table order is the default: Yes for Yes and No.
        if (results.size() == 1)
            box.setDefaultButton(pushButton);
        // An empty optional equals no button, so nothing is set when escapeButton() found none.
        if (escape == info.button)
            box.setEscapeButton(pushButton);
    }
    box.exec();
    // The box can close without one of these buttons being clicked; the lookup then fails and the
    // answer is Cancel.
    const auto found = results.find(box.clickedButton());
    return found == results.end() ? ModalResult::Cancel : found->second;
}

} // namespace

Dialogs& dialogs()
{
    // An installed object comes before the display check, so scripted dialogs work with or without
    // a display. The reference is good only while that object is alive, so callers should not keep
    // it across installDialogs().
    if (installed())
        return *installed();
    static QtDialogs qtDialogs;
    static ConsoleDialogs consoleDialogs(std::cerr);
    if (interactiveDisplay())
        return qtDialogs;
    return consoleDialogs;
}

std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> replacement)
{
    // After the swap `replacement` holds the previous dialogs, and returning it hands their
    // ownership to the caller. Passing that pointer back in later restores them; dropping it
    // destroys them.
    installed().swap(replacement);
    return replacement;
}

QString messageCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return localizedText(kWarningCaption);
    case MessageKind::Error: return localizedText(kErrorCaption);
    case MessageKind::Information: return localizedText(kInformationCaption);
    case MessageKind::Confirmation: return localizedText(kConfirmationCaption);
    case MessageKind::Custom: break;
    }
    // A Custom message has no caption of its own and shows the application's name; iconOf() gives
    // it no icon either.
    return QGuiApplication::applicationDisplayName();
}

QString buttonText(Button button)
{
    return localizedText(infoOf(button).text);
}

ModalResult resultOf(Button button)
{
    return infoOf(button).result;
}

ModalResult showMessage(const QString& text, MessageKind kind, Buttons buttons)
{
    return dialogs().message(text, kind, buttons);
}

ModalResult showMessageBox(const QString& text, const QString& caption, BoxIcon icon, Buttons buttons)
{
    return dialogs().messageBox(text, caption, icon, buttons);
}

bool confirmReplace(const QString& path)
{
    // The question is asked only if the path exists. It has no Cancel, so escapeButton() makes Esc
    // mean No, and anything but Yes leaves the file alone.
    return !QFileInfo::exists(path)
        || showMessage(localizedText(replaceQuestion, {path}), MessageKind::Warning, Button::Yes | Button::No)
        == ModalResult::Yes;
}

ModalResult QtDialogs::message(const QString& text, MessageKind kind, Buttons buttons)
{
    return runBox(text, messageCaption(kind), iconOf(kind), buttons);
}

ModalResult QtDialogs::messageBox(const QString& text, const QString& caption, BoxIcon icon, Buttons buttons)
{
    return runBox(text, caption, icon, buttons);
}

std::optional<QString> QtDialogs::input(const QString& caption, const QString& prompt, const QString& defaultText)
{
    // Tells a cancelled box from an accepted empty text, since getText() returns an empty string
    // for both.
    bool ok = false;
    QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal,
                                         defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void showSessionFormats(QFileDialog& dialog)
{
    // The proxy and the search for the list below work on Qt's own widgets, which a native dialog
    // does not have.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the proxy's parent, so the proxy is destroyed with it. The list is then found
    // by the object name Qt gives it; if that name is absent, the column widths just stay as they
    // were.
    dialog.setProxyModel(new SessionFileList(&dialog));
    // The kinds and dates whole, in the dialog's detailed list.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int column : {SessionFileList::kTypeColumn, SessionFileList::kDateColumn})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

std::optional<QString> QtDialogs::file(const FileRequest& request)
{
    QFileDialog dialog(dialogParent(), request.caption, request.directory, request.filter);
    showSessionFormats(dialog);
    fitToScreen(dialog, QSize(900, 520));
    dialog.setAcceptMode(request.mode == FileMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(request.mode == FileMode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // The empty check protects first(), which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

bool QtDialogs::printer(QPrinter& printer, bool pageRanges)
{
    QPrintDialog dialog(&printer, dialogParent());
    // Decides whether the user may choose a page range in the dialog.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageRanges);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orbelan::ui
