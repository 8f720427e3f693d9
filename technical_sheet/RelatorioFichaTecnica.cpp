/*
 * Builds and feeds two printed reports, a product data sheet and a fiscal listing. The constructor
 * lays out both once, binding bands to query models and to in-memory models that are still empty.
 * Opening a report then loads only its master query. The remaining data is loaded during printing:
 * the detail band's beforePrint receives the product row and opens the queries its sub-reports
 * read, so those models hold one product at a time. The data sheet's layout letter, tipoRelatorio,
 * is read at that moment and decides both which sections are loaded and which are visible.
 */
#include "technical_sheet/RelatorioFichaTecnica.h"

#include "frame/GlobalRoutines.h"
#include "framework/NumberText.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Language.h"
#include "technical_sheet/FichaTecnicaSql.h"


namespace orbelan::technical_sheet {

namespace {

using report::Element;

// Usable width in millimetres: 210 less two margins of 6.35 gives 197.3. Both reports pass the
// same 6.35 to PageSetup::a4, so a new margin has to be changed there as well or the full-width
// bars and frames no longer fit the page.
constexpr double kLargura = 210.0 - 2 * 6.35;
const double kLinhaTexto = report::inchesToMm(kAlturaLinha);
// Room added to the text height inside a frame, so that the last line does not touch the border.
const double kFolga = report::inchesToMm(kFolgaMoldura);
// Gap left under a frame before the next section begins.
const double kDistancia = report::inchesToMm(kDistanciaProximo);

// The grey bar is 5 mm high; sections place their content from 6 mm down, which leaves 1 mm of air
// under it.
Element titulo(const QString& nome, double y, const QString& texto)
{
    Element e = rotulo(nome, {0, y, kLargura, 5}, texto, 9, true);
    e.fill = QColor(0xd9, 0xd9, 0xd9);
    return e;
}

// A label and its value on one line at (x, y).
void par(std::vector<Element>& elementos, const QString& legenda, const QString& nomeCampo, double x, double y,
         double largura = kLargura / 2)
{
    // The caption takes a fixed 48 mm and the value gets the rest less 2 mm, which keeps
    // neighbouring columns apart. At half width (98.65) the value is 48.65 mm wide and ends at x +
    // 96.65.
    elementos.push_back(rotulo(QStringLiteral("Label") + nomeCampo, {x, y, 48, 4.5}, legenda, 8, true));
    // The value goes in last on purpose: montaFiscal reaches it through e.back() to attach a
    // number format.
    elementos.push_back(campo(nomeCampo, {x + 48, y, largura - 50, 4.5}, nomeCampo));
}

// Only the pointer to the model is stored, so the model must live as long as the report does. The
// name is the key by which a beforePrint later finds the sub-report in its band.
report::SubReport sub(const QString& nome, const QAbstractItemModel* dados)
{
    report::SubReport s;
    s.name = nome;
    s.section.data = dados;
    return s;
}

// A titled text of the product in a frame sized by its line count; an
// empty text takes no room and what follows moves up to the frame's top.
report::SubReport textoEmMoldura(const QString& nome, const QAbstractItemModel* produto, const QString& legenda,
                                 const QString& nomeCampo)
{
    report::SubReport s = sub(nome, produto);
    // The frame and the text start with height zero because their size depends on the row;
    // beforePrint fills it in. The name passed in is appended to the title's and frame's names,
    // which tells the three framed sections apart.
    report::Band& b = s.section.detail;
    b.elements = {titulo(QStringLiteral("Titulo") + nome, 0, legenda),
                  Element::box(QStringLiteral("Moldura") + nome, {0, 6, kLargura, 0}),
                  campo(nomeCampo, {1, 6.5, kLargura - 2, 0}, nomeCampo, 8)};
    b.height = 6;
    // The names are captured by value because this lambda runs at print time, long after the
    // function's arguments are gone. For the same reason the elements are looked up in the band
    // handed in and not through the local b, which does not outlive this function.
    b.beforePrint = [nome, nomeCampo](report::Band& banda, const report::Row& linha) {
        const QString texto = linha.text(nomeCampo).trimmed();
        Element& moldura = *banda.element(QStringLiteral("Moldura") + nome);
        Element& valor = *banda.element(nomeCampo);
        // Text made only of blanks counts as empty too, because it was trimmed. The title bar
        // still prints, and the band shrinks to the 6 mm it needs.
        if (texto.isEmpty()) {
            moldura.visible = valor.visible = false;
            banda.height = 6;
            return;
        }
        // The height is estimated from the text itself, in inches, while the layout is in
        // millimetres, hence the conversion.
        const double altura = report::inchesToMm(alturaTextoPolegadas(texto));
        valor.rect.setHeight(altura);
        moldura.rect.setHeight(altura + kFolga);
        // Adds up from the top: 6 mm for the title, the text, the padding inside the frame and the
        // gap after it. Leaving out a term would let the next section overlap the frame.
        banda.height = 6 + altura + kFolga + kDistancia;
    };
    return s;
}

// Pictures two to a line, each with its description.
report::SubReport fotos(const QString& nome, const QAbstractItemModel* dados, const QString& legenda)
{
    report::SubReport s = sub(nome, dados);
    s.section.header.height = 6;
    s.section.header.elements = {titulo(QStringLiteral("Titulo") + nome, 0, legenda)};
    report::Band& b = s.section.detail;
    b.height = 62;
    // Half the width is 98.65 mm. With 5 mm kept free on each side, the first picture starts at 5
    // and the second at 103.65, both 88.65 mm wide.
    const double coluna = kLargura / 2;
    for (int i = 1; i <= 2; ++i) {
        const double x = (i - 1) * coluna;
        const QString n = QString::number(i);
        // The element and the field it shows share one name, IMAGEM_1 or IMAGEM_2, so beforePrint
        // can use the same string to find the element and to read the row. These names must match
        // the headers set in abreImagens.
        b.elements.push_back(Element::image(QStringLiteral("IMAGEM_") + n, {x + 5, 1, coluna - 10, 52},
                                            QStringLiteral("IMAGEM_") + n));
        Element descricao = campo(QStringLiteral("DESCRICAO_") + n, {x + 5, 55, coluna - 10, 5},
                                  QStringLiteral("DESCRICAO_") + n, 8);
        descricao.alignment = Qt::AlignHCenter | Qt::AlignTop;
        b.elements.push_back(descricao);
    }
    // The picture format is worked out from the bytes of each row, since one list may mix formats.
    // With an odd number of pictures the last right-hand cell is empty, and tipoImagem then gets
    // an empty array.
    b.beforePrint = [](report::Band& banda, const report::Row& linha) {
        for (const char* nome : {"IMAGEM_1", "IMAGEM_2"})
            banda.element(QString::fromLatin1(nome))->imageFormat =
                tipoImagem(linha.value(QString::fromLatin1(nome)).toByteArray());
    };
    return s;
}

// Has no title bar of its own because it continues the framed packaging text placed just before it
// in the detail band. The column captions carry the list's name as a suffix, which keeps them
// distinct between the primary and secondary lists.
report::SubReport listaMateriais(const QString& nome, const QAbstractItemModel* dados)
{
    report::SubReport s = sub(nome, dados);
    s.section.header.height = 5;
    s.section.header.elements = {rotulo(QStringLiteral("LabelCodigo") + nome, {0, 0, 30, 4.5}, QStringLiteral("CÓDIGO"), 8, true),
                                 rotulo(QStringLiteral("LabelDescricao") + nome, {32, 0, 150, 4.5},
                                        QStringLiteral("DESCRIÇÃO"), 8, true)};
    s.section.detail.height = 4.5;
    s.section.detail.elements = {campo(QStringLiteral("CODIGO_MATERIAL"), {0, 0, 30, 4.5}, QStringLiteral("CODIGO_MATERIAL")),
                                 campo(QStringLiteral("NOME"), {32, 0, 160, 4.5}, QStringLiteral("NOME"))};
    s.section.summary.height = 2;
    return s;
}

// Serves both the quality and the microbiological standards: the two have the same columns and
// differ only in the model and the caption.
report::SubReport listaPadroes(const QString& nome, const QAbstractItemModel* dados, const QString& legenda)
{
    report::SubReport s = sub(nome, dados);
    s.section.header.height = 6;
    s.section.header.elements = {titulo(QStringLiteral("Titulo") + nome, 0, legenda)};
    s.section.detail.height = 4.5;
    s.section.detail.elements = {campo(QStringLiteral("DESCRICAO"), {0, 0, 100, 4.5}, QStringLiteral("DESCRICAO")),
                                 campo(QStringLiteral("REFERENCIA"), {102, 0, kLargura - 102, 4.5}, QStringLiteral("REFERENCIA"))};
    s.section.summary.height = 2;
    return s;
}

// Shared by both reports. The user name is read here, while the report is being built, and stays
// fixed for the life of the object; the print time and page number are system variables that the
// report fills in itself.
void rodape(report::Report& r)
{
    r.pageFooter.height = 8;
    Element emissao = Element::systemData("Emissao", {116, 2, 40, 4}, report::SystemVariable::PrintDateTime);
    emissao.font = fonte(7);
    // Right-aligned by arithmetic: the number takes the last 12 mm (185.3 to 197.3) and its
    // caption the 10 mm before it.
    Element pagina = Element::systemData("Pagina", {kLargura - 12, 2, 12, 4}, report::SystemVariable::PageNumber);
    pagina.font = fonte(7);
    r.pageFooter.elements = {Element::line("LinhaRodape", {0, 1, kLargura, 0}),
                             rotulo("Sistema", {0, 2, 40, 4}, QStringLiteral("ORBELAN Software"), 7),
                             rotulo("Usuario", {42, 2, 60, 4}, QStringLiteral("Usuário: ") + frame::RetornaUsuarioBanco(), 7),
                             rotulo("LabelEmissao", {104, 2, 12, 4}, QStringLiteral("Emissão:"), 7), emissao,
                             rotulo("LabelPagina", {kLargura - 22, 2, 10, 4}, QStringLiteral("Pag.:"), 7), pagina};
}

// The value is stored as a variant and not as text, so picture bytes stay a QByteArray.
// QStandardItem treats the edit and display roles as the same data. The item is released to the
// model when its row is appended; until then nobody owns it.
QStandardItem* item(const QVariant& valor)
{
    auto* i = new QStandardItem;
    i->setData(valor, Qt::EditRole);
    return i;
}

// Clearing a QStandardItemModel also drops its columns and headers, so they are set again on each
// load. The labels act as field names for the report elements, and rows must be appended with
// their items in this same order. With no rows to add, the model still has its columns.
void cabecalhos(QStandardItemModel& modelo, const QStringList& nomes)
{
    modelo.clear();
    modelo.setColumnCount(static_cast<int>(nomes.size()));
    modelo.setHorizontalHeaderLabels(nomes);
}

// A value as the report shows it (numbers with the session's separators);
// pictures as their bytes.
QVariant valorCampo(const db::Query& q, int linha, const char* nome)
{
    // Reads by row number, so the callers can pick rows in any order, as the two-column sections
    // need.
    const db::Field& campo = q.fieldByName(nome);
    const db::Value v = q.valueAt(linha, campo.index());
    // A null becomes an invalid variant, which reads as empty text or an empty byte array further
    // on.
    if (v.isNull())
        return {};
    // This QByteArray constructor makes a deep copy. That is needed because the callers read from
    // a local query that is gone before the report prints.
    if (const db::Blob* b = v.blob())
        return QByteArray(reinterpret_cast<const char*>(b->data()), static_cast<qsizetype>(b->size()));
    return ui::displayText(v, campo.type());
}

} // namespace

// Two SQL texts serve two queries each: the quality and microbiological standards, and the primary
// and secondary packaging, are told apart only by the parameter given on opening. The layouts are
// built last because they take pointers to the models of these queries. They also capture this and
// point at member models, so the object must stay at the same address while its reports are in
// use.
RelatorioFichaTecnica::RelatorioFichaTecnica(db::Database& database)
    : Q_ProdutoPrincipal(database, sql::Q_ProdutoPrincipal()),
      Q_Produto(database, sql::Q_Produto()),
      Q_PadraoQualidade(database, sql::Q_Padrao()),
      Q_PadraoMicrobiologico(database, sql::Q_Padrao()),
      Q_DescricaoIdiomas(database, sql::Q_DescricaoIdiomas()),
      Q_EmbalagemPrimaria(database, sql::Q_Embalagem()),
      Q_EmbalagemSecundaria(database, sql::Q_Embalagem()),
      Q_ProdutoFiscal(database, sql::Q_ProdutoFiscal()),
      Q_ProdutoFiscalLog(database, sql::Q_ProdutoFiscalLog()),
      database_(database)
{
    montaRelatorio();
    montaFiscal();
}

void RelatorioFichaTecnica::montaRelatorio()
{
    report::Report& r = ppRelatorio_;
    r.page = report::PageSetup::a4(6.35);
    rodape(r);
    // The master rows drive the report; each one sets off the loading of its sections in the
    // detail's beforePrint.
    r.body.data = Q_ProdutoPrincipal.modelo();

    report::Group grupo;
    // Grouping by product starts each one on a new page with its own header, and lets the header
    // count pages within the product instead of the whole print run.
    grupo.field = QStringLiteral("CODIGO_PRODUTO");
    grupo.newPage = true;
    grupo.reprintHeader = true;
    grupo.header.height = 26;
    // The trailing underscore keeps this variable from hiding the function titulo, which is called
    // further down in this method.
    Element titulo_ = rotulo("Titulo", {45, 2, 100, 10}, QStringLiteral("FICHA TÉCNICA DE CORTES \"IN NATURA\""), 12, true);
    titulo_.alignment = Qt::AlignCenter;
    grupo.header.elements = {Element::image("Logo", {0, 0, 40, 16}, {}), titulo_,
                             Element::box("MolduraCabecalho", {0, 17, kLargura, 8})};
    const struct {
        const char* legenda;
        const char* campo;
    } datas[] = {{"DATA DE EMISSÃO", "DATA_EMISSAO"}, {"DATA DA REVISÃO", "DATA_REVISAO"}, {"NÚMERO DA REVISÃO", "NUMERO_REVISAO"}};
    // The header frame has four cells of 49.325 mm: three for the fields below and the last for
    // the page count.
    const double quarto = kLargura / 4;
    for (int i = 0; i < 3; ++i) {
        grupo.header.elements.push_back(rotulo(QStringLiteral("Label") + QString::fromLatin1(datas[i].campo),
                                               {i * quarto + 1, 17.5, quarto - 2, 3.5}, QString::fromUtf8(datas[i].legenda), 6, true));
        Element valor = campo(QString::fromLatin1(datas[i].campo), {i * quarto + 1, 21, quarto - 2, 3.5},
                              QString::fromLatin1(datas[i].campo), 8);
        // Only the first two entries are dates; the revision number is shown as it comes. An empty
        // date gives an invalid QDateTime, whose text is empty, so the cell stays blank.
        if (i < 2)
            valor.format = [](const QVariant& v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
        grupo.header.elements.push_back(valor);
    }
    grupo.header.elements.push_back(rotulo("LabelPaginas", {3 * quarto + 1, 17.5, quarto - 2, 3.5}, QStringLiteral("PÁGINAS"), 6, true));
    // Page and page count are separate elements with "de" between them, reading for example "1 de
    // 3", counted within the product's group.
    Element pagina = Element::systemData("PaginaGrupo", {3 * quarto + 1, 21, 8, 3.5}, report::SystemVariable::GroupPageNumber);
    pagina.font = fonte(8);
    Element paginas = Element::systemData("PaginasGrupo", {3 * quarto + 14, 21, 8, 3.5}, report::SystemVariable::GroupPageCount);
    paginas.font = fonte(8);
    grupo.header.elements.push_back(pagina);
    grupo.header.elements.push_back(rotulo("LabelDe", {3 * quarto + 9, 21, 5, 3.5}, QStringLiteral("de"), 8));
    grupo.header.elements.push_back(paginas);
    // The logo is fetched on the first print and kept in members that the fiscal report uses too.
    // A separate flag records the attempt, so an empty logo is not asked for again at each header.
    grupo.header.beforePrint = [this](report::Band& banda, const report::Row&) {
        if (!logoLido_) {
            logo_ = frame::RetornaLogotipoEmpresa();
            logoLido_ = true;
        }
        banda.element(QStringLiteral("Logo"))->picture = logo_;
    };
    grupo.footer.height = 10;
    grupo.footer.elements = {rotulo("LabelElaboracao", {0, 3, 25, 4.5}, QStringLiteral("Elaboração:"), 8, true),
                             campo("NOME_USUARIO_PD", {25, 3, 70, 4.5}, "NOME_USUARIO_PD"),
                             rotulo("LabelAprovado", {100, 3, 28, 4.5}, QStringLiteral("Aprovado por:"), 8, true),
                             campo("NOME_USUARIO_APROVA", {128, 3, 69, 4.5}, "NOME_USUARIO_APROVA")};
    r.body.groups.push_back(grupo);

    // One model feeds five sub-reports: the two product blocks and the three framed texts. They
    // all show the product that PreparaLayoutRelatorio opened last.
    const QAbstractItemModel* produto = Q_Produto.modelo();
    report::SubReport idiomas = sub(QStringLiteral("Idiomas"), Q_DescricaoIdiomas.modelo());
    idiomas.section.detail.height = 5;
    idiomas.section.detail.elements = {campo("NOME_COLUNA", {0, 0, 48, 4.5}, "NOME_COLUNA", 8, true),
                                       campo("DESCRICAO_MINISTERIO", {48, 0, kLargura - 48, 4.5}, "DESCRICAO_MINISTERIO")};
    idiomas.section.summary.height = 2;

    report::SubReport regiao = sub(QStringLiteral("RegiaoProduto"), produto);
    regiao.section.detail.height = 11;
    par(regiao.section.detail.elements, QStringLiteral("Descrição de Tipo:"), "DESCRICAO_MINISTERIO", 0, 1, kLargura);
    par(regiao.section.detail.elements, QStringLiteral("Descrição Industrial"), "DESCRICAO", 0, 6, kLargura);

    report::SubReport dados = sub(QStringLiteral("DadosProduto"), produto);
    dados.section.detail.height = 33;
    const struct {
        const char* legenda;
        const char* campo;
    } pares[] = {{"Código Produto:", "CODIGO_PRODUTO"}, {"Registro SIF/DIPOA", "REGISTRO_ROTULO"},
                 {"Classificação de Peso da Peça:", "CLASSIFICACAO_PESO_PECA"}, {"Qtde. Peças por Caixa:", "QTDE_PECAS_CAIXA"},
                 {"GTIN-13:", "GTIM_13"}, {"Informações Adicionais:", "INFORMACOES_ADICIONAIS"},
                 {"Validade:", "DIAS_VALIDADE"}, {"Temp. de Conservação:", "TEMPERATURA_CONSERVACAO"},
                 {"Tipo de Embalagem Primária:", "TIPO_EMBALAGEM_PRIMARIA"}, {"Peso Médio por Caixa:", "PESO_MEDIO_CAIXA"},
                 {"GTIN-14:", "GTIM_14"}, {"Contra Marca do Cliente:", "CONTRA_MARCA_CLIENTE"}};
    // Fills two columns row by row: the remainder picks the column and the integer division the
    // line, 5 mm apart. Entry 7, the storage temperature, lands at x = 98.65 and y = 16. The last
    // line starts at 26, inside the band's 33 mm. The count of 12 must follow the table above.
    for (int i = 0; i < 12; ++i)
        par(dados.section.detail.elements, QString::fromUtf8(pares[i].legenda), QString::fromLatin1(pares[i].campo),
            (i % 2) * kLargura / 2, 1 + (i / 2) * 5);

    report::SubReport nutricional = sub(QStringLiteral("Nutricional"), &Q_InformacaoNutricional);
    nutricional.section.header.height = 11;
    nutricional.section.header.elements = {
        titulo("TituloNutricional", 0, QStringLiteral("INFORMAÇÃO NUTRICIONAL - PORÇÃO DE 100G (1/2 PRATO FUNDO)"))};
    // Both halves have the same three columns, shifted by 98.65 mm. The suffixes 1 and 2 match the
    // headers set in abreNutricional, so one model row prints two nutrients side by side.
    for (int i = 0; i < 2; ++i) {
        const double x = i * kLargura / 2;
        const QString n = QString::number(i + 1);
        nutricional.section.header.elements.push_back(
            rotulo(QStringLiteral("LabelQuantidade") + n, {x + 50, 6, 30, 4.5}, QStringLiteral("Quantidade por porção"), 7, true));
        nutricional.section.header.elements.push_back(
            rotulo(QStringLiteral("LabelVD") + n, {x + 82, 6, 15, 4.5}, QStringLiteral("%VD**"), 7, true));
        nutricional.section.detail.elements.push_back(
            campo(QStringLiteral("DESCRICAO_") + n, {x, 0, 48, 4.5}, QStringLiteral("DESCRICAO_") + n));
        nutricional.section.detail.elements.push_back(
            campo(QStringLiteral("QUANTIDADE_") + n, {x + 50, 0, 30, 4.5}, QStringLiteral("QUANTIDADE_") + n));
        nutricional.section.detail.elements.push_back(
            campo(QStringLiteral("PERCENTUAL_DIARIO_") + n, {x + 82, 0, 15, 4.5}, QStringLiteral("PERCENTUAL_DIARIO_") + n));
    }
    nutricional.section.detail.height = 4.5;
    nutricional.section.summary.height = 14;
    Element nota = rotulo("NotaValoresDiarios", {0, 1, kLargura, 8},
                          QStringLiteral("** Valores Diários com base em uma dieta de 2.000 kcal ou 8.400 kJ. Seus valores "
                                         "diários podem ser maiores ou menores dependendo de suas necessidades energéticas."),
                          7);
    nutricional.section.summary.elements = {nota, rotulo("NotaNaoEstabelecidos", {0, 9, kLargura, 4},
                                                         QStringLiteral("** Não estabelecidos"), 7)};

    report::SubReport revisoes = sub(QStringLiteral("Revisoes"), &Q_Revisao);
    revisoes.section.header.height = 6;
    revisoes.section.header.elements = {titulo("TituloRevisao", 0, QStringLiteral("REVISÃO")),
                                        rotulo("TituloDescricaoRevisao", {25, 0.5, 100, 5}, QStringLiteral("DESCRIÇÃO"), 9, true)};
    revisoes.section.detail.height = 6;
    revisoes.section.detail.elements = {campo("NUMERO", {1, 0.5, 20, 4.5}, "NUMERO"),
                                        campo("DESCRITIVO", {25, 0.5, kLargura - 26, 4.5}, "DESCRITIVO"),
                                        Element::line("RegraEsquerda", {0, 0, 0, 5}),
                                        Element::line("RegraMeio", {23, 0, 0, 5}),
                                        Element::line("RegraDireita", {kLargura, 0, 0, 5}),
                                        Element::line("RegraFim", {0, 5.5, kLargura, 0})};
    // Resizes the row's ruled box to its text. For a text 10 mm high the vertical rules become
    // 11.52 mm, the bottom line moves to 11.77 and the band ends at 12.27. The next row then
    // starts just under the line, so the rows look like one table.
    revisoes.section.detail.beforePrint = [](report::Band& banda, const report::Row& linha) {
        const double altura = report::inchesToMm(alturaTextoPolegadas(linha.text(QStringLiteral("DESCRITIVO"))));
        banda.element(QStringLiteral("DESCRITIVO"))->rect.setHeight(altura);
        const double regra = altura + report::inchesToMm(0.06);
        for (const char* nome : {"RegraEsquerda", "RegraMeio", "RegraDireita"})
            banda.element(QString::fromLatin1(nome))->rect.setHeight(regra);
        const double fim = 0.5 + altura + report::inchesToMm(0.05);
        banda.element(QStringLiteral("RegraFim"))->rect.moveTop(fim);
        banda.height = fim + 0.5;
    };

    report::Band detalhe;
    // The names given here are the ones the beforePrint below looks up to show or hide sections,
    // so renaming a section means changing both places.
    detalhe.subReports = {idiomas,
                          regiao,
                          dados,
                          listaPadroes(QStringLiteral("Qualidade"), Q_PadraoQualidade.modelo(),
                                       QStringLiteral("CARACTERÍSTICAS DA QUALIDADE")),
                          listaPadroes(QStringLiteral("Microbiologico"), Q_PadraoMicrobiologico.modelo(),
                                       QStringLiteral("PADRÃO MICROBIOLÓGICO")),
                          nutricional,
                          textoEmMoldura(QStringLiteral("Caracteristicas"), produto, QStringLiteral("CARACTERÍSTICAS PRODUTO"),
                                         QStringLiteral("CARACTERISTICA_PRODUTO")),
                          fotos(QStringLiteral("FotosProduto"), &Q_ImagensProduto, QStringLiteral("FOTOS")),
                          textoEmMoldura(QStringLiteral("EmbalagemPrimaria"), produto, QStringLiteral("EMBALAGEM PRIMÁRIA"),
                                         QStringLiteral("DESCRITIVO_EMBALAGEM_PRIMARIA")),
                          listaMateriais(QStringLiteral("ListaPrimaria"), Q_EmbalagemPrimaria.modelo()),
                          fotos(QStringLiteral("FotosPrimaria"), &Q_ImagensEmbalagemPrimaria, QStringLiteral("FOTOS")),
                          textoEmMoldura(QStringLiteral("EmbalagemSecundaria"), produto, QStringLiteral("EMBALAGEM SECUNDÁRIA"),
                                         QStringLiteral("DESCRITIVO_EMB_SECUNDARIA")),
                          listaMateriais(QStringLiteral("ListaSecundaria"), Q_EmbalagemSecundaria.modelo()),
                          fotos(QStringLiteral("FotosSecundaria"), &Q_ImagensEmbalagemSecundaria, QStringLiteral("FOTO")),
                          revisoes};
    // Runs for each product row before its sub-reports print, which is why the models can be
    // shared between products. The layout letter is read here and not when the layout is built, so
    // tipoRelatorio must be set before printing starts. A letter without a layout leaves the
    // visibility of the sections as it was.
    detalhe.beforePrint = [this](report::Band& banda, const report::Row& linha) {
        PreparaLayoutRelatorio(tipoRelatorio, linha.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toDouble());
        const auto secoes = secoesLayout(tipoRelatorio);
        if (!secoes)
            return;
        // Follows the same flags that PreparaLayoutRelatorio uses to decide what to open, so a
        // section that was not loaded is hidden and prints no empty title.
        banda.subReport(QStringLiteral("Idiomas"))->visible = secoes->idiomas;
        banda.subReport(QStringLiteral("RegiaoProduto"))->visible = secoes->regiaoProduto;
        banda.subReport(QStringLiteral("Nutricional"))->visible = secoes->nutricional;
        banda.subReport(QStringLiteral("ListaPrimaria"))->visible = secoes->listasEmbalagem;
        banda.subReport(QStringLiteral("ListaSecundaria"))->visible = secoes->listasEmbalagem;
        banda.subReport(QStringLiteral("Revisoes"))->visible = secoes->revisoes;
    };
    r.body.detail = detalhe;
}

void RelatorioFichaTecnica::montaFiscal()
{
    report::Report& r = ppReportFiscal_;
    r.page = report::PageSetup::a4(6.35);
    rodape(r);
    r.pageHeader.height = 20;
    Element tituloFiscal = rotulo("Titulo", {45, 4, 110, 10}, QStringLiteral("Produtos - Fiscal"), 14, true);
    tituloFiscal.alignment = Qt::AlignCenter;
    r.pageHeader.elements = {Element::image("Logo", {0, 0, 40, 16}, {}), tituloFiscal,
                             Element::line("LinhaTitulo", {0, 18, kLargura, 0})};
    // Shares the cached logo with the data sheet: whichever report prints first does the fetching.
    r.pageHeader.beforePrint = [this](report::Band& banda, const report::Row&) {
        if (!logoLido_) {
            logo_ = frame::RetornaLogotipoEmpresa();
            logoLido_ = true;
        }
        banda.element(QStringLiteral("Logo"))->picture = logo_;
    };
    r.body.data = Q_ProdutoFiscal.modelo();

    // References into the report, so the elements pushed below go straight into its detail band.
    report::Band& d = r.body.detail;
    std::vector<Element>& e = d.elements;
    // Running vertical position. Both helpers below capture it by reference and draw at its
    // current value, so calls between two increments share a line.
    double y = 1;
    const auto linha = [&](const QString& legenda, const char* nomeCampo, double x = 0, double largura = kLargura) {
        par(e, legenda, QString::fromLatin1(nomeCampo), x, y, largura);
    };
    // The last argument is the field value the box stands for: "1" for plain flags, a letter where
    // several boxes share one field.
    const auto caixa = [&](const char* nome, const QString& legenda, const char* nomeCampo, double x, const char* valor = "1") {
        e.push_back(Element::checkBox(QString::fromLatin1(nome), {x, y + 0.5, 3.5, 3.5}, QString::fromLatin1(nomeCampo),
                                      QString::fromLatin1(valor)));
        e.push_back(rotulo(QStringLiteral("Label") + QString::fromLatin1(nome), {x + 5, y, 85, 4.5}, legenda, 8));
    };
    linha(QStringLiteral("Produto:"), "PRODUTO");
    y += 5;
    linha(QStringLiteral("Classificação Fiscal:"), "CLASSIFICACAO_FISCAL", 0, kLargura / 2);
    linha(QStringLiteral("NCM:"), "NCM", kLargura / 2, kLargura / 2);
    y += 5;
    linha(QStringLiteral("Grupo ICMS:"), "GRUPO_ICMS");
    y += 6;
    caixa("ckDestacaIpi", QStringLiteral("Destaca IPI Base de Cálculo Imposto"), "DESTACA_IPI_BASE_CALCULO_ICMS", 0);
    caixa("ckSubstituicaoPis", QStringLiteral("Substituição Tributária PIS/CONFINS"), "SUBSTITUICAO_PIS_COFINS", kLargura / 2);
    y += 5;
    caixa("ckDescontoIcms", QStringLiteral("Permite Desconto Diferença ICMS"), "DESCONTA_DIFERENCA_ICMS", 0);
    caixa("ckSubstituicaoRetencao", QStringLiteral("Substituição Tributária Retenção"), "SUBSTITUICAO_RETENCAO", kLargura / 2);
    y += 5;
    caixa("ckPapelImune", QStringLiteral("Papel Imune"), "PAPEL_IMUNE", 0);
    linha(QStringLiteral("Número RECOPI:"), "NUMERO_RECOPI", kLargura / 2, kLargura / 2);
    y += 7;
    e.push_back(titulo("TituloFaturamento", y, QStringLiteral("FATURAMENTO")));
    y += 6;
    linha(QStringLiteral("Descrição Faturamento:"), "DESCRICAO_FATURAMENTO");
    y += 5;
    linha(QStringLiteral("Descrição Ministério:"), "DESCRICAO_MINISTERIO");
    y += 5;
    e.push_back(rotulo("LabelTipoFrete", {0, y, 48, 4.5}, QStringLiteral("Tipo de Frete:"), 8, true));
    // Three boxes on the single field TIPO_FRETE, each with its own letter, so the freight type
    // shows as a choice among them.
    caixa("ckCarne", QStringLiteral("Carne"), "TIPO_FRETE", 48, "C");
    caixa("ckSebo", QStringLiteral("Sebo"), "TIPO_FRETE", 78, "S");
    caixa("ckFarinha", QStringLiteral("Farinha"), "TIPO_FRETE", 108, "F");
    y += 5;
    linha(QStringLiteral("Tipo de Peça:"), "TIPO_PECA", 0, kLargura / 2);
    linha(QStringLiteral("NBM:"), "NBM", kLargura / 2, kLargura / 2);
    y += 5;
    linha(QStringLiteral("Código INAC:"), "CODIGO_INAC", 0, kLargura / 2);
    linha(QStringLiteral("HAM:"), "HAM", kLargura / 2, kLargura / 2);
    y += 5;
    linha(QStringLiteral("Crédito Presumido:"), "CREDITO_PRESUMIDO", 0, kLargura / 2);
    // Must directly follow the call that adds the field, since it applies to the last element
    // pushed. The empty check comes first because an empty value converts to 0 and would print as
    // a zero amount.
    e.back().format = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty() ? QString() : framework::formatNumber(v.toDouble(), 2, ui::sessionLocale(), true);
    };
    y += 6;
    caixa("ckComestivel", QStringLiteral("Comestível"), "COMESTIVEL", 0);
    caixa("ckPagamentoVista", QStringLiteral("Utiliza Pagamento de Imposto à Vista"), "UTILIZA_PAGAMENTO_ICMS", 60);
    caixa("ckPrincipal", QStringLiteral("Principal"), "PRINCIPAL", 150);
    y += 7;
    e.push_back(titulo("TituloEfd", y, QStringLiteral("EFD")));
    y += 6;
    linha(QStringLiteral("Tipo:"), "TIPO_EFD");
    y += 5;
    linha(QStringLiteral("Gênero"), "GENERO_EFD");
    y += 5;
    linha(QStringLiteral("Classificação:"), "CLASSIFICACAO_EFD");
    y += 6;
    linha(QStringLiteral("Código EX:"), "CODIGO_EX_IPI", 0, kLargura / 2);
    linha(QStringLiteral("Código do Serviço:"), "CODIGO_LST", kLargura / 2, kLargura / 2);
    y += 5;
    linha(QStringLiteral("Alíquota ICMS:"), "ALIQUOTA_ICMS_INTERNO", 0, kLargura / 2);
    // Works as the format above, with a percent sign added; an empty rate prints nothing, not even
    // the sign.
    e.back().format = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty()
                   ? QString()
                   : framework::formatNumber(v.toDouble(), 2, ui::sessionLocale(), false) + QStringLiteral(" %");
    };
    y += 7;
    e.push_back(titulo("TituloCombustivel", y, QStringLiteral("COMBUSTÍVEL")));
    y += 6;
    linha(QStringLiteral("Código ANP:"), "CODIGO_PRODUTO_ANP", 0, kLargura / 2);
    y += 5;
    linha(QStringLiteral("Descrição ANP:"), "DESCRICAO_PRODUTO_ANP");
    y += 5;
    linha(QStringLiteral("Percentual de Gás Natural p/ GLP:"), "ANP_PERCENTUAL_MIXGN", 0, kLargura / 2);
    y += 7;
    // The height comes from the running position, so added lines are counted by themselves. As
    // laid out, the increments bring it to 135 mm.
    d.height = y;

