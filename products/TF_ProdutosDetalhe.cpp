/*
 * Edits one product on the row of the list's own query, so list and editor share MainTable and its
 * state. The constructor builds the pages once, binding controls to that row and grids to the
 * queries in dados_. FormShow runs for each showing: it reopens those queries, works out the
 * approval situation and then locks or frees the areas, from the broad rule to the single fields.
 * Saving goes through B_GravaClick or the question in FormCloseProduto, and the commit callback
 * set in FormShow sends the product notice. Flags in lista_.estado carry permissions in and the
 * child-table check out.
 */
#include "products/TF_ProdutosDetalhe.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "products/Controles.h"
#include "products/GravacaoProduto.h"
#include "products/TF_Produtos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace orbelan::products {

namespace {

// Areas locked by the product-development permission (HabilitaPorPermissao).
const char* const areasPD[] = {
    "Panel5",          "TabInformacoesBasica",      "Panel15",      "tabTaras",           "tabEmbalagem",
    "tabPeso",         "tabEtiquetas",              "tabEstocagem", "tabRend",            "tabInsumos",
    "pnlBotaoIdiomas", "pnlBotaoTabelaNutricional", "tabExpedicao", "pnlBotaoGTIN",       "pnlBotaoSimilares",
    "pnlBotaoEstoque", "pnlBotaoConversaoUnidade",  "pnlBotaoCompra", "tabRegistroRotulo", "tabMovimentacao",
    "TabComercial"};
const char* const areasFiscal[] = {"Panel14", "tabFaturamento", "tabEFD", "pnlBotaoCertificadoGuiaTransito",
                                   "tabCombustivel"};

// Lighter counterpart of HabilitaControles for one control: a line edit turns read-only and keeps
// its colours, anything else is enabled or disabled. It does not look at the reserved mark, and a
// null pointer is accepted, so the result of a lookup by name can be passed in directly.
void setEditavel(QWidget* controle, bool editavel)
{
    if (!controle)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(controle))
        edit->setReadOnly(!editavel);
    else
        controle->setEnabled(editavel);
}

// Makes a row of buttons whose panel has a name but whose buttons have only captions, so code that
// wants one button has to reach it through the panel. Every button starts reserved and stays
// disabled when HabilitaControles enables the area around it; the stretch at the end keeps them to
// the left.
QWidget* painelDeBotoes(QWidget& pai, const char* nome, std::initializer_list<const char*> botoes)
{
    auto* painel = new QWidget(&pai);
    painel->setObjectName(QString::fromUtf8(nome));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    for (const char* legenda : botoes) {
        auto* b = new QToolButton(painel);
        b->setText(QString::fromUtf8(legenda));
        reservado(*b);
        linha->addWidget(b);
    }
    linha->addStretch();
    return painel;
}

} // namespace

// The steps follow their dependencies: MainTable before anything reads the row, fontes_ before the
// pages whose grids look sources up in it, and the pages before FirstTabField, which is searched
// for by name. The list has to outlive the editor, which keeps a pointer to its query.
TF_ProdutosDetalhe::TF_ProdutosDetalhe(TF_Produtos& lista, QWidget* parent)
    : TF_DetailGrid2(parent), lista_(lista), dados_(lista.Q_Produto().database())
{
    setObjectName(QStringLiteral("F_ProdutosDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Produto"));
    resize(1000, 700);
    MainTable = &lista_.Q_Produto();
    reservado(*B_Novo);
    Novo1->setEnabled(false);
    B_ImprimirFichaTecnica = ToolBar1->addButton(QStringLiteral("B_ImprimirFichaTecnica"), QStringLiteral("&Imprimir"),
                                                 QStringLiteral("Imprimir Ficha Técnica do Produto"));
    reservado(*B_ImprimirFichaTecnica);

    for (const auto& [nome, consulta] : dados_.consultas())
        fontes_[nome] = std::make_unique<ui::DataSource>(*consulta, this);

    montaCabecalho();
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    body()->addWidget(PageControl2, 1);
    montaInformacoesBasicas(*PageControl2);
    montaFichaTecnica(*PageControl2);
    montaComercial(*PageControl2);
    montaFiscal(*PageControl2);
    montaHistoricos(*PageControl2);
    FirstTabField = controle("DBEdit1");
    edicao.IncluiOrigemCombustivel = 0;
}

TF_ProdutosDetalhe::~TF_ProdutosDetalhe() = default;

// addTab moves the page into the tab widget's inner stack, so the page's parent is that stack and
// its grandparent the tab widget; abaVisivel counts on this.
QWidget* TF_ProdutosDetalhe::novaPagina(QTabWidget& paginas, const char* nome, const char* legenda)
{
    auto* pagina = new QWidget(&paginas);
    pagina->setObjectName(QString::fromUtf8(nome));
    paginas.addTab(pagina, QString::fromUtf8(legenda));
    return pagina;
}

// The lookup with at throws for a name that dados_.consultas() does not list, so a misspelt query
// name fails while the editor is being built. The grid comes back read-only and not yet in any
// layout; the caller places it.
ui::DataGrid* TF_ProdutosDetalhe::grade(QWidget& pagina, const char* nome, const std::string& consulta)
{
    auto* g = new ui::DataGrid(&pagina);
    g->setObjectName(QString::fromUtf8(nome));
    g->setDataSource(fontes_.at(consulta).get());
    g->setReadOnly(true);
    return g;
}

