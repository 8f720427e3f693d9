#pragma once

#include "platform/db/Value.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QToolButton;

namespace orbelan::ui {
class DataEdit;
class FieldLink;
}

namespace orbelan::technical_sheet {

// The global lookup over an SQL text: result column 1, default column 2,
// word search; null when cancelled. Tests install their own.
using FuncaoPesquisa = std::function<db::Value(const std::string& sql, int operadorPadrao)>;
db::Value pesquisa(const std::string& sql, int operadorPadrao = 3);
FuncaoPesquisa instalaPesquisa(FuncaoPesquisa outra);

// A code edit bound to a field, with its lookup button ("...", also F3
// while the button is enabled) and an optional description beside it.
class CampoPesquisa : public QWidget {
    Q_OBJECT
public:
    CampoPesquisa(const char* nome, ui::FieldLink* campo, QWidget* parent, int largura = 80);

    ui::DataEdit* edit() const { return edit_; }
    QToolButton* botao() const { return botao_; }
    // A description beside the button, bound to `campo` (read-only).
    void mostraDescricao(ui::FieldLink* campo);
    QLabel* descricao() const { return descricao_; }

    // Runs when the button is pressed.
    std::function<void()> aoPesquisar;
    // Read-only edit and disabled button.
    void setSomenteLeitura(bool somenteLeitura);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ui::DataEdit* edit_;
    QToolButton* botao_;
    QLabel* descricao_ = nullptr;
};

} // namespace orbelan::technical_sheet