    report::SubReport alteracoes = sub(QStringLiteral("Alteracoes"), Q_ProdutoFiscalLog.modelo());
    alteracoes.section.header.height = 11;
    alteracoes.section.header.elements = {titulo("TituloAlteracoes", 0, QStringLiteral("ALTERAÇÕES")),
                                          rotulo("LabelDescricaoLog", {0, 6, 120, 4.5}, QStringLiteral("Descrição"), 8, true),
                                          rotulo("LabelUsuarioLog", {122, 6, 35, 4.5}, QStringLiteral("Usuário"), 8, true),
                                          rotulo("LabelDataLog", {159, 6, 38, 4.5}, QStringLiteral("Data"), 8, true)};
    alteracoes.section.detail.height = 5;
    alteracoes.section.detail.elements = {campo("DESCRITIVO", {0, 0.5, 120, 4.5}, "DESCRITIVO"),
                                          campo("USUARIO_ALTERACAO", {122, 0.5, 35, 4.5}, "USUARIO_ALTERACAO"),
                                          campo("DATA_ALTERACAO", {159, 0.5, 38, 4.5}, "DATA_ALTERACAO")};
    // Only the description can wrap, so it alone sets the row's height, with half a millimetre
    // above and below.
    alteracoes.section.detail.beforePrint = [](report::Band& banda, const report::Row& linha_) {
        const double altura = report::inchesToMm(alturaTextoPolegadas(linha_.text(QStringLiteral("DESCRITIVO"))));
        banda.element(QStringLiteral("DESCRITIVO"))->rect.setHeight(altura);
        banda.height = altura + 1;
    };
    d.subReports = {alteracoes};
    // Loads the change log of the product about to print; the sub-report would otherwise still
    // show the log of the row before.
    d.beforePrint = [this](report::Band&, const report::Row& linha_) {
        Q_ProdutoFiscalLog.abre({{"SEQUENCIAL_PRODUTO", linha_.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toDouble()}});
    };
}