void TF_ProdutosDetalhe::montaCabecalho()
{
    auto* Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Pagina p(*Panel5, *lista_.DSQ_Produto);
    p.edit("DBEdit1", "Código", "CODIGO_PRODUTO");
    auto* descricao = p.edit("DBEdit8", "Descrição", "DESCRICAO_PRODUTO");
    connect(descricao, &QLineEdit::textEdited, descricao, [descricao](const QString& texto) {
        // textEdited comes from typing, not from setText, so the correction does not call itself
        // again. setText moves the cursor to the end, hence the saved position: an "a" typed after
        // the C of "CRNE" gives "CaRNE" with the cursor at 2, and it is still at 2 after the
        // change to "CARNE".
        if (texto != texto.toUpper()) {
            const int posicao = descricao->cursorPosition();
            descricao->setText(texto.toUpper());
            descricao->setCursorPosition(posicao);
        }
    });
    auto* interno = p.edit("DBText1", "", "DESCRICAO_CODIGO_MATERIAL");
    interno->setReadOnly(true);
    // Panel5 is in areasPD, so without the mark HabilitaControles would lift the read-only state
    // when the permission is given.
    reservado(*interno);
    pnlSituacao = new QLabel(Panel5);
    pnlSituacao->setObjectName(QStringLiteral("pnlSituacao"));
    pnlSituacao->setAlignment(Qt::AlignCenter);
    pnlSituacao->setAutoFillBackground(true);
    p.adiciona(pnlSituacao);
    body()->addWidget(Panel5);
}

// Every Pagina here binds to the same product row, whatever its tab, while the grids show queries
// of their own. The builders are locals that end with the method; the widgets and layouts they
// made stay with their parents.
void TF_ProdutosDetalhe::montaInformacoesBasicas(QTabWidget& paginas)
{
    auto* tab = novaPagina(paginas, "TabInformacoesBasica", "Informações Básicas");
    Pagina p(*tab, *lista_.DSQ_Produto);
    p.edit("edtFamilia", "Família", "CODIGO_FAMILIA");
    p.edit("edtGrupo", "Grupo", "CODIGO_GRUPO");
    p.edit("edtIdentificacao", "Identificação", "CODIGO_IDENTIFICACAO");
    p.edit("edtMarca", "Marca", "CODIGO_MARCA");
    p.edit("edtLinha", "Linha", "CODIGO_LINHA");
    p.edit("edtUnidade", "Unidade Venda", "CODIGO_UNIDADE_MEDIDA");
    p.edit("DBEdit3", "Unidade Impressão", "CODIGO_UNIDADE_PESO");
    reservado(*p.botao("b_unid_peso", "..."));
    p.edit("dbEspecie", "Espécie Volume", "ESPECIE_VOLUME");
    // Each pair is caption first, then the code kept in the field: picking "Serviço" stores S in
    // NATUREZA. Captions can be reworded freely, but changing a code detaches the rows that
    // already hold it.
    p.radio("AdrockDBRadioGroup7", "Natureza", "NATUREZA",
            {{"Produto", "P"}, {"Serviço", "S"}, {"Mercadoria para Revenda", "M"}});
    p.memo("DBMemo1", "Observação", "OBSERVACAO");
    p.edit("dbPesoBrt", "Peso Bruto", "PESO_BRUTO");
    p.edit("dbPesoLiq", "Peso Líquido", "PESO_LIQUIDO");
    p.radio("DBRGTipoClassificacao", "Tipo Classificação", "TIPO_CLASSIFICACAO",
            {{"Tendal", "CCO"}, {"Desossa", "CSO"}, {"Miúdos", "MIU"}, {"Sub - Produto", "SUB"}});

    auto* pgEstoque = new QTabWidget(tab);
    pgEstoque->setObjectName(QStringLiteral("pgEstoque"));
    p.adiciona(pgEstoque);
    auto* estoque = novaPagina(*pgEstoque, "tabEstoque", "Estoque");
    Pagina e(*estoque, *lista_.DSQ_Produto);
    e.edit("edtAlmoxarifado", "Depósito Padrão", "CODIGO_ALMOXARIFADO");
    e.edit("edtGrupoPicking", "Grupo Picking", "ID_GRUPO_PICKING");
    e.adiciona(painelDeBotoes(*estoque, "pnlBotaoEstoque", {"Incluir", "Alterar", "Excluir"}));
    e.adiciona(grade(*estoque, "grdEnderecamento", "Q_Enderecamento"));
    auto* conversao = novaPagina(*pgEstoque, "tabConversaoUnidade", "Conversão Unidades");
    Pagina c(*conversao, *lista_.DSQ_Produto);
    c.adiciona(painelDeBotoes(*conversao, "pnlBotaoConversaoUnidade", {"Incluir", "Alterar", "Excluir"}));
    c.adiciona(grade(*conversao, "grdConversaoUnidade", "Q_Conversao_Unidade"));
    auto* compra = novaPagina(*pgEstoque, "tabCompra", "Compra");
    Pagina co(*compra, *lista_.DSQ_Produto);
    co.radio("DBRadioGroup3", "Forma de Compra", "FORMA_COMPRA",
             {{"Processo de Compra", "PC"}, {"Compra Direta", "DI"}, {"Ambos", "AM"}});
    co.adiciona(painelDeBotoes(*compra, "pnlBotaoCompra", {"Incluir", "Alterar", "Excluir"}));
    co.adiciona(grade(*compra, "grdFornecimento", "Q_Fornecimento"));
}

