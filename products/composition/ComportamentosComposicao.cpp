/*
 * Attaches the composition, similar-product, pallet and traceability lists to the product editor.
 * The liga methods connect buttons and query events and set up what the handlers use, so they have
 * to run before exibe or a click. Composition and similar-product rows are checked in beforePost,
 * where a throw stops the post; similar and traceability rows are written at once by gravaJa.
 * Composition and similar products exclude each other, and controlaBotoesComposicao applies that
 * rule to the buttons. Two further functions supply a check before a composition row is deleted
 * and the follow-up to a change.
 */
#include "products/composition/ComportamentosComposicao.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/messages/UserText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "products/composition/DadosComposicao.h"
#include "products/composition/DelegatePesquisa.h"
#include "products/composition/TF_ProdutosDetalheComposicaoProduto.h"
#include "products/list_and_editor/RegrasProduto.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/shared/Controles.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QHeaderView>
#include <QToolButton>

#include <stdexcept>

namespace orbelan::products {

namespace {

// Read from the product's row at each call and not kept, so handlers connected early use the key
// that the row holds when they run.
db::Value sequencialProduto(TF_ProdutosDetalhe& editor)
{
    return editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value();
}

constexpr UserText componenteDeSiMesmo{"Um produto não pode ser componente de si mesmo!",
                                       "¡Un producto no puede ser componente de sí mismo!",
                                       "A product cannot be a component of itself!"};

[[noreturn]] void recusa(const char* texto)
{
    ui::showMessage(QString::fromUtf8(texto), ui::MessageKind::Error);
    throw SilentAbort();
}

bool confirma(const char* pergunta)
{
    return ui::showMessage(QString::fromUtf8(pergunta), ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) ==
           ui::ModalResult::Yes;
}

void reabre(TF_ProdutosDetalhe& editor, db::Query& linhas)
{
    linhas.close();
    linhas.paramByName("SEQUENCIAL_PRODUTO").setValue(sequencialProduto(editor));
    linhas.open();
}

// Writes the list's cached change at once; a failure takes back the list's
// change only, never the product's unsaved edits.
void gravaJa(db::Query& linhas, const std::function<void()>& depois = {})
{
    db::Database& database = linhas.database();
    // When a transaction is already open, this joins it and leaves commit and rollback to whoever
    // started it; otherwise it opens and ends its own.
    const bool propria = !database.inTransaction();
    if (propria)
        database.startTransaction();
    try {
        linhas.applyUpdates();
        // The extra step runs after the rows are sent and before the commit, so a throw from it
        // takes the same path as a failed write.
        if (depois)
            depois();
        if (propria)
            database.commit();
    } catch (...) {
        // inTransaction is asked again because the failure may already have ended the transaction,
        // commit itself being among the calls that can throw.
        if (propria && database.inTransaction())
            database.rollback();
        // The cached change is dropped whoever owns the transaction, so that a later gravaJa does
        // not send the refused row again. The error then goes on to the caller.
        linhas.cancelUpdates();
        throw;
    }
    // Only now does the cache count the changes as stored. It stands outside the try because, once
    // the function's own transaction is committed, there is nothing left to roll back.
    linhas.commitUpdates();
}

// Columns as wide as their longest text, so descriptions read on one line.
void larguraPeloConteudo(TF_ProdutosDetalhe& editor, const char* grade)
{
    editor.controle<ui::DataGrid>(grade)->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// The buttons of a panel of the page table, let to work.
std::vector<QToolButton*> botoesLiberados(TF_ProdutosDetalhe& editor, const char* painel)
{
    // The buttons keep the order findChildren gives, and callers wire them by position: index 0
    // adds, index 1 deletes. A panel used that way needs at least two tool buttons, as the index
    // is not checked.
    auto botoes = editor.controle(painel)->findChildren<QToolButton*>();
    for (QToolButton* b : botoes)
        libera(*b);
    return {botoes.begin(), botoes.end()};
}

// A product has either a composition or similar products: with the
// product-development permission, the composition buttons follow the saved
// similar products and the similar-product buttons the saved composition.
void controlaBotoesComposicao(TF_ProdutosDetalhe& editor, DadosComposicao& dados)
{
    // Without the permission, or with vSituacaoAprovacao at "P", the buttons keep the state they
    // had; nothing is disabled here.
    if (!editor.lista().estado.vPermissaoProdutoPD || editor.vSituacaoAprovacao == "P")
        return;
    // With neither list saved, both groups are enabled. Once a similar product is saved, the three
    // composition buttons go off, and the two of the other group stay on as long as no composition
    // is saved.
    const bool similares = dados.possuiSimilares(sequencialProduto(editor));
    for (int i = 0; i < 3; ++i)
        botaoDoPainel(editor, "Panel7", i)->setEnabled(!similares);
    const bool composicao = dados.possuiComposicao(sequencialProduto(editor));
    for (int i = 0; i < 2; ++i)
        botaoDoPainel(editor, "pnlBotaoSimilares", i)->setEnabled(!composicao);
}

// Composition rows: defaults, the checks before a post, the button rule.
class Composicao : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        // exibe and dados() dereference this pointer, which is null until liga has run.
        dados_ = std::make_unique<DadosComposicao>(editor.MainTable->database());
        botoesLiberados(editor, "Panel7");
        for (const char* grade : {"grdComposicao", "grdComposicaoRastreabilidade", "grdSimilares", "grdSimilaresPallet"})
            larguraPeloConteudo(editor, grade);
        auto& eventos = editor.consulta("Q_Composicao").events();
        eventos.afterInsert = [&editor](db::Query& q) {
            q.fieldByName("SEQUENCIAL_COMPOSICAO").setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_VEN.SQ_COMPOSICAO")));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencialProduto(editor));
            // PERCENTUAL_PESO starts at 0, which checaLinha refuses while the product's
            // ROMANEIO_COMPOSICAO is 0, so for such a product a weight has to be entered before
            // the new row can be posted.
            for (const char* campo : {"BAIXA_ESTOQUE", "BONIFICADO", "PERCENTUAL_PESO"})
                q.fieldByName(campo).setFloat(0);
        };
        eventos.beforePost = [this, &editor](db::Query& q) { checaLinha(editor, q); };
    }
    void exibe(TF_ProdutosDetalhe& editor) override { controlaBotoesComposicao(editor, *dados_); }