// Empties what belongs to one product, so that a section the next layout does not load cannot show
// the previous product's rows. Q_ProdutoPrincipal is left open on purpose: its rows are driving
// the print while this runs.
void RelatorioFichaTecnica::fechaSecoes()
{
    for (ConsultaRelatorio* c : {&Q_Produto, &Q_PadraoQualidade, &Q_PadraoMicrobiologico, &Q_DescricaoIdiomas,
                                 &Q_EmbalagemPrimaria, &Q_EmbalagemSecundaria})
        c->fecha();
    for (QStandardItemModel* m : {&Q_InformacaoNutricional, &Q_ImagensProduto, &Q_ImagensEmbalagemPrimaria,
                                  &Q_ImagensEmbalagemSecundaria, &Q_Revisao})
        m->clear();
}

// The query is local and its values are copied into the model, because the report needs two source
// rows on one printed line, which the query's own model does not offer.
void RelatorioFichaTecnica::abreNutricional(double produto)
{
    ConsultaRelatorio linhas(database_, sql::Q_InformacaoNutricional());
    linhas.abre({{"SEQUENCIAL_PRODUTO", produto}});
    cabecalhos(Q_InformacaoNutricional, {"LINHA", "DESCRICAO_1", "QUANTIDADE_1", "PERCENTUAL_DIARIO_1", "DESCRICAO_2",
                                         "QUANTIDADE_2", "PERCENTUAL_DIARIO_2"});
    db::Query& q = linhas.query;
    int numero = 0;
    // Each entry holds the source row numbers for the left and right halves, with a negative
    // number where a half has no row. An entry with 2 and -1 prints row 2 on the left and leaves
    // three empty cells on the right.
    for (const LinhaNutricional& l : divideNutricional(q.recordCount())) {
        QList<QStandardItem*> itens{item(++numero)};
        // The order of the two loops gives the seven columns set above: the line number, three
        // values for the left half, three for the right.
        for (int lado : {l.esquerda, l.direita})
            for (const char* nome : {"DESCRICAO", "QUANTIDADE", "PERCENTUAL_DIARIO"})
                itens << item(lado < 0 ? QVariant() : valorCampo(q, lado, nome));
        Q_InformacaoNutricional.appendRow(itens);
    }
}