// Builds a second level of tabs, pgFichaTecnica, and inside its first page a third,
// pgMovimentacao. The pages of pgMovimentacao are named in areasPD one by one, so a new tab there
// stays outside the permission until its name is added to that list.
void TF_ProdutosDetalhe::montaFichaTecnica(QTabWidget& paginas)
{
    auto* tab = novaPagina(paginas, "TabFichaTecnica", "Ficha Técnica");
    auto* layout = new QVBoxLayout(tab);
    auto* pgFichaTecnica = new QTabWidget(tab);
    pgFichaTecnica->setObjectName(QStringLiteral("pgFichaTecnica"));
    layout->addWidget(pgFichaTecnica);

    auto* geral = novaPagina(*pgFichaTecnica, "TabGeral", "Geral");
    Pagina g(*geral, *lista_.DSQ_Produto);
    g.edit("DBLookupComboBox1", "Tipo Conservação", "ID_TIPO_CONSERVACAO");
    g.spin("cxDBSpinEdit2", "Horas Bloqueio Produção", "HORAS_BLOQUEIO_PRODUCAO");
    g.spin("cxDBSpinEdit1", "Dias Validade", "DIAS_VALIDADE");
    g.edit("edtCPE", "CPE", "CPE");
    g.edit("edtGrupoSIF", "Grupo SIF", "ID_GRUPO_SIF");
    g.edit("edtCategoriaSIF", "Categoria SIF", "ID_CATEGORIA_SIF");
    g.radio("grbSexo", "Sexo", "SEXO", {{"Macho", "M"}, {"Fêmea", "F"}, {"Sem Sexo", "S"}});
    g.radio("grbMovimentacaoProduto", "Movimentação do Produto", "FORMA_MOVIMENTACAO",
            {{"Com Código de Barras", "C"}, {"Sem Código de Barras", "S"}, {"Agrupar por Lote", "L"}});
    g.radio("DBLookupComboBoxmoviment", "Movimentação Produção", "MOVIMENTACAO_PRODUCAO",
            {{"Manual", "M"}, {"Automático", "A"}});
    g.edit("edtTemperatura", "Temperatura Conservação", "TEMPERATURA_CONSERVACAO");
    g.memo("DBMemo2", "Informação Adicional", "INFORMACAO_ADICIONAL");
    // Read-only but not reserved: this holds because TabGeral is in neither list of areas; adding
    // it there would let HabilitaControles make the field editable.
    g.edit("DBEdit5", "Número Revisão", "NUMERO_REVISAO")->setReadOnly(true);
    g.radio("DBLookupComboBoxtipolinha", "Tipo Linha", "TIPO_LINHA", {{"Automático", "0"}, {"Manual", "1"}});
    g.radio("cxDBRadioGroup1", "Calcula Validade Sobre", "CALCULA_VALIDADE_SOBRE",
            {{"Data Produção", "E"}, {"Data Abate", "A"}});
    g.check("chkPrePesagem", "Utiliza Pré-Pesagem", "UTILIZA_PRE_PESAGEM");

    auto* pgMovimentacao = new QTabWidget(geral);
    pgMovimentacao->setObjectName(QStringLiteral("pgMovimentacao"));
    g.adiciona(pgMovimentacao);
    Pagina taras(*novaPagina(*pgMovimentacao, "tabTaras", "Taras"), *lista_.DSQ_Produto);
    taras.edit("DBEdit12", "Embalagem Individual", "EMBALAGEM_INDIVIDUAL");
    taras.edit("DBEdit13", "Embalagem Coletiva", "EMBALAGEM_COLETIVA");
    taras.edit("DBEdit7", "Embalagem", "ID_EMBALAGEM");
    reservado(*taras.botao("b_embalagem", "..."));
    taras.edit("DBEdit38", "Tara Carretilha", "TARA_CARRETILHA");
    taras.check("dbCkGancheira", "Utiliza Gancheira", "UTILIZA_GANCHEIRA");
    taras.edit("dbTaraGancheira", "Tara Gancheira", "TARA_GANCHEIRA");
    Pagina pecas(*novaPagina(*pgMovimentacao, "tabEmbalagem", "Peças/Embalagem"), *lista_.DSQ_Produto);
    pecas.edit("DBEdit18", "Peso Peça Mínimo", "PESO_PECA_MINIMO");
    pecas.edit("DBEdit17", "Peso Peça Máximo", "PESO_PECA_MAXIMO");
    pecas.edit("cmbTipoPeca", "Tipo Peça", "TIPO_PECA");
    pecas.spin("edtQtdMinPecas", "Quantidade Mínima Peças", "QUANTIDADE_MINIMA_PECAS");
    pecas.spin("edtQtdMaxPecas", "Quantidade Máxima Peças", "QUANTIDADE_MAXIMA_PECAS");
    Pagina peso(*novaPagina(*pgMovimentacao, "tabPeso", "Peso"), *lista_.DSQ_Produto);
    peso.check("cbxPesoPadrao", "Permite Peso Padrão", "PERMITE_PESO_PADRAO");
    peso.radio("cxgTipoPeso", "Tipo Peso Padrão", "TIPO_PESO_PADRAO", {{"Peso Automático", "A"}, {"Peso Variável", "V"}});
    peso.check("chkValidarFaixaPeso", "Validar Limite de Peso", "VALIDAR_LIMITE_PESO");
    peso.radio("rdgTipoLimitePeso", "Tipo Limite Peso", "TIPO_LIMITE_PESO", {{"Líquido", "L"}, {"Bruto", "B"}});
    Pagina etiquetas(*novaPagina(*pgMovimentacao, "tabEtiquetas", "Etiquetas"), *lista_.DSQ_Produto);
    etiquetas.check("chkEmitirEtiqueta", "Emitir Etiqueta", "EMITIR_ETIQUETA");
    etiquetas.check("chkAtualizacaoEtq", "Utiliza Atualização Etiqueta", "UTILIZA_ATUALIZACAO_ETQ_RECP");
    etiquetas.check("chkPrefixo2", "Utiliza etiqueta de peso (prefixo \"2\")", "UTILIZA_ETQ_PESO_PREFIXO2");
    etiquetas.edit("DBComboBox1", "Formato Padrão Data", "FORMATO_PADRAO_DATA");
    Pagina estocagem(*novaPagina(*pgMovimentacao, "tabEstocagem", "Estocagem"), *lista_.DSQ_Produto);
    estocagem.check("chkEnderecar", "Endereçar Automaticamente", "ENDERECAR_AUTOMATICAMENTE");
    estocagem.edit("edtCamara", "Câmara", "CODIGO_CAMARA");
    Pagina rend(*novaPagina(*pgMovimentacao, "tabRend", "Rendimento"), *lista_.DSQ_Produto);
    rend.edit("edtRendimentoPadrao", "Rendimento Padrão", "RENDIMENTO_PADRAO");
    rend.check("chkRendimentoComposto", "Rendimento Composto", "RENDIMENTO_COMPOSTO");
    auto* rotulo = novaPagina(*pgMovimentacao, "tabRegistroRotulo", "Registro Rótulo");
    Pagina r(*rotulo, *lista_.DSQ_Produto);
    r.edit("DBEdit4", "Registro Rótulo", "REGISTRO_ROTULO");
    r.adiciona(grade(*rotulo, "cxgRegistroRotulo", "Q_RegistroRotulo"));
    Pagina mov(*novaPagina(*pgMovimentacao, "tabMovimentacao", "Movimentação"), *lista_.DSQ_Produto);
    mov.radio("rgFormaRecebimento", "Forma Recebimento", "FORMA_RECEBIMENTO",
              {{"Etiqueta Pallet", "EP"}, {"Etiqueta Lote", "EL"}, {"Sem Etiqueta", "SE"},
               {"Etiqueta Individual (Serial)", "EI"}, {"Balança", "BA"}});
    mov.radio("rgFormaExpedicao", "Regra de Saída", "REGRA_SAIDA",
              {{"Etiqueta Lote", "EL"}, {"Etiqueta Pallet", "EP"}, {"Etiqueta Prefixo2", "E2"}, {"Código de Barras", "CB"},
               {"Manual", "MA"}, {"Codigo de Barras Individual (Serial)", "CI"}, {"Balança", "BA"}});
    mov.radio("comboSugestaoManual", "Sugestão Regra Saída Manual", "SUGESTAO_REGRA_SAIDA_MANUAL",
              {{"Sugerir quantidade e permitir alterar", "0"}, {"Sugerir quantidade e NÃO permitir alterar", "1"},
               {"Não sugerir quantidade", "2"}});

    auto* insumos = novaPagina(*pgFichaTecnica, "tabInsumos", "Insumos");
    Pagina in(*insumos, *lista_.DSQ_Produto);
    in.edit("edtFichaTecnica", "Ficha Técnica", "ID_FICHA_TECNICA");
    lblNomeDocumento = new QLabel(insumos);
    lblNomeDocumento->setObjectName(QStringLiteral("lblNomeDocumento"));
    in.adiciona(lblNomeDocumento);
    in.adiciona(painelDeBotoes(*insumos, "pnlBotaoDocumento", {"Documento", "Abrir"}));
    auto* idiomas = novaPagina(*pgFichaTecnica, "TabIdiomas", "Idiomas");
    Pagina id(*idiomas, *lista_.DSQ_Produto);
    id.adiciona(painelDeBotoes(*idiomas, "pnlBotaoIdiomas", {"Incluir", "Alterar", "Excluir"}));
    id.adiciona(grade(*idiomas, "grdIdiomas", "Q_Descricao"));
    // Six tabs of the same shape: a page with one panel of three reserved buttons. The panel name
    // differs for each, and of the six only pnlBotaoTabelaNutricional appears in areasPD.
    for (auto [nome, legenda, painel] :
         {std::tuple{"tabPadraoMicrobiologico", "Padrão Microbiológico", "pnlBotaoMicrobiologio"},
          std::tuple{"tabCaracteristicasQualidade", "Características Qualidade", "pnlBotaoQualidade"},
          std::tuple{"tabTabelaNutricional", "Tabela Nutricional", "pnlBotaoTabelaNutricional"},
          std::tuple{"tabCaracteristicasProduto", "Características Produto", "pnlBotaoProduto"},
          std::tuple{"tabEmbalagemPrimaria", "Embalagem Primária", "pnlBotaoEmbalagemPrimaria"},
          std::tuple{"tabEmbalagemSecundaria", "Embalagem Secundária", "pnlBotaoEmbalagemSecundaria"}}) {
        auto* pagina = novaPagina(*pgFichaTecnica, nome, legenda);
        Pagina pg(*pagina, *lista_.DSQ_Produto);
        pg.adiciona(painelDeBotoes(*pagina, painel, {"Incluir", "Alterar", "Excluir"}));
    }
    // Of these six tabs only this one also has a grid. The loop's Pagina is gone by now, so the
    // row is added through the form layout it left on the page.
    auto* nutricional = controle("tabTabelaNutricional");
    qobject_cast<QFormLayout*>(nutricional->layout())->addRow(grade(*nutricional, "grdTabelaNutricional", "Q_Tabela_Nutricional"));
}

