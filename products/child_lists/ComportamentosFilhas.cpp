/*
 * Gives the product editor its child lists: grid columns and number formats, defaults and checks
 * for their rows, and the buttons that open the row editors. adicionaComportamentosFilhas appends
 * the behaviours to the caller's list, and their liga wires the editor's controls and queries. A
 * click in a list runs the list's save step, then the row editor's operation on the list's query,
 * whose events fill in keys and refuse bad rows by throwing SilentAbort. The behaviours meet only
 * through the editor and its queries; those that need a DadosFilhasProduto each build their own.
 */
#include "products/child_lists/ComportamentosFilhas.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "products/bar_codes/TF_ProdutosDetalheGuiaEan13.h"
#include "products/child_lists/DadosFilhasProduto.h"
#include "products/child_lists/EditoresFilhosProduto.h"
#include "products/composition/ComportamentosComposicao.h"
#include "products/composition/TF_ProdutosDetalheComposicaoProduto.h"
#include "products/list_and_editor/RegrasProduto.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/shared/Controles.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QAbstractButton>
#include <QToolButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orbelan::products {

namespace {

using Fabrica = std::function<std::unique_ptr<EditorFilhoProduto>(db::Query&, ContextoFilho, QWidget*)>;

// Turns a row-editor class into a Fabrica, so the table of lists can name an editor without
// creating it. The object is built only when liga or executa calls the function.
template <class Editor>
Fabrica fabrica()
{
    return [](db::Query& linhas, ContextoFilho contexto, QWidget* pai) {
        return std::make_unique<Editor>(linhas, contexto, pai);
    };
}

// How a list's buttons save the product before the row editor opens.
enum class Antes {
    Nada,
    Gravacao,        // the intermediate save
    GravacaoIdioma,  // ... without the child-table check, so a new product saves before its first language or GTIN
    GravacaoEstoque, // ... with V_ALTERANDO_ESTOQUE set
};

// One list as data: its button panel, grid, query and row editor, and what surrounds an operation.
// adicionaComportamentosFilhas fills it by position, so a new field belongs at the end with a
// default; in the middle it would shift the values after it.
struct DefinicaoLista {
    const char* painel;
    const char* grade;
    const char* consulta;
    Fabrica editor;
    Antes antes;
    bool porUso = false;         // the editor exists only while a button runs
    bool revisaAposMudanca = false; // a change raises the technical sheet's revision
    // Runs before a delete instead of the step `antes`.
    std::function<void(TF_ProdutosDetalhe&, db::Query&)> antesDeExcluir = {};
    // Runs after an operation (0 add, 1 alter, 2 delete) ended without error.
    std::function<void(TF_ProdutosDetalhe&, db::Query&, int)> depois = {};
};

// The panel's button by position: liga counts on 0 for add, 1 for alter and 2 for delete, and
// ligaEstoque relies on the same order for 1 and 2.
QToolButton* botao(TF_ProdutosDetalhe& editor, const char* painel, int indice)
{
    return botaoDoPainel(editor, painel, indice);
}

// Base of the behaviours that run row editors: the context they get.
class ComEditores : public ComportamentoProduto {
protected:
    // Builds the data object on the first call, on the connection of the product's query, and
    // reuses it afterwards. The liga of each derived class calls it, which is what makes dados()
    // usable in their handlers.
    ContextoFilho contexto(TF_ProdutosDetalhe& editor)
    {
        if (!dados_)
            dados_ = std::make_unique<DadosFilhasProduto>(editor.MainTable->database());
        return {*editor.MainTable, *dados_};
    }
    // Dereferences without a check: contexto must have run first.
    DadosFilhasProduto& dados() { return *dados_; }

private:
    std::unique_ptr<DadosFilhasProduto> dados_;
};

// One child list: its add, alter and delete buttons (and the grid's double
// click) open its row editor on the list's query.
class ListaFilha : public ComEditores {
public:
    explicit ListaFilha(DefinicaoLista definicao) : d_(std::move(definicao)) {}

