/*
 * Sets up FieldSearchLookup with its operators, starting with "Contendo", and its window size;
 * searching and returning the row are left to the base class.
 */
#include "framework/PesquisaGlobal2.h"

namespace orbelan::framework {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// The three switches are off here and on in TF_PesquisaGlobal5, whose lookup hides ROWID and
// accepts a single row.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : FieldSearchLookup("F_PesquisaGlobal2", QSize(705, 440),
                        {.operators = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                       QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                                       QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                                       QStringLiteral("<>")},
                         .searchInToolBar = false,
                         .hidesRowid = false,
                         .acceptsSingleRow = false},
                        parent)
{
}

} // namespace orbelan::framework
