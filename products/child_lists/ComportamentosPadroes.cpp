/*
 * Maintains a product's microbiological and quality standards on two technical-sheet tabs that
 * work on one query. The liga method has to run first, because it creates dados_ and attaches the
 * query events and the buttons; from then on a tab change reloads the query for the product and
 * type letter in view. Add, edit and delete first settle any pending row through preparaLinha, and
 * posted rows reach the database through the afterPost handler. Copying bypasses the query,
 * inserts through DadosFilhasProduto and ends with a reload. The type is not stored: handlers ask
 * atual for it when they run.
 */
#include "products/child_lists/ComportamentosFilhas.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "products/child_lists/DadosFilhasProduto.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/shared/Controles.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QTabWidget>
#include <QToolButton>

namespace orbelan::products {

namespace {

// One standards page: its type letter, buttons and grid.
struct PaginaPadrao {
    // Object name of the tab page; atual and reabre look it up to tell which standards are in
    // view.
    const char* pagina;
    // Bound to TIPO_PADRAO when the query opens and written to that column on insert, so new rows
    // match the filter that loaded the list.
    const char* tipo;
    // Panel whose buttons 0, 1 and 2 are add, edit and delete, in that order.
    const char* botoes;
    // Separate panel that holds the copy button at index 0.
    const char* copia;
    const char* grade;
};

// copia tells the pages apart by address, so these two objects are passed by reference or pointer
// and not copied.
const PaginaPadrao Microbiologico{"tabPadraoMicrobiologico", "M", "pnlBotaoMicrobiologio", "pnlCopiaMicrobiologico",
                                  "grdPadraoMicrobiologico"};
const PaginaPadrao Qualidade{"tabCaracteristicasQualidade", "Q", "pnlBotaoQualidade", "pnlCopiaQualidade",
                             "grdCaracteristicasQualidade"};

// Both pages share Q_PadraoProduto, reopened for the page's type when the
// technical-sheet pages switch to one of them; rows are written as soon as
// they are posted or deleted.
class PadroesProduto : public ComportamentoProduto {
public:
    // Connects events once for both pages. The handlers capture the editor by reference and read
    // its current product when they fire, so they need no rewiring when another product is shown.
    void liga(TF_ProdutosDetalhe& editor) override
    {
        dados_ = std::make_unique<DadosFilhasProduto>(editor.MainTable->database());
        db::Query& padroes = editor.consulta("Q_PadraoProduto");
        // Runs for each appended row and fills the columns the user does not type: a new key from
        // the sequence, the product in the main table and the letter of the page in view.
        padroes.events().afterInsert = [&editor](db::Query& q) {
            q.fieldByName("ID_PADRAO_PRODUTO").setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_PCP.SQ_PADRAO_PRODUTO")));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
            q.fieldByName("TIPO_PADRAO").setString(atual(editor).tipo);
        };
        // A post from a button or straight from the grid ends here, so each row is saved singly
        // and not together with the rest of the product.
        padroes.events().afterPost = [](db::Query& q) {
            q.applyUpdates();
            q.commitUpdates();
        };
        auto* paginas = editor.controle<QTabWidget>("pgFichaTecnica");
        ui::guardedConnect(paginas, &QTabWidget::currentChanged, &editor, [&editor] { reabre(editor); });
        for (const PaginaPadrao* p : {&Microbiologico, &Qualidade})
            ligaPagina(editor, *p);
    }
    // Closing drops the rows of the product shown before. The query stays closed until a standards
    // tab is selected or preparaLinha finds it inactive and calls reabre.
    void exibe(TF_ProdutosDetalhe& editor) override { editor.consulta("Q_PadraoProduto").close(); }