void TF_ProdutosDetalhe::montaComercial(QTabWidget& paginas)
{
    auto* tab = novaPagina(paginas, "TabComercial", "Comercial");
    Pagina p(*tab, *lista_.DSQ_Produto);
    p.edit("edtDescricaoExportacao", "Descrição Exportação", "DESCRICAO_EXPORTACAO");
    p.edit("edtQtdEstoqueSecundario", "Quantidade Estoque Secundário", "QUANTIDADE_ESTOQUE_SECUNDARIO");
    auto* pg = new QTabWidget(tab);
    pg->setObjectName(QStringLiteral("pgProdutosComercial"));
    p.adiciona(pg);
    Pagina ex(*novaPagina(*pg, "tabExpedicao", "Expedição"), *lista_.DSQ_Produto);
    ex.radio("rgApuracaoExpedicao", "Apuração Quantidade Expedida", "APURACAO_QUANTIDADE_EXPEDIDA",
             {{"Por Etiqueta", "0"}, {"Por Peças da Etiqueta", "1"}});
    ex.radio("cxDBRadioGroupFormaPadrao", "Forma Expedição Padrão", "FORMA_EXPEDICAO_PADRAO",
             {{"Leitor", "L"}, {"Manual", "B"}});
    ex.radio("cxDBRadioGroup2", "Tipo Unidade Expedição", "TIPO_UNIDADE_EXPEDICAO", {{"Unidade", "U"}, {"Quilos", "P"}});
    ex.radio("grbQntdSercundaria", "Quantidade Secundária", "EPDV_QUANTIDADE_SECUNDARIA",
             {{"Peso", "1"}, {"Quantidade", "2"}});
    ex.radio("AdrockDBRadioGroup3", "Converte Caixa", "CONVERTE_CAIXA", {{"Cotas", "C"}, {"Vendas", "V"}, {"Ambos", "A"}});
    ex.radio("AdrockDBRadioGroup1", "Tipo Frete", "TIPO_FRETE", {{"Carne", "C"}, {"Sebo", "S"}, {"Farinha", "F"}});
    auto* composicao = novaPagina(*pg, "tabComposicao", "Composição");
    Pagina c(*composicao, *lista_.DSQ_Produto);
    c.adiciona(painelDeBotoes(*composicao, "Panel7", {"Incluir", "Alterar", "Excluir"}));
    c.adiciona(grade(*composicao, "grdComposicao", "Q_Composicao"));
    auto* gtin = novaPagina(*pg, "tabGtin", "GTIN");
    Pagina gt(*gtin, *lista_.DSQ_Produto);
    gt.edit("DBEdit2", "Código de Barras", "CODIGO_BARRA");
    // Not bound to a field: B_GravaClick reads its text to learn whether a standard is chosen. The
    // mark keeps it disabled when TabComercial is enabled.
    auto* padrao = new QComboBox(gtin);
    padrao->setObjectName(QStringLiteral("comboCodigoBarras"));
    reservado(*padrao);
    gt.layout()->addRow(QStringLiteral("Padrão Código de Barras"), padrao);
    gt.adiciona(painelDeBotoes(*gtin, "pnlBotaoGTIN", {"Incluir", "Alterar", "Excluir"}));
    gt.adiciona(grade(*gtin, "grdGtin", "Q_EAN13"));
    auto* similares = novaPagina(*pg, "tabSimilares", "Similares");
    Pagina s(*similares, *lista_.DSQ_Produto);
    s.adiciona(painelDeBotoes(*similares, "pnlBotaoSimilares", {"Incluir", "Excluir"}));
    s.adiciona(grade(*similares, "grdSimilares", "Q_Grupo_Produto"));
    s.adiciona(painelDeBotoes(*similares, "pnlBotaoSimilaresPallet", {"Incluir", "Excluir"}));
    s.adiciona(grade(*similares, "grdSimilaresPallet", "Q_Similar_Pallet"));
}