    // Wires the three buttons, the double click and the change flag. A list without porUso gets
    // its row editor here, once, with the product editor as parent; with porUso only the data
    // object is prepared, and executa builds an editor for each click.
    void liga(TF_ProdutosDetalhe& editor) override
    {
        db::Query& linhas = editor.consulta(d_.consulta);
        if (!d_.porUso)
            editorFilho_ = d_.editor(linhas, contexto(editor), &editor);
        else
            contexto(editor);
        // In the order of the panel's buttons: the index i picks both the button and its
        // operation, and is also the number that depois receives.
        const std::function<void(EditorFilhoProduto&, db::Query&)> operacoes[] = {
            [](EditorFilhoProduto& e, db::Query& q) { e.NovoRegistro(q); },
            [](EditorFilhoProduto& e, db::Query& q) { e.AlteraRegistro(q); },
            [](EditorFilhoProduto& e, db::Query& q) { e.ExcluiRegistro(q); }};
        for (int i = 0; i < 3; ++i) {
            QToolButton* b = botao(editor, d_.painel, i);
            libera(*b);
            ui::guardedConnect(b, &QToolButton::clicked, &editor, [this, &editor, &linhas, i, operacao = operacoes[i]] {
                // A list with its own delete check skips the save step. For Q_Composicao a delete
                // runs the function from checaExclusaoComposicao and then the operation with
                // Antes::Nada, while add and alter still save first. A throw from the check keeps
                // the delete from starting.
                if (i == 2 && d_.antesDeExcluir) {
                    d_.antesDeExcluir(editor, linhas);
                    executa(editor, linhas, operacao, Antes::Nada);
                } else {
                    executa(editor, linhas, operacao, d_.antes);
                }
                if (d_.depois)
                    d_.depois(editor, linhas, i);
            });
        }
        auto* grade = editor.controle<ui::DataGrid>(d_.grade);
        QToolButton* alterar = botao(editor, d_.painel, 1);
        // The double click goes through the alter button rather than straight to executa: it gets
        // the same save step and hooks, and does nothing while the button is disabled, as
        // ligaEstoque does for rows without permission.
        ui::guardedConnect(grade, &QAbstractItemView::doubleClicked, &editor, [alterar] {
            if (alterar->isEnabled())
                alterar->click();
        });
        // Only a posted or deleted row counts as a change. The handlers are assigned, so another
        // one set on afterPost or afterDelete of the same query would take their place;
        // RegrasDasListas and ColunasDasGrades use other events.
        const auto marcaMudanca = [this](db::Query&) { mudou_ = true; };
        linhas.events().afterPost = marcaMudanca;
        linhas.events().afterDelete = marcaMudanca;
    }
    void exibe(TF_ProdutosDetalhe&) override {}

private:
    // Save step, operation, revision, in that order. A throw in one of them skips the rest: when
    // the product cannot be saved, the row editor does not open.
    void executa(TF_ProdutosDetalhe& editor, db::Query& linhas,
                 const std::function<void(EditorFilhoProduto&, db::Query&)>& operacao, Antes antes)
    {
        auto& edicao = editor.edicao;
        auto& estado = editor.lista().estado;
        // Lowers the flag on every way out, exceptions included. The guard lives until the
        // function ends, so after GravacaoEstoque the flag stays up during the row editor's
        // operation as well as during the save.
        struct Restaura {
            EdicaoProduto& edicao;
            ~Restaura() { edicao.V_ALTERANDO_ESTOQUE = false; }
        } restaura{edicao};
        switch (antes) {
        case Antes::Nada:
            break;
        case Antes::Gravacao:
            gravacaoIntermediaria(editor);
            break;
        case Antes::GravacaoIdioma:
            estado.ValidarTabelasFilhasProduto = false;
            gravacaoIntermediaria(editor);
            estado.ValidarTabelasFilhasProduto = true;
            break;
        case Antes::GravacaoEstoque:
            edicao.V_ALTERANDO_ESTOQUE = true;
            gravacaoIntermediaria(editor);
            break;
        }
        // Reset after the save and right before the operation, so that nothing posted by the save
        // itself passes for a change made in the row editor.
        mudou_ = false;
        // An editor built for this click is gone at the end of the block, before the revision is
        // handled.
        if (d_.porUso) {
            const auto porUso = d_.editor(linhas, contexto(editor), &editor);
            operacao(*porUso, linhas);
        } else {
            operacao(*editorFilho_, linhas);
        }
        // Q_RegistroRotulo is the list that asks for this: adding a row posts it, mudou_ turns
        // true and the revision is updated; giving up the add posts nothing, and the revision
        // stays as it was.
        if (d_.revisaAposMudanca && mudou_)
            editor.lista().atualizaNumeroRevisaoFichaTecnica(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").asFloat());
    }

    DefinicaoLista d_;
    // Null for a list with porUso, where executa uses a local editor instead.
    std::unique_ptr<EditorFilhoProduto> editorFilho_;
    bool mudou_ = false;
};

// Row defaults and the checks before a row is posted.
class RegrasDasListas : public ComEditores {
public:
    // Fills event slots of the child queries. The handlers stay with the queries and refer to this
    // object, the product's query or the editor without owning them, so all three must live as
    // long as rows can be inserted, posted or scrolled.
    void liga(TF_ProdutosDetalhe& editor) override
    {
        contexto(editor);
        db::Query& produto = *editor.MainTable;
        // Read from the product's row when an event fires, not when liga runs: a key that the
        // product receives in the save before the row editor opens still reaches the new row.
        const auto sequencial = [&produto] { return produto.fieldByName("SEQUENCIAL_PRODUTO").value(); };
        const auto material = [&produto] { return produto.fieldByName("CODIGO_MATERIAL").value(); };
        const auto chave = [](const char* sequencia) { return frame::ProximoSequencial(QString::fromUtf8(sequencia)); };

        auto& descricao = editor.consulta("Q_Descricao").events();
        descricao.afterInsert = [=](db::Query& q) {
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencial());
            q.fieldByName("ID_PRODUTO_PCP").setFloat(chave("ZORPA_VEN.SQ_Produto_PCP"));
        };
        // Covers a row inserted while the product's key was still null; a key already set is left
        // alone.
        descricao.beforePost = [=](db::Query& q) {
            if (q.fieldByName("SEQUENCIAL_PRODUTO").isNull())
                q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencial());
        };

