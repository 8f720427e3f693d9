/*
 * Edits one grid column in place with a line edit that carries its own lookup button. Typed text
 * goes to the model in setModelData, which then runs the confirm callback, while the button and F3
 * both lead to pesquisa, which closes the editor and starts the lookup. Both callbacks run inside
 * ui::guard, since Qt calls this code from its event handling.
 */
#include "products/composition/DelegatePesquisa.h"

#include "platform/ui/ErrorGuard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace orbelan::products {

DelegatePesquisa::DelegatePesquisa(QString campo, std::function<void()> aoPesquisar, std::function<void()> aoConfirmar,
                                   QObject* parent)
    : QStyledItemDelegate(parent), campo_(std::move(campo)), aoPesquisar_(std::move(aoPesquisar)),
      aoConfirmar_(std::move(aoConfirmar))
{
}

QWidget* DelegatePesquisa::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The field name comes from the header's UserRole, so the model must supply it there. With a
    // null editor Qt leaves the cell closed.
    if (index.model()->headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString() != campo_)
        return nullptr;
    auto* texto = new QLineEdit(parent);
    texto->setObjectName(QStringLiteral("edtCelula"));
    auto* botao = new QToolButton(texto);
    botao->setObjectName(QStringLiteral("btnPesquisaCelula"));
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setCursor(Qt::ArrowCursor);
    // createEditor is const, but pesquisa emits a signal and is not.
    auto* self = const_cast<DelegatePesquisa*>(this);
    connect(botao, &QToolButton::clicked, self, [self, texto] { self->pesquisa(texto); });
    return texto;
}

void DelegatePesquisa::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void DelegatePesquisa::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString texto = static_cast<QLineEdit*>(editor)->text();
    // Unchanged text is not written, so just passing through the cell does not run the confirm
    // callback.
    if (texto == index.data(Qt::EditRole).toString())
        return;
    if (model->setData(index, texto, Qt::EditRole) && aoConfirmar_)
        ui::guard(aoConfirmar_);
}

void DelegatePesquisa::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect);
    // The button at the cell's right end, over the text's margin.
    auto* botao = editor->findChild<QToolButton*>();
    // A cell 20 high and 200 wide gets a 24 wide button; one only 30 wide gets 15, so half remains
    // for the text.
    const int largura = std::min(option.rect.height() + 4, option.rect.width() / 2);
    botao->setGeometry(editor->width() - largura, 0, largura, editor->height());
    static_cast<QLineEdit*>(editor)->setTextMargins(0, 0, largura, 0);
}

// The lookup runs after the cell editor has gone, so nothing it fills is
// written over by the text left in the cell.
void DelegatePesquisa::pesquisa(QWidget* editor)
{
    // Closes without emitting commitData first, so this path does not write the typed text to the
    // model.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    QTimer::singleShot(0, this, [this] { ui::guard(aoPesquisar_); });
}

bool DelegatePesquisa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        if (auto* texto = qobject_cast<QLineEdit*>(objeto)) {
            pesquisa(texto);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

} // namespace orbelan::products