    DadosComposicao& dados() { return *dados_; }

private:
    // Checks in a fixed order: warehouse, weight total, component, missing weight. A refusal
    // throws, so later steps can rely on the earlier ones, and SEQUENCIAL_PRODUTO_FILHO is written
    // only once the component is known.
    void checaLinha(TF_ProdutosDetalhe& editor, db::Query& q)
    {
        const db::Value produto = sequencialProduto(editor);
        const db::Value almoxarifado = q.fieldByName("CODIGO_ALMOXARIFADO").value();
        if (!dados_->almoxarifadoDaComposicao(produto, almoxarifado)) {
            ui::showMessage(QStringLiteral("ATENÇÃO: Almoxarifado inexistente ou não permitido ! É necessário informar o "
                                           "Almoxarifado Padrão ou algum pertencente aos Depósitos!"),
                            ui::MessageKind::Error);
            // The row dialog is looked for among the editor's children; if the post comes without
            // it, there is no field to focus and the refusal stands all the same.
            if (auto* linha = editor.findChild<TF_ProdutosDetalheComposicaoProduto*>())
                ui::focusControl(*linha->DBEdit1->edit());
            throw SilentAbort();
        }
        const double peso = q.fieldByName("PERCENTUAL_PESO").asFloat();
        // The row's own key goes along so that its stored weight can be left out; the weight now
        // in the row is added instead. With 70 on the other rows, 30 passes, while 31 makes 101
        // and is refused. Both sides go through ArredondaValor, so a tiny floating-point remainder
        // does not push an exact 100 over the limit.
        const double outros =
            dados_->somaPercentualPeso(produto, almoxarifado, q.fieldByName("SEQUENCIAL_COMPOSICAO").value());
        if (ArredondaValor(2, peso + outros) > ArredondaValor(2, 100)) {
            ui::showMessage(QStringLiteral("A soma dos Percentuais para este produto e almoxarifado ") +
                                QString::fromStdString(almoxarifado.toString()) +
                                QStringLiteral(" não pode ultrapassar 100%!"),
                            ui::MessageKind::Error);
            throw SilentAbort();
        }
        const auto componente = dados_->produtoPorCodigo(q.fieldByName("CODIGO_PRODUTO").value());
        if (!componente)
            throw std::runtime_error("Produto não encontrado!");
        if (componente->sequencial.toFloat() == produto.toFloat())
            recusa(localized(componenteDeSiMesmo).c_str());
        // The key always follows the code the row shows.
        q.fieldByName("SEQUENCIAL_PRODUTO_FILHO").setValue(componente->sequencial);
        // The missing-weight warning concerns a weight touched in this edit. A stored 0 that stays
        // 0 passes, so other columns of such a row can be changed; 5 lowered to 0 is refused, as
        // is a new row at 0. An old null is tested apart so that null to 0 counts as a change.
        const bool pesoMudou = q.state() == db::DatasetState::Insert ||
                               q.fieldByName("PERCENTUAL_PESO").oldValue().toFloat() != peso ||
                               q.fieldByName("PERCENTUAL_PESO").oldValue().isNull();
        if (pesoMudou && peso == 0 && editor.MainTable->fieldByName("ROMANEIO_COMPOSICAO").asInteger() == 0) {
            ui::showMessageBox(QStringLiteral("ATENÇÃO: É Necessário informar o Percentual de Peso para a Composição"),
                               ui::kCaptionWarning, ui::BoxIcon::Warning);
            throw SilentAbort();
        }
    }