        auto& certificado = editor.consulta("Q_Composicao_Certificado").events();
        certificado.afterInsert = [=](db::Query& q) {
            q.fieldByName("ID_COMPOSICAO_CERTIFICADO").setFloat(chave("ZORPA_VEN.SQ_COMPOSICAO_CERTIFICADO"));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencial());
        };
        // The product's percentages may not pass 100 together. The stored sum still holds the old
        // value of an altered row, so that is taken out first: with 90 stored, a row going from 30
        // to 40 gives 90 - 30 + 40 = 100 and passes, while 45 gives 105 and is refused. A new row
        // is not in the sum yet, so nothing is subtracted.
        certificado.beforePost = [this, &editor, sequencial](db::Query& q) {
            const double soma = dados().somaPercentualCertificado(sequencial());
            const double anterior = q.state() == db::DatasetState::Insert ? 0 : porcentagemAnterior(editor);
            // Rounded before the comparison, so that a floating-point residue just above 100 does
            // not refuse an exact total.
            if (ArredondaValor(2, soma - anterior + q.fieldByName("PERCENTUAL").asFloat()) > 100) {
                ui::showMessage(QStringLiteral("Porcentagem não deve ultrapassar a 100% !"),
                                ui::MessageKind::Information);
                throw SilentAbort();
            }
        };

