/*
 * Wires the bar-code part of the product editor. Leaving the product code checks it and may then
 * generate the main bar code. GTIN rows receive their keys and defaults on insertion, and are
 * checked and described just before they are posted. The pattern list has its own query, which is
 * reopened for the current product when the editor shows it. liga must run first, since it creates
 * the data object and the list source the handlers use.
 */
#include "products/bar_codes/ComportamentosCodigoBarras.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "products/bar_codes/CodigoBarras.h"
#include "products/bar_codes/DadosCodigoBarras.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"

#include <QLineEdit>

namespace orbelan::products {

namespace {

bool editando(const db::Query& produto)
{
    return produto.state() == db::DatasetState::Edit || produto.state() == db::DatasetState::Insert;
}

// GeraCodigoBarras: only when the suite validates EANs, and only for a new
// product or one still without a bar code.
void GeraCodigoBarras(TF_ProdutosDetalhe& editor, DadosCodigoBarras& dados)
{
    db::Query& produto = *editor.MainTable;
    if (frame::RetornaConfiguracao("VALIDAR_EAN_PRODUTO").toInteger() != 1)
        return;
    // An existing bar code is kept, except on a product still being inserted: there it is
    // generated again each time the code is left, so that it follows a corrected code.
    if (!produto.fieldByName("CODIGO_BARRA").isNull() && produto.state() != db::DatasetState::Insert)
        return;
    const auto codigo = dados.geraCodigoBarras(produto.fieldByName("CODIGO_PRODUTO").value());
    if (!codigo) {
        ui::showMessage(QStringLiteral("Contrato EAN não encontrado para o código do produto!"),
                        ui::MessageKind::Information);
        QWidget* codigoProduto = editor.controle("DBEdit1");
        // A disabled control cannot take the focus, so DBEdit8 receives it when the product code
        // is locked.
        ui::focusControl(codigoProduto->isEnabled() ? *codigoProduto : *editor.controle("DBEdit8"));
        throw SilentAbort();
    }
    produto.fieldByName("CODIGO_BARRA").setString(codigo->toStdString());
}

class CodigosBarras : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        dados_ = std::make_unique<DadosCodigoBarras>(editor.MainTable->database());
        ligaLinhasGtin(editor);
        ligaCodigoProduto(editor);
        ligaPadraoCodigoBarras(editor);
    }
    void exibe(TF_ProdutosDetalhe& editor) override { reabrePadroesCodigoBarras(editor); }

private:
    void ligaLinhasGtin(TF_ProdutosDetalhe& editor)
    {
        db::Query& produto = *editor.MainTable;
        auto& eventos = editor.consulta("Q_EAN13").events();
        // The handler runs long after this method returns, so it refers to the editor's main query
        // and not to a local; that query has to outlive these events.
        eventos.afterInsert = [&produto](db::Query& q) {
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(produto.fieldByName("SEQUENCIAL_PRODUTO").value());
            q.fieldByName("ID_PRODUTO_EAN").setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_VEN.SQ_Produto_EAN")));
            // Internal use has no length or digit rule, so a new row meets the check in beforePost
            // until another kind is chosen.
            q.fieldByName("PADRAO").setString("UI");
        };
        // The exception keeps a refused row from being posted, after the user has seen the reason.
        eventos.beforePost = [](db::Query& q) {
            const QString padrao = QString::fromStdString(q.fieldByName("PADRAO").asString());
            if (const auto recusa = recusaGtin(padrao, QString::fromStdString(q.fieldByName("CODIGO_EAN").asString()))) {
                ui::showMessage(*recusa, ui::MessageKind::Error);
                throw SilentAbort();
            }
            // Derived from PADRAO at each post so that the two stay in step: "13" stores
            // "GTIN-13".
            q.fieldByName("DESCRICAO_PADRAO").setString(descricaoPadraoGtin(padrao).toStdString());
        };
    }

    // Leaving the product code checks it against the other products and
    // materials, then generates the bar code.
    void ligaCodigoProduto(TF_ProdutosDetalhe& editor)
    {
        auto* codigo = editor.controle<QLineEdit>("DBEdit1");
        ui::setExitCheck(*codigo, [this, &editor, codigo] {
            db::Query& produto = *editor.MainTable;
            // The check is for a code the user could have changed. It comes before the generation,
            // so a refusal that throws leaves the bar code as it was. GeraCodigoBarras is called
            // even when the check is skipped, and applies its own conditions.
            if (codigo->isEnabled() && !codigo->isReadOnly() && editando(produto))
                editor.lista().regras().validaCodigoProduto(produto, produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat(),
                                                            produto.fieldByName("CODIGO_PRODUTO").asFloat());
            GeraCodigoBarras(editor, *dados_);
        });
    }

    // comboCodigoBarras: the product's GTIN rows other than internal use,
    // for the shipping rule "Código de Barras" (enabled by the option rules).
    void ligaPadraoCodigoBarras(TF_ProdutosDetalhe& editor)
    {
        // Kept in a member because the model below reads through it for as long as the combo
        // exists.
        fontePadroes_ = std::make_unique<ui::DataSource>(editor.consulta("Q_PadraoCodBar"));
        auto* combo = editor.controle<ui::DataLookupCombo>("comboCodigoBarras");
        combo->setListSource(new ui::DatasetModel(*fontePadroes_, combo), 0, 1);
        libera(*combo);
    }

    std::unique_ptr<DadosCodigoBarras> dados_;
    std::unique_ptr<ui::DataSource> fontePadroes_;
};

} // namespace

void reabrePadroesCodigoBarras(TF_ProdutosDetalhe& editor)
{
    db::Query& padroes = editor.consulta("Q_PadraoCodBar");
    // A new parameter value takes effect when the query is opened, so the query is closed first
    // and opened again on the current product's key.
    padroes.close();
    padroes.paramByName("SEQUENCIAL_PRODUTO").setValue(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
    padroes.open();
}

void adicionaComportamentosCodigoBarras(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<CodigosBarras>());
}

} // namespace orbelan::products