    std::unique_ptr<DadosComposicao> dados_;
};

// Similar products: rows added in the grid, the code typed or chosen in the
// lookup of its "Produto" column, each written as soon as it is posted.
class Similares : public ComportamentoProduto {
public:
    // Borrows Composicao for its data access, so that object has to outlive this one, and its liga
    // has to run before a handler here uses dados().
    explicit Similares(Composicao& composicao) : composicao_(composicao) {}

    void liga(TF_ProdutosDetalhe& editor) override
    {
        db::Query& linhas = editor.consulta("Q_Grupo_Produto");
        const auto botoes = botoesLiberados(editor, "pnlBotaoSimilares");
        ui::guardedConnect(botoes[0], &QToolButton::clicked, &editor, [this, &editor] { adiciona(editor); });
        ui::guardedConnect(botoes[1], &QToolButton::clicked, &editor, [this, &editor] { exclui(editor); });
        grade_ = editor.controle<ui::DataGrid>("grdSimilares");
        grade_->setItemDelegate(new DelegatePesquisa(QStringLiteral("CODIGO_PRODUTO"), [this, &editor] { escolhe(editor); },
                                                     [&linhas] {
                                                         if (linhas.state() != db::DatasetState::Browse)
                                                             linhas.post();
                                                     },
                                                     grade_));
        auto& eventos = linhas.events();
        eventos.afterInsert = [&editor](db::Query& q) {
            q.fieldByName("ID_GRUPO_PRODUTO").setFloat(frame::ProximoSequencial(QStringLiteral("zorpa_ven.sq_grupo_produto")));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencialProduto(editor));
        };
        // The product is resolved before the post and the row written after it, so gravaJa sends a
        // row whose key is already settled.
        eventos.beforePost = [this, &editor](db::Query& q) { resolve(editor, q); };
        eventos.afterPost = [this, &editor](db::Query& q) {
            gravaJa(q);
            // Posting locks the grid again; adiciona is what unlocks it.
            grade_->setReadOnly(true);
            controlaBotoesComposicao(editor, composicao_.dados());
        };
    }
    void exibe(TF_ProdutosDetalhe&) override { grade_->setReadOnly(true); }

private:
    DadosComposicao& dados() { return composicao_.dados(); }