        // The row gets two numbers: ID_TABELA_NUTRICIONAL from the sequence, and CODIGO worked out
        // by the data object for this product.
        editor.consulta("Q_Tabela_Nutricional").events().afterInsert = [this, sequencial, chave](db::Query& q) {
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencial());
            q.fieldByName("ID_TABELA_NUTRICIONAL").setFloat(chave("ZORPA_VEN.SQ_TABELA_NUTRICIONAL"));
            q.fieldByName("CODIGO").setFloat(dados().proximoCodigoNutricional(sequencial()));
        };

        editor.consulta("Q_RegistroRotulo").events().afterInsert = [=](db::Query& q) {
            q.fieldByName("ID_REGISTRO_ROTULO").setFloat(chave("ZORPA_VEN.SQ_REGISTRO_ROTULO"));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencial());
        };

        ligaEstoque(editor, produto, material);

        // Conversions, like the stock and supplier rows, hang on CODIGO_MATERIAL, where the lists
        // above use SEQUENCIAL_PRODUTO.
        auto& conversao = editor.consulta("Q_Conversao_Unidade").events();
        conversao.afterInsert = [=](db::Query& q) {
            q.fieldByName("CODIGO_MATERIAL").setValue(material());
            q.fieldByName("UNIDADE_DEFAULT").setFloat(0);
        };
        conversao.beforePost = [](db::Query& q) {
            // The text shown in the grid is derived from the flag at each post: 1 gives "Sim",
            // another value, such as the 0 a new row starts with, gives "Não".
            q.fieldByName("DESCRICAO_DEFAULT")
                .setString(q.fieldByName("UNIDADE_DEFAULT").asInteger() == 1 ? "Sim" : "Não");
            // The negated comparison refuses zero, negative values and a not-a-number alike.
            if (!(q.fieldByName("FATOR_CONVERSAO").asFloat() > 0)) {
                ui::showMessageBox(QStringLiteral("Atenção! O Fator de Conversão tem que ser maior que zero"),
                                   QStringLiteral("Atenção"), ui::BoxIcon::Warning);
                throw SilentAbort();
            }
        };

        auto& fornecimento = editor.consulta("Q_Fornecimento").events();
        fornecimento.afterInsert = [&produto, chave, material](db::Query& q) {
            q.fieldByName("SEQUENCIAL_MATERIAL_FORNECEDOR").setFloat(chave("ZORPA_MAT.SQ_MATERIAL_FORNECEDOR"));
            q.fieldByName("CODIGO_MATERIAL").setValue(material());
            // Our own material code is only a starting value; the duplicate check reads whatever
            // the field holds when the row is posted.
            q.fieldByName("CODIGO_MATERIAL_FORNECEDOR").setString(produto.fieldByName("CODIGO_MATERIAL").asString());
        };
        fornecimento.beforePost = [this](db::Query& q) {
            // The row's own key goes along with the three values, so that an altered row can be
            // told apart from another row with the same material, supplier and code.
            if (dados().fornecedorDuplicado(q.fieldByName("CODIGO_MATERIAL").value(),
                                            q.fieldByName("CODIGO_FORNECEDOR").value(),
                                            q.fieldByName("CODIGO_MATERIAL_FORNECEDOR").value(),
                                            q.fieldByName("SEQUENCIAL_MATERIAL_FORNECEDOR").value())) {
                ui::showMessage(
                    QStringLiteral("Atenção! Este material já está cadastrado para este fornecedor! Por favor, verifique!"),
                    ui::MessageKind::Error);
                throw SilentAbort();
            }
        };
    }
    void exibe(TF_ProdutosDetalhe&) override {}

