#pragma once

#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace orbelan::frame {

// The error window: shows the text the server's error package gives for an
// error (the library's own messages as they are) and keeps the error's
// technical text as information the user can copy. Errors of the online
// accounting list their inconsistencies instead.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The handler of every error that escapes an event handler of the
    // library's windows. An error while recording or clearing
    // inconsistencies goes on to the caller.
    void Translate(const std::exception& e);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    const QString& MensagemTecnica() const { return sMensagemTecnica; }

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    // The server's text for `message`; the message itself when the server
    // cannot be asked.
    QString MensagemTraduzida(const QString& message);
    void ProcessaInconsistencias();

    QString sMensagemTecnica;
};

} // namespace orbelan::frame
