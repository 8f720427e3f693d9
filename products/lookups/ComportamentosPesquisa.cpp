/*
 * Ties every row of the lookup table to its edit in the product editor, so that a typed or
 * searched code is checked and its description filled in. Leaving the edit and choosing a row in
 * the search dialog both end in `saida`, which picks the check by the field's `forma`. The checks
 * share no result of their own: they read the code from the current row of `MainTable` and write
 * descriptions and keys back to it. `liga` must run before `exibe`, because it sets the editor
 * pointer and the reader the checks use.
 */
#include "products/lookups/ComportamentosPesquisa.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/lookups/CamposPesquisaProduto.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace orbelan::products {

namespace {

using Campo = CampoPesquisaProduto;

// Tells whether a code counts as not given: null, an empty text or exactly "0". The test is on the
// text, so "00" counts as a code and goes on to the lookup.
bool vazioOuZero(const db::Value& v)
{
    if (v.isNull())
        return true;
    const std::string texto = v.toString();
    return texto.empty() || texto == "0";
}

// Finds a table row by the name of its edit, comparing text and not pointers. The name must be in
// the table, since the result is dereferenced directly, and the reference returned is to the
// table's own row.
const Campo& campo(const char* edit)
{
    const auto& campos = camposPesquisaProduto();
    return *std::find_if(campos.begin(), campos.end(), [edit](const Campo& c) { return std::string_view(c.edit) == edit; });
}

// Does not return, so a caller that has to clear fields must do it before the call. A null or
// disabled `foco` only skips the focus; the message and the abort still happen.
[[noreturn]] void recusa(QWidget* foco, const QString& mensagem, ui::MessageKind tipo)
{
    ui::showMessage(mensagem, tipo);
    if (foco && foco->isEnabled())
        ui::focusControl(*foco);
    throw SilentAbort();
}

class CamposPesquisa : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        editor_ = &editor;
        dados_ = std::make_unique<DadosPesquisaProduto>(editor.MainTable->database());
        // Both callbacks keep a reference to the table row and to this object, so both must stay
        // alive as long as the controls can call them.
        for (const Campo& c : camposPesquisaProduto()) {
            auto* edit = editor.controle<QLineEdit>(c.edit);
            auto* caixa = qobject_cast<technical_sheet::CampoPesquisa*>(edit->parentWidget());
            caixa->aoPesquisar = [this, &c] { pesquisa(c); };
            ui::setExitCheck(*edit, [this, &c] { saida(c); });
        }
        ligaPesosPeca();
    }
    // The classification's check runs once as the editor shows.
    void exibe(TF_ProdutosDetalhe&) override { saida(campo("DBEdit16")); }

