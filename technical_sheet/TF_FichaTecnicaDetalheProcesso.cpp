/*
 * Edits one process row of the query passed in, through controls bound to its fields. Whether the
 * process code is typed or looked up, it ends in saidaProcesso, which fills in the description
 * shown beside it. Saving is left to the base form, so nothing here posts the row.
 */
#include "technical_sheet/TF_FichaTecnicaDetalheProcesso.h"

#include "frame/GlobalRoutines.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExitCheck.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/FichaTecnicaSql.h"

#include <QFormLayout>
#include <QGroupBox>

namespace orbelan::technical_sheet {

// The query is kept by reference and belongs to the caller, so it must outlive the window.
TF_FichaTecnicaDetalheProcesso::TF_FichaTecnicaDetalheProcesso(db::Query& processos, QWidget* parent)
    : TF_DetailGrid5(parent), processos_(processos), DS_Processo(processos)
{
    setObjectName(QStringLiteral("F_FichaTecnicaDetalheProcesso"));
    setWindowTitle(QStringLiteral("Detalhes Processo"));
    auto* corpo = new QWidget(this);
    auto* form = new QFormLayout(corpo);
    body()->addWidget(corpo);
    edtProcesso = new CampoPesquisa("edtProcesso", DS_Processo.link("ID_PROCESSO"), corpo);
    edtProcesso->mostraDescricao(DS_Processo.link("DESCRICAO_PROCESSO"));
    form->addRow(QStringLiteral("Processo"), edtProcesso);
    edtOrdem = new ui::DataEdit(corpo);
    edtOrdem->setObjectName(QStringLiteral("edtOrdem"));
    edtOrdem->bind(DS_Processo.link("ORDEM"));
    edtOrdem->setFixedWidth(80);
    form->addRow(QStringLiteral("Ordem"), edtOrdem);

    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), corpo);
    auto* coluna = new QVBoxLayout(opcoes);
    // Builds a box stored as the text 1 or 0, adds it to the group and returns it for its member;
    // opcoes and coluna must exist before the first call.
    const auto caixa = [&](const char* nome, const char* texto, const char* campo) {
        auto* c = new ui::DataCheckBox(opcoes);
        c->setObjectName(QString::fromLatin1(nome));
        c->setText(QString::fromUtf8(texto));
        c->setStoredValues(QStringLiteral("1"), QStringLiteral("0"));
        c->bind(DS_Processo.link(campo));
        coluna->addWidget(c);
        return c;
    };
    ckAgruparOrdemProducao = caixa("ckAgruparOrdemProducao", "Agrupar por Ordem de Produção", "AGRUPAR_ORDEM_PRODUCAO");
    ckAgruparComponente = caixa("ckAgruparComponente", "Agrupar por Componente", "AGRUPAR_COMPONENTE");
    ckAgruparCor = caixa("ckAgruparCor", "Agrupar por Cor", "AGRUPAR_COR");
    ckExibirMateriaPrima = caixa("ckExibirMateriaPrima", "Exibir Matéria-Prima", "EXIBIR_MATERIA_PRIMA");
    form->addRow(opcoes);
    resize(520, 300);

    edtProcesso->aoPesquisar = [this] {
        const db::Value v = pesquisa(sql::pesquisaProcesso());
        // A null result leaves the row alone. Otherwise the description is fetched by hand, as
        // setting the field does not count as leaving the edit.
        if (v.isNull())
            return;
        processos_.fieldByName("ID_PROCESSO").setValue(v);
        saidaProcesso();
    };
    ui::setExitCheck(*edtProcesso->edit(), [this] { saidaProcesso(); });
    FirstTabField = edtProcesso->edit();
}

// Looks the description up by the process code and writes it to the row, replacing the one of the
// previous code.
void TF_FichaTecnicaDetalheProcesso::saidaProcesso()
{
    processos_.fieldByName("DESCRICAO_PROCESSO")
        .setValue(frame::RetornaValorCampo(QStringLiteral("zorpa_pcp.processo"), QStringLiteral("descricao"),
                                           QStringLiteral("id_processo"), processos_.fieldByName("ID_PROCESSO").value()));
}

} // namespace orbelan::technical_sheet