    void adiciona(TF_ProdutosDetalhe& editor)
    {
        gravacaoIntermediaria(editor);
        // Asked here although the buttons are disabled for a composed product, because
        // controlaBotoesComposicao leaves them alone when the permission is absent.
        if (dados().possuiComposicao(sequencialProduto(editor))) {
            grade_->setReadOnly(true);
            recusa("Atenção! Não é possivel cadastrar Produtos Similares para este produto pois o mesmo é um produto "
                   "composto.");
        }
        db::Query& linhas = editor.consulta("Q_Grupo_Produto");
        grade_->setReadOnly(false);
        grade_->setFocus();
        // A new row still waiting for its product takes the code.
        if (linhas.state() == db::DatasetState::Insert && linhas.fieldByName("CODIGO_PRODUTO").isNull() &&
            linhas.fieldByName("PRODUTO_SUBSTITUIDO").isNull())
            return;
        if (linhas.state() != db::DatasetState::Browse)
            linhas.post();
        linhas.append();
    }

    // The lookup of the "Produto" column: the chosen product fills the row,
    // which is posted.
    void escolhe(TF_ProdutosDetalhe& editor)
    {
        gravacaoIntermediaria(editor);
        db::Query& linhas = editor.consulta("Q_Grupo_Produto");
        // The choice needs a row open in insert or edit to go into; in Browse the lookup is not
        // even shown.
        if (linhas.state() == db::DatasetState::Browse)
            return;
        const db::Value escolhido = technical_sheet::pesquisa(DadosComposicao::pesquisaSimilar(sequencialProduto(editor)));
        if (escolhido.isNull())
            return;
        const auto similar = dados().produtoPorSequencial(escolhido);
        // The chosen key is stored even if the product is not found. CODIGO_PRODUTO is then null,
        // so resolve, which runs inside the post, searches by the key, fails the same way and
        // refuses the row.
        linhas.fieldByName("PRODUTO_SUBSTITUIDO").setValue(escolhido);
        linhas.fieldByName("CODIGO_PRODUTO").setValue(similar ? similar->codigo : db::Value());
        linhas.fieldByName("DESCRICAO_PRODUTO").setValue(similar ? similar->descricao : db::Value());
        linhas.post();
    }

    // A typed code is always resolved to its product's key.
    void resolve(TF_ProdutosDetalhe& editor, db::Query& q)
    {
        // The code wins over the key, since a key left from an earlier choice may no longer match
        // a code typed later. The key is used just when the code is null, and with both null the
        // post is dropped without a message.
        const db::Value codigo = q.fieldByName("CODIGO_PRODUTO").value();
        const db::Value chave = q.fieldByName("PRODUTO_SUBSTITUIDO").value();
        if (codigo.isNull() && chave.isNull())
            throw SilentAbort();
        const auto similar = codigo.isNull() ? dados().produtoPorSequencial(chave) : dados().produtoPorCodigo(codigo);
        if (!similar)
            recusa("Produto não encontrado! ");
        // Key, code and description are all rewritten from the product found, so they agree
        // whichever way it was searched.
        q.fieldByName("PRODUTO_SUBSTITUIDO").setValue(similar->sequencial);
        q.fieldByName("CODIGO_PRODUTO").setValue(similar->codigo);
        q.fieldByName("DESCRICAO_PRODUTO").setValue(similar->descricao);
        // The test in adiciona covers rows begun with the button; this one covers every post and
        // comes before anything is written.
        if (dados().possuiComposicao(sequencialProduto(editor)))
            recusa("Atneção! Ja existe composição cadastrada para este produto, não é possivel cadastrar produtos "
                   "similares.");
    }