private:
    db::Query& produto() const { return *editor_->MainTable; }
    db::Field& f(const char* nome) const { return produto().fieldByName(nome); }
    QWidget* edit(const Campo& c) const { return editor_->controle(c.edit); }

    // Looks up one column for the code now in the row, not for the text of the edit. `coluna` may
    // be an SQL expression as well as a plain name, as the UPPER(SUBSTR(...)) in
    // `classificacaoFiscal` shows.
    db::Value busca(const Campo& c, const char* coluna, const QString& condicao = {}) const
    {
        return frame::RetornaValorCampo(QString::fromUtf8(c.tabela), QString::fromUtf8(coluna),
                                        QString::fromUtf8(c.chave), f(c.campo).value(), condicao);
    }
    // The extra condition is optional and is built from the row at each check, so it follows other
    // fields changed since the last one.
    QString condicao(const Campo& c) const
    {
        return c.condicao ? QString::fromStdString(c.condicao(produto())) : QString();
    }

    // The button: the dialog, the chosen code into the row, the exit check.
    void pesquisa(const Campo& c)
    {
        const bool unidadeVenda = std::string_view(c.edit) == "edtUnidadeVenda";
        // A chamber is searched within a warehouse, so the search stops here with an abort while
        // the warehouse code is null, empty or "0". No control is focused.
        if (std::string_view(c.edit) == "edtCamara" && vazioOuZero(f("CODIGO_ALMOXARIFADO").value()))
            recusa(nullptr, QStringLiteral("É necessário informar o Almoxarifado Padrâo!"), ui::MessageKind::Warning);
        // An address needs its chamber in the same way, but this case ends with a plain return
        // after the focus goes to the chamber edit.
        if (std::string_view(c.edit) == "edtEnderecoAlmoxarifado" && vazioOuZero(f("CODIGO_CAMARA").value())) {
            informaCamara(QStringLiteral("Atenção! Informe uma Câmara!"));
            return;
        }
        if (!unidadeVenda && edit(c)->isEnabled())
            ui::focusControl(*edit(c));
        // A null result means nothing was chosen: the row keeps its code and no check runs.
        const db::Value escolhido = technical_sheet::pesquisa(c.sql(produto()), c.operador);
        if (!escolhido.isNull()) {
            // The code must be in the row before `saida` is called, because the checks read it
            // from there.
            f(c.campo).setValue(escolhido);
            saida(c);
        }
        // The sale unit is not focused before the dialog; focus goes on to DBEdit3 afterwards,
        // even when nothing was chosen. An abort thrown by the check skips this step.
        if (unidadeVenda) {
            QWidget* unidadePeso = editor_->controle("DBEdit3");
            if (unidadePeso->isEnabled() && unidadePeso->isVisible())
                ui::focusControl(*unidadePeso);
        }
    }

    void saida(const Campo& c)
    {
        // `Preenche` fills without testing, `ValidaLimpa` clears a code that is not found,
        // `ValidaMantem` keeps it and returns the focus, and `Especial` hands over to a method
        // chosen by the edit's name.
        switch (c.forma) {
        case FormaSaida::Preenche:
            preenche(c);
            break;
        case FormaSaida::ValidaLimpa:
            validaLimpa(c);
            break;
        case FormaSaida::ValidaMantem:
            validaMantem(c);
            break;
        case FormaSaida::Especial:
            especial(c);
            break;
        }
    }

    void preenche(const Campo& c)
    {
        // The result is written untested, so a lookup that gives null also empties the
        // description, without a message.
        f(c.descricao).setValue(busca(c, c.coluna));
        // The second lookup is only for rows that name a key column. `campoChave` is tested by its
        // first character, so it must point at a string and not be null.
        if (*c.campoChave)
            f(c.campoChave).setValue(busca(c, c.colunaChave));
    }

    void validaLimpa(const Campo& c)
    {
        // A code not given leaves the description as it is, unlike in `validaMantem`, which clears
        // it.
        if (vazioOuZero(f(c.campo).value()))
            return;
        const db::Value descricao = busca(c, c.coluna, condicao(c));
        if (descricao.isNull()) {
            ui::showMessage(QString::fromUtf8(c.mensagem), ui::MessageKind::Information);
            // Code and description are both cleared before the throw, so the refused code does not
            // stay in the row.
            f(c.campo).setValue({});
            f(c.descricao).setValue({});
            throw SilentAbort();
        }
        f(c.descricao).setValue(descricao);
    }

    void validaMantem(const Campo& c)
    {
        if (vazioOuZero(f(c.campo).value())) {
            f(c.descricao).setValue({});
            return;
        }
        const db::Value descricao = busca(c, c.coluna, condicao(c));
        // The refusal leaves the typed code in the row for the user to correct; the description is
        // not touched either, since `recusa` does not return.
        if (descricao.isNull())
            recusa(edit(c), QString::fromUtf8(c.mensagem), ui::MessageKind::Warning);
        f(c.descricao).setValue(descricao);
    }

    // The chamber edit takes the focus after the error (no abort).
    void informaCamara(const QString& mensagem)
    {
        ui::showMessage(mensagem, ui::MessageKind::Error);
        QWidget* camara = editor_->controle("edtCamara");
        if (camara->isEnabled())
            ui::focusControl(*camara);
    }

    void especial(const Campo& c)
    {
        // The names are those of the table's edits. A row marked `Especial` whose name has no
        // branch here gets no check at all.
        const std::string_view nome = c.edit;
        if (nome == "edtFamilia")
            familia(c);
        else if (nome == "edtGrupoProduto")
            grupo(c);
        else if (nome == "edtUnidadeVenda")
            unidadeVenda(c);
        else if (nome == "edtCategoriaSIF")
            categoriaSif(c);
        else if (nome == "edtCamara")
            camara(c);
        else if (nome == "DBEdit16")
            classificacaoFiscal(c);
        else if (nome == "edtEnderecoAlmoxarifado")
            endereco(c);
        else if (nome == "DBEdit37")
            grupoRendimento(c);
    }

    // An emptied address also drops its stored id.
    void endereco(const Campo& c)
    {
        if (vazioOuZero(f(c.campo).value())) {
            f(c.descricao).setValue({});
            f(c.campoChave).setValue({});
            return;
        }
        // The chamber is part of the search key, so without it the lookup is not tried. The typed
        // address stays in the row.
        if (vazioOuZero(f("CODIGO_CAMARA").value())) {
            informaCamara(QStringLiteral("Atenção! É necessário informar a Câmara!"));
            return;
        }
        // The same address code may be looked up with different results, as material and chamber
        // go into the search with it.
        const auto achado =
            dados_->endereco(f(c.campo).value(), f("CODIGO_MATERIAL").value(), f("CODIGO_CAMARA").value());
        if (achado) {
            f(c.descricao).setValue(achado->descricao);
            f(c.campoChave).setValue(achado->id);
            return;
        }
        ui::showMessage(QString::fromUtf8(c.mensagem), ui::MessageKind::Error);
        if (edit(c)->isEnabled())
            ui::focusControl(*edit(c));
        // An address not found clears id, description and code together, so the id of an earlier
        // address cannot remain beside a new code. There is no abort here.
        for (const char* coluna : {c.campoChave, c.descricao, c.campo})
            f(coluna).setValue({});
    }

    // Only an active yield group is taken.
    void grupoRendimento(const Campo& c)
    {
        // Only null and empty count as not given here; a "0" goes on to the lookup.
        if (f(c.campo).isNull() || f(c.campo).asString().empty()) {
            f(c.campoChave).setValue({});
            f(c.descricao).setValue({});
            return;
        }
        const auto grupo = dados_->grupoRendimento(f(c.campo).value());
        if (!grupo.ativo) {
            // The three columns are cleared first because `recusa` leaves by an exception.
            for (const char* coluna : {c.campoChave, c.descricao, c.campo})
                f(coluna).setValue({});
            recusa(edit(c), QString::fromUtf8(c.mensagem), ui::MessageKind::Warning);
        }
        f(c.campoChave).setValue(grupo.id);
        f(c.descricao).setValue(grupo.descricao);
    }

    void familia(const Campo& c)
    {
        // A family that is not found ends the check with the row unchanged and no message.
        const auto achada = dados_->familia(f(c.campo).value());
        if (!achada)
            return;
        f("FAMILIA").setValue(achada->nome);
        // Defaults are copied only into a new product. On an existing one only the family's name
        // is refreshed, so its own unit, brand and the rest are kept.
        if (produto().state() != db::DatasetState::Insert)
            return;
        // The family's defaults, each followed by its field's own check.
        const std::pair<const db::Value*, const char*> padroes[] = {
            {&achada->unidade, "edtUnidadeVenda"}, {&achada->almoxarifado, "edtAlmoxarifado"},
            {&achada->identificacao, "edtIdentificacao"}, {&achada->marca, "edtMarca"},
            {&achada->tipoEfd, "edtEFDTipo"}, {&achada->grupoIcms, "dbGrpICMS"}, {&achada->linha, "edtLinha"}};
        // The defaults are applied in the order of the table. Each `saida` may show messages or
        // ask a question, and one that aborts stops the defaults after it.
        for (const auto& [valor, nomeEdit] : padroes) {
            // A default that is empty or "0" leaves the product's field as it was.
            if (vazioOuZero(*valor))
                continue;
            const Campo& alvo = campo(nomeEdit);
            f(alvo.campo).setValue(*valor);
            saida(alvo);
        }
        if (!vazioOuZero(achada->especieVolume))
            f("ESPECIE_VOLUME").setValue(achada->especieVolume);
    }

    void grupo(const Campo& c)
    {
        // A group is searched within its family, so without a family code its name is just
        // cleared.
        if (f("CODIGO_FAMILIA").isNull()) {
            f(c.descricao).setValue({});
            return;
        }
        const auto achado = dados_->grupo(f("CODIGO_FAMILIA").value(), f(c.campo).value());
        f(c.descricao).setValue(achado.nome);
        // An inactive group with a code other than zero gives a message only: code and name stay
        // in the row and nothing is aborted.
        if (!achado.ativo && !vazioOuZero(f(c.campo).value()))
            ui::showMessage(QString::fromUtf8(c.mensagem), ui::MessageKind::Error);
    }

    void unidadeVenda(const Campo& c)
    {
        // Here the looked-up column replaces the code itself, so the comparison below sees the
        // stored form of the unit and not what was typed.
        f(c.campo).setValue(busca(c, c.coluna));
        const bool iguais = f(c.campo).asString() == f("CODIGO_UNIDADE_PESO").asString();
        if (iguais || produto().state() != db::DatasetState::Insert)
            return;
        // Asked only for a new product whose two units differ. OK copies the sale unit into
        // CODIGO_UNIDADE_PESO; Cancel leaves both as they are.
        if (ui::showMessage(QStringLiteral("Igualar \"Unidade Venda\" e \"Unidade Impressão Nota\" ?"),
                            ui::MessageKind::Confirmation, ui::Button::Ok | ui::Button::Cancel) == ui::ModalResult::Ok)
            f("CODIGO_UNIDADE_PESO").setValue(f(c.campo).value());
    }

    void categoriaSif(const Campo& c)
    {
        if (f(c.campo).isNull()) {
            f(c.descricao).setValue({});
            return;
        }
        const db::Value descricao = busca(c, c.coluna);
        // The description is written even when null, so an unknown category loses the old text
        // before the message appears. The typed code stays.
        f(c.descricao).setValue(descricao);
        if (descricao.isNull())
            ui::showMessage(QString::fromUtf8(c.mensagem), ui::MessageKind::Error);
    }

    void camara(const Campo& c)
    {
        // A chamber of "0" is turned into null here, so the row holds one form of "no chamber".
        if (vazioOuZero(f(c.campo).value())) {
            f(c.campo).setValue({});
            f(c.descricao).setValue({});
            return;
        }
        const db::Value descricao = busca(c, c.coluna, condicao(c));
        if (descricao.isNull()) {
            // Cleared before `recusa`, which does not return; the focus then goes back to an empty
            // chamber edit.
            f(c.campo).setValue({});
            f(c.descricao).setValue({});
            recusa(edit(c), QString::fromUtf8(c.mensagem), ui::MessageKind::Warning);
        }
        f(c.descricao).setValue(descricao);
    }

    // Four reads by the typed code; a tax type other than 1 drops the IPI
    // from the ICMS base.
    void classificacaoFiscal(const Campo& c)
    {
        f(c.descricao).setValue(busca(c, "UPPER(SUBSTR(DESCRICAO,1,255))"));
        f("ID_CLASSIFICACAO_FISCAL").setValue(busca(c, "ID_CLASSIFICACAO_FISCAL"));
        f("CODIGO_NCM").setValue(busca(c, "CODIGO_NCM"));
        // The comparison is on text, and any result other than exactly "1" sets the flag to 0. A
        // result of "1" leaves the flag as it was, and does not turn it on.
        if (busca(c, "CODIGO_TIPO_TRIBUTACAO").toString() != "1")
            f("DESTACA_IPI_BASE_CALCULO_ICMS").setFloat(0);
    }

    void ligaPesosPeca()
    {
        auto* minimo = editor_->controle("DBEdit18");
        auto* maximo = editor_->controle("DBEdit17");
        ui::setExitCheck(*minimo, [this, minimo] {
            // With no maximum yet, any minimum is accepted, so the minimum can be entered first.
            // Equal weights pass: 2.5 and 2.5 is accepted, a minimum of 3 with a maximum of 2.5 is
            // refused.
            if (!f("PESO_PECA_MAXIMO").isNull() && f("PESO_PECA_MAXIMO").asFloat() < f("PESO_PECA_MINIMO").asFloat())
                recusa(minimo, QStringLiteral("O Peso mínimo deverá ser menor que o Peso máximo!"),
                       ui::MessageKind::Information);
        });
        ui::setExitCheck(*maximo, [this, maximo] {
            if (f("PESO_PECA_MAXIMO").asFloat() < f("PESO_PECA_MINIMO").asFloat())
                recusa(maximo, QStringLiteral("O Peso máximo deverá ser maior que o Peso mínino!"),
                       ui::MessageKind::Information);
        });
    }

    // Not owned, and null until `liga` has run.
    TF_ProdutosDetalhe* editor_ = nullptr;
    std::unique_ptr<DadosPesquisaProduto> dados_;
};

} // namespace

void adicionaComportamentosPesquisa(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<CamposPesquisa>());
}

} // namespace orbelan::products
