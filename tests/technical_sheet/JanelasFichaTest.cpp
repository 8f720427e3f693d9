// The sheet editor and the item editor as windows: the tree's buttons and
// their refusals, a drop, adding an item under a group, the kind's layout.
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/TreeList.h"
#include "technical_sheet/ArvoreFichaTecnica.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/TF_FichaTecnica.h"
#include "technical_sheet/TF_FichaTecnicaDetalhe.h"
#include "technical_sheet/TF_FichaTecnicaDetalheItem.h"
#include "technical_sheet/TF_FichaTecnicaDetalheProcesso.h"
#include "technical_sheet/TF_FichaTecnicaManutencao.h"
#include "framework/NumEdit.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include "platform/ui/DataGrid.h"
#include "tests/technical_sheet/FichaFixture.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QToolButton>

namespace orbelan::technical_sheet::testing {

namespace {

// Drives the real windows through their buttons and checks the database after they close. A step
// queued with modais->then runs inside the next modal window, and an answer queued with
// dialogos->answer serves the next question, so both must be queued before the click that needs
// them. noEditor wraps this for the sheet editor, and tests that open the item or process editor
// queue a second step from inside the first. Since the click returns once the window has closed,
// the valor checks come after it.
class JanelasFichaTest : public FichaFixture {
protected:
    JanelasFichaTest()
    {
        lista.show();
        // B_Altera works on the current row, so the list is placed on sheet 1 here. A test for
        // another sheet moves it again.
        lista.MainTable.locate("ID_FICHA_TECNICA", 1);
    }
    // Opens the sheet editor on sheet 1 and runs `passos` inside it.
    void noEditor(std::function<void(TF_FichaTecnicaDetalhe&)> passos)
    {
        // The cast is unchecked: the next modal window to open has to be the sheet editor.
        modais->then([passos](QDialog& janela) { passos(static_cast<TF_FichaTecnicaDetalhe&>(janela)); });
        lista.B_Altera->click();
        // If the window had not opened, the expectations in passos would not have run and the test
        // would pass unnoticed. A step left in the queue reveals that.
        EXPECT_EQ(modais->unused(), 0u);
    }
    // Finds a node by item and sheet together, because the tree also holds the items of component
    // sheets. Item 21, for instance, belongs to sheet 2. Where a component appears twice the first
    // in display order is returned, and a null pointer when there is none.
    static QTreeWidgetItem* no(TF_FichaTecnicaDetalhe& editor, double item, double ficha = 1)
    {
        for (auto* n : editor.arvore().emOrdem())
            if (ArvoreFichaTecnica::opcao(n)->IdFichaTecnicaItem == item && ArvoreFichaTecnica::opcao(n)->IdFichaTecnica == ficha)
                return n;
        return nullptr;
    }