    // The page shown: quality while its page is current, microbiology otherwise.
    static const PaginaPadrao& atual(TF_ProdutosDetalhe& editor)
    {
        auto* paginas = editor.controle<QTabWidget>("pgFichaTecnica");
        return paginas->currentWidget() == editor.controle(Qualidade.pagina) ? Qualidade : Microbiologico;
    }

private:
    // Reloads the query for the current product and page. On any other tab it returns early and
    // leaves the query as it was, since atual would otherwise answer microbiology there.
    static void reabre(TF_ProdutosDetalhe& editor)
    {
        auto* pagina = editor.controle<QTabWidget>("pgFichaTecnica")->currentWidget();
        if (pagina != editor.controle(Microbiologico.pagina) && pagina != editor.controle(Qualidade.pagina))
            return;
        db::Query& padroes = editor.consulta("Q_PadraoProduto");
        // The parameters change only while the query is closed; open then runs the statement with
        // the new product and type.
        padroes.close();
        padroes.paramByName("SEQUENCIAL_PRODUTO").setValue(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
        padroes.paramByName("TIPO_PADRAO").setValue(db::Value(atual(editor).tipo));
        padroes.open();
    }

    void ligaPagina(TF_ProdutosDetalhe& editor, const PaginaPadrao& pagina)
    {
        // The order must match the order in which botoes is filled, because both are indexed by
        // the same i: 0 adds, 1 edits, 2 deletes and 3 copies.
        const std::function<void()> operacoes[] = {[this, &editor] { adiciona(editor); },
                                                   [this, &editor] { altera(editor); },
                                                   [this, &editor] { exclui(editor); },
                                                   [this, &editor] { copia(editor); }};
        std::vector<QToolButton*> botoes;
        for (int i = 0; i < 3; ++i)
            botoes.push_back(botaoDoPainel(editor, pagina.botoes, i));
        botoes.push_back(botaoDoPainel(editor, pagina.copia, 0));
        for (std::size_t i = 0; i < botoes.size(); ++i) {
            libera(*botoes[i]);
            ui::guardedConnect(botoes[i], &QToolButton::clicked, &editor, operacoes[i]);
        }
        auto* grade = editor.controle<ui::DataGrid>(pagina.grade);
        // Lets the user type in the grid itself; such edits still pass through afterPost.
        grade->setReadOnly(false);
    }

    // Common first step of add, edit and delete: run the intermediate save, make sure the query is
    // open, then leave it in browse state.
    static void preparaLinha(TF_ProdutosDetalhe& editor)
    {
        gravacaoIntermediaria(editor);
        db::Query& padroes = editor.consulta("Q_PadraoProduto");
        if (!padroes.active())
            reabre(editor);
        // A row still being inserted or edited is posted first. For example, pressing add while
        // typing a row saves that row through afterPost before the next one is appended.
        if (padroes.state() != db::DatasetState::Browse)
            padroes.post();
    }
    static void adiciona(TF_ProdutosDetalhe& editor)
    {
        preparaLinha(editor);
        editor.controle(atual(editor).grade)->setFocus();
        // append triggers the afterInsert handler, which fills in the key, product and type.
        editor.consulta("Q_PadraoProduto").append();
    }
    static void altera(TF_ProdutosDetalhe& editor)
    {
        preparaLinha(editor);
        db::Query& padroes = editor.consulta("Q_PadraoProduto");
        if (!padroes.isEmpty())
            padroes.edit();
    }
    static void exclui(TF_ProdutosDetalhe& editor)
    {
        preparaLinha(editor);
        db::Query& padroes = editor.consulta("Q_PadraoProduto");
        // The empty test comes first, so an empty list returns without asking the question.
        if (padroes.isEmpty() ||
            ui::showMessage(QStringLiteral("Deseja excluir registro?"), ui::MessageKind::Confirmation,
                            ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
            return;
        padroes.deleteRecord();
        // afterPost does not run for a deletion, so the same apply and commit pair is repeated
        // here.
        padroes.applyUpdates();
        padroes.commitUpdates();
    }
    // Copies the standards of another product into the current one, for the type of the page in
    // view. A null origem means nothing was chosen and ends the method, but only after the
    // intermediate save has run.
    void copia(TF_ProdutosDetalhe& editor)
    {
        const PaginaPadrao& pagina = atual(editor);
        const db::Value produto = editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value();
        const db::Value origem =
            technical_sheet::pesquisa(DadosFilhasProduto::pesquisaProdutoPadrao(produto, pagina.tipo));
        gravacaoIntermediaria(editor);
        if (origem.isNull())
            return;
        // The expression is evaluated by the database for the chosen product; code 10 with
        // description X gives the label "10 - X" in the question.
        const db::Value rotulo = frame::RetornaValorCampo(QStringLiteral("ZORPA_VEN.PRODUTO"),
                                                          QStringLiteral("CODIGO_PRODUTO || ' - ' || DESCRICAO"),
                                                          QStringLiteral("SEQUENCIAL_PRODUTO"), origem);
        const QString qual = &pagina == &Qualidade ? QStringLiteral("das Características de Qualidade do ")
                                                    : QStringLiteral("do Padrão Microbiológico do ");
        if (ui::showMessage(QStringLiteral("Confirma a cópia ") + qual + QString::fromStdString(rotulo.toString()) +
                                QStringLiteral(" ?"),
                            ui::MessageKind::Warning, ui::Button::Yes | ui::Button::No) == ui::ModalResult::Yes)
            dados_->copiaPadroes(origem, produto, pagina.tipo);
        // The copy inserts rows outside this query, so the list shows them only after reopening.
        // The reload also happens when the answer is No.
        reabre(editor);
    }

    std::unique_ptr<DadosFilhasProduto> dados_;
};

} // namespace

// Appends one behaviour that serves both pages; the list takes ownership of it.
void adicionaComportamentosPadroes(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<PadroesProduto>());
}

} // namespace orbelan::products