// Panel14 holds the fields above the inner tabs and PageControl1 takes the remaining height.
// Permission is given by area, not to tabFiscal as a whole: on tabCertificado only the button
// panel is in areasFiscal, so its grid keeps its state.
void TF_ProdutosDetalhe::montaFiscal(QTabWidget& paginas)
{
    auto* tab = novaPagina(paginas, "tabFiscal", "Fiscal");
    auto* layout = new QVBoxLayout(tab);
    auto* Panel14 = new QWidget(tab);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    layout->addWidget(Panel14);
    Pagina p(*Panel14, *lista_.DSQ_Produto);
    p.edit("DBEdit16", "Classificação Fiscal", "ID_CLASSIFICACAO_FISCAL");
    p.check("DBCheckBox1", "Tributa IPI", "TRIBUTA_IPI");
    p.edit("dbGrpICMS", "Grupo ICMS", "CODIGO_GRUPO_ICMS");
    p.check("DBCheckBox3", "Substituição PIS/COFINS", "SUBSTITUICAO_PIS_COFINS");
    p.check("DBCheckBox4", "Substituição Retenção", "SUBSTITUICAO_RETENCAO");
    p.edit("DBEdit10", "Valor Unitário Retenção", "VALOR_UNITARIO_RETENCAO");
    p.edit("DBEdit11", "Alíquota Retenção", "ALIQUOTA_RETENCAO");
    p.edit("edtRecopi", "Número RECOPI", "NUMERO_RECOPI");
    auto* PageControl1 = new QTabWidget(tab);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    Pagina fat(*novaPagina(*PageControl1, "tabFaturamento", "Faturamento"), *lista_.DSQ_Produto);
    fat.edit("edtAliquotaICMS", "Alíquota ICMS", "ALIQUOTA_ICMS");
    fat.edit("edtCreditoPresumido", "Crédito Presumido", "CREDITO_PRESUMIDO");
    fat.edit("edtSituacaoTributaria", "Situação Tributária", "SITUACAO_TRIBUTARIA");
    Pagina efd(*novaPagina(*PageControl1, "tabEFD", "EFD"), *lista_.DSQ_Produto);
    efd.edit("edtTipoEFD", "Tipo EFD", "CODIGO_TIPO_EFD");
    efd.edit("edtGenero", "Gênero", "CODIGO_GENERO");
    auto* certificado = novaPagina(*PageControl1, "tabCertificado", "Certificado e Guia de Trânsito");
    Pagina ce(*certificado, *lista_.DSQ_Produto);
    ce.adiciona(painelDeBotoes(*certificado, "pnlBotaoCertificadoGuiaTransito", {"Incluir", "Alterar", "Excluir"}));
    ce.adiciona(grade(*certificado, "grdCertificado", "Q_Composicao_Certificado"));
    auto* combustivel = novaPagina(*PageControl1, "tabCombustivel", "Combustível");
    Pagina cb(*combustivel, *lista_.DSQ_Produto);
    cb.edit("edtCodigoANP", "Código ANP", "CODIGO_ANP");
    cb.edit("edtIndiceMisturaBiodiesel", "Índice Mistura do Biodiesel", "INDICE_MISTURA");
    auto* origem = new QGroupBox(QStringLiteral("Origem do Combustível"), combustivel);
    origem->setObjectName(QStringLiteral("GBx_OrigemCombustivel"));
    auto* origemLayout = new QVBoxLayout(origem);
    origemLayout->addWidget(grade(*origem, "grdOrigemCombustivel", "Qr_OrigemCombustivel"));
    // tabCombustivel is in areasFiscal, so the grid inside is switched with the rest; it still
    // stays disabled as long as this group is, since Qt does not enable a child of a disabled
    // parent.
    reservado(*origem);
    cb.adiciona(origem);
}

