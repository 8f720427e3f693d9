/*
 * Gives query windows their common buttons and the sort by a clicked grid title. A click reaches
 * CliqueTitulo through bindTitleSort, which each window calls for its own grids; the sort rewrites
 * the query's text and opens it again.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/MarkerSort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"

#include <QToolButton>

namespace orbelan::framework {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"));
    b_detalhe = ToolBar1->addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                    QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = ToolBar1->addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = ToolBar1->addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                    QStringLiteral("Exibir o gráfico da consulta"));
    // Hidden by default: a window that has a chart must show the button itself.
    b_grafico->hide();
    ui::guardedConnect(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

void TF_Consult_Form5::B_LocalizaClick()
{
    // Taking the focus from the current field is what sets off its exit check, so an override that
    // searches should call this first.
    ui::takeFocusAway(*this);
}

void TF_Consult_Form5::CliqueTitulo(ui::DataGrid& grid, int column)
{
    ui::WaitCursor wait;
    db::Field* field = grid.fieldAt(column);
    ui::DataSource* source = grid.dataSource();
    // A column without a field, or a grid without a source, leaves the query untouched.
    if (!field || !source)
        return;
    db::Query& query = source->query();
    const std::string name = field->name();
    markerSort(query.sql(), name);
    query.open();
}

void TF_Consult_Form5::bindTitleSort(ui::DataGrid& grid)
{
    // The grid is held by reference, which is sound because the connection ends when the grid, its
    // sender, is destroyed.
    ui::guardedConnect(&grid, &ui::DataGrid::titleClicked, this, [this, &grid](int column) {
        CliqueTitulo(grid, column);
    });
}

} // namespace orbelan::framework
