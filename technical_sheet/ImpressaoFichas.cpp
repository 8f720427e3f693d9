/*
 * Builds and previews the printed technical sheets. The constructor lays the report out once over
 * three queries; each preview then puts the chosen sheet ids in IN list 1, opens the main query
 * and lets the report open products and items sheet by sheet. Item positions come from a tree
 * walked into IN list 2. Both lists are shared through the global routines, so they are emptied
 * before they are filled and again after the preview.
 */
#include "technical_sheet/ImpressaoFichas.h"

#include "frame/GlobalRoutines.h"
#include "framework/Preview.h"
#include "technical_sheet/ArvoreFichaTecnica.h"
#include "technical_sheet/FichaTecnicaSql.h"

#include <QTreeWidgetItem>

namespace orbelan::technical_sheet {

// Writes one row per tree node, in tree order, pairing the item id with a text that holds its
// level and position. The level takes exactly four digits and the running index, from 0, takes the
// rest: the sixth node at level 2 gives "00025". Every node must carry its TOption, since the
// result is dereferenced directly.
void gravaPosicoesArvore(db::Database& database, const ArvoreFichaTecnica& arvore)
{
    frame::LimpaClausulaIn(2);
    int indice = 0;
    for (QTreeWidgetItem* no : arvore.emOrdem()) {
        const TOption& o = *ArvoreFichaTecnica::opcao(no);
        const std::string caracter =
            QStringLiteral("%1%2").arg(static_cast<int>(o.level), 4, 10, QLatin1Char('0')).arg(indice++).toStdString();
        executa(database, sql::insereClausulaArvore(), {{"numero", o.IdFichaTecnicaItem}, {"caracter", caracter}});
    }
}

// Gives the font size and top offset of an item row, so deeper levels print smaller: level 1 or
// less is 8 points at 0, level 2 is 7 points at 1, and level 3 onwards is 6 points at 1.
EstiloNivel estiloNivel(int nivel)
{
    if (nivel <= 1)
        return {8, 0};
    return {nivel == 2 ? 7.0 : 6.0, 1};
}

ImpressaoFichas::ImpressaoFichas(db::Database& database, std::function<void(double)> filtraItens)
    : Q_Relatorio(database, sql::Q_Relatorio()),
      Q_RelatorioProdutos(database, sql::Q_RelatorioProdutos()),
      Q_RelatorioItens(database, sql::Q_RelatorioItens()),
      database_(database),
      filtraItens_(std::move(filtraItens))
{
    // Runs after the queries are built because the layout takes their models. The layout's
    // callbacks also capture this object, so it must stay at the same address while the report is
    // in use.
    monta();
}

ImpressaoFichas::~ImpressaoFichas() = default;

namespace {

// Zero prints as a blank.
QString semZero(const QVariant& v)
{
    return v.isNull() || v.toDouble() == 0 ? QString() : textoNumero(v.toDouble());
}

} // namespace

void ImpressaoFichas::monta()
{
    using report::Element;
    report::Report& r = relatorio_;
    r.page = report::PageSetup::a4(6.35);
    const double largura = r.page.printable().width();

    r.pageHeader.height = 22;
    r.pageHeader.elements = {rotulo("Titulo", {0, 4, 120, 8}, QStringLiteral("Ficha Técnica"), 14, true),
                             Element::line("LinhaTitulo", {0, 18, largura, 0})};
    Element logo = Element::image("Logo", {largura - 40, 0, 40, 16}, {});
    // The logo is read once, while the layout is built, and stays the same for later previews from
    // this object.
    logo.picture = frame::RetornaLogotipoEmpresa();
    r.pageHeader.elements.push_back(logo);

    r.pageFooter.height = 10;
    Element emissao = Element::systemData("Emissao", {22, 3, 40, 5}, report::SystemVariable::PrintDate);
    emissao.font = fonte(7);
    Element pagina = Element::systemData("Pagina", {largura - 15, 3, 15, 5}, report::SystemVariable::PageNumber);
    pagina.font = fonte(7);
    r.pageFooter.elements = {Element::line("LinhaRodape", {0, 1, largura, 0}),
                             rotulo("Sistema", {70, 3, 80, 5}, QStringLiteral("Zorpa - Sistemas Corporativos - RB"), 7),
                             rotulo("LabelEmissao", {0, 3, 22, 5}, QStringLiteral("Emissão:"), 7), emissao,
                             rotulo("LabelPagina", {largura - 27, 3, 12, 5}, QStringLiteral("Pag.:"), 7), pagina};

    r.body.data = Q_Relatorio.modelo();
    report::Group grupo;
    // Rows of one sheet code must arrive together, since a change of code starts a new group and a
    // new page.
    grupo.field = QStringLiteral("CODIGO_FICHA_TECNICA");
    grupo.newPage = true;
    grupo.header.height = 10;
    grupo.header.elements = {rotulo("LabelFicha", {0, 2, 28, 6}, QStringLiteral("Ficha Técnica:"), 10, true),
                             campo("DESCRICAO_FICHA_TECNICA", {28, 2, largura - 28, 6}, "DESCRICAO_FICHA_TECNICA", 10, true)};
    r.body.groups.push_back(grupo);

    report::SubReport produtos;
    produtos.name = QStringLiteral("Produtos");
    produtos.section.data = Q_RelatorioProdutos.modelo();
    produtos.beforeOpen = [this](const report::Row& ficha) {
        Q_RelatorioProdutos.abre({{"id_ficha_tecnica", ficha.value("ID_FICHA_TECNICA").toDouble()}});
    };
    produtos.section.header.height = 7;
    produtos.section.header.elements = {rotulo("LabelCodigoProduto", {0, 1, 25, 5}, QStringLiteral("Código"), 8, true),
                                        rotulo("LabelDescricaoProduto", {30, 1, 150, 5}, QStringLiteral("Descrição"), 8, true),
                                        Element::line("LinhaProdutos", {0, 6.5, largura, 0})};
    produtos.section.detail.height = 5;
    Element codigo = campo("CODIGO_PRODUTO", {0, 0.5, 25, 4}, "CODIGO_PRODUTO");
    codigo.alignment = Qt::AlignRight | Qt::AlignTop;
    produtos.section.detail.elements = {codigo, campo("DESCRICAO_PRODUTO", {30, 0.5, 160, 4}, "DESCRICAO_PRODUTO")};
    // An empty summary band, there only to leave a gap between the products and the items.
    produtos.section.summary.height = 4;

    report::SubReport itens;
    itens.name = QStringLiteral("Itens");
    itens.section.data = Q_RelatorioItens.modelo();
    itens.beforeOpen = [this](const report::Row& ficha) {
        // Must run before the open: the item query gets no parameter here, so the current sheet
        // can reach it only through this callback. An empty function would throw.
        filtraItens_(ficha.value("ID_FICHA_TECNICA").toDouble());
        Q_RelatorioItens.abre({});
    };
    // Left edges shared by headings and detail fields, so the columns stay aligned. These decide
    // the printed order, not the element list, where the quantity comes before the unit.
    constexpr double xUnd = 118, xPrevisto = 130, xCor = 152, xReal = 176;
    itens.section.header.height = 7;
    itens.section.header.elements = {rotulo("LabelDescricao", {0, 1, 100, 5}, QStringLiteral("Descrição"), 8, true),
                                     rotulo("LabelUnd", {xUnd, 1, 12, 5}, QStringLiteral("Und"), 8, true),
                                     rotulo("LabelPrevisto", {xPrevisto, 1, 22, 5}, QStringLiteral("Consumo Previsto"), 7, true),
                                     rotulo("LabelCor", {xCor, 1, 24, 5}, QStringLiteral("Cor"), 8, true),
                                     rotulo("LabelReal", {xReal, 1, 21, 5}, QStringLiteral("Consumo Real"), 7, true),
                                     Element::line("LinhaItens", {0, 6.5, largura, 0})};
    report::Group nivel;
    nivel.field = QStringLiteral("VALOR_LEVEL");
    nivel.header.height = 2.4;
    nivel.header.beforePrint = [](report::Band& banda, const report::Row& linha) {
        // The header has no elements and acts as a spacer: it shows when a run of level 1 rows
        // begins and stays hidden for deeper levels.
        banda.visible = linha.value("VALOR_LEVEL").toInt() == 1;
    };
    itens.section.groups.push_back(nivel);
    itens.section.detail.height = 4.5;
    Element icone = Element::image("Icone", {0, 0, 3, 3}, {});
    Element quantidade = campo("QUANTIDADE", {xPrevisto, 0, 20, 4}, "QUANTIDADE");
    quantidade.format = semZero;
    quantidade.alignment = Qt::AlignRight | Qt::AlignTop;
    Element real = campo("CONSUMO_REAL", {xReal, 0, 20, 4}, "CONSUMO_REAL");
    real.format = semZero;
    real.alignment = Qt::AlignRight | Qt::AlignTop;
    itens.section.detail.elements = {icone,
                                     campo("DESCRICAO_ITEM", {5, 0, xUnd - 6, 4}, "DESCRICAO_ITEM"),
                                     quantidade,
                                     campo("CODIGO_UNIDADE_MEDIDA", {xUnd, 0, 12, 4}, "CODIGO_UNIDADE_MEDIDA"),
                                     campo("DESCRICAO_COR", {xCor, 0, 24, 4}, "DESCRICAO_COR"),
                                     real};
    itens.section.detail.beforePrint = [](report::Band& banda, const report::Row& linha) {
        const int nivel_ = linha.value("VALOR_LEVEL").toInt();
        const EstiloNivel estilo = estiloNivel(nivel_);
        // Elements are looked up by name and dereferenced unchecked, so these names must match the
        // ones given to the detail band above.
        Element& icone_ = *banda.element(QStringLiteral("Icone"));
        icone_.rect.moveTo(linha.value("POSICAO_IMAGEM").toDouble(), estilo.topo);
        icone_.picture = ArvoreFichaTecnica::imagem(imagemDoTipo(linha.text(QStringLiteral("TIPO"))));
        Element& descricao = *banda.element(QStringLiteral("DESCRICAO_ITEM"));
        const double x = linha.value("POSICAO_DESCRICAO").toDouble();
        // The description starts at the row's own indent but keeps its right edge at 117, just
        // short of the unit column: x = 15 gives a width of 102.
        descricao.rect = QRectF(x, estilo.topo, xUnd - 1 - x, descricao.rect.height());
        for (const char* nome : {"DESCRICAO_ITEM", "QUANTIDADE", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_COR", "CONSUMO_REAL"}) {
            Element& e = *banda.element(QString::fromLatin1(nome));
            e.font.setPointSizeF(estilo.pontos);
            e.rect.moveTop(estilo.topo);
        }
    };

    report::Band detalhe;
    // Both run for each sheet row, products first.
    detalhe.subReports = {produtos, itens};
    r.body.detail = detalhe;
}

void ImpressaoFichas::prepara(const std::vector<double>& fichas)
{
    // Drops ids left by an earlier print; the list is then filled before the query opens. With no
    // sheets it stays empty and the query is still opened.
    frame::LimpaClausulaIn(1);
    for (double ficha : fichas)
        frame::InsereClausulaIn(1, ficha);
    Q_Relatorio.abre({});
}

void ImpressaoFichas::visualiza(const std::vector<double>& fichas, QWidget* dono)
{
    // Declared before the lists are filled, so the cleanup also runs when preparing or previewing
    // throws. Being older than the preview, it is destroyed after it, and the query stays open as
    // long as the preview exists.
    struct Limpa {
        ImpressaoFichas& impressao;
        ~Limpa()
        {
            impressao.Q_Relatorio.fecha();
            frame::LimpaClausulaIn(1);
            frame::LimpaClausulaIn(2);
        }
    } limpa{*this};
    prepara(fichas);
    framework::TF_Preview preview(dono);
    preview.Execute(relatorio_);
}

} // namespace orbelan::technical_sheet