// Nothing on the first page is bound to the product row: the two dates are plain editors that
// FormShow fills. Neither history page is in areasPD or areasFiscal, so permissions and a pending
// approval leave them as they are.
void TF_ProdutosDetalhe::montaHistoricos(QTabWidget& paginas)
{
    auto* alteracao = novaPagina(paginas, "tabHistoricoAlteracao", "Histórico Alteração");
    auto* form = new QFormLayout(alteracao);
    dedtDataInicial = new QDateEdit(alteracao);
    dedtDataInicial->setObjectName(QStringLiteral("dedtDataInicial"));
    dedtDataFinal = new QDateEdit(alteracao);
    dedtDataFinal->setObjectName(QStringLiteral("dedtDataFinal"));
    form->addRow(QStringLiteral("Data Inicial"), dedtDataInicial);
    form->addRow(QStringLiteral("Data Final"), dedtDataFinal);
    auto* pesquisar = new QToolButton(alteracao);
    pesquisar->setObjectName(QStringLiteral("btnPesquisarHistorico"));
    pesquisar->setText(QStringLiteral("Pesquisar"));
    reservado(*pesquisar);
    form->addRow(pesquisar);
    auto* bloqueio = novaPagina(paginas, "tabHistoricoBloqueio", "Histórico Bloqueio");
    auto* layout = new QVBoxLayout(bloqueio);
    layout->addWidget(grade(*bloqueio, "grdBloqueio", "Q_Bloqueio"));
}

// --- show -------------------------------------------------------------------

void TF_ProdutosDetalhe::reabreConsultas()
{
    dados_.reabre(MainTable->fieldByName("SEQUENCIAL_PRODUTO").value(), MainTable->fieldByName("CODIGO_MATERIAL").value());
    aplicaPainelSituacao();
}

// painelSituacao decides from the workflow flag, the insert state and two fields of the row; this
// method carries the result to the label. vSituacaoAprovacao gets a value here too, but in
// FormShow AplicaSituacaoAprovacao runs later and replaces it.
void TF_ProdutosDetalhe::aplicaPainelSituacao()
{
    const auto painel = painelSituacao(lista_.estado.vUtilizaAprovacaoWorkflow,
                                       MainTable->state() == db::DatasetState::Insert,
                                       MainTable->fieldByName("SITUACAO_APROVACAO_HISTORICO").asString(),
                                       MainTable->fieldByName("ATIVO").asString());
    vSituacaoAprovacao = painel.situacao;
    pnlSituacao->setVisible(painel.visivel);
    pnlSituacao->setText(QString::fromStdString(painel.texto));
    QPalette cores = pnlSituacao->palette();
    using Cor = PainelSituacao::Cor;
    // Pending gives yellow, rejected red and each other case dark green. Black text goes with
    // yellow, where white would be hard to read; the other two take white.
    cores.setColor(QPalette::Window, painel.cor == Cor::Pendente ? Qt::yellow
                                     : painel.cor == Cor::Reprovado ? Qt::red
                                                                    : Qt::darkGreen);
    cores.setColor(QPalette::WindowText, painel.cor == Cor::Pendente ? Qt::black : Qt::white);
    pnlSituacao->setPalette(cores);
}

// Opens or locks each area by its own permission. The null test lets the lists name areas that are
// not on the form. HabilitaControles sets whole areas, so it overwrites the state of single
// fields; finer rules such as those of aplicaExibicao have to be applied afterwards.
void TF_ProdutosDetalhe::HabilitaPorPermissao()
{
    for (const char* nome : areasPD)
        if (auto* area = controle(nome))
            HabilitaControles(*area, lista_.estado.vPermissaoProdutoPD);
    for (const char* nome : areasFiscal)
        if (auto* area = controle(nome))
            HabilitaControles(*area, lista_.estado.vPermissaoProdutoFISCAL);
}

