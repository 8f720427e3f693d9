/*
 * Runs the copy dialog: the user picks an origin product, receives a proposed new code and
 * confirms. Leaving the origin field shows its description and, when a number is due, stores a
 * proposal in novo_ and in the new code field. Confirming checks both codes and hands novo_ to
 * CopiaProduto, which does the database work. geraNumero links one round to the next: a finished
 * copy sets it, and the next proposal clears it.
 */
#include "products/copy/TF_ProdutosCopiar.h"

#include "framework/NumEdit.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace orbelan::products {

namespace {

framework::TNumEdit* campoCodigo(const char* nome, QWidget* pai)
{
    auto* edit = new framework::TNumEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setDecimals(0);
    edit->setShowSeparator(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(110);
    return edit;
}

} // namespace

TF_ProdutosCopiar::TF_ProdutosCopiar(QWidget* parent, const QString& vNomeTela)
    : TFilter5(parent), copia_(db::Database::named("Data_Base"))
{
    // Runs after the base class and copia_ are built, so the named database must be available even
    // when the screen name is refused.
    if (vNomeTela.isEmpty())
        throw std::invalid_argument("vNomeTela: Parâmetro deve ser informado.");
    setObjectName(QStringLiteral("F_ProdutosCopiar"));
    setWindowTitle(QStringLiteral("Copiar ") + vNomeTela);
    auto* corpo = new QWidget(this);
    auto* form = new QFormLayout(corpo);
    auto* origem = new QWidget(corpo);
    auto* linha = new QHBoxLayout(origem);
    linha->setContentsMargins(0, 0, 0, 0);
    edt_CodigoOrigem = campoCodigo("edt_CodigoOrigem", origem);
    edt_CodigoOrigem->installEventFilter(this);
    b_CodigoOrigem = new QToolButton(origem);
    b_CodigoOrigem->setObjectName(QStringLiteral("b_CodigoOrigem"));
    b_CodigoOrigem->setText(QStringLiteral("..."));
    b_CodigoOrigem->setAutoRaise(true);
    // A click leaves the focus where it is; the click handler itself moves it to the origin field.
    b_CodigoOrigem->setFocusPolicy(Qt::NoFocus);
    txt_DescricaoOrigem = new QLabel(origem);
    txt_DescricaoOrigem->setObjectName(QStringLiteral("txt_DescricaoOrigem"));
    txt_DescricaoOrigem->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    linha->addWidget(edt_CodigoOrigem);
    linha->addWidget(b_CodigoOrigem);
    linha->addWidget(txt_DescricaoOrigem, 1);
    form->addRow(QStringLiteral("Código Origem"), origem);
    edt_NovoCodigo = campoCodigo("edt_NovoCodigo", corpo);
    form->addRow(QStringLiteral("Novo Código"), edt_NovoCodigo);
    body()->addWidget(corpo);
    body()->addStretch(1);
    resize(560, 150);

    ui::setExitCheck(*edt_CodigoOrigem, [this] { edt_CodigoOrigemExit(); });
    ui::setExitCheck(*edt_NovoCodigo, [this] { edt_NovoCodigoExit(); });
    ui::guardedConnect(b_CodigoOrigem, &QToolButton::clicked, this, [this] { b_CodigoOrigemClick(); });
}

bool TF_ProdutosCopiar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edt_CodigoOrigem && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        // F3 goes through the button's click, so it takes the same guarded route as the mouse.
        // Returning true consumes the key.
        b_CodigoOrigem->click();
        return true;
    }
    return TFilter5::eventFilter(objeto, evento);
}

void TF_ProdutosCopiar::b_CodigoOrigemClick()
{
    edt_CodigoOrigem->setFocus();
    const db::Value escolhido =
        framework::F_PesquisaGlobal5->Open(CopiaProduto::pesquisaOrigem(), 1, 2, 2, framework::pgWordSearch, "");
    // A null result means nothing was chosen and keeps the typed code. The exit check is called by
    // hand in both cases, so the description always matches the field.
    if (!escolhido.isNull())
        edt_CodigoOrigem->setValue(escolhido.toFloat());
    edt_CodigoOrigemExit();
}

void TF_ProdutosCopiar::edt_CodigoOrigemExit()
{
    const double origem = edt_CodigoOrigem->Value();
    const bool encontrado = copia_.abreDescricao(origem);
    txt_DescricaoOrigem->setText(
        encontrado ? QString::fromStdString(copia_.Q_DescricaoMaterial.fieldByName("DESCRICAO").asString()) : QString());
    // Code 0 only blanks the description. A positive unknown code stops here, before the proposal,
    // so the new code keeps its value.
    if (!encontrado && origem > 0) {
        ui::showMessageBox(QStringLiteral("Produto não cadastrado."), ui::kCaptionInformation, ui::BoxIcon::Information);
        throw SilentAbort();
    }
    // A code already in the field survives a change of origin: with 5001 proposed for origin 100,
    // switching to 200 keeps 5001. After a copy geraNumero is true again and 5001 is replaced.
    if (edt_NovoCodigo->Value() <= 0 || geraNumero) {
        novo_ = copia_.propoe();
        edt_NovoCodigo->setValue(novo_.vCOD_Produto);
        geraNumero = false;
    }
}

void TF_ProdutosCopiar::edt_NovoCodigoExit()
{
    // Only the code follows the field; the other two keys in novo_ stay as proposed.
    novo_.vCOD_Produto = edt_NovoCodigo->Value();
}

void TF_ProdutosCopiar::SpeedButton2Click()
{
    copia_.checaFaixa(edt_NovoCodigo->Value(), edt_NovoCodigo->text());
    // The codes are read again below, once the focus has left the fields, because an exit check
    // can still change them.
    ui::takeFocusAway(*this);
    const double origem = edt_CodigoOrigem->Value();
    const double novoCodigo = edt_NovoCodigo->Value();
    copia_.checaCodigos(origem, novoCodigo);
    copia_.copia(origem, novo_, novoCodigo, [this] {
        if (edt_CodigoOrigem->isEnabled() && edt_CodigoOrigem->isVisible())
            edt_CodigoOrigem->setFocus();
    });
    // Reached only when copia did not throw, so a refused copy keeps its proposed number for the
    // next try.
    geraNumero = true;
    if (ui::showMessage(QStringLiteral("Operação concluída com sucesso! \nNovo Produto cadastrado.\nDeseja realizar uma "
                                       "nova cópia?"),
                        ui::MessageKind::Information, ui::Button::Yes | ui::Button::No) == ui::ModalResult::No)
        SpeedButton1Click();
}

} // namespace orbelan::products