private:
    // Looks for the certificate row editor by type among the product editor's children, where
    // ListaFilha puts it by passing the product editor as parent. With none found the old value
    // counts as 0, so the whole stored sum stands.
    static double porcentagemAnterior(TF_ProdutosDetalhe& editor)
    {
        auto* e = editor.findChild<TF_ProdutosDetalheComposicaoCertificado*>();
        return e ? e->porcentagem_anterior : 0;
    }

    // The stock rows of the material: defaults on insert, checks of warehouse and address on post,
    // and alter and delete buttons that follow the current row.
    void ligaEstoque(TF_ProdutosDetalhe& editor, db::Query& produto, std::function<db::Value()> material)
    {
        auto& estoque = editor.consulta("Q_Enderecamento").events();
        estoque.afterInsert = [&produto, material](db::Query& q) {
            q.fieldByName("CODIGO_MATERIAL").setValue(material());
            q.fieldByName("ESTOQUE_MINIMO").setFloat(0);
            q.fieldByName("ESTOQUE_MAXIMO").setFloat(0);
            q.fieldByName("ATIVO").setFloat(1);
            q.fieldByName("XYZ").setString("X");
            q.fieldByName("CODIGO_IDENTIFICACAO").setValue(produto.fieldByName("CODIGO_IDENTIFICACAO").value());
            q.fieldByName("DESCRICAO_IDENTIFICACAO").setValue(produto.fieldByName("DESCRICAO_IDENTIFICACAO").value());
        };
        estoque.beforePost = [this](db::Query& q) {
            // The warehouse is settled first, because the address is then looked up within it.
            if (!dados().almoxarifadoPermitido(q.fieldByName("CODIGO_ALMOXARIFADO").value())) {
                ui::showMessage(QStringLiteral("ATENÇÃO: Almoxarifado inexistente ou a empresa não tem permissão !"),
                                ui::MessageKind::Error);
                throw SilentAbort();
            }
            // The address by its description, as typed in the row editor.
            const QString texto = QString::fromStdString(q.fieldByName("ENDERECAMENTO").asString());
            // Three outcomes: an active address gives its id, an inactive one refuses the row, and
            // a text with no match stores null, replacing an id the row had, and lets the post go
            // on without a message.
            const auto achado = dados().endereco(texto, q.fieldByName("CODIGO_ALMOXARIFADO").value());
            if (achado && !achado->ativo) {
                ui::showMessage(QStringLiteral("ATENÇÃO: Endereçamento ") + texto +
                                    QStringLiteral(", não está ativo no Sistema. Por favor verifique!"),
                                ui::MessageKind::Error);
                throw SilentAbort();
            }
            q.fieldByName("ID_ENDERECO_ALMOXARIFADO").setValue(achado ? achado->id : db::Value());
        };
        // PERMISSAO 1 on the current row enables alter and delete, another value disables them,
        // and add is not touched. Without vPermissaoProdutoPD, in approval situation "P" or with
        // the query closed, it returns early, so that moving between rows does not re-enable
        // buttons that were disabled for another reason.
        estoque.afterScroll = [&editor](db::Query& q) {
            const auto& estado = editor.lista().estado;
            if (!estado.vPermissaoProdutoPD || editor.vSituacaoAprovacao == "P" || !q.active())
                return;
            const bool permitido = q.fieldByName("PERMISSAO").asInteger() == 1;
            for (int i : {1, 2})
                botao(editor, "pnlBotaoEstoque", i)->setEnabled(permitido);
        };
    }
};

// "Copiar Tabela": another product's nutrition lines, added to this product's.
class CopiaNutricional : public ComEditores {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        contexto(editor);
        auto* copiar = editor.controle<QToolButton>("b_copiar");
        libera(*copiar);
        ui::guardedConnect(copiar, &QToolButton::clicked, &editor, [this, &editor] {
            db::Query& produto = *editor.MainTable;
            const db::Value origem = technical_sheet::pesquisa(
                DadosFilhasProduto::pesquisaProdutoNutricional(produto.fieldByName("SEQUENCIAL_PRODUTO").value()));
            // Saved before the copy, so that the lines go to a product already stored. The save
            // also runs when the lookup returned null; only the copy is skipped then.
            gravacaoIntermediaria(editor);
            if (origem.isNull())
                return;
            dados().copiaTabelaNutricional(origem, produto.fieldByName("SEQUENCIAL_PRODUTO").value());
            db::Query& linhas = editor.consulta("Q_Tabela_Nutricional");
            // The copy does not go through this query, so it is reopened to show the added lines.
            linhas.close();
            linhas.open();
        });
    }
    void exibe(TF_ProdutosDetalhe&) override {}
};