void RelatorioFichaTecnica::abreImagens(QStandardItemModel& modelo, double produto, const char* tipo)
{
    ConsultaRelatorio imagens(database_, sql::Q_Imagens());
    imagens.abre({{"SEQUENCIAL_PRODUTO", produto}, {"TIPO_IMAGEM", tipo}});
    cabecalhos(modelo, {"IMAGEM_1", "DESCRICAO_1", "IMAGEM_2", "DESCRICAO_2"});
    db::Query& q = imagens.query;
    const int n = q.recordCount();
    // Takes the pictures in pairs. Five pictures give three rows: 0 and 1, 2 and 3, then 4 with an
    // empty partner, because index 5 fails the bounds test. No pictures give no rows.
    for (int i = 0; i < n; i += 2) {
        QList<QStandardItem*> itens;
        for (int j : {i, i + 1}) {
            itens << item(j < n ? valorCampo(q, j, "ARQUIVO") : QVariant());
            itens << item(j < n ? valorCampo(q, j, "DESCRICAO") : QVariant());
        }
        modelo.appendRow(itens);
    }
}

void RelatorioFichaTecnica::abreRevisoes(double produto)
{
    ConsultaRelatorio revisoes(database_, sql::Q_Revisao());
    revisoes.abre({{"SEQUENCIAL_PRODUTO", produto}});
    cabecalhos(Q_Revisao, {"NUMERO", "DESCRITIVO"});
    // The inclusion of the product counts as revision 000 and is added by hand, so the table has a
    // row even for a product never revised.
    Q_Revisao.appendRow({item(QStringLiteral("000")), item(QStringLiteral("INCLUSÃO"))});
    db::Query& q = revisoes.query;
    const int n = q.recordCount();
    // Joins neighbouring rows with the same revision number into one. Source rows numbered 1, 1, 2
    // give 001 with two texts and 002 with one. Rows of a revision must arrive together from the
    // query; split ones would print as separate entries.
    for (int i = 0; i < n;) {
        const QString numero = valorCampo(q, i, "NUMERO_REVISAO").toString();
        QStringList textos;
        // The inner loop does the advancing for both. Its first test compares a row with itself,
        // so it moves on at least once and the outer loop cannot stall.
        for (; i < n && valorCampo(q, i, "NUMERO_REVISAO").toString() == numero; ++i)
            textos << valorCampo(q, i, "DESCRITIVO").toString();
        // Pads the number with zeros to three digits, so 7 prints as 007, in line with the fixed
        // 000 row.
        Q_Revisao.appendRow({item(QStringLiteral("%1").arg(numero.toInt(), 3, 10, QLatin1Char('0'))),
                             item(textoRevisao(textos))});
    }
}