    void exclui(TF_ProdutosDetalhe& editor)
    {
        db::Query& linhas = editor.consulta("Q_Grupo_Produto");
        if (dados().possuiComposicao(sequencialProduto(editor)) || linhas.isEmpty() ||
            !confirma("Deseja excluir registro?"))
            return;
        // A row still being inserted was never written, so cancelling it is enough and the
        // database is not touched.
        if (linhas.state() == db::DatasetState::Insert) {
            linhas.cancel();
            return;
        }
        linhas.deleteRecord();
        // A delete does not pass through afterPost, so the write and the button update are called
        // here.
        gravaJa(linhas);
        controlaBotoesComposicao(editor, dados());
    }

    Composicao& composicao_;
    ui::DataGrid* grade_ = nullptr;
};

// Products that may share a pallet with this one: direct statements.
class SimilaresPallet : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        dados_ = std::make_unique<DadosComposicao>(editor.MainTable->database());
        const auto botoes = botoesLiberados(editor, "pnlBotaoSimilaresPallet");
        ui::guardedConnect(botoes[0], &QToolButton::clicked, &editor, [this, &editor] { adiciona(editor); });
        ui::guardedConnect(botoes[1], &QToolButton::clicked, &editor, [this, &editor] { exclui(editor); });
    }
    void exibe(TF_ProdutosDetalhe&) override {}

private:
    void adiciona(TF_ProdutosDetalhe& editor)
    {
        // The lookup comes first, so leaving it without a choice ends the method before
        // gravacaoIntermediaria runs or anything is written.
        const db::Value codigo =
            technical_sheet::pesquisa(DadosComposicao::pesquisaSimilarPallet(sequencialProduto(editor)));
        if (codigo.isNull())
            return;
        gravacaoIntermediaria(editor);
        // The insert goes straight to the database and not through Q_Similar_Pallet, so the list
        // has to be reopened to show it.
        dados_->incluiSimilarPallet(sequencialProduto(editor), codigo);
        reabre(editor, editor.consulta("Q_Similar_Pallet"));
    }
    void exclui(TF_ProdutosDetalhe& editor)
    {
        db::Query& linhas = editor.consulta("Q_Similar_Pallet");
        if (linhas.isEmpty() || !confirma("Deseja excluir o Registro? "))
            return;
        dados_->excluiSimilarPallet(linhas.fieldByName("ID_PRODUTO_SIMILAR_PALLET").value());
        reabre(editor, linhas);
    }

    std::unique_ptr<DadosComposicao> dados_;
};

// The products whose traceability this product carries.
class ComposicaoRastreabilidade : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        dados_ = std::make_unique<DadosComposicao>(editor.MainTable->database());
        const auto botoes = botoesLiberados(editor, "pnlBotaoComposicaoRast");
        ui::guardedConnect(botoes[0], &QToolButton::clicked, &editor, [this, &editor] { adiciona(editor); });
        ui::guardedConnect(botoes[1], &QToolButton::clicked, &editor, [&editor] { exclui(editor); });
        editor.consulta("Q_ComposicaoRastreabilidade").events().afterInsert = [&editor](db::Query& q) {
            q.fieldByName("ID_COMPOSICAO_RASTREABILIDADE")
                .setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_VEN.SQ_COMPOSICAO_RASTREABILIDADE")));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencialProduto(editor));
        };
    }
    void exibe(TF_ProdutosDetalhe&) override {}