// Situation "P" locks the areas of both lists whatever the user's permissions are; with any other
// value the permissions decide. The situation is asked from the list again by material code, and
// the answer stays in vSituacaoAprovacao for aplicaExibicao.
void TF_ProdutosDetalhe::AplicaSituacaoAprovacao()
{
    vSituacaoAprovacao = lista_.retornaSituacaoAprovacao(MainTable->fieldByName("CODIGO_MATERIAL").asFloat());
    if (vSituacaoAprovacao != "P") {
        HabilitaPorPermissao();
        return;
    }
    for (const char* nome : areasPD)
        if (auto* area = controle(nome))
            HabilitaControles(*area, false);
    for (const char* nome : areasFiscal)
        if (auto* area = controle(nome))
            HabilitaControles(*area, false);
    setEditavel(controle("cxgRegistroRotulo"), false);
    setEditavel(controle("DBEdit4"), false);
}

// Ties the field to the row's UTILIZA_GANCHEIRA: 1 makes it editable, 0 read-only. With no table
// or a closed one it leaves the field alone, as there is no row to read.
void TF_ProdutosDetalhe::HabilitaTaraGancheira()
{
    if (MainTable && MainTable->active())
        setEditavel(controle("dbTaraGancheira"), MainTable->fieldByName("UTILIZA_GANCHEIRA").asInteger() == 1);
}

// Collects the conditions, lets decideExibicao turn them into flags and applies the flags to
// single controls. vSituacaoAprovacao and V_PERMITE_ALTERAR_TARA_PRODUTO are read here, so
// FormShow has to set both first; otherwise the decision would rest on an earlier showing.
void TF_ProdutosDetalhe::aplicaExibicao()
{
    auto& produto = *MainTable;
    CondicoesExibicao c;
    c.inserindo = produto.state() == db::DatasetState::Insert;
    c.pd = lista_.estado.vPermissaoProdutoPD;
    c.fiscal = lista_.estado.vPermissaoProdutoFISCAL;
    c.situacao = vSituacaoAprovacao;
    c.permiteAlterarTara = V_PERMITE_ALTERAR_TARA_PRODUTO;
    c.validarEan = frame::RetornaConfiguracao("VALIDAR_EAN_PRODUTO").toInteger() == 1;
    c.possuiContaCorrente = dados_.possuiContaCorrente(produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat());
    estado_ = decideExibicao(c);

    for (const char* nome : {"DBRGTipoClassificacao"})
        setEditavel(controle(nome), estado_.tipoClassificacao);
    setEditavel(controle("DBEdit3"), estado_.unidadePeso);
    for (const char* nome : {"DBEdit12", "DBEdit13", "DBEdit7", "DBEdit38", "dbTaraGancheira", "dbCkGancheira"})
        setEditavel(controle(nome), estado_.taras);
    setEditavel(controle("DBEdit2"), estado_.codigoBarra);
    controle("rgApuracaoExpedicao")->setEnabled(!estado_.apuracaoSomenteLeitura && estado_.areasPD);
}

// Prepares the form for the row MainTable stands on. The order matters: the detail queries are
// reopened, then the areas are locked or opened, then aplicaExibicao sets single fields, as
// HabilitaControles would otherwise overwrite its settings.
void TF_ProdutosDetalhe::FormShow()
{
    edicao.V_ALTERANDO_ESTOQUE = false;
    edicao.v_codigo_produto_old = MainTable->fieldByName("CODIGO_PRODUTO").asFloat();
    FirstTabField = controle("DBEdit1");
    TF_DetailGrid2::FormShow();
    // The server's date is used, so a wrong clock on the workstation does not shift the period. On
    // 31 March the dates run from 1 March to 31 March.
    const QDate hoje = frame::RetornaDataServidor().date();
    dedtDataInicial->setDate(hoje.addDays(-30));
    dedtDataFinal->setDate(hoje);
    OnCommit = [this](bool Excluindo) { EnviaWebHooksProduto(Excluindo); };
    reabreConsultas();
    // Just a warning: the form goes on opening, and the locking is left to
    // AplicaSituacaoAprovacao. Only the query's current row is looked at, and isEmpty comes first
    // because an empty result has no row to read.
    auto& bloqueio = consulta("Q_Bloqueio");
    if (lista_.estado.vUtilizaAprovacaoWorkflow && !bloqueio.isEmpty() &&
        bloqueio.fieldByName("SITUACAO_APROVACAO").asString() == "P")
        ui::showMessage(QStringLiteral("Existem Solicitações Pendentes de Aprovação para Este Produto! Aguarde passar pelo "
                                       "Processo de Aprovação para realizar novas alterações!"),
                        ui::MessageKind::Warning);
    AplicaSituacaoAprovacao();

    V_PERMITE_ALTERAR_TARA_PRODUTO = dados_.permiteAlterarTaraProduto();
    aplicaExibicao();
    HabilitaTaraGancheira();

    const bool retencao = MainTable->fieldByName("SUBSTITUICAO_RETENCAO").asString() == "1";
    for (const char* nome : {"DBEdit10", "DBEdit11"})
        if (auto* c = controle(nome)) {
            c->setVisible(retencao);
            if (auto* f = qobject_cast<QFormLayout*>(c->parentWidget()->layout()))
                if (auto* label = f->labelForField(c))
                    label->setVisible(retencao);
        }
    // Only the file name is shown: /docs/ficha.pdf becomes ficha.pdf. The path is trimmed first,
    // so one made of spaces counts as no document.
    const QString documento = QString::fromStdString(MainTable->fieldByName("CAMINHO_DOCUMENTO").asString()).trimmed();
    lblNomeDocumento->setText(documento.isEmpty() ? QStringLiteral("Nenhum") : QFileInfo(documento).fileName());
    // The search covers nested tab widgets too, so each showing starts on the first tab at every
    // level, not where the user left the previous product.
    for (auto* paginas : findChildren<QTabWidget*>())
        paginas->setCurrentIndex(0);
    vTributacaoMonofasica = false;
}

