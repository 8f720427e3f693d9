/*
 * Builds the form of a row editor, one control per form row, on top of a base dialog whose body it
 * fills. The constructor must run first, since it creates the layout that the helpers add to.
 * Bound controls take their links from one data source over the list's query, so edits land in
 * that query's current row. The query is held by reference and has to outlive the editor.
 */
#include "products/shared/EditorFilhoProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExitCheck.h"
#include "products/shared/Controles.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orbelan::products {

EditorFilhoProduto::EditorFilhoProduto(const char* nome, const char* legenda, db::Query& linhas,
                                       ContextoFilho contexto, QWidget* parent)
    : TF_DetailGrid2(parent), linhas_(linhas), contexto_(contexto), fonte_(linhas)
{
    setObjectName(QString::fromUtf8(nome));
    setWindowTitle(QString::fromUtf8(legenda));
    auto* corpo = new QWidget(this);
    form_ = new QFormLayout(corpo);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    body()->addWidget(corpo);
    body()->addStretch();
}

void EditorFilhoProduto::adicionaLinha(const char* legenda, QWidget* controle)
{
    form_->addRow(QString::fromUtf8(legenda), controle);
}

ui::DataEdit* EditorFilhoProduto::campo(const char* nome, const char* legenda, const char* coluna, bool emMaiusculas)
{
    auto* edit = new ui::DataEdit(this);
    edit->setObjectName(QString::fromUtf8(nome));
    edit->bind(fonte_.link(coluna));
    // The parameter has another name than in the header because there it would hide the function
    // called here.
    if (emMaiusculas)
        maiusculas(*edit);
    adicionaLinha(legenda, edit);
    return edit;
}

ui::DataCheckBox* EditorFilhoProduto::caixa(const char* nome, const char* legenda, const char* coluna)
{
    auto* check = new ui::DataCheckBox(this);
    check->setObjectName(QString::fromUtf8(nome));
    check->setText(QString::fromUtf8(legenda));
    check->setStoredValues(QStringLiteral("1"), QStringLiteral("0"));
    check->bind(fonte_.link(coluna));
    form_->addRow(check);
    return check;
}

// This edit has no link to the data source, so a derived editor has to fill it and read it back
// itself.
QLineEdit* EditorFilhoProduto::texto(const char* nome, const char* legenda)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(nome));
    ui::keepOneLine(*edit);
    maiusculas(*edit);
    adicionaLinha(legenda, edit);
    return edit;
}

technical_sheet::CampoPesquisa* EditorFilhoProduto::pesquisa(const char* nome, const char* legenda, const char* coluna,
                                                             const char* descricao, std::function<std::string()> sql,
                                                             std::function<void()> saida)
{
    auto* campoPesquisa = new technical_sheet::CampoPesquisa(nome, fonte_.link(coluna), this, 90);
    // An empty name means no description is shown; the pointer is dereferenced, so it must not be
    // null.
    if (*descricao)
        campoPesquisa->mostraDescricao(fonte_.link(descricao));
    const std::string nomeColuna = coluna;
    // The closure keeps its own copy of the column name and of saida. The copy of saida has to be
    // taken before the exit check below moves the original away.
    campoPesquisa->aoPesquisar = [this, nomeColuna, sql = std::move(sql), saida] {
        const db::Value escolhido = technical_sheet::pesquisa(sql());
        // A null choice leaves the row untouched and does not run saida.
        if (escolhido.isNull())
            return;
        // The value goes into the row first, so that saida already sees the new code.
        linhas_.fieldByName(nomeColuna).setValue(escolhido);
        saida();
    };
    ui::setExitCheck(*campoPesquisa->edit(), std::move(saida));
    adicionaLinha(legenda, campoPesquisa);
    return campoPesquisa;
}

db::Value EditorFilhoProduto::descricaoDe(const char* tabela, const char* campos, const char* chave, const char* coluna,
                                          const char* condicao)
{
    // The key is read from the current row at the time of the call, so a new code must be stored
    // before its description is asked for.
    return frame::RetornaValorCampo(QString::fromUtf8(tabela), QString::fromUtf8(campos), QString::fromUtf8(chave),
                                    linhas_.fieldByName(coluna).value(), QString::fromUtf8(condicao));
}

} // namespace orbelan::products
