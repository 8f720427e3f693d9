/*
 * Builds the dialogs that edit one row of a product's child lists, working on the current row of
 * the linhas query they receive. The constructors lay out the controls and tie them to columns,
 * and lookup callbacks fill description columns from codes. FormShow sets what depends on the row
 * at hand, and B_GravaClick checks the row before handing over to EditorFilhoProduto. A check that
 * ends in SilentAbort keeps the base save from being reached. What concerns the product as a whole
 * comes through contexto_: its own row and the queries in contexto_.dados.
 */
#include "products/child_lists/EditoresFilhosProduto.h"

#include "platform/SilentAbort.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "products/child_lists/DadosFilhasProduto.h"
#include "products/shared/Controles.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QLineEdit>

namespace orbelan::products {

namespace {

// Ends a failed check: the message comes first, the focus goes to the given control once the
// dialog is closed, and the throw leaves the caller. Code after a call therefore runs only when
// the check passed.
[[noreturn]] void recusa(const QString& mensagem, ui::MessageKind tipo, QWidget* foco)
{
    ui::showMessage(mensagem, tipo);
    if (foco)
        ui::focusControl(*foco);
    throw SilentAbort();
}

bool vazio(const db::Field& campo)
{
    return QString::fromStdString(campo.asString()).trimmed().isEmpty();
}

} // namespace

// --- language descriptions --------------------------------------------------------

TF_ProdutosDetalheDescricao::TF_ProdutosDetalheDescricao(db::Query& linhas, ContextoFilho contexto, QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheDescricao", "Detalhe Descrição Produto", linhas, contexto, parent)
{
    edtIdioma = pesquisa("edtIdioma", "Idioma", "ID_IDIOMA", "IDIOMA", &DadosFilhasProduto::pesquisaIdioma, [this] {
        linhas_.fieldByName("IDIOMA").setValue(descricaoDe("ZORPA_PCP.IDIOMA", "descricao", "id_idioma", "ID_IDIOMA"));
    });
    // These two edits are not tied to a column, unlike those made with campo or pesquisa: FormShow
    // has to load them, and B_GravaClick and OnCommit have to carry their text out again.
    TntEdit1 = texto("TntEdit1", "Descrição");
    TntEdit2 = texto("TntEdit2", "Descrição Ministério");
    // The texts go with the row, inside its save.
    OnCommit = [this](bool Excluindo) {
        if (Excluindo)
            return;
        // The edits are read when the hook runs, so the texts go out at full length; the shortened
        // copy made in B_GravaClick is for the row alone.
        DadosFilhasProduto::TextosIdioma textos{TntEdit1->text(), TntEdit2->text(),
                                                contexto_.dados.idiomaUnicode(linhas_.fieldByName("ID_IDIOMA").value())};
        contexto_.dados.gravaTextosIdioma(linhas_.fieldByName("SEQUENCIAL_PRODUTO").value(),
                                          linhas_.fieldByName("ID_PRODUTO_PCP").value(),
                                          linhas_.fieldByName("ID_IDIOMA").value(), textos);
    };
    resize(560, 200);
}

void TF_ProdutosDetalheDescricao::FormShow()
{
    FirstTabField = edtIdioma->edit();
    // The texts are loaded by the row's key and not from DESCRICAO and DESCRICAO_MINISTERIO,
    // because those columns may hold just the (UNICODE) marker or a text cut at 255 characters.
    const auto textos = contexto_.dados.textosIdioma(linhas_.fieldByName("SEQUENCIAL_PRODUTO").value(),
                                                     linhas_.fieldByName("ID_PRODUTO_PCP").value(),
                                                     linhas_.fieldByName("ID_IDIOMA").value());
    TntEdit1->setText(textos.descricao);
    TntEdit2->setText(textos.descricaoMinisterio);
    EditorFilhoProduto::FormShow();
}

void TF_ProdutosDetalheDescricao::B_GravaClick()
{
    // Must come before the fields are read: the language chosen on screen decides below what the
    // row receives.
    writeControls();
    const bool unicode = contexto_.dados.idiomaUnicode(linhas_.fieldByName("ID_IDIOMA").value());
    const QString marcador = QStringLiteral("(UNICODE)");
    // A unicode language puts the literal (UNICODE) in both columns; another one puts the text
    // itself, cut to 255 characters. With a 300-character text the row gets the first 255, while
    // OnCommit still passes on all 300. Both fields are set before the base save so that they go
    // out with the row.
    linhas_.fieldByName("DESCRICAO").setString((unicode ? marcador : TntEdit1->text().left(255)).toStdString());
    linhas_.fieldByName("DESCRICAO_MINISTERIO").setString((unicode ? marcador : TntEdit2->text().left(255)).toStdString());
    EditorFilhoProduto::B_GravaClick();
}

// --- certificate composition --------------------------------------------------------

TF_ProdutosDetalheComposicaoCertificado::TF_ProdutosDetalheComposicaoCertificado(db::Query& linhas,
                                                                                 ContextoFilho contexto,
                                                                                 QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheComposicaoCertificado",
                         "Detalhes da Composição do Certificado e Guia de Trânsito", linhas, contexto, parent)
{
    FirstTabField = campo("edtDescricao", "Descrição", "DESCRICAO", true);
    campo("edtQuantidade", "Quantidade", "QUANTIDADE");
    campo("edtPercentual", "Percentual (%)", "PERCENTUAL");
    resize(520, 190);
}

void TF_ProdutosDetalheComposicaoCertificado::FormShow()
{
    // Taken at each showing, not in the constructor, and before the base FormShow, so it holds the
    // value from before this round of editing.
    porcentagem_anterior = linhas_.fieldByName("PERCENTUAL").asFloat();
    EditorFilhoProduto::FormShow();
}

// --- nutrition table ------------------------------------------------------------------

TF_ProdutosDetalheTabelaNutricional::TF_ProdutosDetalheTabelaNutricional(db::Query& linhas, ContextoFilho contexto,
                                                                         QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheTabelaNutricional", "Detalhes da Tabela Nutricional", linhas, contexto,
                         parent)
{
    campo("edtCodigo", "Código", "CODIGO")->setReadOnly(true);
    FirstTabField = campo("edtDescricao", "Descrição", "DESCRICAO");
    campo("edtQuantidade", "Quantidade", "QUANTIDADE");
    campo("edtPercentualDiario", "Percentual Diário", "PERCENTUAL_DIARIO");
    resize(520, 210);
}

// --- label registrations ----------------------------------------------------------------

TF_ProdutosDetalhe_Rotulo::TF_ProdutosDetalhe_Rotulo(db::Query& linhas, ContextoFilho contexto, QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalhe_Rotulo", "Detalhes Registro Rótulo", linhas, contexto, parent)
{
    edtEmpresa = pesquisa(
        "edtEmpresa", "Empresa", "CODIGO_EMPRESA", "RAZAO_SOCIAL",
        [this] { return DadosFilhasProduto::pesquisaEmpresaRotulo(contexto_.produto.fieldByName("SEQUENCIAL_PRODUTO").value()); },
        [this] { saidaEmpresa(); });
    edtRegistroRotulo = campo("edtRegistroRotulo", "Registro Rótulo", "REGISTRO_ROTULO");
    FirstTabField = edtEmpresa->edit();
    resize(520, 170);
}

// Turns the typed company code into its name. A blank code passes without a message, since
// B_GravaClick has its own check for a missing company. An unknown code is reported and cleared
// from the row together with the name, and the throw stops whatever asked for the lookup.
void TF_ProdutosDetalhe_Rotulo::saidaEmpresa()
{
    if (edtEmpresa->edit()->text().trimmed().isEmpty())
        return;
    const db::Value razao = descricaoDe("ZORPA_FIS.Empresa", "Razao_Social", "Codigo_empresa", "CODIGO_EMPRESA");
    // Null stands for an unknown code here, so a company whose Razao_Social is itself null is
    // treated as not found too.
    if (razao.isNull()) {
        ui::showMessage(QStringLiteral("Código Empresa não encontrado!"), ui::MessageKind::Error);
        ui::focusControl(*edtEmpresa->edit());
        linhas_.fieldByName("CODIGO_EMPRESA").setValue({});
        linhas_.fieldByName("RAZAO_SOCIAL").setValue({});
        throw SilentAbort();
    }
    linhas_.fieldByName("RAZAO_SOCIAL").setValue(razao);
}

void TF_ProdutosDetalhe_Rotulo::B_GravaClick()
{
    writeControls();
    const db::Field& empresa = linhas_.fieldByName("CODIGO_EMPRESA");
    // The order matters: ValidaEmpresaRotulo queries with this code, so a null one is turned away
    // beforehand, and the database is asked only once both columns are filled.
    if (empresa.isNull())
        recusa(QStringLiteral("Código Empresa não encontrado. Por favor, verifique!"), ui::MessageKind::Warning,
               edtEmpresa->edit());
    if (vazio(linhas_.fieldByName("REGISTRO_ROTULO")))
        recusa(QStringLiteral("Registro Rótulo não encontrado. Por favor, verifique!"), ui::MessageKind::Warning,
               edtRegistroRotulo);
    ValidaEmpresaRotulo();
    EditorFilhoProduto::B_GravaClick();
}

void TF_ProdutosDetalhe_Rotulo::ValidaEmpresaRotulo()
{
    const db::Field& empresa = linhas_.fieldByName("CODIGO_EMPRESA");
    // A row being inserted has no stored company to compare with and counts as changed. For a
    // stored row, 10 still 10 gives false, while 10 turned into 12 gives true.
    const bool empresaMudou = linhas_.state() == db::DatasetState::Insert || !(empresa.value() == empresa.oldValue());
    // empresaComRegistroRotulo receives product and company but no row key, so it cannot tell this
    // row from another. Asked about a stored row whose company did not change, it could find that
    // very row and refuse the save; hence the query is skipped then, unless the product itself is
    // being inserted.
    if ((empresaMudou || contexto_.produto.state() == db::DatasetState::Insert) &&
        contexto_.dados.empresaComRegistroRotulo(contexto_.produto.fieldByName("SEQUENCIAL_PRODUTO").value(),
                                                 empresa.value()))
        recusa(QStringLiteral("Já existe empresa cadastrada para esse produto. Por Favor, verifique!"),
               ui::MessageKind::Error, edtEmpresa->edit());
}

// --- warehouses --------------------------------------------------------------------------

TF_ProdutosDetalheEnderecamento::TF_ProdutosDetalheEnderecamento(db::Query& linhas, ContextoFilho contexto,
                                                                 QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheEnderecamento", "Detalhes Endereçamento", linhas, contexto, parent)
{
    edtAlmoxarifado = pesquisa("edtAlmoxarifado", "Almoxarifado", "CODIGO_ALMOXARIFADO", "NOME",
                               &DadosFilhasProduto::pesquisaAlmoxarifado, [this] {
                                   linhas_.fieldByName("NOME").setValue(
                                       descricaoDe("ZORPA_Mat.v_Almoxarifado", "nome", "codigo_almoxarifado",
                                                   "CODIGO_ALMOXARIFADO", "ZORPA.permissao_empresa(codigo_empresa) = 1"));
                                   linhas_.fieldByName("CODIGO_EMPRESA").setValue(
                                       descricaoDe("ZORPA_Mat.Almoxarifado", "codigo_empresa", "codigo_almoxarifado",
                                                   "CODIGO_ALMOXARIFADO"));
                               });
    DBEdit2 = pesquisa(
        "DBEdit2", "Endereçamento", "ENDERECAMENTO", "",
        [this] {
            // Addresses are searched within one warehouse, so the lookup is refused until the row
            // has one; the throw in recusa keeps pesquisaEndereco from being called with a null
            // code.
            if (linhas_.fieldByName("CODIGO_ALMOXARIFADO").isNull())
                recusa(QStringLiteral("Informe o almoxarifado."), ui::MessageKind::Warning, edtAlmoxarifado->edit());
            return DadosFilhasProduto::pesquisaEndereco(linhas_.fieldByName("CODIGO_ALMOXARIFADO").value());
        },
        [this] { saidaEndereco(); });
    DBEdit2->edit()->setFixedWidth(200);
    pesquisa("edtUnidade", "Unidade Medida", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA",
             &DadosFilhasProduto::pesquisaUnidade, [this] {
                 linhas_.fieldByName("DESCRICAO_UNIDADE_MEDIDA")
                     .setValue(descricaoDe("ZORPA_Mat.Unidade_Medida", "descricao", "codigo_unidade_medida",
                                           "CODIGO_UNIDADE_MEDIDA"));
             });
    campo("edtEstoqueMinimo", "Estoque Mínimo", "ESTOQUE_MINIMO");
    campo("edtEstoqueMaximo", "Estoque Máximo", "ESTOQUE_MAXIMO");
    caixa("ckAtivo", "Ativo", "ATIVO");
    pesquisa("edtIdentificacao", "Identificação", "CODIGO_IDENTIFICACAO", "DESCRICAO_IDENTIFICACAO",
             &DadosFilhasProduto::pesquisaIdentificacao, [this] {
                 linhas_.fieldByName("DESCRICAO_IDENTIFICACAO")
                     .setValue(descricaoDe("ZORPA_Mat.Identificacao", "descricao", "codigo_identificacao",
                                           "CODIGO_IDENTIFICACAO"));
             });
    // Items and values correspond by position: a change in the order or number of one has to be
    // made in the other. The line gets no caption because the group has its own title.
    auto* xyz = new ui::DataRadioGroup(this);
    xyz->setObjectName(QStringLiteral("rgXYZ"));
    xyz->setTitle(QStringLiteral("Classificação"));
    xyz->setItems({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}, 3);
    xyz->setValues({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    xyz->bind(fonte_.link("XYZ"));
    adicionaLinha("", xyz);
    resize(620, 400);
}

// The warehouse can be chosen only while the row is being inserted. On a stored row it is locked,
// and the focus starts at the address because a disabled edit cannot take it.
void TF_ProdutosDetalheEnderecamento::FormShow()
{
    const bool inserindo = linhas_.state() == db::DatasetState::Insert;
    edtAlmoxarifado->setSomenteLeitura(!inserindo);
    edtAlmoxarifado->setEnabled(inserindo);
    FirstTabField = inserindo ? edtAlmoxarifado->edit() : DBEdit2->edit();
    EditorFilhoProduto::FormShow();
}

// Resolves the typed address to its id, with three outcomes. An active address stores its id; an
// inactive one is refused with a throw, leaving the row's fields as they are; an unknown one is
// reported and cleared without a throw, so the caller carries on with both address columns null.
void TF_ProdutosDetalheEnderecamento::saidaEndereco()
{
    const QString texto = DBEdit2->edit()->text();
    if (texto.trimmed().isEmpty())
        return;
    const auto endereco = contexto_.dados.endereco(texto, linhas_.fieldByName("CODIGO_ALMOXARIFADO").value());
    if (endereco && !endereco->ativo)
        recusa(QStringLiteral("ATENÇÃO: Endereçamento ") + texto +
                   QStringLiteral(", não está ativo no Sistema. Por favor verifique!"),
               ui::MessageKind::Error, DBEdit2->edit());
    if (endereco) {
        linhas_.fieldByName("ID_ENDERECO_ALMOXARIFADO").setValue(endereco->id);
        return;
    }
    ui::showMessage(QStringLiteral("Endereçamento não cadastrado no Sistema!"), ui::MessageKind::Error);
    linhas_.fieldByName("ID_ENDERECO_ALMOXARIFADO").setValue({});
    linhas_.fieldByName("ENDERECAMENTO").setValue({});
}

void TF_ProdutosDetalheEnderecamento::B_GravaClick()
{
    EditorFilhoProduto::B_GravaClick();
    // A state other than Browse means that the row is still open after the base handler, so it is
    // left alone: closing the query now would throw away what was typed.
    if (linhas_.state() != db::DatasetState::Browse)
        return;
    // The computed columns are read again.
    linhas_.close();
    // The parameter is set again from the product's row before opening, so the list is filled for
    // the material the product has now.
    linhas_.paramByName("CODIGO_MATERIAL").setValue(contexto_.produto.fieldByName("CODIGO_MATERIAL").value());
    linhas_.open();
}

// --- unit conversions ----------------------------------------------------------------------

TF_ProdutosDetalheConversaoUnidade::TF_ProdutosDetalheConversaoUnidade(db::Query& linhas, ContextoFilho contexto,
                                                                       QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheConversaoUnidade", "Detalhes Conversão Unidade Medida", linhas, contexto,
                         parent)
{
    edtUnidade = pesquisa("edtUnidade", "Unidade Compra", "UNIDADE_MEDIDA_CONVERSAO", "UNIDADE_MEDIDA",
                          &DadosFilhasProduto::pesquisaUnidade, [this] {
                              linhas_.fieldByName("UNIDADE_MEDIDA")
                                  .setValue(descricaoDe("ZORPA_Mat.Unidade_Medida", "descricao",
                                                        "codigo_unidade_medida", "UNIDADE_MEDIDA_CONVERSAO"));
                          });
    maiusculas(*edtUnidade->edit());
    edtFator = campo("edtFator", "Fator Conversão", "FATOR_CONVERSAO");
    ckPadrao = caixa("ckPadrao", "Padrão", "UNIDADE_DEFAULT");
    FirstTabField = edtUnidade->edit();
    resize(520, 190);
}

// The row for the product's own unit is fixed: its unit and factor are locked, while ckPadrao is
// left alone so that the row can still be made the default. For a product in KG, the KG row is
// locked and a CX row is not.
void TF_ProdutosDetalheConversaoUnidade::FormShow()
{
    const bool propria = linhas_.fieldByName("UNIDADE_MEDIDA_CONVERSAO").asString() ==
                         contexto_.produto.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    edtUnidade->setSomenteLeitura(propria);
    edtFator->setReadOnly(propria);
    edtFator->setEnabled(!propria);
    EditorFilhoProduto::FormShow();
}

// B_NovoClick and B_GravaClick both call this ahead of the base handler, so a second default is
// refused before either goes on.
void TF_ProdutosDetalheConversaoUnidade::checaUnidadePadrao()
{
    writeControls();
    // An unticked row cannot clash, so the database is asked only when the box is ticked. The
    // row's own unit is passed along so that the search is for a different one.
    if (ckPadrao->isChecked() &&
        contexto_.dados.outraUnidadePadrao(contexto_.produto.fieldByName("CODIGO_MATERIAL").value(),
                                           linhas_.fieldByName("UNIDADE_MEDIDA_CONVERSAO").value()))
        recusa(QStringLiteral("Já existe uma outra unidade conversão marcada como default !"), ui::MessageKind::Error,
               ckPadrao);
}

void TF_ProdutosDetalheConversaoUnidade::B_NovoClick()
{
    checaUnidadePadrao();
    EditorFilhoProduto::B_NovoClick();
}

void TF_ProdutosDetalheConversaoUnidade::B_GravaClick()
{
    checaUnidadePadrao();
    EditorFilhoProduto::B_GravaClick();
}

// --- suppliers ------------------------------------------------------------------------------

TF_ProdutosDetalheFornecimento::TF_ProdutosDetalheFornecimento(db::Query& linhas, ContextoFilho contexto,
                                                               QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheFornecimento", "Detalhes Fornecimento", linhas, contexto, parent)
{
    auto* fornecedor = pesquisa("edtFornecedor", "Fornecedor", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR",
                                &DadosFilhasProduto::pesquisaFornecedor, [this] {
                                    linhas_.fieldByName("RAZAO_SOCIAL_FORNECEDOR")
                                        .setValue(descricaoDe("ZORPA_Mat.Fornecedor", "Razao_Social",
                                                              "codigo_fornecedor", "CODIGO_FORNECEDOR"));
                                });
    FirstTabField = fornecedor->edit();
    campo("edtDescricao", "Descrição Material ", "DESCRICAO");
    // The empty column name leaves the unit without a description, so the callback has nothing to
    // fill.
    pesquisa("edtUnidade", "Unidade Medida", "CODIGO_UNIDADE_MEDIDA", "", &DadosFilhasProduto::pesquisaUnidade, [] {});
    campo("edtCodigoFabricante", "Código do Fabricante", "CODIGO_MATERIAL_FORNECEDOR");
    campo("edtCategoria", "Categoria", "CATEGORIA");
    campo("edtSubCategoria", "SubCategoría", "SUBCATEGORIA");
    campo("edtGrupo", "Grupo", "GRUPO");
    campo("edtSubGrupo", "SubGrupo", "SUBGRUPO");
    resize(600, 330);
}

} // namespace orbelan::products