// --- save, leave, close -----------------------------------------------------------

void TF_ProdutosDetalhe::B_GravaClick()
{
    // The bar code check comes before the save, so an exception from it leaves the row unsaved. It
    // is told whether the combo shows a text, that is, whether a standard is chosen.
    lista_.regras().checaPadraoCodigoBarras(*MainTable, !controle<QComboBox>("comboCodigoBarras")->currentText().isEmpty());
    // Raised before the base class saves, so the flag is already set for what runs during the
    // save. A row still in Insert afterwards was not posted, and the flag is taken back.
    lista_.estado.ValidarTabelasFilhasProduto = true;
    TF_DetailGrid2::B_GravaClick();
    if (MainTable->state() == db::DatasetState::Insert)
        lista_.estado.ValidarTabelasFilhasProduto = false;
}

// Answers whether the window may close. The question comes up only if updates are allowed, the
// query caches them and something has changed; otherwise the answer is true at once. Yes and No
// both end in true, Cancel in false, and an exception while saving leaves the method without an
// answer.
bool TF_ProdutosDetalhe::FormCloseProduto()
{
    auto* produto = MainTable;
    // The controls are written to the row first, so that a value just typed counts when the row is
    // tested for changes.
    if (produto && !NO_Update)
        writeControls();
    if (produto && !NO_Update && produto->cachedUpdates() &&
        (produto->updatesPending() || frame::RegistroAlterado(produto))) {
        switch (ui::showMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::MessageKind::Confirmation,
                                ui::Button::Yes | ui::Button::No | ui::Button::Cancel)) {
        case ui::ModalResult::Yes:
            // Save, child-table check, revision number: an exception at one step keeps the later
            // ones from running. Unlike in B_GravaClick, the flag is raised after the save and the
            // check is called directly.
            Grava();
            lista_.estado.ValidarTabelasFilhasProduto = true;
            lista_.validaTabelasFilhasProduto();
            lista_.atualizaNumeroRevisaoFichaTecnica(produto->fieldByName("SEQUENCIAL_PRODUTO").asFloat());
            break;
        case ui::ModalResult::No:
            Cancela();
            break;
        default:
            return false;
        }
    }
    return true;
}

// No exception may pass through a Qt event handler, so it is dealt with here. fecha starts as
// false and is set only by a normal return, which keeps the window open after a failed save.
void TF_ProdutosDetalhe::closeEvent(QCloseEvent* event)
{
    bool fecha = false;
    try {
        fecha = FormCloseProduto();
    } catch (...) {
        ui::handleCurrentException();
    }
    if (fecha)
        TF_Global_Form5::closeEvent(event);
    else
        event->ignore();
}

// Runs from OnCommit. A deletion sends nothing, and for other commits decideGravacao says whether
// a notice is due. The same decision object goes to enviaAvisoProduto, so the sending rests on
// what was decided from the row at this point.
void TF_ProdutosDetalhe::EnviaWebHooksProduto(bool Excluindo)
{
    if (Excluindo)
        return;
    const DecisaoGravacao decisao = decideGravacao(*MainTable);
    if (!decisao.avisoDevido)
        return;
    // The request may wait for its time-out.
    const ui::WaitCursor espera;
    enviaAvisoProduto(*MainTable, decisao);
}

// --- what the list's checks ask ------------------------------------------------

void TF_ProdutosDetalhe::focaControle(std::string_view nome)
{
    // A string_view need not end in a null character, so its length is passed along. A name that
    // finds no widget is ignored.
    if (auto* c = findChild<QWidget*>(QString::fromUtf8(nome.data(), static_cast<int>(nome.size()))))
        ui::focusControl(*c);
}

void TF_ProdutosDetalhe::verificaCamposObrigatorios(db::Query& produto, const std::vector<std::string>& campos)
{
    QStringList nomes;
    for (const auto& campo : campos)
        nomes << QString::fromStdString(campo);
    frame::VerificaCamposObrigatorios(produto, nomes, this);
}

// Tells whether the tab is present in the bar, not whether it is the current one. The walk goes
// from page to inner stack to tab widget; an unknown name, or a widget that is not a tab page,
// gives false.
bool TF_ProdutosDetalhe::abaVisivel(std::string_view aba) const
{
    auto* pagina = findChild<QWidget*>(QString::fromUtf8(aba.data(), static_cast<int>(aba.size())));
    auto* paginas = pagina ? qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget()) : nullptr;
    return paginas && paginas->isTabVisible(paginas->indexOf(pagina));
}

// The inner tab is on screen only when its outer page is, so both levels are set. Pages are chosen
// by widget, which keeps this right if tabs are reordered.
void TF_ProdutosDetalhe::mostraFichaTecnicaGeral()
{
    PageControl2->setCurrentWidget(controle("TabFichaTecnica"));
    controle<QTabWidget>("pgFichaTecnica")->setCurrentWidget(controle("TabGeral"));
}

// A query that is not open counts as empty; active is tested first so that isEmpty is asked of an
// open query alone.
bool TF_ProdutosDetalhe::origemCombustivelVazia()
{
    auto& origem = consulta("Qr_OrigemCombustivel");
    return !origem.active() || origem.isEmpty();
}

} // namespace orbelan::products
