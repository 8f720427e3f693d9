/*
 * Shows the family list and hands its new, change and delete commands to one detail window working
 * on the same query. List, data object and detail window share a single notice record, where the
 * new and change buttons write the operation before the editor opens. Posting a row runs the
 * family checks, which call back into the detail window to focus the edit concerned.
 */
#include "products/families/TF_Familia.h"

#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WindowSize.h"
#include "products/families/TF_Familia_Detalhe.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <QToolButton>

namespace orbelan::products {

TF_Familia::TF_Familia(QWidget* parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Familia"));
    setWindowTitle(QStringLiteral("Famílias"));
    B_Print->setEnabled(true);
    dados_ = std::make_unique<DadosFamilia>(db::Database::named("Data_Base"), aviso_);
    MainTable = &dados_->Q_Familia;
    DS_Familia = new ui::DataSource(dados_->Q_Familia, this);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_Familia);
    Grid = DBGrid1;
    body()->addWidget(DBGrid1, 1);
    DBGrid1->setColumns({{"CODIGO_FAMILIA", QStringLiteral("Código")}, {"NOME", QStringLiteral("Nome")}});
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui::guardedConnect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                       [this](int coluna) { framework::OrdenaColuna(*DBGrid1, coluna); });
    ui::guardedConnect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        // A double click goes through the button, so it opens the editor only while changing is
        // enabled.
        if (B_Altera->isEnabled())
            B_Altera->click();
    });
    // The editor keeps references to all three arguments, so they are created before it.
    detalhe_ = std::make_unique<TF_Familia_Detalhe>(*DS_Familia, *dados_, aviso_);
    dados_->Q_Familia.events().beforePost = [this](db::Query& q) {
        dados_->validaFamilia(q, [this](const char* edit) { detalhe_->focaEdit(edit); });
    };
    ui::fitToScreen(*this, QSize(560, 480));
}

TF_Familia::~TF_Familia()
{
    // The editor goes first because its controls are bound to the query that is closed next.
    detalhe_.reset();
    dados_->Q_Familia.close();
}

void TF_Familia::B_NovoClick()
{
    aviso_.Tipo_Operacao = "I";
    detalhe_->NovoRegistro(dados_->Q_Familia);
}

void TF_Familia::B_AlteraClick()
{
    aviso_.Tipo_Operacao = "U";
    detalhe_->AlteraRegistro(dados_->Q_Familia);
}

void TF_Familia::B_ExcluiClick()
{
    detalhe_->ExcluiRegistro(dados_->Q_Familia);
}

void TF_Familia::ValidarAbrirModoEdicao(double codigoFamilia)
{
    try {
        // False covers both a missing family and a complete one; the editor stays closed either
        // way.
        if (!dados_->abreParaCompletar(codigoFamilia))
            return;
        detalhe_->preparaParaCompletar();
        detalhe_->AlteraRegistro(dados_->Q_Familia);
    } catch (...) {
        ui::handleCurrentException();
    }
}

void completaFamilia(double codigoFamilia)
{
    TF_Familia familias;
    familias.ValidarAbrirModoEdicao(codigoFamilia);
}

} // namespace orbelan::products
