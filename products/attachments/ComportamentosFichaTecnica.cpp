/*
 * Adds two behaviours to the product editor: printing the product's technical sheet, and a page
 * that links the product to a sheet and edits the sheet's items. liga creates the helpers and
 * wires the controls, so it must run before exibe, which draws the tree. The page's shared state
 * is ID_FICHA_TECNICA in the product row: typing, searching or creating a sheet sets it, and the
 * item operations read it. Those operations open the sheet's own editor on that id and finish by
 * rebuilding the tree. Both printing and item work save the product's pending changes first.
 */
#include "products/attachments/ComportamentosFichaTecnica.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TreeList.h"
#include "products/child_lists/DadosFilhasProduto.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/shared/Controles.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/EstruturaFicha.h"
#include "technical_sheet/FichaTecnica.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

namespace orbelan::products {

namespace {

// "&Imprimir": the product's technical sheet, after the product's pending
// changes are saved and the sheet's revision refreshed.
class ImpressaoFichaTecnica : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        auto* imprimir = editor.findChild<QAbstractButton*>(QStringLiteral("B_ImprimirFichaTecnica"));
        libera(*imprimir);
        ui::guardedConnect(imprimir, &QAbstractButton::clicked, &editor, [&editor] { imprime(editor); });
    }
    void exibe(TF_ProdutosDetalhe&) override {}

    static void imprime(TF_ProdutosDetalhe& editor)
    {
        gravacaoIntermediaria(editor);
        db::Query& produto = *editor.MainTable;
        technical_sheet::TF_RFichaTecnica relatorio(&editor);
        // Title and key are read after the save above, so they come from the row as it was stored.
        relatorio.setWindowTitle(QStringLiteral("Impressão - ") +
                                 QString::fromStdString(produto.fieldByName("CODIGO_PRODUTO").asString()) +
                                 QStringLiteral(" - ") +
                                 QString::fromStdString(produto.fieldByName("DESCRICAO_PRODUTO").asString()));
        const double sequencial = produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
        relatorio.setSequencialProduto(sequencial);
        relatorio.habilitaPesquisaProduto(false);
        // Runs before the modal call, which holds this method until the report is closed; placed
        // after it, the refresh would come too late for the print.
        editor.lista().atualizaNumeroRevisaoFichaTecnica(sequencial);
        ui::showModal(relatorio);
    }
};

// The "Insumos" page: the product's sheet chosen by code or created for the
// product, its tree (the database's state, rebuilt after every operation)
// and its items added, altered and deleted through the sheet's own editors.
class AbaFichaTecnica : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        // Built here because the database is reached through the editor, which the class first
        // receives in this call.
        dados_ = std::make_unique<DadosFilhasProduto>(editor.MainTable->database());
        estrutura_ = std::make_unique<technical_sheet::EstruturaFicha>(editor.MainTable->database());
        auto* painel = editor.controle("pnlArvoreFichaTecnica");
        TreeList1 = new ui::TreeList(painel);
        TreeList1->setObjectName(QStringLiteral("TreeList1"));
        TreeList1->setMinimumHeight(260);
        // The cast holds only while this panel's layout is a QFormLayout; another layout type in
        // the form would make it undefined behaviour.
        static_cast<QFormLayout*>(painel->layout())->addRow(TreeList1);
        technical_sheet::ArvoreFichaTecnica::configura(*TreeList1);
        arvore_ = std::make_unique<technical_sheet::ArvoreFichaTecnica>(*TreeList1, *estrutura_);

        auto* codigo = editor.controle<QLineEdit>("edtFichaTecnica");
        // Leaving the field turns the typed code into the linked sheet's id, description and
        // document path.
        ui::setExitCheck(*codigo, [this, &editor] { saidaFicha(editor); });
        auto* pesquisar = editor.controle<QAbstractButton>("b_PesquisaFichaTecnica");
        libera(*pesquisar);
        ui::guardedConnect(pesquisar, &QAbstractButton::clicked, &editor, [this, &editor, codigo] {
            codigo->setFocus();
            const db::Value escolhido = technical_sheet::pesquisa(DadosFilhasProduto::pesquisaFichaProduto());
            // Null means that nothing was chosen, and the product keeps the sheet it has.
            if (escolhido.isNull())
                return;
            editor.MainTable->fieldByName("CODIGO_FICHA_TECNICA").setValue(escolhido);
            // The code was set by the program and not typed, so the lookup that leaving the field
            // triggers is called directly.
            saidaFicha(editor);
        });
        // Position decides the button: index 0 adds, 1 alters and 2 deletes, so this order has to
        // follow the order of the buttons on the panel.
        const std::function<void()> operacoes[] = {[this, &editor] { adiciona(editor); },
                                                   [this, &editor] { altera(editor); },
                                                   [this, &editor] { exclui(editor); }};
        for (int i = 0; i < 3; ++i) {
            QToolButton* b = botaoDoPainel(editor, "pnlBotaoFichaTecnica", i);
            libera(*b);
            ui::guardedConnect(b, &QToolButton::clicked, &editor, operacoes[i]);
        }
    }
    void exibe(TF_ProdutosDetalhe& editor) override { AtualizaArvoreFichaTecnica(editor); }

