/*
 * Shows errors in one reusable dialog and handles accounting inconsistencies apart. Translate is
 * the entry: a message containing CTB_ONLINE goes to ProcessaInconsistencias, which lists the
 * recorded rows in another window; any other fills the memo, translated by the database where
 * needed. The technical text is kept beside it in sMensagemTecnica until the next error, so that
 * the popup menu can copy both.
 */
#include "frame/U_Erro.h"

#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WindowSize.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <memory>

namespace orbelan::frame {

namespace {

// The library's own texts already speak the user's language; the server's
// package words what the server, or anything else, said.
bool wordedByTheLibrary(const std::exception& e)
{
    // Three cases: an error that is no UserError needs the server's wording; a UserError that is
    // no SqlError is shown as it stands; a SqlError is shown as it stands only if its text differs
    // from the raw server message, which means the library has reworded it.
    if (!dynamic_cast<const UserError*>(&e))
        return false;
    const auto* sql = dynamic_cast<const db::SqlError*>(&e);
    return !sql || sql->serverMessage() != e.what();
}

// Finds the database by the name that TDataModule_Library gives Database1, so that object must
// exist.
void executeBlock(const std::string& block)
{
    db::Query query("Data_Base");
    query.sql().setText(block);
    query.execute();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // Created first, this label lies beneath the controls made after it; its box frame is the
    // visible border of a window that has no system frame.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setFrameShape(QFrame::Box);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 16, 48, 48);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(80, 16, 383, 140);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, QColor(0, 0, 128));
    Memo1->setPalette(memoPalette);

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(383, 168, 80, 26);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setFlat(true);
    // Keeps the dialog from making this its default button; the Return key is served by Fechar1
    // instead.
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // A shortcut held only by a closed popup menu would not fire in the dialog, so the action is
    // also added to the dialog itself with window scope. Return then closes the message even while
    // the memo has the focus.
    Fechar1->setShortcut(Qt::Key_Return);
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });

    ui::guardedConnect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::guardedConnect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    ui::guardedConnect(Copiarinformaestcnicas1, &QAction::triggered, this,
                       [this] { Copiarinformaestcnicas1Click(); });
}

void TF_Erro::Translate(const std::exception& e)
{
    // The marker is searched anywhere in the text, with letter case counting, and before the memo
    // is touched: such an error never appears in this dialog.
    const QString message = QString::fromUtf8(e.what());
    if (message.contains(QStringLiteral("CTB_ONLINE"))) {
        ProcessaInconsistencias();
        return;
    }
    sMensagemTecnica = QString::fromStdString(technicalText(e));
    Memo1->setPlainText(wordedByTheLibrary(e) ? message : MensagemTraduzida(message));
    // Where the user works, also when the last error showed on another screen.
    ui::centreOnScreen(*this);
    ui::showModal(*this);
}

QString TF_Erro::MensagemTraduzida(const QString& message)
{
    // When the failure being reported is the connection itself, this query fails as well, so the
    // catch below is an ordinary path and not a rarity.
    try {
        db::Query query("Data_Base");
        query.sql().setText("select ZORPA.pkg_erro.mensagem_erro(:1) mensagem from dual");
        query.paramByName("1").setText(message.toStdString());
        query.open();
        return QString::fromStdString(query.fieldByName("mensagem").asString());
    } catch (const std::exception&) {
        // Showing nothing would hide the error: fall back to its own text.
        return message;
    }
}

void TF_Erro::ProcessaInconsistencias()
{
    // Runs outside the try: if recording fails, its error leaves at once and the clean-up below is
    // not run.
    executeBlock("BEGIN"
                 "  ZORPA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
                 "END;");
    // Holds an error from the list window until the clean-up block has run, so the recorded
    // inconsistencies are cleared whether or not the window could be shown. The error is then
    // rethrown to the caller.
    std::exception_ptr failure;
    try {
        // The window belongs to this scope and is destroyed before the clean-up deletes the rows
        // it displays. Closing the query before opening it makes it read the rows just recorded,
        // and an empty result shows no window.
        auto list = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        list->Q_Inconsistencia.close();
        list->Q_Inconsistencia.open();
        if (!list->Q_Inconsistencia.isEmpty())
            ui::showModal(*list);
    } catch (...) {
        failure = std::current_exception();
    }
    executeBlock("BEGIN"
                 "  ZORPA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                 "  DELETE ZORPA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                 "END;");
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::SpeedButton1Click()
{
    // Serves both the button and Fechar1. It ends the modal display only; the dialog object stays
    // for the next error.
    ui::closeModal(*this, ui::ModalResult::Ok);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Copies the text as displayed, which may be the translation, then an empty line and the
    // technical text, each under its own heading.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

} // namespace orbelan::frame
