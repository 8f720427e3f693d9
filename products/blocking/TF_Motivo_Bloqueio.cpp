/*
 * Asks the user for a reason code and accepts it only when it is an active reason of the caller's
 * type. The caller sets tipoMotivo before showing the dialog; showEvent then clears whatever the
 * previous showing left. A code reaches edtMotivo by typing or through the lookup, and
 * LocalizaMotivo checks it on leaving the field, after a lookup and again on OK. Once the dialog
 * has closed, motivo() counts only if confirmado() is true.
 */
#include "products/blocking/TF_Motivo_Bloqueio.h"

#include "framework/MenuItem.h"
#include "framework/NumEdit.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "products/blocking/BloqueioProduto.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::products {

TF_Motivo_Bloqueio::TF_Motivo_Bloqueio(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Motivo_Bloqueio"));
    setWindowTitle(QStringLiteral("Informe o motivo..."));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* linha = new QWidget(this);
    auto* campos = new QHBoxLayout(linha);
    lblMotivo = new QLabel(QStringLiteral("Motivo"), linha);
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    edtMotivo = new framework::TNumEdit(linha);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setDecimals(0);
    edtMotivo->setShowSeparator(true);
    edtMotivo->setAlignment(Qt::AlignRight);
    edtMotivo->setFixedWidth(90);
    // Ahead of the base's Enter navigation: Enter here is OK.
    qApp->installEventFilter(this);
    lblMotivo->setBuddy(edtMotivo);
    btnMotivo = new QToolButton(linha);
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    btnMotivo->setText(QStringLiteral("..."));
    btnMotivo->setAutoRaise(true);
    // The click itself takes no focus from edtMotivo, so pressing the button does not count as
    // leaving the field.
    btnMotivo->setFocusPolicy(Qt::NoFocus);
    txtMotivo = new QLabel(linha);
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    txtMotivo->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    campos->addWidget(lblMotivo);
    campos->addWidget(edtMotivo);
    campos->addWidget(btnMotivo);
    campos->addWidget(txtMotivo, 1);
    body()->addWidget(linha);
    body()->addStretch(1);

    auto* menu = new QMenu(this);
    OK1 = framework::addMenuItem(*menu, "OK1", QStringLiteral("&OK"), Qt::Key_Return);
    Cancela1 = framework::addMenuItem(*menu, "Cancela1", QStringLiteral("&Cancela"), Qt::Key_Escape);
    // Adding the actions to the dialog gives it their shortcuts and, with ActionsContextMenu, its
    // right-click menu; the QMenu only holds them.
    addActions({OK1, Cancela1});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);

    ui::setExitCheck(*edtMotivo, [this] { LocalizaMotivo(edtMotivo->Value()); });
    ui::guardedConnect(btnMotivo, &QToolButton::clicked, this, [this] { btnMotivoClick(); });
    resize(520, 120);
}

double TF_Motivo_Bloqueio::motivo() const
{
    return edtMotivo->Value();
}

void TF_Motivo_Bloqueio::showEvent(QShowEvent* event)
{
    TFilter::showEvent(event);
    // The same dialog can be shown again, so neither the old code nor the old OK may carry over: a
    // cancelled showing ends with confirmado() false.
    edtMotivo->clear();
    txtMotivo->clear();
    confirmado_ = false;
    edtMotivo->setFocus();
}

bool TF_Motivo_Bloqueio::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edtMotivo && evento->type() == QEvent::KeyPress) {
        // F3 and Enter are consumed here, other keys go on to the base filter. Keypad Enter is
        // tested too, because OK1's shortcut is Key_Return alone.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F3) {
            btnMotivo->click();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            OK1->trigger();
            return true;
        }
    }
    return TFilter::eventFilter(objeto, evento);
}

void TF_Motivo_Bloqueio::btnMotivoClick()
{
    edtMotivo->setFocus();
    const db::Value escolhido = framework::F_PesquisaGlobal5->Open(BloqueioProduto::pesquisaMotivos(tipoMotivo), 1, 2,
                                                                  3, framework::pgWordSearch, "");
    // A null choice keeps the code already in the field.
    if (escolhido.isNull())
        return;
    edtMotivo->setValue(escolhido.toFloat());
    LocalizaMotivo(edtMotivo->Value());
}

void TF_Motivo_Bloqueio::LocalizaMotivo(double codigo)
{
    // Zero passes without a message, so the field can be left blank; only B_OKClick insists on a
    // code.
    if (codigo == 0) {
        txtMotivo->clear();
        return;
    }
    const auto descricao = BloqueioProduto::descricaoMotivo(codigo, tipoMotivo);
    if (!descricao) {
        ui::showMessage(QStringLiteral("Atenção! Motivo não localizado. Por favor verifique!"), ui::MessageKind::Warning);
        txtMotivo->clear();
        throw SilentAbort();
    }
    txtMotivo->setText(QString::fromStdString(*descricao));
}

void TF_Motivo_Bloqueio::B_OKClick()
{
    if (edtMotivo->Value() == 0) {
        ui::showMessage(QStringLiteral("Atenção! É obrigatório informar o motivo. Por favor verifique!"),
                        ui::MessageKind::Warning);
        throw SilentAbort();
    }
    // A throw from either check leaves confirmado_ false and skips the base handler, so the dialog
    // is not confirmed with an unknown code.
    LocalizaMotivo(edtMotivo->Value());
    confirmado_ = true;
    TFilter::B_OKClick();
}

} // namespace orbelan::products
