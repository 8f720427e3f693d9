/*
 * Puts a code edit and a "..." button in one row and sends a click or F3 to the callback its owner
 * sets in aoPesquisar. The widget runs no lookup itself; such a callback can use pesquisa, which
 * goes to an installed replacement or, with none, to the global lookup window. The button's
 * enabled state is what turns the lookup off, for the mouse and for the key alike.
 */
#include "technical_sheet/CampoPesquisa.h"

#include "framework/PesquisaGlobal5.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace orbelan::technical_sheet {

namespace {

FuncaoPesquisa& instalada()
{
    // Created on first use and empty until something is installed, which is how pesquisa knows to
    // use the global window.
    static FuncaoPesquisa funcao;
    return funcao;
}

} // namespace

db::Value pesquisa(const std::string& sql, int operadorPadrao)
{
    if (instalada())
        return instalada()(sql, operadorPadrao);
    return framework::F_PesquisaGlobal5->Open(sql, 1, 2, operadorPadrao, framework::pgWordSearch, "");
}

FuncaoPesquisa instalaPesquisa(FuncaoPesquisa outra)
{
    // Hands back the previous function, so a caller can restore it later; installing an empty one
    // brings the global window back.
    return std::exchange(instalada(), std::move(outra));
}

CampoPesquisa::CampoPesquisa(const char* nome, ui::FieldLink* campo, QWidget* parent, int largura) : QWidget(parent)
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    edit_ = new ui::DataEdit(this);
    edit_->setObjectName(QString::fromLatin1(nome));
    edit_->bind(campo);
    edit_->setFixedWidth(largura);
    edit_->installEventFilter(this);
    botao_ = new QToolButton(this);
    botao_->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_Pesquisa"));
    botao_->setText(QStringLiteral("..."));
    // Tab and clicks leave the focus in the edit instead of moving it to the button.
    botao_->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(edit_);
    linha->addWidget(botao_);
    linha->addStretch();
    // A label naming the field names its edit.
    setFocusProxy(edit_);
    ui::guardedConnect(botao_, &QToolButton::clicked, this, [this] {
        if (aoPesquisar) {
            edit_->setFocus();
            aoPesquisar();
        }
    });
}

void CampoPesquisa::mostraDescricao(ui::FieldLink* campo)
{
    descricao_ = new QLabel(this);
    descricao_->setObjectName(edit_->objectName() + QStringLiteral("_Descricao"));
    descricao_->setMinimumWidth(240);
    auto* linha = static_cast<QHBoxLayout*>(layout());
    // Position 2 lies between the button (1) and the trailing stretch; factor 1 gives the label
    // the spare width.
    linha->insertWidget(2, descricao_, 1);
    // The label now owns the link, so the pointer captured below lives as long as the connection
    // that uses it.
    campo->setParent(descricao_);
    const auto mostra = [this, campo] { descricao_->setText(campo->text()); };
    connect(campo, &ui::FieldLink::changed, descricao_, mostra);
    mostra();
}

void CampoPesquisa::setSomenteLeitura(bool somenteLeitura)
{
    edit_->setReadOnly(somenteLeitura);
    botao_->setEnabled(!somenteLeitura);
}

bool CampoPesquisa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edit_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3 && botao_->isEnabled() && botao_->isVisible()) {
        // Takes the same path as a mouse click; returning true keeps F3 from reaching the edit.
        botao_->click();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace orbelan::technical_sheet
