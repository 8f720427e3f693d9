#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace orbelan::products {

// The cell editor of the one grid column typed into (the field `campo`;
// the other columns take no editor), with a lookup button ("...", also F3)
// beside the text. A value typed is written to the row and `aoConfirmar`
// runs; the button closes the cell editor and runs `aoPesquisar`.
class DelegatePesquisa : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegatePesquisa(QString campo, std::function<void()> aoPesquisar, std::function<void()> aoConfirmar,
                     QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void pesquisa(QWidget* editor);

    QString campo_;
    std::function<void()> aoPesquisar_;
    std::function<void()> aoConfirmar_;
};

} // namespace orbelan::products