// "Pesquisar" on the change history: the product's log between two dates.
class HistoricoAlteracao : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        auto* pesquisar = editor.controle<QAbstractButton>("b_executa");
        libera(*pesquisar);
        ui::guardedConnect(pesquisar, &QAbstractButton::clicked, &editor, [&editor] { pesquisa(editor); });
    }
    void exibe(TF_ProdutosDetalhe&) override {}

    // The box's date; a date that does not exist or is incomplete is refused
    // with the box focused, its text kept for the user to correct.
    static QDate dataDe(ui::DateEdit& caixa)
    {
        // The exception goes on unchanged once the focus has moved, so pesquisa stops before it
        // touches the query.
        try {
            return caixa.checkedDate();
        } catch (...) {
            ui::focusControl(caixa);
            throw;
        }
    }

    // Both dates are checked before the query is closed, so a refused search leaves the previous
    // result in the grid.
    static void pesquisa(TF_ProdutosDetalhe& editor)
    {
        auto& caixaInicial = *editor.controle<ui::DateEdit>("dedtDataInicial");
        auto& caixaFinal = *editor.controle<ui::DateEdit>("dedtDataFinal");
        if (caixaInicial.isBlank() || caixaFinal.isBlank()) {
            ui::showMessage(QStringLiteral("Informe uma data inicial e final."), ui::MessageKind::Information);
            throw SilentAbort();
        }
        const QDate inicial = dataDe(caixaInicial);
        const QDate final = dataDe(caixaFinal);
        // Equal dates pass, which allows a search within a single day; only an end before the
        // start is refused.
        if (final < inicial) {
            ui::showMessage(QStringLiteral("A data inicial não pode ser maior que a data final."),
                            ui::MessageKind::Information);
            throw SilentAbort();
        }
        db::Query& historico = editor.consulta("Q_Historico");
        // Closed first, because the new parameters take effect when the query opens again. The
        // product's code is read at each search, so the log belongs to the product now in the
        // editor.
        historico.close();
        historico.paramByName("CODIGO_PRODUTO").setValue(editor.MainTable->fieldByName("CODIGO_PRODUTO").value());
        historico.paramByName("DATA_ALTERACAO_INICIAL").setValue(db::DateTime(inicial.year(), static_cast<unsigned>(inicial.month()), static_cast<unsigned>(inicial.day())));
        historico.paramByName("DATA_ALTERACAO_FINAL").setValue(db::DateTime(final.year(), static_cast<unsigned>(final.month()), static_cast<unsigned>(final.day())));
        historico.open();
    }
};

// The columns the child grids show, their captions, and the display formats
// of their numbers (set again on every open).
class ColunasDasGrades : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        for (const auto& [consulta, colunas] : colunasPorConsulta()) {
            db::Query& q = editor.consulta(consulta);
            std::vector<ui::DataGrid::Column> mostradas;
            for (const Coluna& c : colunas)
                mostradas.push_back({c.campo, QString::fromUtf8(c.legenda)});
            // Grids are matched by the query behind their data source, not by name, so the columns
            // reach each grid that shows the query. The data sources must already be set when liga
            // runs; a grid without one is passed over.
            for (auto* grade : editor.findChildren<ui::DataGrid*>())
                if (grade->dataSource() && &grade->dataSource()->query() == &q)
                    grade->setColumns(mostradas);
            // The columns are copied through a named capture, as a structured binding cannot be
            // captured plainly before C++20. Columns with an empty format are skipped and keep
            // their field's own display. A query already open at this point gets its formats at
            // its next open.
            q.events().afterOpen = [colunas = colunas](db::Query& aberta) {
                for (const Coluna& c : colunas)
                    if (*c.formato)
                        aberta.fieldByName(c.campo).setDisplayFormat(c.formato);
            };
        }
    }
    void exibe(TF_ProdutosDetalhe&) override {}