private:
    // Read from the product row at each call and not kept in a member, so a sheet linked or
    // created a moment ago is used at once.
    static double ficha(TF_ProdutosDetalhe& editor) { return editor.MainTable->fieldByName("ID_FICHA_TECNICA").asFloat(); }

    void AtualizaArvoreFichaTecnica(TF_ProdutosDetalhe& editor)
    {
        // The held structure is dropped before the tree is drawn; in the other order the tree
        // could show the items as they were before an operation.
        estrutura_->esquece();
        arvore_->create_menu(ficha(editor));
    }

    // Looks up the code in the product row and copies the sheet's id, description and document
    // path beside it. A null or unknown code clears those three fields but leaves the code itself,
    // and the tree is then rebuilt without a linked sheet.
    void saidaFicha(TF_ProdutosDetalhe& editor)
    {
        db::Query& produto = *editor.MainTable;
        const db::Value codigo = produto.fieldByName("CODIGO_FICHA_TECNICA").value();
        const auto achada = codigo.isNull() ? std::nullopt : dados_->fichaProduto(codigo);
        // Only a browsing row is switched to edit; a row already being inserted or edited keeps
        // its state and its other changes.
        if (produto.state() == db::DatasetState::Browse)
            produto.edit();
        produto.fieldByName("ID_FICHA_TECNICA").setValue(achada ? achada->id : db::Value());
        produto.fieldByName("DESCRICAO_FICHA_TECNICA").setValue(achada ? achada->descricao : db::Value());
        produto.fieldByName("CAMINHO_DOCUMENTO").setValue(achada ? achada->caminhoDocumento : db::Value());
        AtualizaArvoreFichaTecnica(editor);
    }

    // Creates a sheet under the product's own code and links it to the product. If a sheet with
    // that code exists, nothing is created and the user is told.
    void CriaFichaTecnica(TF_ProdutosDetalhe& editor)
    {
        db::Query& produto = *editor.MainTable;
        const db::Value codigo = produto.fieldByName("CODIGO_PRODUTO").value();
        if (dados_->existeFicha(codigo)) {
            static constexpr UserText fichaExistente{
                "Já existe uma Ficha Técnica com o código do produto (%1).",
                "Ya existe una Ficha Técnica con el código del producto (%1).",
                "A Technical Sheet with the product's code (%1) already exists."};
            ui::showMessage(ui::localizedText(fichaExistente, {QString::fromStdString(codigo.toString())}),
                            ui::MessageKind::Error);
            // A plain return would let adiciona go on and open the item editor without a linked
            // sheet; the exception stops the whole operation.
            throw SilentAbort();
        }
        const db::Value chave(frame::ProximoSequencial(QStringLiteral("ZORPA_PCP.SQ_FICHA_TECNICA")));
        dados_->criaFicha(chave, produto.fieldByName("DESCRICAO_PRODUTO").value(),
                          produto.fieldByName("CODIGO_UNIDADE_MEDIDA").value(), codigo);
        if (produto.state() == db::DatasetState::Browse)
            produto.edit();
        produto.fieldByName("CODIGO_FICHA_TECNICA").setValue(codigo);
        // This lookup finds the sheet just inserted, so criaFicha has to come first. It fills in
        // the id that adiciona needs next.
        saidaFicha(editor);
    }

    // The node worked on, when it belongs to the product's own sheet.
    const technical_sheet::TOption* daPropriaFicha(TF_ProdutosDetalhe& editor, QTreeWidgetItem* no)
    {
        const auto* opcao = technical_sheet::ArvoreFichaTecnica::opcao(no);
        // A node of another sheet gives null. With the product on sheet 10, a node whose
        // IdFichaTecnica is 12 is rejected: altera and exclui then do nothing, and adiciona uses
        // the top level.
        return opcao && opcao->IdFichaTecnica == ficha(editor) ? opcao : nullptr;
    }

    // The sheet's own list and editor on the product's sheet, for one operation.
    template <class Operacao>
    void noEditorDaFicha(TF_ProdutosDetalhe& editor, double item, Operacao operacao)
    {
        // The sheet's editor reads the database and not this form's unsaved edits, so the product
        // is stored before it opens.
        gravacaoIntermediaria(editor);
        technical_sheet::TF_FichaTecnica lista(&editor);
        // The marker in the list's SQL is replaced by a filter on this sheet. It must come before
        // the parameter is set, because the inserted text brings that parameter in.
        frame::SubstituiTextoItens(lista.MainTable, QStringLiteral("/* Clausula WHERE */"),
                                   QStringLiteral("   AND F.ID_FICHA_TECNICA = :ID_FICHA_TECNICA"));
        lista.MainTable.paramByName("ID_FICHA_TECNICA").setValue(db::Value(ficha(editor)));
        lista.MainTable.open();
        auto& detalhe = *lista.F_FichaTecnicaDetalhe;
        detalhe.itens.abre(ficha(editor));
        detalhe.create_menu(ficha(editor));
        // Starts from no selection, so that item 0, which adiciona passes for the top level,
        // leaves no node current. The search below needs the nodes that create_menu has just made.
        detalhe.TreeList1->setCurrentItem(nullptr);
        for (QTreeWidgetItem* no : detalhe.arvore().emOrdem())
            if (item > 0 && technical_sheet::ArvoreFichaTecnica::opcao(no)->IdFichaTecnicaItem == item)
                detalhe.TreeList1->setCurrentItem(no);
        // The rebuild sits in a destructor so that it also runs when the operation throws, since
        // the database may have changed by then. Being declared after lista, it runs while the
        // list and its editor still exist.
        struct Reconstroi {
            AbaFichaTecnica& aba;
            TF_ProdutosDetalhe& editor;
            ~Reconstroi() { aba.AtualizaArvoreFichaTecnica(editor); }
        } reconstroi{*this, editor};
        operacao(detalhe);
    }

    // Offers to create a sheet when the product has none; declining ends the operation with
    // nothing changed.
    void adiciona(TF_ProdutosDetalhe& editor)
    {
        if (editor.MainTable->fieldByName("ID_FICHA_TECNICA").isNull()) {
            if (ui::showMessage(QStringLiteral("Atenção! Não foi informado a Ficha Técnica, Deseja criar uma nova "
                                               "Ficha Técnica?"),
                                ui::MessageKind::Warning, ui::Button::Ok | ui::Button::Cancel) != ui::ModalResult::Ok)
                return;
            CriaFichaTecnica(editor);
        }
        // A group of the product's own sheet takes the new item; otherwise the top level.
        const auto* opcao = daPropriaFicha(editor, TreeList1->currentItem());
        // Type "G" marks a group, whose item id becomes the place for the new item. With an
        // ordinary item selected, or none, the result is 0, so the new item goes to the top level
        // and not beside the selected one.
        const double grupo = opcao && opcao->Tipo == QLatin1String("G") ? opcao->IdFichaTecnicaItem : 0;
        noEditorDaFicha(editor, grupo, [](technical_sheet::TF_FichaTecnicaDetalhe& d) { d.b_AdicionaItemClick(); });
    }

    void altera(TF_ProdutosDetalhe& editor)
    {
        // Without a selection the first top-level node is taken.
        QTreeWidgetItem* no = TreeList1->currentItem() ? TreeList1->currentItem() : TreeList1->topLevelItem(0);
        const auto* opcao = daPropriaFicha(editor, no);
        if (!opcao)
            return;
        // The id is passed by value because the rebuild at the end replaces the tree that the
        // option came from.
        noEditorDaFicha(editor, opcao->IdFichaTecnicaItem,
                        [](technical_sheet::TF_FichaTecnicaDetalhe& d) { d.b_ModificaItemClick(); });
    }

    void exclui(TF_ProdutosDetalhe& editor)
    {
        // Unlike altera, deletion never picks a node by itself: the user must have selected one.
        QTreeWidgetItem* no = TreeList1->currentItem();
        if (!no) {
            ui::showMessage(QStringLiteral("ATENÇÃO: Selecione o item que deseja excluir !"), ui::MessageKind::Error);
            throw SilentAbort();
        }
        const auto* opcao = daPropriaFicha(editor, no);
        if (!opcao)
            return;
        // The node deleted is the one noEditorDaFicha selected in the sheet editor's tree by its
        // item id; `no` belongs to this page's tree and would mean nothing there.
        noEditorDaFicha(editor, opcao->IdFichaTecnicaItem, [](technical_sheet::TF_FichaTecnicaDetalhe& d) {
            d.DeleteOption(d.TreeList1->currentItem());
        });
    }

    std::unique_ptr<DadosFilhasProduto> dados_;
    std::unique_ptr<technical_sheet::EstruturaFicha> estrutura_;
    // Built on estrutura_ and therefore declared after it, so that it is destroyed first.
    std::unique_ptr<technical_sheet::ArvoreFichaTecnica> arvore_;
    // Owned by its panel through Qt's parent relation, so it is not deleted here.
    ui::TreeList* TreeList1 = nullptr;
};

} // namespace

void adicionaComportamentosFichaTecnica(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    // The list takes ownership of both objects, whose event handlers refer back to them, so it has
    // to live as long as the editor they are wired to.
    lista.push_back(std::make_unique<ImpressaoFichaTecnica>());
    lista.push_back(std::make_unique<AbaFichaTecnica>());
}

} // namespace orbelan::products
