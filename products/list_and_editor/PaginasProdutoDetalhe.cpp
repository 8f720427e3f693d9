/*
 * Describes the product editor's form as a tree of ItemPagina values: pages, tabs, panels, fields,
 * button rows and grids. Small builder functions fill one kind of item each, the button lists are
 * shared by panels and menus, and one function per large tab puts them together. Nothing here
 * creates a control or reads a row; items refer to columns, queries and buttons by name, so a
 * rename has to be made on both sides. The two public functions build their tree on the first call
 * and hand out the same constant object after that.
 */
#include "products/list_and_editor/PaginasProdutoDetalhe.h"

#include <array>
#include <string>

namespace orbelan::products {

namespace {

using Itens = std::vector<ItemPagina>;
using Opcoes = std::vector<Opcao>;

// The braces in these builders fill ItemPagina by position: kind, name, caption, column, options,
// rule, children. A new member placed among those seven would shift the values in the builders,
// while the later members (lista, botoes, botao, menu) are set by name.
ItemPagina paginas(const char* nome, Itens abas)
{
    return {Tipo::Paginas, nome, "", nullptr, {}, Regra::Livre, std::move(abas)};
}

// The rule defaults to Livre, so a tab is restricted when its caller passes PD or Fiscal; several
// tabs leave it out and put the rule on their button panels instead.
ItemPagina aba(const char* nome, const char* legenda, Itens itens, Regra regra = Regra::Livre)
{
    return {Tipo::Aba, nome, legenda, nullptr, {}, regra, std::move(itens)};
}

ItemPagina painel(const char* nome, Itens itens, Regra regra = Regra::Livre)
{
    return {Tipo::Painel, nome, "", nullptr, {}, regra, std::move(itens)};
}

ItemPagina grupo(const char* nome, const char* legenda, Itens itens, Regra regra = Regra::Livre)
{
    return {Tipo::Grupo, nome, legenda, nullptr, {}, regra, std::move(itens)};
}

// Edits, memos, checks, spins and combos all pass through here. The column names a field of the
// product row; containers have null in that place because they hold no value.
ItemPagina campo(Tipo tipo, const char* nome, const char* legenda, const char* coluna, Regra regra = Regra::Livre)
{
    return {tipo, nome, legenda, coluna, {}, regra, {}};
}

ItemPagina edit(const char* nome, const char* legenda, const char* coluna, Regra regra = Regra::Livre)
{
    return campo(Tipo::Edit, nome, legenda, coluna, regra);
}

// A memo bound to a text column of the product row.
ItemPagina memo(const char* nome, const char* legenda, const char* coluna)
{
    return campo(Tipo::Memo, nome, legenda, coluna);
}

// Each option pairs the caption shown with the value stored: picking "Serviço" in Natureza stores
// "S" in NATUREZA. A caption can be reworded freely, but after a change to the second string, rows
// saved earlier would match no option.
ItemPagina radio(const char* nome, const char* legenda, const char* coluna, Opcoes opcoes, Regra regra = Regra::Livre)
{
    return {Tipo::Radio, nome, legenda, coluna, std::move(opcoes), regra, {}};
}

// A combo bound to `coluna` whose items are the rows of the editor's query `consulta`.
ItemPagina listaDe(const char* nome, const char* legenda, const char* coluna, const char* consulta)
{
    ItemPagina item = campo(Tipo::Lista, nome, legenda, coluna);
    // Has to be a name held by DadosEditorProduto, whose consulta throws for an unknown one.
    item.lista = consulta;
    return item;
}

// A combo bound to `coluna` that stores the item chosen as it reads.
ItemPagina listaFixa(const char* nome, const char* legenda, const char* coluna, std::initializer_list<const char*> itens)
{
    ItemPagina item = campo(Tipo::Lista, nome, legenda, coluna);
    // Caption and stored value are the same text, so rewording an entry also changes what is
    // saved: "DD/MM/YY" goes to FORMATO_PADRAO_DATA as those eight characters.
    for (const char* texto : itens)
        item.opcoes.push_back({texto, texto});
    return item;
}

using Botoes = std::vector<Botao>;
using Menu = std::vector<ItemMenu>;

ItemPagina botoes(const char* nome, Botoes lista, Regra regra = Regra::Livre)
{
    // The buttons go into a member of their own, not among the children, so a walk over the child
    // items will not find them.
    ItemPagina item{Tipo::Botoes, nome, "", nullptr, {}, regra, {}};
    item.botoes = std::move(lista);
    return item;
}

// A child list's add, alter and delete buttons with their hints.
Botoes incluirAlterarExcluir(const std::array<const char*, 3>& nomes, const std::array<const char*, 3>& dicas = {"", "", ""})
{
    // The position decides the role: add first, alter second, delete third, for names and hints
    // alike, and menuDe relies on the same order. std::array refuses a fourth name at compile
    // time, but a shorter list compiles and leaves null pointers at the end.
    return {{nomes[0], "Incluir", dicas[0]}, {nomes[1], "Alterar", dicas[1]}, {nomes[2], "Excluir", dicas[2]}};
}

Botoes incluirExcluir(const char* incluir, const char* excluir)
{
    // Two buttons, without hints, for lists whose rows are added and deleted but not altered. The
    // size of the pair is what makes menuDe leave out "Modifica".
    return {{incluir, "Incluir"}, {excluir, "Excluir"}};
}

// A child list's pop-up menu: "Adiciona", "Modifica" (with three buttons)
// and "Exclui" press its buttons; `nomes` are the items' own names.
Menu menuDe(const Botoes& botoes, std::vector<const char*> nomes = {})
{
    // The captions are chosen by the number of buttons. Three give add, modify and delete; any
    // other count takes the two-caption list, so a list passed here must not have more than three.
    const std::vector<const char*> legendas =
        botoes.size() == 3 ? std::vector<const char*>{"Adiciona", "Modifica", "Exclui"}
                           : std::vector<const char*>{"Adiciona", "Exclui"};
    // Missing names become empty strings and surplus names are cut, so the loop can index names,
    // captions and buttons together. menuDe(Gtins), called without names, yields three entries
    // named "".
    nomes.resize(botoes.size(), "");
    Menu menu;
    // Each entry keeps the button's name as its target: for Idiomas, "MenuItem1" reads "Adiciona"
    // and presses B_AdicionaDescricao. A button renamed in its list thus carries over to the menu.
    for (std::size_t i = 0; i < botoes.size(); ++i)
        menu.push_back({nomes[i], legendas[i], botoes[i].nome});
    return menu;
}

// The named buttons of the child lists.
const Botoes Almoxarifados =
    incluirAlterarExcluir({"btnAdicionaAlmoxarifado", "btnModificaAlmoxarifado", "btnExcluiAlmoxarifado"},
                          {"Inclui Almoxarifado", "Modifica Almoxarifado", "Excluir Almoxarifado"});
// These lists are built during static initialisation and later copied into a page's panel and,
// where its grid has one, the menu. Changing a name here keeps the two in step.
const Botoes Conversoes =
    incluirAlterarExcluir({"btnAdicionaConversaoUnidades", "btnModificaConversaoUnidades", "btnExcluiConversaoUnidades"},
                          {"Adiciona Conversão Unidades", "Modifica Conversão Unidades", "Exclui Conversão Unidades"});
const Botoes Fornecedores = incluirAlterarExcluir(
    {"btnAdicionaMaterialFornecedor", "btnAlterarMaterialFornecedor", "btnExcluirMaterialFornecedor"},
    {"Adiciona Fornecedor", "Altera Fornecedor", "Hint Exclui Fornecedor"});
const Botoes Rotulos = incluirAlterarExcluir({"pbtNovoRotulo", "sbtnAlteraRotulo", "sbtnExcluiRotulo"},
                                             {"Cadastrar Novo Registro Rótulo", "Alterar Registro Rótulo",
                                              "Excluir Registro Rótulo"});
const Botoes ItensFicha = incluirAlterarExcluir({"btnAddFichaTecnica", "btnAlteraFichaTecnica", "btnExcluiFichaTecnica"},
                                                {"Inclui Item", "Altera Item", "Exclui Item"});
const Botoes Idiomas = incluirAlterarExcluir({"B_AdicionaDescricao", "B_ModificaDescricao", "B_ExcluiDescricao"});
// MenuPadroes below repeats these three names by hand instead of going through menuDe, so a rename
// has to be made in both places.
const Botoes Microbiologicos =
    incluirAlterarExcluir({"btnAddMicrobiologico", "btnAlteraMicrobiologico", "btnExcluiMicrobiologico"});
const Botoes Qualidades = incluirAlterarExcluir(
    {"btnAddCaracteristicasQualidade", "btnAlteraCaracteristicasQualidade", "btnExcluiCaracteristicasQualidade"});
const Botoes Nutricionais = incluirAlterarExcluir({"b_adiciona_tabela", "b_Modifica_tabela", "b_Exclui_tabela"});
const Botoes Certificados = incluirAlterarExcluir({"btnAddCertificado", "btnAlteraCertificado", "btnExcluiCertificado"});
const Botoes Composicoes =
    incluirAlterarExcluir({"b_add_composicao", "b_modifica_composicao", "b_exclui_composicao"});
const Botoes ComposicoesRastreabilidade = incluirExcluir("btnAddComposicaoRast", "btnExcluiComposicaoRast");
const Botoes Gtins = incluirAlterarExcluir({"btnAddGtin", "btnAlteraGtin", "btnExcluiGtin"});
const Botoes Similares = incluirExcluir("b_add_grupo", "b_exclui_grupo");
const Botoes SimilaresPallet = incluirExcluir("btnAddSimilaresPallet", "btnExcluiSimilaresPallet");

// Both standards grids' menu runs the microbiology buttons.
const Menu MenuPadroes{{"MenuItem7", "Adiciona", "btnAddMicrobiologico"},
                       {"MenuItem8", "Modifica", "btnAlteraMicrobiologico"},
                       {"MenuItem9", "Exclui", "btnExcluiMicrobiologico"},
                       {"Copiar2", "Copiar", "btnCopiaMicrobiologico"}};

// A lookup field: code edit, its button and the description beside it.
ItemPagina pesquisa(const char* nome, const char* legenda, const char* coluna, const char* botao,
                    const char* descricao = nullptr, Regra regra = Regra::Livre)
{
    ItemPagina item{Tipo::Pesquisa, nome, legenda, coluna, {}, regra, {}};
    item.botao = botao;
    // The code is the bound value; the description is a second column shown beside it, and null
    // where the page has none, as for edtUnidadeVenda.
    item.descricao = descricao;
    return item;
}

// A lookup field whose description has a name of its own.
ItemPagina comDescricaoChamada(ItemPagina pesquisa, const char* nomeDescricao)
{
    // Takes and returns the item by value, so it can wrap a call to pesquisa inside a page's
    // braces, as dbGrpICMS does.
    pesquisa.nomeDescricao = nomeDescricao;
    return pesquisa;
}

ItemPagina grade(const char* nome, const char* consulta, Menu menu = {})
{
    // A grid has no column of its own, so the column's place carries the query's name instead.
    // Code that treats coluna as a field of the product row has to leave out Tipo::Grade.
    ItemPagina item{Tipo::Grade, nome, "", consulta, {}, Regra::Livre, {}};
    item.menu = std::move(menu);
    return item;
}

// For items without a column, such as labels, date edits and plain buttons. The caption may be
// left empty, as for pnlSituacao, whose text depends on the approval state.
ItemPagina outro(Tipo tipo, const char* nome, const char* legenda = "", Regra regra = Regra::Livre)
{
    return {tipo, nome, legenda, nullptr, {}, regra, {}};
}

// Short names for the two permission areas, decided apart in decideExibicao: one needs the user's
// pd, the other the user's fiscal, and a pending approval turns off both. A user may therefore
// have one area and not the other.
constexpr Regra PD = Regra::AreaPD;
constexpr Regra Fiscal = Regra::AreaFiscal;

// Builds the first main tab, basic data plus the nested pgEstoque pages. Two items have stricter
// rules than the PD of the tab: DBEdit3 and DBRGTipoClassificacao are editable only while
// inserting, by a user with pd and without a pending approval, so they stay locked for an existing
// product. The classification is stored as a code, for example "Tendal" as "CCO".
ItemPagina informacoesBasicas()
{
    // CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_UNIDADE_MEDIDA and CODIGO_ALMOXARIFADO are also in
    // colunasAviso, so changing one of these fields makes the save's notice due. DBEdit3 passes
    // nullptr as its description just to reach the rule, the last argument. The nested tabs name
    // no rule of their own; their button panels carry PD, and each grid's menu is made from the
    // same list as the panel before it.
    return aba("TabInformacoesBasica", "Informações Básicas",
               {pesquisa("edtFamilia", "Família", "CODIGO_FAMILIA", "b_familia", "FAMILIA"),
                pesquisa("edtGrupoProduto", "Grupo", "CODIGO_GRUPO", "b_grupo", "GRUPO"),
                pesquisa("edtIdentificacao", "Identificação", "CODIGO_IDENTIFICACAO", "b_identificacao",
                         "DESCRICAO_IDENTIFICACAO"),
                pesquisa("edtMarca", "Marca", "CODIGO_MARCA", "b_marca", "DESCRICAO_MARCA"),
                pesquisa("edtLinha", "Linha", "CODIGO_LINHA", "b_linha", "DESCRICAO_LINHA"),
                pesquisa("edtUnidadeVenda", "Unidade Venda", "CODIGO_UNIDADE_MEDIDA", "b_und"),
                pesquisa("DBEdit3", "Unidade Impressão Nota", "CODIGO_UNIDADE_PESO", "b_unid_peso", nullptr,
                         Regra::UnidadePeso),
                edit("dbEspecie", "Espécie Volume", "ESPECIE_VOLUME"),
                edit("DBEdit6", "Volume", "VOLUME"),
                radio("AdrockDBRadioGroup7", "Natureza", "NATUREZA",
                      {{"Produto", "P"}, {"Serviço", "S"}, {"Mercadoria para Revenda", "M"}}),
                memo("DBMemo1", "Observação", "OBSERVACAO"),
                edit("dbPesoBrt", "Peso Bruto", "PESO_BRUTO"),
                edit("dbPesoLiq", "Peso Líquido", "PESO_LIQUIDO"),
                radio("DBRGTipoClassificacao", "Tipo Classificação", "TIPO_CLASSIFICACAO",
                      {{"Tendal", "CCO"}, {"Desossa", "CSO"}, {"Miúdos", "MIU"}, {"Sub - Produto", "SUB"}},
                      Regra::TipoClassificacao),
                paginas("pgEstoque",
                        {aba("tabEstoque", "Estoque",
                             {pesquisa("edtAlmoxarifado", "Depósito Padrão", "CODIGO_ALMOXARIFADO", "b_almoxarifado",
                                       "DESCRICAO_ALMOXARIFADO"),
                              pesquisa("edtGrupoSeparacao", "Grupo Picking", "ID_GRUPO_PICKING", "b_GrupoSeparacao",
                                       "DESCRICAO_GRUPO_PICKING"),
                              botoes("pnlBotaoEstoque", Almoxarifados, PD),
                              grade("grdEnderecamento", "Q_Enderecamento", menuDe(Almoxarifados))}),
                         aba("tabConversaoUnidade", "Conversão Unidades",
                             {botoes("pnlBotaoConversaoUnidade", Conversoes, PD),
                              grade("grdConversaoUnidade", "Q_Conversao_Unidade", menuDe(Conversoes))}),
                         aba("tabCompra", "Compra",
                             {radio("DBRadioGroup3", "Forma de Compra", "FORMA_COMPRA",
                                    {{"Processo de Compra", "PC"}, {"Compra Direta", "DI"}, {"Ambos", "AM"}}),
                              botoes("pnlBotaoCompra", Fornecedores, PD),
                              grade("grdFornecimento", "Q_Fornecimento", menuDe(Fornecedores))})})},
               PD);
}

// Builds the movement pages, which fichaTecnica places inside TabGeral next to Panel15. Each tab
// carries PD itself, because neither TabGeral nor TabFichaTecnica names a rule. On tabTaras the
// tare fields use Regra::Taras, which needs pd, no pending approval and a nonzero
// permiteAlterarTara; chkUtilizaRecipienteIndustrial does not use it, so the tare permission has
// no say over that check box.
ItemPagina movimentacao()
{
    // Receipt and dispatch codes look alike but are separate sets: "EP", "EL" and "BA" exist in
    // both, while the serial choice is "EI" in FORMA_RECEBIMENTO and "CI" in REGRA_SAIDA. One
    // option list cannot serve both radios. cmbTipoPeca and comboSugestaoManual take their items
    // from queries, whereas DBComboBox1 has a fixed list.
    return paginas(
        "pgMovimentacao",
        {aba("tabTaras", "Taras",
             {edit("DBEdit12", "Embalagem Individual", "EMBALAGEM_INDIVIDUAL", Regra::Taras),
              edit("DBEdit13", "Embalagem Coletiva", "EMBALAGEM_COLETIVA", Regra::Taras),
              pesquisa("DBEdit7", "Peso Embalagem", "ID_EMBALAGEM", "b_embalagem", "DESCRICAO_PESO_EMBALAGEM", Regra::Taras),
              edit("DBEdit38", "Tara Carretilha", "TARA_CARRETILHA", Regra::Taras),
              campo(Tipo::Check, "dbCkGancheira", "Utiliza Gancheira", "UTILIZA_GANCHEIRA", Regra::Taras),
              edit("dbTaraGancheira", "Tara Gancheira", "TARA_GANCHEIRA", Regra::Taras),
              campo(Tipo::Check, "chkUtilizaRecipienteIndustrial", "Utiliza Recipiente Industrial",
                    "UTILIZA_RECIPIENTE_INDUSTRIAL")},
             PD),
         aba("tabEmbalagem", "Peças/Embalagem",
             {edit("DBEdit18", "Peso Peça Mínimo", "PESO_PECA_MINIMO"),
              edit("DBEdit17", "Peso Peça Máximo", "PESO_PECA_MAXIMO"),
              listaDe("cmbTipoPeca", "Tipo Peça", "TIPO_PECA", "Q_TipoPeca"),
              campo(Tipo::Spin, "edtQtdMinPecas", "Quantidade Mínima Peças", "QUANTIDADE_MINIMA_PECAS"),
              campo(Tipo::Spin, "edtQtdMaxPecas", "Quantidade Máxima Peças", "QUANTIDADE_MAXIMA_PECAS")},
             PD),
         aba("tabPeso", "Peso",
             {campo(Tipo::Check, "cbxPesoPadrao", "Permite Peso Padrão", "PERMITE_PESO_PADRAO"),
              radio("cxgTipoPeso", "Tipo Peso Padrão", "TIPO_PESO_PADRAO",
                    {{"Peso Automático", "A"}, {"Peso Variável", "V"}}),
              edit("dbeVariacaoMin", "Variação Mínima", "VARIACAO_PESO_PADRAO_MINIMO"),
              edit("dbeVariacaoMax", "Variação Máxima", "VARIACAO_PESO_PADRAO_MAXIMO"),
              campo(Tipo::Check, "chkValidarFaixaPeso", "Validar Limite de Peso", "VALIDAR_LIMITE_PESO"),
              radio("rdgTipoLimitePeso", "Tipo Limite Peso", "TIPO_LIMITE_PESO", {{"Líquido", "L"}, {"Bruto", "B"}}),
              painel("pnlMinMax", {edit("dbeLimitePesoMinimo", "Peso Mínimo", "LIMITE_PESO_MINIMO"),
                                   edit("dbeLimitePesoMaximo", "Peso Máximo", "LIMITE_PESO_MAXIMO")})},
             PD),
         aba("tabEtiquetas", "Etiquetas",
             {campo(Tipo::Check, "chkEmitirEtiqueta", "Emitir Etiqueta", "EMITIR_ETIQUETA"),
              campo(Tipo::Check, "chkPrefixo2", "Utiliza etiqueta de peso (prefixo \"2\")", "UTILIZA_ETQ_PESO_PREFIXO2"),
              listaFixa("DBComboBox1", "Formato Padrão Data", "FORMATO_PADRAO_DATA",
                        {"DD/MM/YYYY", "DD/MM/YY", "MM/DD/YYYY", "MM/YYYY", "YYYY/MM", "YYYY/MM/DD"}),
              pesquisa("EdtID_LAYOUT_ETQ_INTERNA", "Layout Etiqueta Interna", "ID_LAYOUT_ETQ_INTERNA",
                       "BtnLAYOUT_ETQ_INTERNA", "DESCRICAO_LAYOUT_ETQ_INTERNA"),
              pesquisa("edtTesteiraPadrao", "Layout Testeira Padrão", "ID_LAYOUT_TEST_PADRAO", "btnTesteira",
                       "DESCRICAO_TESTEIRA_PADRAO"),
              pesquisa("edtTesteiraSecundaria", "Layout Testeira Secundária", "ID_LAYOUT_TEST_SECUNDARIO",
                       "btnTesteiraSegundaria", "DESCRICAO_TESTEIRA_SECUND"),
              pesquisa("edtInternaSecundaria", "Layout Etiq. Interna Secundária", "ID_LAYOUT_ETQ_INTERNA_SEC",
                       "btnInternaSecundaria", "DESCRICAO_TESTEIRA_INTERNA"),
              pesquisa("edtEtiquetaPallet", "Layout Etiqueta Pallet", "ID_LAYOUT_ETQ_PALLET", "btnEtiquetaPallet",
                       "DESCRICAO_TESTEIRA_PALLET"),
              pesquisa("edtIdioma", "Idioma", "ID_IDIOMA_ETIQUETA", "btnIdioma", "DESCRICAO_IDIOMA")},
             PD),
         aba("tabEstocagem", "Estocagem",
             {campo(Tipo::Check, "chkEnderecar", "Endereçar Automaticamente", "ENDERECAR_AUTOMATICAMENTE"),
              pesquisa("edtCamara", "Câmara", "CODIGO_CAMARA", "btnCamara", "DESCRICAO_CAMARA"),
              pesquisa("edtEnderecoAlmoxarifado", "Endereço", "CODIGO_ENDERECO", "btnEnderecoAlmoxarifado",
                       "DESCRICAO_ENDERECO")},
             PD),
         aba("tabRend", "Rendimento",
             {edit("edtRendimentoPadrao", "Rendimento Padrão", "RENDIMENTO_PADRAO"),
              campo(Tipo::Check, "dbCkRendComposto", "Rendimento Composto", "RENDIMENTO_COMPOSTO"),
              pesquisa("DBEdit37", "Grupo Rendimento", "CODIGO_GRUPO_RENDIMENTO", "SpeedButton12",
                       "DESCRICAO_GRUPO_RENDIMENTO")},
             PD),
         aba("tabRegistroRotulo", "Registro Rótulo",
             {edit("DBEdit4", "Registro Rótulo", "REGISTRO_ROTULO"), botoes("pnlBotaoRotulo", Rotulos, PD),
              grade("cxgRegistroRotulo", "Q_RegistroRotulo")},
             PD),
         aba("tabMovimentacao", "Movimentação",
             {radio("rgFormaRecebimento", "Forma Recebimento", "FORMA_RECEBIMENTO",
                    {{"Etiqueta Pallet", "EP"},
                     {"Etiqueta Lote", "EL"},
                     {"Sem Etiqueta", "SE"},
                     {"Etiqueta Individual (Serial)", "EI"},
                     {"Balança", "BA"}}),
              radio("rgFormaExpedicao", "Regra de Saída", "REGRA_SAIDA",
                    {{"Etiqueta Lote", "EL"},
                     {"Etiqueta Pallet", "EP"},
                     {"Etiqueta Prefixo2", "E2"},
                     {"Código de Barras", "CB"},
                     {"Manual", "MA"},
                     {"Codigo de Barras Individual (Serial)", "CI"},
                     {"Balança", "BA"}}),
              listaDe("comboSugestaoManual", "Sugestão Regra Saída Manual", "SUGESTAO_REGRA_SAIDA_MANUAL",
                      "Q_SugestaoRegraSaidaManual"),
              campo(Tipo::Check, "cbImprimirEtiquetaProduto", "Imprimir Etiqueta Produto", "IMPRIMIR_ETIQUETA_PRODUTO"),
              campo(Tipo::Check, "cbPaletizacaoObrigatoria", "Paletização Obrigatória", "PALETIZACAO_OBRIGATORIA"),
              campo(Tipo::Check, "cbCompletarDadosEtqAposRecepcao", "Completar Dados Etiqueta Após Recepção",
                    "UTILIZA_ATUALIZACAO_ETQ_RECP")},
             PD)});
}

// A technical-sheet page: its list's buttons first, then the rest.
ItemPagina paginaDeBotoes(const char* nome, const char* legenda, const char* botoesNome, const Botoes& lista,
                          Itens depois)
{
    // The buttons come first and carry PD themselves, since the tab is made without a rule. Items
    // in depois that change data must bring PD too, as the panels with the copy buttons do.
    Itens itens{botoes(botoesNome, lista, PD)};
    for (auto& item : depois)
        itens.push_back(std::move(item));
    return aba(nome, legenda, std::move(itens));
}

// A photo page's names; its buttons' names end with `sufixo`.
struct PaginaFotos {
    const char* nome;
    const char* legenda;
    // "Produto" gives btnAdicionarFotoProduto, btnAlterarFotoProduto and so on. It must differ
    // from page to page, or two buttons would get one name.
    const char* sufixo;
    const char* textos; // the panel of the page's memos
    const char* botoes;
    // The panel of the open and file buttons. It carries no rule, unlike the editing buttons, so
    // opening a picture is not tied to PD.
    const char* arquivo;
    const char* grade;
    // Comes last so that a page can leave it out; the two packaging pages do, and get an empty
    // hint.
    const char* dicaAbrir = ""; // the open button's hint
};

// A photo page: its memos, the add, alter and delete buttons, open and the
// file of the current row, the grid of the pictures with its menu and keys.
ItemPagina paginaDeFotos(const PaginaFotos& p, Itens memos)
{
    const std::string sufixo = p.sufixo;
    // Each name is used twice, for the button and for the menu entry that presses it, so it is
    // composed once here.
    const std::string adiciona = "btnAdicionarFoto" + sufixo, altera = "btnAlterarFoto" + sufixo,
                      exclui = "btnExcluirFoto" + sufixo, abre = "btnAbrirFoto" + sufixo;
    // The grids of the three photo pages read the same query, Q_ImagemFichaTecnica, so a change to
    // that query reaches all of them. The fourth value of each menu entry is its key: Ins adds,
    // Return alters, Ctrl+D deletes and Ctrl+A opens the picture.
    return aba(p.nome, p.legenda,
               {painel(p.textos, std::move(memos), PD),
                botoes(p.botoes,
                       {{adiciona, "Incluir", "Inserir Imagem"},
                        {altera, "Alterar", "Alterar Imagem"},
                        {exclui, "Excluir", "Excluir Imagem"}},
                       PD),
                botoes(p.arquivo, {{abre, "Abrir Imagem", p.dicaAbrir}, {"btnArquivoFoto" + sufixo, "Arquivo da Imagem..."}}),
                grade(p.grade, "Q_ImagemFichaTecnica",
                      {{"", "Adiciona", adiciona, "Ins"},
                       {"", "Modifica", altera, "Return"},
                       {"", "Exclui", exclui, "Ctrl+D"},
                       {"", "Abrir Imagem", abre, "Ctrl+A"}})});
}

// Builds the technical sheet's tab. TabGeral holds Panel15 with the general fields and, beside it,
// the pages of movimentacao; the other tabs are mostly lists with buttons or photo pages. The
// revision number is marked SomenteLeitura because it is a computed value:
// DadosProdutos::atualizaNumeroRevisaoFichaTecnica reads it from V_PRODUTO after the recalculation
// and writes it to the list row.
ItemPagina fichaTecnica()
{
    // Option codes have meaning only within their own column: "S" is "Sem Sexo" in SEXO but "Sem
    // Código de Barras" in FORMA_MOVIMENTACAO, and "Automático" is "0" in TIPO_LINHA but "A" in
    // MOVIMENTACAO_PRODUCAO. tabInsumos takes PD for the whole tab, so its button panels name no
    // rule, unlike the pages made by paginaDeBotoes. The microbiology and quality grids both read
    // Q_PadraoProduto.
    return aba(
        "TabFichaTecnica", "Ficha Técnica",
        {paginas(
            "pgFichaTecnica",
            {aba("TabGeral", "Geral",
                 {painel("Panel15",
                         {listaDe("DBLookupComboBox1", "Tipo Conservação", "ID_TIPO_CONSERVACAO", "Q_Tipo_Conservacao"),
                          campo(Tipo::Spin, "cxDBSpinEdit2", "Horas Bloqueio Produção", "HORAS_BLOQUEIO_PRODUCAO"),
                          campo(Tipo::Spin, "cxDBSpinEdit1", "Dias Validade", "DIAS_VALIDADE"),
                          edit("edtCPE", "CPE", "CPE"),
                          pesquisa("DBEdit25", "Grupo SIF", "CODIGO_INSPECAO", "btnGrupoSIF", "DESCRICAO_CERTIFICADO_INSPECAO"),
                          pesquisa("edtCategoriaSIF", "Categoria SIF", "ID_CATEGORIA_SIF", "btnCategoriaSIF",
                                   "DESCRICAO_CATEGORIA_SIF"),
                          radio("grbSexo", "Sexo", "SEXO", {{"Macho", "M"}, {"Fêmea", "F"}, {"Sem Sexo", "S"}}),
                          radio("grbMovimentacaoProduto", "Movimentação do Produto", "FORMA_MOVIMENTACAO",
                                {{"Com Código de Barras", "C"}, {"Sem Código de Barras", "S"}, {"Agrupar por Lote", "L"}}),
                          radio("DBLookupComboBoxmoviment", "Movimentação Produção", "MOVIMENTACAO_PRODUCAO",
                                {{"Manual", "M"}, {"Automático", "A"}}),
                          edit("edtTemperatura", "Temperatura Conservação", "TEMPERATURA_CONSERVACAO"),
                          memo("DBMemo2", "Informação Adicional", "INFORMACAO_ADICIONAL"),
                          edit("DBEdit5", "Número Revisão", "NUMERO_REVISAO", Regra::SomenteLeitura),
                          radio("DBLookupComboBoxtipolinha", "Tipo Linha", "TIPO_LINHA", {{"Automático", "0"}, {"Manual", "1"}}),
                          radio("cxDBRadioGroup1", "Calcula Validade Sobre", "CALCULA_VALIDADE_SOBRE",
                                {{"Data Produção", "E"}, {"Data Abate", "A"}}),
                          campo(Tipo::Check, "chkPrePesagem", "Utiliza Pré-Pesagem", "UTILIZA_PRE_PESAGEM")},
                         PD),
                  movimentacao()}),
             aba("tabInsumos", "Insumos",
                 {pesquisa("edtFichaTecnica", "Ficha Técnica", "CODIGO_FICHA_TECNICA", "b_PesquisaFichaTecnica",
                           "DESCRICAO_FICHA_TECNICA"),
                  outro(Tipo::Rotulo, "lblNomeDocumento"),
                  botoes("pnlBotaoDocumento", {{"btnAdicDocumento", "+"}, {"btnExcDocumento", "-"}}),
                  botoes("pnlBotaoFichaTecnica", ItensFicha),
                  painel("pnlArvoreFichaTecnica", {})},
                 PD),
             paginaDeBotoes("TabIdiomas", "Idiomas", "pnlBotaoIdiomas", Idiomas,
                            {grade("grdIdiomas", "Q_Descricao", menuDe(Idiomas, {"MenuItem1", "MenuItem2", "MenuItem3"}))}),
             paginaDeBotoes("tabPadraoMicrobiologico", "Padrão Microbiológico", "pnlBotaoMicrobiologio",
                            Microbiologicos,
                            {botoes("pnlCopiaMicrobiologico",
                                    {{"btnCopiaMicrobiologico", "Copiar Tabela Padrão Microbiológico"}}, PD),
                             grade("grdPadraoMicrobiologico", "Q_PadraoProduto", MenuPadroes)}),
             paginaDeBotoes("tabCaracteristicasQualidade", "Características Qualidade", "pnlBotaoQualidade", Qualidades,
                            {botoes("pnlCopiaQualidade", {{"btnCopiaCaracteristicasQualidade", "Copiar Tabela"}}, PD),
                             grade("grdCaracteristicasQualidade", "Q_PadraoProduto", MenuPadroes)}),
             paginaDeBotoes("tabTabelaNutricional", "Tabela Nutricional", "pnlBotaoTabelaNutricional", Nutricionais,
                            {botoes("pnlBotaoCopiarTabela", {{"b_copiar", "Copiar Tabela"}}, PD),
                             grade("grdTabelaNutricional", "Q_Tabela_Nutricional",
                                   [] {
                                       // Built by a function called on the spot, because a further
                                       // entry has to be appended to the result of menuDe in the
                                       // middle of the page's braces.
                                       Menu menu = menuDe(Nutricionais, {"Adiciona5", "Modifica2", "Exclui5"});
                                       // Added here and not as a fourth name in Nutricionais: with
                                       // four buttons menuDe would pick its two-caption list and
                                       // read past it. The entry presses the button declared in
                                       // pnlBotaoCopiarTabela.
                                       menu.push_back({"Copiar1", "Copiar", "b_copiar"});
                                       return menu;
                                   }())}),
             paginaDeFotos({"tabCaracteristicasProduto", "Características Produto", "Produto", "pnlTextoProduto",
                            "pnlBotaoProduto", "pnlArquivoProduto", "grdFotos", "Abrir Imagem"},
                           {memo("mmoCaracteristicaProduto", "Descritivo", "CARACTERISTICA_PRODUTO")}),
             paginaDeFotos({"tabFichaEmbalagemPrimaria", "Embalagem Primária", "EmbalagemPrimaria",
                            "pnlTextoEmbalagemPrimaria", "pnlBotaoEmbalagemPrimaria", "pnlArquivoEmbalagemPrimaria",
                            "grdEmbalensFoto"},
                           {memo("mmoDescritivoEmbalagemPrimaria", "Descritivo", "DESCRITIVO_EMBALAGEM_PRIMARIA"),
                            memo("mmoObsAdicEmbalagemPrimaria", "Informações Adicionais", "OBS_ADIC_EMBALAGEM_PRIMARIA")}),
             paginaDeFotos({"tabFichaEmbalagemSecundaria", "Embalagem Secundária", "EmbalagemSecundaria",
                            "pnlTextoEmbalagemSecundaria", "pnlBotaoEmbalagemSecundaria", "pnlArquivoEmbalagemSecundaria",
                            "cxGridEmbalagemSecundaria"},
                           {memo("mmoDescritivoEmbSecundaria", "Descritivo", "DESCRITIVO_EMB_SECUNDARIA"),
                            memo("mmoObsAdicEmbSecundaria", "Informações Adicionais", "OBS_ADIC_EMB_SECUNDARIA")})})});
}

// Builds the commercial tab, where two fields depend on more than PD. rgApuracaoExpedicao uses
// Regra::Apuracao, which locks it once the product has rows in its current account. DBEdit2 uses
// Regra::CodigoBarra, which locks the main bar code when validarEan is set.
ItemPagina comercial()
{
    // Captions and codes do not always share a letter: "Manual" is stored as "B" in
    // FORMA_EXPEDICAO_PADRAO and "Quilos" as "P" in TIPO_UNIDADE_EXPEDICAO, so take the code from
    // the pair and not from the caption. tabComposicao and tabSimilares hold two lists each; the
    // second sits in a grupo together with its own buttons, which keeps it apart from the first.
    return aba(
        "TabComercial", "Comercial",
        {edit("edtDescricaoExportacao", "Descrição Exportação", "DESCRICAO_EXPORTACAO"),
         edit("edtQtdEstoqueSecundario", "Quantidade Estoque Secundário", "QUANTIDADE_ESTOQUE_SECUNDARIO"),
         paginas("pgProdutosComercial",
                 {aba("tabExpedicao", "Expedição",
                      {radio("rgApuracaoExpedicao", "Apuração Quantidade Expedida", "APURACAO_QUANTIDADE_EXPEDIDA",
                             {{"Por Etiqueta", "0"}, {"Por Peças da Etiqueta", "1"}}, Regra::Apuracao),
                       campo(Tipo::Check, "DBCheckBox10", "Permite Pedido Manual", "PERMITE_PEDIDO_SEM_LEITOR"),
                       radio("cxDBRadioGroupFormaPadrao", "Forma Expedição Padrão", "FORMA_EXPEDICAO_PADRAO",
                             {{"Leitor", "L"}, {"Manual", "B"}}),
                       radio("cxDBRadioGroup2", "Tipo Unidade Expedição", "TIPO_UNIDADE_EXPEDICAO",
                             {{"Unidade", "U"}, {"Quilos", "P"}}),
                       radio("grbQntdSercundaria", "Quantidade Secundária", "EPDV_QUANTIDADE_SECUNDARIA",
                             {{"Peso", "1"}, {"Quantidade", "2"}}),
                       radio("AdrockDBRadioGroup3", "Converte Caixa", "CONVERTE_CAIXA",
                             {{"Cotas", "C"}, {"Vendas", "V"}, {"Ambos", "A"}}),
                       radio("AdrockDBRadioGroup1", "Tipo Frete", "TIPO_FRETE",
                             {{"Carne", "C"}, {"Sebo", "S"}, {"Farinha", "F"}}),
                       campo(Tipo::Check, "chkMultiplasEtiquetas", "Múltiplas Etiquetas Expedição",
                             "MULTIPLAS_ETQ_EXPEDICAO"),
                       campo(Tipo::Check, "chkMultiplasEtiquetasImrprime", "Imprimir Múltiplas Etiquetas",
                             "MULTIPLAS_ETQ_EXPEDICAO_IMP")},
                      PD),
                  aba("tabComposicao", "Composição",
                      {campo(Tipo::Check, "DBCheckBox1", "Por Composição Produto", "ROMANEIO_COMPOSICAO"),
                       botoes("Panel7", Composicoes, PD),
                       grade("grdComposicao", "Q_Composicao", menuDe(Composicoes, {"Adiciona3", "Modifica3", "Exclui3"})),
                       grupo("grpComposicaoRastreabilidade", "Composição Rastreabilidade",
                             {botoes("pnlBotaoComposicaoRast", ComposicoesRastreabilidade, PD),
                              grade("grdComposicaoRastreabilidade", "Q_ComposicaoRastreabilidade",
                                    menuDe(ComposicoesRastreabilidade, {"Adiciona1", "Exclui1"}))})}),
                  aba("tabGtin", "GTIN",
                      {edit("DBEdit2", "Código Barras Principal", "CODIGO_BARRA", Regra::CodigoBarra),
                       campo(Tipo::Lista, "comboCodigoBarras", "Padrão Código de Barras", "ID_PRODUTO_EAN", Regra::Reservado),
                       botoes("pnlBotaoGTIN", Gtins, PD), grade("grdGtin", "Q_EAN13", menuDe(Gtins))}),
                  aba("tabSimilares", "Similares",
                      {botoes("pnlBotaoSimilares", Similares, PD),
                       grade("grdSimilares", "Q_Grupo_Produto", menuDe(Similares, {"Adiciona2", "Exclui2"})),
                       grupo("grpSimilaresPallet", "Similares Pallet",
                             {botoes("pnlBotaoSimilaresPallet", SimilaresPallet, PD),
                              grade("grdSimilaresPallet", "Q_Similar_Pallet",
                                    menuDe(SimilaresPallet, {"MenuItem10", "MenuItem12"}))})})})},
        PD);
}

// Builds the fiscal tab, governed by Fiscal instead of PD: a user with pd but without fiscal gets
// none of these areas. The outer tab names no rule, so the parts below carry their own: Panel14,
// three of the nested tabs and, on tabCertificado, the button panel alone. A nested tab added
// without a rule would be Livre.
ItemPagina fiscal()
{
    // The fuel origin buttons name no rule, as tabCombustivel around them already carries Fiscal.
    // Their pair is made in place by incluirExcluir, since the grid beside them has no menu that
    // would need the same names.
    return aba(
        "tabFiscal", "Fiscal",
        {painel("Panel14",
                {pesquisa("DBEdit16", "Código NCM", "CODIGO_CLASSIFICACAO_FISCAL", "B_Classificacao",
                          "DESCRICAO_CLASSIFICACAO"),
                 campo(Tipo::Check, "DBCheckBox2", "Destaca IPI Base de Cálculo Imposto",
                       "DESTACA_IPI_BASE_CALCULO_ICMS"),
                 comDescricaoChamada(
                     pesquisa("dbGrpICMS", "Grupo ICMS", "CODIGO_GRUPO_ICMS", "B_ICMS", "DESCRICAO_GRUPO_ICMS"),
                     "DBText9"),
                 campo(Tipo::Check, "DBCheckBox3", "Substituição PIS/COFINS", "SUBSTITUICAO_PIS_COFINS"),
                 campo(Tipo::Check, "DBCheckBox4", "Substituição Retenção", "SUBSTITUICAO_RETENCAO"),
                 edit("DBEdit10", "Valor Unitário Retenção", "VALOR_UNITARIO_RETENCAO"),
                 edit("DBEdit11", "Alíquota Retenção", "ALIQUOTA_RETENCAO"),
                 edit("edtRecopi", "Número RECOPI", "NUMERO_RECOPI")},
                Fiscal),
         paginas("PageControl1",
                 {aba("tabFaturamento", "Faturamento",
                      {edit("edtAliquotaICMS", "Alíquota ICMS", "ALIQUOTA_ICMS"),
                       edit("edtCreditoPresumido", "Crédito Presumido", "CREDITO_PRESUMIDO"),
                       edit("edtSituacaoTributaria", "Situação Tributária", "SITUACAO_TRIBUTARIA")},
                      Fiscal),
                  aba("tabEFD", "EFD",
                      {pesquisa("edtEFDTipo", "Tipo", "CODIGO_TIPO_EFD", "btnEFDTipo", "DESC_TIPO_EFD"), pesquisa("edtEFDGenero", "Gênero", "CODIGO_GENERO", "btnEFDGenero", "DESC_GENERO"),
                       pesquisa("edtEFDClassificacao", "Classificação", "CODIGO_CLASSIFICACAO", "btnEFDClassificacao",
                                "DESC_CLASSIFICACAO")},
                      Fiscal),
                  aba("tabCertificado", "Certificado e Guia de Trânsito",
                      {botoes("pnlBotaoCertificadoGuiaTransito", Certificados, Fiscal),
                       grade("grdCertificado", "Q_Composicao_Certificado",
                             menuDe(Certificados, {"MenuItem4", "MenuItem5", "MenuItem6"}))}),
                  aba("tabCombustivel", "Combustível",
                      {edit("DBEditANP", "Código ANP", "CODIGO_PRODUTO_ANP"),
                       edit("DBEditDescricaoANP", "Descrição ANP", "DESCRICAO_PRODUTO_ANP"),
                       edit("DBEditPercentualGN", "Percentual de Gás Natural p/ GLP", "ANP_PERCENTUAL_MIXGN"),
                       painel("pnlTributacaoMonofasica",
                              {edit("edtIndiceMisturaBiodiesel", "Índice Mistura do Biodiesel", "INDICE_MISTURA"),
                               grupo("GBx_OrigemCombustivel", "Origem do Combustível",
                                     {botoes("Pn_LateralOrigemCombustivel",
                                             incluirExcluir("Btn_IncluiOrigemCombustivel", "Btn_ExcluiOrigemCombustivel")),
                                      grade("Grid_TributacaoMonofasica", "Qr_OrigemCombustivel"),
                                      outro(Tipo::Rotulo, "lblTotalOrigemCombustivel")})})},
                      Fiscal)})});
}

} // namespace

// The header is a tree apart from the pages. DESCRICAO_PRODUTO, edited here, is one of the columns
// that make the change notice due. pnlSituacao is declared without a caption; painelSituacao
// decides its text, colour and visibility.
const ItemPagina& cabecalhoProdutoDetalhe()
{
    static const ItemPagina cabecalho = painel(
        "Panel5",
        {edit("DBEdit1", "Código", "CODIGO_PRODUTO"),
         campo(Tipo::Maiusculas, "DBEdit8", "Descrição", "DESCRICAO_PRODUTO"),
         campo(Tipo::Edit, "DBText1", "", "DESCRICAO_CODIGO_MATERIAL", Regra::Reservado),
         outro(Tipo::Rotulo, "pnlSituacao")},
        PD);
    return cabecalho;
}

// Joins the four large tabs and adds the two history tabs, which are short enough to be written in
// place. The history tabs take no rule and their grids no menu; grdHistorico comes with two dates
// and a search button, while grdBloqueio stands alone.
const ItemPagina& paginasProdutoDetalhe()
{
    // The tabs copy the button lists defined above, so the first call must come after those are
    // initialised. Building at the first call allows this, but a call from another file's static
    // initialiser could still come too early.
    static const ItemPagina pagina = paginas(
        "PageControl2",
        {informacoesBasicas(), fichaTecnica(), comercial(), fiscal(),
         aba("tabHistoricoAlteracao", "Histórico Alteração",
                    {outro(Tipo::Data, "dedtDataInicial", "Data Inicial"), outro(Tipo::Data, "dedtDataFinal", "Data Final"),
                     outro(Tipo::Botao, "b_executa", "Pesquisar", Regra::Reservado),
                     grade("grdHistorico", "Q_Historico")}),
         aba("tabHistoricoBloqueio", "Histórico Bloqueio", {grade("grdBloqueio", "Q_Bloqueio")})});
    // The same object goes to every caller, so the tree must hold nothing that depends on the
    // product shown.
    return pagina;
}

} // namespace orbelan::products