private:
    // The event handlers keep these pointers, not the text, so they must point to literals or to
    // text that outlives the queries.
    struct Coluna {
        const char* campo;
        const char* legenda;
        const char* formato = ""; // display format of a number column
    };
    static const std::vector<std::pair<std::string, std::vector<Coluna>>>& colunasPorConsulta()
    {
        // Built on the first call and shared afterwards. The columns are handed to the grid in the
        // order written here, and a campo with a format must be a field of the query, since
        // afterOpen looks it up by name. The formats give two decimals, or four for
        // FATOR_CONVERSAO.
        static const std::vector<std::pair<std::string, std::vector<Coluna>>> todas{
            {"Q_Descricao",
             {{"ID_IDIOMA", "Código"}, {"IDIOMA", "Idioma"}, {"DESCRICAO", "Descrição"},
              {"DESCRICAO_MINISTERIO", "Descrição Ministério"}}},
            {"Q_Composicao_Certificado",
             {{"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade", "##,###,##0.00"},
              {"PERCENTUAL", "Percentual", "##0.00"}}},
            {"Q_Composicao",
             {{"CODIGO_ALMOXARIFADO", "Almoxarifado"}, {"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO", "Descrição"},
              {"QUANTIDADE", "Quantidade", "##,###,##0.00"}, {"PERCENTUAL_FINANCEIRO", "%Financeiro", "##0.00"},
              {"PERCENTUAL_PESO", "% Peso", "##0.00"}}},
            {"Q_ComposicaoRastreabilidade", {{"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO", "Descrição"}}},
            {"Q_Grupo_Produto", {{"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO_PRODUTO", "Descrição"}}},
            {"Q_Similar_Pallet", {{"CODIGO_PRODUTO_FILHO", "Produto"}, {"PRODUTO_FILHO", "Descrição"}}},
            {"Q_Tabela_Nutricional",
             {{"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade"},
              {"PERCENTUAL_DIARIO", "Percentual Diário "}}},
            {"Q_EAN13",
             {{"CODIGO_EMPRESA", "Código Empresa"}, {"CODIGO_EAN", "Código Barras"}, {"EMPRESA", "Empresa"},
              {"DESCRICAO_PADRAO", "Padrão"}}},
            {"Q_RegistroRotulo",
             {{"CODIGO_EMPRESA", "Empresa"}, {"RAZAO_SOCIAL", "Razão Social"}, {"REGISTRO_ROTULO", "Registro Rótulo"}}},
            {"Q_Enderecamento",
             {{"CODIGO_ALMOXARIFADO", "Almoxarifado"}, {"NOME", "Descrição"}, {"ATIVADO", "Ativo"},
              {"CODIGO_EMPRESA", "Empresa"}, {"ENDERECAMENTO", "Endereçamento"}, {"CODIGO_UNIDADE_MEDIDA", "Und"},
              {"ESTOQUE_MINIMO", "Estoque Mínimo", "##,###,##0.00"},
              {"ESTOQUE_MAXIMO", "Estoque Máximo", "##,###,##0.00"}}},
            {"Q_Conversao_Unidade",
             {{"UNIDADE_MEDIDA_CONVERSAO", "Unidade Compra"}, {"FATOR_CONVERSAO", "Fator Conversão", "##,##0.0000"},
              {"DESCRICAO_DEFAULT", "Padrão"}}},
            {"Q_Fornecimento",
             {{"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social"},
              {"CODIGO_MATERIAL_FORNECEDOR", "Cod. Fabricante"}, {"DESCRICAO", "Descrição Material Fornecedor"},
              {"CODIGO_UNIDADE_MEDIDA", "Und"}}},
            {"Q_PadraoProduto", {{"DESCRICAO", "Descrição"}, {"REFERENCIA", "Referência"}}},
            {"Q_ImagemFichaTecnica", {{"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Nome Arquivo"}}},
            {"Q_Historico",
             {{"DATA_ALTERACAO", "Data"}, {"USUARIO", "Usuário"}, {"NOME_TABELA", "Tabela"}, {"NOME_CAMPO", "Campo"},
              {"VALOR_ANTERIOR", "Valor Anterior"}, {"VALOR_ATUAL", "Valor Novo"}}},
            // The key and the approval code stay hidden: the situation shows as its text.
            {"Q_Bloqueio",
             {{"DATA", "Data"}, {"TIPO", "Tipo"}, {"MOTIVO", "Motivo"}, {"USUARIO", "Usuário"},
              {"DESCRICAO_SITUACAO_APROVACAO", "Situação Aprovação"}, {"USUARIO_APROVACAO", "Usuário Aprovação"},
              {"DATA_APROVACAO", "Data Aprovação"}, {"DESCRICAO_OPS", "Motivo Reprovação"}}},
        };
        return todas;
    }
};

} // namespace

