/*
 * Sets up FieldSearchLookup with its operators, starting with "Iniciado", and its window size;
 * searching and returning the row are left to the base class.
 */
#include "framework/PesquisaGlobal5.h"

namespace orbelan::framework {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

// The operators match those of TF_PesquisaGlobal2 in another order, so the same position can mean
// a different operator.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : FieldSearchLookup("F_PesquisaGlobal5", QSize(540, 438),
                        {.operators = {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                       QStringLiteral("Contendo"), QStringLiteral("="), QStringLiteral("<"),
                                       QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                                       QStringLiteral("<>")},
                         .searchInToolBar = true,
                         .hidesRowid = true,
                         .acceptsSingleRow = true},
                        parent)
{
}

} // namespace orbelan::framework