private:
    void adiciona(TF_ProdutosDetalhe& editor)
    {
        const db::Value codigo =
            technical_sheet::pesquisa(DadosComposicao::pesquisaRastreabilidade(sequencialProduto(editor)), 1);
        if (codigo.isNull())
            return;
        gravacaoIntermediaria(editor);
        // The lookup gives a code while the row stores a key, so the product is fetched to get
        // from one to the other. Doing it before append means that a missing product leaves no
        // half-filled row in the list.
        const auto membro = dados_->produtoPorCodigo(codigo);
        if (!membro)
            recusa("Produto não encontrado! ");
        db::Query& linhas = editor.consulta("Q_ComposicaoRastreabilidade");
        linhas.append();
        linhas.fieldByName("SEQUENCIAL_PRODUTO_FILHO").setValue(membro->sequencial);
        linhas.post();
        gravaJa(linhas);
        reabre(editor, linhas);
    }
    // In a transaction with the editor's commit hook (a delete sends no
    // notice); a failure takes back this row only.
    static void exclui(TF_ProdutosDetalhe& editor)
    {
        db::Query& linhas = editor.consulta("Q_ComposicaoRastreabilidade");
        if (linhas.isEmpty() || !confirma("Deseja excluir registro?"))
            return;
        linhas.deleteRecord();
        gravaJa(linhas, [&editor] { editor.OnCommit(true); });
    }

    std::unique_ptr<DadosComposicao> dados_;
};

} // namespace

std::function<void(TF_ProdutosDetalhe&, db::Query&)> checaExclusaoComposicao()
{
    // A normal return lets the deletion go on; SilentAbort stops it.
    return [](TF_ProdutosDetalhe& editor, db::Query& linhas) {
        if (linhas.isEmpty())
            return;
        // Shipped orders are searched by company, so the row's warehouse code is first turned into
        // the company it belongs to.
        const db::Value empresa =
            frame::RetornaValorCampo(QStringLiteral("ZORPA_MAT.almoxarifado"), QStringLiteral("codigo_empresa"),
                                     QStringLiteral("Codigo_Almoxarifado"), linhas.fieldByName("CODIGO_ALMOXARIFADO").value());
        DadosComposicao dados(linhas.database());
        if (!dados.existePedidoExpedido(sequencialProduto(editor), empresa))
            return;
        ui::showMessageBox(QStringLiteral("Atenção! A Composição não pode ser excluída!\nExistem Pedidos Expedidos com o "
                                          "Produto ") +
                               QString::fromStdString(editor.MainTable->fieldByName("CODIGO_PRODUTO").asString()) +
                               QStringLiteral("."),
                           QStringLiteral("Atenção"), ui::BoxIcon::Warning);
        throw SilentAbort();
    };
}

std::function<void(TF_ProdutosDetalhe&, db::Query&, int)> depoisDaComposicao()
{
    return [](TF_ProdutosDetalhe& editor, db::Query& linhas, int operacao) {
        DadosComposicao dados(linhas.database());
        controlaBotoesComposicao(editor, dados);
        // The last row deleted: the product no longer goes by its composition.
        db::Query& produto = *editor.MainTable;
        // The flag is cleared only after a delete that leaves no row, and only if it is set. With
        // two rows, deleting the first changes nothing here; deleting the second goes on to the
        // lines below.
        if (operacao != 2 || !linhas.isEmpty() || produto.fieldByName("ROMANEIO_COMPOSICAO").asInteger() == 0)
            return;
        // The row has to be in edit before a field is set; a product already being edited or
        // inserted keeps its state. The new value is not posted here, so it stays among the
        // product's unsaved edits.
        if (produto.state() == db::DatasetState::Browse)
            produto.edit();
        produto.fieldByName("ROMANEIO_COMPOSICAO").setFloat(0);
    };
}

void adicionaComportamentosComposicao(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    // Similares keeps a reference to this object. Moving the unique_ptr into the list does not
    // move the object itself, so the reference stays valid for as long as the list holds both.
    auto composicao = std::make_unique<Composicao>();
    auto similares = std::make_unique<Similares>(*composicao);
    lista.push_back(std::move(composicao));
    lista.push_back(std::move(similares));
    lista.push_back(std::make_unique<SimilaresPallet>());
    lista.push_back(std::make_unique<ComposicaoRastreabilidade>());
}

} // namespace orbelan::products