void adicionaComportamentosFilhas(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<ColunasDasGrades>());
    lista.push_back(std::make_unique<RegrasDasListas>());
    // Read by position. Q_RegistroRotulo, with Nada, true, true, opens without saving the product,
    // builds its editor for each click and updates the revision after a change. Q_Composicao
    // spells out false, false only to reach the two functions at the end.
    const DefinicaoLista listas[] = {
        {"pnlBotaoIdiomas", "grdIdiomas", "Q_Descricao", fabrica<TF_ProdutosDetalheDescricao>(), Antes::GravacaoIdioma},
        {"pnlBotaoGTIN", "grdGtin", "Q_EAN13", fabrica<TF_ProdutosDetalheGuiaEan13>(), Antes::GravacaoIdioma},
        {"pnlBotaoCertificadoGuiaTransito", "grdCertificado", "Q_Composicao_Certificado",
         fabrica<TF_ProdutosDetalheComposicaoCertificado>(), Antes::Gravacao},
        {"pnlBotaoTabelaNutricional", "grdTabelaNutricional", "Q_Tabela_Nutricional",
         fabrica<TF_ProdutosDetalheTabelaNutricional>(), Antes::Gravacao},
        {"pnlBotaoRotulo", "cxgRegistroRotulo", "Q_RegistroRotulo", fabrica<TF_ProdutosDetalhe_Rotulo>(), Antes::Nada,
         true, true},
        {"Panel7", "grdComposicao", "Q_Composicao", fabrica<TF_ProdutosDetalheComposicaoProduto>(), Antes::Gravacao,
         false, false, checaExclusaoComposicao(), depoisDaComposicao()},
        {"pnlBotaoEstoque", "grdEnderecamento", "Q_Enderecamento", fabrica<TF_ProdutosDetalheEnderecamento>(),
         Antes::GravacaoEstoque},
        {"pnlBotaoConversaoUnidade", "grdConversaoUnidade", "Q_Conversao_Unidade",
         fabrica<TF_ProdutosDetalheConversaoUnidade>(), Antes::GravacaoEstoque},
        {"pnlBotaoCompra", "grdFornecimento", "Q_Fornecimento", fabrica<TF_ProdutosDetalheFornecimento>(),
         Antes::GravacaoEstoque},
    };
    // Each ListaFilha takes its own copy of the definition, since the array ends with this
    // function while the behaviours stay in the caller's list.
    for (const auto& definicao : listas)
        lista.push_back(std::make_unique<ListaFilha>(definicao));
    lista.push_back(std::make_unique<CopiaNutricional>());
    lista.push_back(std::make_unique<HistoricoAlteracao>());
}

} // namespace orbelan::products