    TF_FichaTecnica lista;
};

TEST_F(JanelasFichaTest, BotoesSeguemONoERecusasDeExclusao)
{
    noEditor([this](TF_FichaTecnicaDetalhe& editor) {
        EXPECT_EQ(editor.arvore().emOrdem().size(), 12u);
        // A node brought in by a component belongs to another sheet, so it can be neither changed
        // nor deleted from here.
        editor.TreeList1->setCurrentItem(no(editor, 21, 2));
        EXPECT_FALSE(editor.b_ModificaItem->isEnabled());
        EXPECT_FALSE(editor.b_ExcluiItem->isEnabled());
        editor.TreeList1->setCurrentItem(no(editor, 10));
        // The delete button stays enabled for a group with children. The refusal comes on the
        // click, not through the button's state.
        EXPECT_TRUE(editor.b_ExcluiItem->isEnabled());

        dialogos->answer(ui::ModalResult::Yes);
        editor.b_ExcluiItem->click();
        EXPECT_EQ(dialogos->shownTexts().last(), "Opção possui itens subordinados! Exclusão não permitida.");
        // Item 13 has no children but has a substitute, which is a separate reason to refuse.
        editor.TreeList1->setCurrentItem(no(editor, 13));
        dialogos->answer(ui::ModalResult::Yes);
        editor.b_ExcluiItem->click();
        EXPECT_EQ(dialogos->shownTexts().last(), "Atenção! Exclua os itens substitutos antes para proceder com a exclusão!");
        editor.TreeList1->setCurrentItem(no(editor, 15));
        dialogos->answer(ui::ModalResult::Yes);
        editor.b_ExcluiItem->click();
        // The node has left the tree while the editor is still open. The count after closing
        // checks the table: 10 and 13 remain, 15 is gone.
        EXPECT_EQ(no(editor, 15), nullptr);
    });
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica_item IN (10, 13, 15)"), "2");
}

TEST_F(JanelasFichaTest, SoltarSobreMaterialRecusadoSobreGrupoMove)
{
    noEditor([this](TF_FichaTecnicaDetalhe& editor) {
        EXPECT_FALSE(editor.TreeList1->acceptDrop(no(editor, 11), no(editor, 21, 2))) << "a component's own item";
        // moveItem is called directly, past the acceptDrop filter, so the move's own check is what
        // refuses here. It shows its message first and then throws SilentAbort.
        EXPECT_THROW(editor.moveItem(no(editor, 11), no(editor, 13)), SilentAbort);
        EXPECT_EQ(dialogos->shownTexts().last(), "Operação não permitida! \n O item destino não é um grupo.");
        // Queued after the refused move, which ends before any question. The accepted move asks
        // for confirmation.
        dialogos->answer(ui::ModalResult::Yes);
        editor.moveItem(no(editor, 11), no(editor, 10));
        // The nodes are looked up again after the move and not kept from before, so the check
        // holds even if the tree has been rebuilt.
        EXPECT_EQ(no(editor, 11)->parent(), no(editor, 10));
        // Item 11 started at level 1; under group 10, itself at level 1, it must become 2.
        EXPECT_EQ(ArvoreFichaTecnica::opcao(no(editor, 11))->level, 2);
    });
    EXPECT_EQ(valor("SELECT id_ficha_tecnica_item_pai FROM zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica_item = 11"),
              "10");
}

TEST_F(JanelasFichaTest, IncluiItemNoGrupoComLayoutDoTipo)
{
    noEditor([this](TF_FichaTecnicaDetalhe& editor) {
        editor.TreeList1->setCurrentItem(no(editor, 10));
        // Queued inside the sheet editor's step, because the item editor opens on top of it when
        // b_AdicionaItem is clicked further down.
        modais->then([this, &editor](QDialog& janela) {
            auto& item = static_cast<TF_FichaTecnicaDetalheItem&>(janela);
            db::Query& q = editor.itens.Q_Item;
            // The selected group became the parent of the new row before the window opened.
            EXPECT_EQ(q.fieldByName("ID_FICHA_TECNICA_ITEM_PAI").asFloat(), 10);
            const auto visivel = [&item](const char* nome) {
                // isVisibleTo asks whether the control would show with its window, so the answer
                // does not depend on the window being on screen. The control is found by object
                // name; a renamed one gives a null pointer here.
                return item.findChild<QWidget*>(QString::fromLatin1(nome))->isVisibleTo(&item);
            };
            q.fieldByName("TIPO").setString("G");
            // The kind was set in the dataset and not through the window's controls, so the layout
            // is applied by hand after each change.
            item.aplicaLayout(true);
            EXPECT_FALSE(visivel("edtSequencia"));
            EXPECT_FALSE(visivel("pnlConsumo"));
            EXPECT_TRUE(visivel("edtDescricao"));
            q.fieldByName("TIPO").setString("C");
            item.aplicaLayout(true);
            EXPECT_TRUE(visivel("edtComponente"));
            EXPECT_FALSE(visivel("pnlForma"));
            // A component may be measured in one of its conversion units, so the unit stays
            // editable. A raw material takes its unit from the material, hence read-only below.
            EXPECT_FALSE(item.edtUnidade->edit()->isReadOnly());
            q.fieldByName("TIPO").setString("M");
            item.aplicaLayout(true);
            EXPECT_TRUE(visivel("edtSequencia"));
            EXPECT_TRUE(item.edtUnidade->edit()->isReadOnly());
            q.fieldByName("CODIGO_MATERIAL").setFloat(106);
            // Brings the description and unit of material 106. Without the unit the save would be
            // refused for that reason, before the consumption is looked at.
            editor.itens.saidaDados();
            q.fieldByName("CONSUMO_REAL").setFloat(1);
            // QUANTIDADE is still missing, so this save is refused and the window stays open. That
            // is why the same button can be clicked again after the fix of the quantity.
            item.B_Grava->click();
            EXPECT_EQ(dialogos->shownTexts().last(), "É necessário que o consumo previsto seja maior que zero!");
            q.fieldByName("QUANTIDADE").setFloat(2);
            item.B_Grava->click();
        });
        editor.b_AdicionaItem->click();
        QTreeWidgetItem* grupo = no(editor, 10);
        // The new item is expected as the last child of the group.
        QTreeWidgetItem* novo = grupo->child(grupo->childCount() - 1);
        EXPECT_EQ(novo->text(0), "ALHO");
        EXPECT_EQ(ArvoreFichaTecnica::opcao(novo)->level, 2);
    });
    EXPECT_EQ(valor("SELECT id_ficha_tecnica_item_pai FROM zorpa_pcp.ficha_tecnica_item WHERE codigo_material = 106"),
              "10");
}

TEST_F(JanelasFichaTest, AlteraItemNumaFichaVaziaNadaFaz)
{
    // Sheet 4 has no items, so there is no current node for the button to act on.
    lista.MainTable.locate("ID_FICHA_TECNICA", 4);
    modais->then([](QDialog& janela) {
        auto& editor = static_cast<TF_FichaTecnicaDetalhe&>(janela);
        editor.b_ModificaItem->click();
        EXPECT_EQ(editor.arvore().emOrdem().size(), 0u);
    });
    lista.B_Altera->click();
    // One window means just the sheet editor. Had the item editor opened as well, the count would
    // be 2.
    EXPECT_EQ(modais->shown().size(), 1);
}

TEST_F(JanelasFichaTest, ProcessoPropoeOrdemSeguinteEUnidadeSemCodigoDescartada)
{
    noEditor([this](TF_FichaTecnicaDetalhe& editor) {
        modais->then([&editor](QDialog& janela) {
            // The proposal is the highest order plus one, not the number of processes plus one,
            // which would give 3.
            EXPECT_EQ(editor.Q_Processo.fieldByName("ORDEM").asFloat(), 5) << "orders 1 and 4 give 5";
            editor.Q_Processo.fieldByName("ID_PROCESSO").setFloat(3);
            static_cast<TF_FichaTecnicaDetalheProcesso&>(janela).B_Grava->click();
        });
        editor.b_AdicionaProcesso->click();

        const int unidades = editor.Q_Unidade.recordCount();
        editor.adicionaUnidade();
        // The grid's model takes the record number as row and the field index as column, which is
        // how the cells below are addressed.
        const auto* modelo = editor.grdUnidade->model();
        const int fator = editor.Q_Unidade.fieldByName("FATOR").index();
        const int codigo = editor.Q_Unidade.fieldByName("CODIGO_UNIDADE_MEDIDA").index();
        const int linha = editor.Q_Unidade.recNo();
        // Moving from one cell to another makes the grid react to the unfinished row. It has no
        // unit code, so it is dropped: the dataset is back in Browse and the count is unchanged.
        editor.grdUnidade->setCurrentIndex(modelo->index(linha, fator));
        editor.grdUnidade->setCurrentIndex(modelo->index(linha, codigo));
        EXPECT_EQ(editor.Q_Unidade.state(), db::DatasetState::Browse);
        EXPECT_EQ(editor.Q_Unidade.recordCount(), unidades);

        editor.adicionaUnidade();
        // The same two cell moves with a code and a factor filled in. This time the row is kept,
        // and factor 12 is found in the table at the end.
        editor.Q_Unidade.fieldByName("CODIGO_UNIDADE_MEDIDA").setString("CX");
        editor.Q_Unidade.fieldByName("FATOR").setFloat(12);
        editor.grdUnidade->setCurrentIndex(modelo->index(editor.Q_Unidade.recNo(), fator));
        editor.grdUnidade->setCurrentIndex(modelo->index(editor.Q_Unidade.recNo(), codigo));
    });
    EXPECT_EQ(valor("SELECT ordem FROM zorpa_pcp.ficha_tecnica_processo WHERE id_processo = 3"), "5");
    EXPECT_EQ(valor("SELECT fator FROM zorpa_pcp.ficha_tecnica_unidade WHERE id_ficha_tecnica = 1"), "12");
}

TEST_F(JanelasFichaTest, SubstitutosNoEditorDoItem)
{
    // Replaces the search window with a function that picks material 106 at once. The previous
    // function is kept and put back below, since the replacement would otherwise stay in force for
    // later tests.
    const FuncaoPesquisa anterior = instalaPesquisa([](const std::string& sql, int) {
        EXPECT_NE(sql.find("not exists"), std::string::npos);
        return db::Value(106);
    });
    noEditor([this](TF_FichaTecnicaDetalhe& editor) {
        editor.TreeList1->setCurrentItem(no(editor, 13));
        modais->then([this, &editor](QDialog& janela) {
            auto& item = static_cast<TF_FichaTecnicaDetalheItem&>(janela);
            EXPECT_TRUE(item.gbSubstitutos->isVisibleTo(&item));
            // The click unticks the box, but item 13 still has substitute 104. The box must
            // therefore be ticked again after the message.
            item.ckAlteracaoProducao->click();
            EXPECT_EQ(dialogos->shownTexts().last(),
                      "Atenção! Não é permitido desmarcar o parâmetro \"Sofrer Alteração Produção\" sem antes excluir os "
                      "itens Substitutos!");
            EXPECT_TRUE(item.ckAlteracaoProducao->isChecked());
            // An unsaved change on the item. The item editor's B_Grava is not clicked, so the 3
            // found in the table at the end shows that adding a substitute stored the item as
            // well.
            editor.itens.Q_Item.fieldByName("QUANTIDADE").setFloat(3);
            item.b_IncluiSubstituto->click();
            EXPECT_EQ(editor.itens.Q_Item.state(), db::DatasetState::Edit) << "the item is written and edited again";
        });
        editor.b_ModificaItem->click();
    });
    instalaPesquisa(anterior);
    EXPECT_EQ(valor("SELECT string_agg(codigo_material::text, ',' ORDER BY codigo_material) FROM "
                    "zorpa_pcp.ficha_tecnica_item_sub WHERE id_ficha_tecnica_item = 13"),
              "104,106");
    EXPECT_EQ(valor("SELECT quantidade FROM zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica_item = 13"), "3");
}

TEST_F(JanelasFichaTest, ManutencaoPesquisaMarcaEConfirma)
{
    modais->then([this](QDialog& janela) {
        auto& m = static_cast<TF_FichaTecnicaManutencao&>(janela);
        m.rbMaterial->click();
        m.edtMaterialOrigem->setValue(101);
        // setValue alone does not run the field's exit handler, so the test calls it by hand, as
        // leaving the field would.
        m.edtMaterialOrigemExit();
        EXPECT_EQ(m.lblDescricaoOrigem->text(), "SAL");
        EXPECT_EQ(m.substituicao.Q_Fichas.recordCount(), 2);
        m.edtMaterialDestino->setValue(999);
        // An unknown code shows its message and aborts. The window stays usable, and 106 is
        // accepted next.
        EXPECT_THROW(m.edtMaterialDestinoExit(), SilentAbort);
        EXPECT_EQ(dialogos->shownTexts().last(), "Material não Encontrado!");
        m.edtMaterialDestino->setValue(106);
        m.edtMaterialDestinoExit();
        m.btnSelecionarTodos->click();
        dialogos->answer(ui::ModalResult::Yes);
        m.btnConfirmar->click();
        // The search for material 101 finds nothing more, as both sheets were changed. The table
        // agrees with two rows of 106.
        EXPECT_EQ(m.substituicao.Q_Fichas.recordCount(), 0);
    });
    lista.btnManutencao->click();
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item WHERE codigo_material = 106"), "2");
}

} // namespace

} // namespace orbelan::technical_sheet::testing