void RelatorioFichaTecnica::PreparaLayoutRelatorio(QChar letra, double sequencialProduto)
{
    // Closing comes first because the steps below open only the sections the layout asks for.
    fechaSecoes();
    const db::Value empresa = frame::RetornaEmpresa();
    // Opened before the layout is checked, so the product's own data is there even for a letter
    // without a layout.
    Q_Produto.abre({{"CODIGO_EMPRESA", empresa}, {"SEQUENCIAL_PRODUTO", sequencialProduto}});
    const auto secoes = secoesLayout(letra);
    if (!secoes)
        return;
    // The packaging lists are keyed by the technical sheet and not by the product, so its id is
    // taken from the product row just opened. Without such a row the id is null.
    const db::Value ficha = Q_Produto.query.isEmpty() ? db::Value() : Q_Produto.query.fieldByName("ID_FICHA_TECNICA").value();
    // Same SQL for both standards; the type parameter, M or Q, makes the difference.
    Q_PadraoMicrobiologico.abre({{"SEQUENCIAL_PRODUTO", sequencialProduto}, {"TIPO_PADRAO", "M"}});
    Q_PadraoQualidade.abre({{"SEQUENCIAL_PRODUTO", sequencialProduto}, {"TIPO_PADRAO", "Q"}});
    if (secoes->idiomas)
        Q_DescricaoIdiomas.abre({{"SEQUENCIAL_PRODUTO", sequencialProduto}});
    if (secoes->nutricional)
        abreNutricional(sequencialProduto);
    // The pictures and the standards above do not depend on the section flags: any letter with a
    // layout loads them.
    abreImagens(Q_ImagensProduto, sequencialProduto, "PR");
    abreImagens(Q_ImagensEmbalagemPrimaria, sequencialProduto, "EP");
    abreImagens(Q_ImagensEmbalagemSecundaria, sequencialProduto, "ES");
    if (secoes->listasEmbalagem) {
        Q_EmbalagemPrimaria.abre({{"ID_FICHA_TECNICA", ficha}, {"TIPO_EMBALAGEM", "P"}});
        Q_EmbalagemSecundaria.abre({{"ID_FICHA_TECNICA", ficha}, {"TIPO_EMBALAGEM", "S"}});
    }
    if (secoes->revisoes)
        abreRevisoes(sequencialProduto);
}

// Opens only the master query. The sections follow during printing, when the detail's beforePrint
// calls PreparaLayoutRelatorio for the row.
void RelatorioFichaTecnica::abreRelatorio(double sequencialProduto)
{
    frame::LimpaClausulaIn(1);
    Q_ProdutoPrincipal.abre({{"CODIGO_EMPRESA", frame::RetornaEmpresa()}, {"SEQUENCIAL_PRODUTO", sequencialProduto}});
}

// The change log is not opened here; the detail band opens it for the row it is about to print.
void RelatorioFichaTecnica::abreFiscal(double sequencialProduto)
{
    Q_ProdutoFiscal.abre({{"SEQUENCIAL_PRODUTO", sequencialProduto}});
}

} // namespace orbelan::technical_sheet
