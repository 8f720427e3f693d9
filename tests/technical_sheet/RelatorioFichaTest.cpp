// The product technical sheet: layout rules as plain arithmetic, the layout
// letters on the display list, the PDF written by gerarPDF read back.
#include "platform/db/Query.h"
#include "platform/report/Layout.h"
#include "platform/ui/Language.h"
#include "technical_sheet/ServicosArquivo.h"
#include "technical_sheet/TF_RFichaTecnica.h"
#include "tests/technical_sheet/FichaFixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QLabel>
#include "framework/NumEdit.h"
#include "platform/SilentAbort.h"
#include <QFile>
#include <QImage>
#include <QProcess>

namespace orbelan::technical_sheet::testing {

namespace {

// Tests the product sheet from its plain rules up to the finished file. The LayoutRelatorio tests
// call free functions for sections, text height, nutrition columns and image types, and need no
// database. RelatorioFichaTest loads one full product and lays out the report for a given letter;
// desenhados keeps the result in documento, so it must run before a test looks up positions or
// texts there. The last tests go through the window itself: a PDF per layout, the previews it
// opens and the messages for missing input.
TEST(LayoutRelatorio, SecoesPorLetra)
{
    struct Caso {
        char letra;
        bool regiao, idiomas, nutricional, listas, revisoes;
    };
    for (const Caso& c : {Caso{'C', true, false, true, false, false}, Caso{'E', false, true, false, false, false},
                          Caso{'F', true, false, true, true, false}, Caso{'P', true, false, true, true, true}}) {
        const auto s = secoesLayout(QLatin1Char(c.letra));
        ASSERT_TRUE(s) << c.letra;
        EXPECT_EQ(s->regiaoProduto, c.regiao) << c.letra;
        EXPECT_EQ(s->idiomas, c.idiomas) << c.letra;
        EXPECT_EQ(s->nutricional, c.nutricional) << c.letra;
        EXPECT_EQ(s->listasEmbalagem, c.listas) << c.letra;
        EXPECT_EQ(s->revisoes, c.revisoes) << c.letra;
    }
    // The fiscal layout has a letter of its own, I, but no section table, so callers must handle
    // the empty result.
    EXPECT_FALSE(secoesLayout(QLatin1Char('I')));
    EXPECT_EQ(letraLayout(ltPD), QLatin1Char('P'));
    EXPECT_EQ(letraLayout(ltFiscal), QLatin1Char('I'));
}

TEST(LayoutRelatorio, AlturaDoTextoPorLinhas)
{
    struct Caso {
        QString texto;
        int linhas;
        double polegadas;
    };
    // A paragraph takes one line per 150 characters begun: 160 makes 2 and 301 makes 3. Blank
    // lines do not count, so "a", an empty line and "b" make 2. The height is lines times 0.1667
    // inch, with one line as the minimum: an empty text has 0 lines but still 0.1667.
    for (const Caso& c : {Caso{"", 0, 0.1667}, Caso{QString(150, 'a'), 1, 0.1667},
                          Caso{QString(160, 'a') + "\n" + QString(20, 'b'), 3, 0.5001},
                          Caso{"a\r\n\r\nb", 2, 0.3334}, Caso{QString(301, 'x'), 3, 0.5001}}) {
        EXPECT_EQ(linhasTexto(c.texto), c.linhas) << c.texto.size();
        EXPECT_NEAR(alturaTextoPolegadas(c.texto), c.polegadas, 1e-9) << c.texto.size();
    }
}

TEST(LayoutRelatorio, NutricionalEmDuasColunas)
{
    using L = std::vector<LinhaNutricional>;
    // The left column takes the larger half and a row pairs entry i with the one that many places
    // later. Five entries give a left half of 3, so the rows are 0 with 3, 1 with 4, and 2 alone,
    // where -1 means no entry on the right.
    EXPECT_EQ(divideNutricional(0), L{});
    EXPECT_EQ(divideNutricional(1), (L{{0, -1}}));
    EXPECT_EQ(divideNutricional(4), (L{{0, 2}, {1, 3}}));
    EXPECT_EQ(divideNutricional(5), (L{{0, 3}, {1, 4}, {2, -1}}));
}

// Encodes a tiny image with Qt's own writers, so the type check sees real file headers and not
// hand-written ones.
QByteArray imagem(const char* formato)
{
    QImage i(4, 4, QImage::Format_RGB32);
    i.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    i.save(&b, formato);
    return bytes;
}

TEST(LayoutRelatorio, TipoDaImagemPelosBytes)
{
    EXPECT_EQ(tipoImagem(imagem("PNG")), "PNG");
    EXPECT_EQ(tipoImagem(imagem("JPEG")), "JPEG");
    EXPECT_EQ(tipoImagem(imagem("BMP")), "BMP");
    // The first bytes are enough; the data need not be a complete image. Content that is not a
    // known image gives an empty string, even when it is another file type such as PDF.
    EXPECT_EQ(tipoImagem("GIF89a..."), "GIF");
    EXPECT_EQ(tipoImagem("%PDF-1.4"), "");
    // Parts are joined with a semicolon, without doubling one already at the end of a part and
    // without leaving a gap for an empty part.
    EXPECT_EQ(textoRevisao({"CORTE;", "NOVO", "PESO"}), "CORTE;NOVO;PESO");
    EXPECT_EQ(textoRevisao({"CORTE", "", "PESO"}), "CORTE;PESO");
}

// Product 1234 carries the data the tests assert on. The details matter: key 91 is inserted before
// 90, so insertion order differs from key order; five nutrients leave the right column one short;
// the secondary packaging text is null; and the creator is 'ANA' while the username is 'ana'.
// Product 1235 gets just sheet 5, for the cycle test. gera_produtos has to run first, because the
// updates address both products by code.
const char* const Produto = R"SQL(
INSERT INTO zorpa_mat.familia VALUES (1, 'SUINOS');
INSERT INTO zorpa_mat.grupo VALUES (1, 'EMBUTIDOS', 1);
SELECT zorpa_ven.gera_produtos(2, 1234);
UPDATE zorpa_ven.produto SET descricao = 'LINGUICA TOSCANA', id_ficha_tecnica = 1, descricao_ministerio = 'LINGUICA FRESCAL',
       caracteristica_produto = 'Produto cru, temperado, embutido em tripa natural.',
       descritivo_embalagem_primaria = 'Bandeja com filme.', descritivo_emb_secundaria = NULL,
       usuario_criacao = 'ANA', data_criacao = '2025-02-01'
 WHERE codigo_produto = 1234;
UPDATE zorpa_ven.produto SET id_ficha_tecnica = 5 WHERE codigo_produto = 1235;
INSERT INTO zorpa_rh.funcionario (codigo_funcionario, username, nome) VALUES (9, 'ana', 'ANA PAULA');
INSERT INTO zorpa_fis.empresa (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, padrao, codigo_ean, codigo_empresa)
  SELECT 91, sequencial_produto, 13, '7890000000002', 1 FROM zorpa_ven.produto WHERE codigo_produto = 1234
  UNION ALL SELECT 90, sequencial_produto, 13, '7890000000001', 1 FROM zorpa_ven.produto WHERE codigo_produto = 1234;
INSERT INTO zorpa_ven.tabela_nutricional (id, sequencial_produto, descricao, quantidade, percentual_diario)
  SELECT n, p.sequencial_produto, 'NUTRIENTE ' || n, n * 10, n || '%'
    FROM zorpa_ven.produto p, generate_series(1, 5) n WHERE p.codigo_produto = 1234;
INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, descricao, referencia, tipo_padrao)
  SELECT 1, sequencial_produto, 'SALMONELLA', 'AUSENCIA EM 25G', 'M' FROM zorpa_ven.produto WHERE codigo_produto = 1234;
INSERT INTO zorpa_ven.produto_pcp (id, sequencial_produto, id_idioma, descricao_ministerio)
  SELECT 1, sequencial_produto, 2, 'FRESH SAUSAGE' FROM zorpa_ven.produto WHERE codigo_produto = 1234;
)SQL";

class RelatorioFichaTest : public FichaFixture {
protected:
    RelatorioFichaTest()
    {
        banco.exec(Produto);
        banco.exec("INSERT INTO zorpa_pcp.idioma VALUES (2, 'INGLES') ON CONFLICT DO NOTHING");
        // The reports take the product's internal key and not its code, so the key is read back
        // after the script has run.
        chave = std::stod(valor("SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 1234"));
        banco.exec("SELECT zorpa.pkg_zorpa__set_empresa(1)");
        // The company is chosen through banco above and again through database here, so that both
        // have company 1 set before a report is opened.
        db::Query empresa(database);
        empresa.sql().setText("SELECT zorpa.pkg_zorpa__set_empresa(1)");
        empresa.open();
    }
    // Names of the drawn items of every page, in order.
    QStringList desenhados(QChar letra)
    {
        // The letter must be set before abreRelatorio, and the layout is taken after it, so that
        // the pages reflect this letter.
        janela.relatorio.tipoRelatorio = letra;
        janela.relatorio.abreRelatorio(chave);
        documento = report::layOut(janela.relatorio.ppRelatorio());
        QStringList nomes;
        for (const auto& pagina : documento.pages)
            for (const auto& item : pagina.items)
                nomes << item.name;
        return nomes;
    }
    // Top of the first item with this name in the last layout made by desenhados, searching page
    // by page. The result is -1 when it was not drawn, which is less than the top of a drawn item.
    double topo(const QString& nome)
    {
        for (const auto& pagina : documento.pages)
            if (const auto* item = pagina.find(nome))
                return item->rect.top();
        return -1;
    }

    double chave = 0;
    TF_RFichaTecnica janela;
    report::Document documento;
};

TEST_F(RelatorioFichaTest, LetrasMostramEOrdenamAsSecoes)
{
    struct Caso {
        char letra;
        bool idiomas, nutricional, listas, revisoes;
    };
    for (const Caso& c : {Caso{'C', false, true, false, false}, Caso{'E', true, false, false, false},
                          Caso{'F', false, true, true, false}, Caso{'P', false, true, true, true}}) {
        const QStringList nomes = desenhados(QLatin1Char(c.letra));
        EXPECT_EQ(nomes.contains("NOME_COLUNA"), c.idiomas) << c.letra;
        EXPECT_EQ(nomes.contains("TituloNutricional"), c.nutricional) << c.letra;
        EXPECT_EQ(nomes.contains("LabelCodigoListaPrimaria"), c.listas) << c.letra;
        EXPECT_EQ(nomes.contains("TituloRevisao"), c.revisoes) << c.letra;
        // The ministry description label appears in the three domestic letters and gives way to
        // the language section in E.
        EXPECT_EQ(nomes.contains("LabelDESCRICAO_MINISTERIO"), c.letra != 'E') << c.letra;
        // The characteristics must come below the section before them. E has no nutrition table
        // and therefore no note under it, so the microbiological title is the reference there.
        const QString acima = c.nutricional ? "NotaNaoEstabelecidos" : "TituloMicrobiologico";
        EXPECT_GT(topo("TituloCaracteristicas"), topo(acima)) << c.letra;
    }
}

// Quantities as the session's language writes numbers.
TEST_F(RelatorioFichaTest, QuantidadesNutricionaisComOSeparadorDoIdioma)
{
    banco.exec("UPDATE zorpa_ven.tabela_nutricional SET quantidade = 1.2 WHERE descricao = 'NUTRIENTE 1'");
    const std::pair<Language, QString> casos[] = {
        {Language::Portuguese, "1,2"}, {Language::Spanish, "1,2"}, {Language::English, "1.2"}};
    for (const auto& [idioma, texto] : casos) {
        // The language is shared by the whole program, which is why Portuguese is set again after
        // the loop. The report is laid out anew for each language, because the separator is fixed
        // in the text when the page is drawn.
        ui::languageDispatcher().setActiveLanguage(idioma);
        desenhados(QLatin1Char('P'));
        const auto* quantidade = documento.pages[0].find("QUANTIDADE_1");
        ASSERT_NE(quantidade, nullptr);
        EXPECT_EQ(quantidade->text, texto) << static_cast<int>(idioma);
    }
    ui::languageDispatcher().setActiveLanguage(Language::Portuguese);
}

TEST_F(RelatorioFichaTest, NutricionalTextoEmMolduraERevisoes)
{
    desenhados(QLatin1Char('P'));
    const report::Page& p = documento.pages[0];
    // Five nutrients make 3 rows. The right column still draws its third cell, with an empty text,
    // as the list below expects.
    EXPECT_EQ(p.findAll("DESCRICAO_1").size(), 3u);
    QStringList direita;
    for (const auto* d : p.findAll("DESCRICAO_2"))
        direita << d->text;
    EXPECT_EQ(direita, (QStringList{"NUTRIENTE 4", "NUTRIENTE 5", ""}));
    // The text is shorter than 150 characters and so takes one line: 0.1667 inch, about 4.23 mm.
    EXPECT_NEAR(p.find("CARACTERISTICA_PRODUTO")->rect.height(), report::inchesToMm(0.1667), 0.01);
    EXPECT_EQ(p.find("MolduraEmbalagemSecundaria"), nullptr) << "an empty text hides its frame";
    QStringList revisoes;
    // Every page is searched, since the revisions may fall on a later page than the heading.
    for (const auto& pagina : documento.pages)
        for (const auto* d : pagina.findAll("NUMERO"))
            revisoes << d->text;
    // The script inserts no revision, yet one numbered 000 is listed and shown in the heading.
    EXPECT_EQ(revisoes, QStringList{"000"});
    EXPECT_EQ(p.find("NUMERO_REVISAO")->text, "000");
    EXPECT_EQ(p.find("GTIM_13")->text, "7890000000001") << "the first GTIN by key";
    // The creator is stored as a user name in capitals and printed as the employee's full name, so
    // the lookup does not depend on case.
    EXPECT_EQ(p.find("NOME_USUARIO_PD")->text, "ANA PAULA");
}

TEST_F(RelatorioFichaTest, ListaDeEmbalagemComCicloTermina)
{
    // Makes item 61 a primary packaging item, so the packaging list has to follow it into the
    // cycle.
    banco.exec("UPDATE zorpa_pcp.ficha_tecnica_item SET especie = 'E', tipo_embalagem = 'P' WHERE id_ficha_tecnica_item = 61");
    const double ciclo = std::stod(valor("SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 1235"));
    // The main result is that this call returns. A walk that did not remember the sheets already
    // visited would go round without end.
    janela.relatorio.PreparaLayoutRelatorio(QLatin1Char('F'), ciclo);
    EXPECT_GE(janela.relatorio.Q_EmbalagemPrimaria.query.recordCount(), 1);
}

TEST_F(RelatorioFichaTest, GerarPdfEmCadaLayout)
{
    struct Caso {
        TLayoutType layout;
        const char* texto;
    };
    // The text of a case stands for its layout: a heading for the commercial, export and fiscal
    // ones, and the revision entry for the P&D one.
    for (const Caso& c : {Caso{ltComercial, "FICHA TÉCNICA DE CORTES"}, Caso{ltExportacao, "Descrição Ingles"},
                          Caso{ltPD, "INCLUSÃO"}, Caso{ltFiscal, "Produtos - Fiscal"}}) {
        const QString pdf = janela.gerarPDF(chave, c.layout);
        EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Produto%1.pdf").arg(chave));
        // Both sides go through absolutePath, so a trailing slash in the configured folder makes
        // no difference.
        EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(servicosArquivo().pastaTemporaria()).absolutePath());
        QProcess texto;
        texto.start("pdftotext", {pdf, "-"});
        ASSERT_TRUE(texto.waitForFinished(20000));
        EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains(QString::fromUtf8(c.texto))) << c.texto;
        // The four layouts share one file name, built from the product key alone. Removing the
        // file keeps a later case from reading an earlier one's output.
        QFile::remove(pdf);
    }
}

TEST_F(RelatorioFichaTest, DoisLayoutsMarcadosUmAposOOutro)
{
    janela.setSequencialProduto(chave);
    // The commercial layout is already ticked when the window is created, so ticking the fiscal
    // one makes two. They open one after the other, C before I.
    janela.ckbLayoutFiscal->setChecked(true);
    janela.B_Visualiza->click();
    EXPECT_EQ(modais->shown(), (QStringList{"F_Preview_C", "F_Preview_I"}));
    // Key 0 stands for no product chosen, and the window asks for one instead of opening a
    // preview.
    janela.setSequencialProduto(0);
    janela.B_Visualiza->click();
    EXPECT_EQ(dialogos->shownTexts().last(), "Atenção! É necessário informar um produto. Por favor verifique!");
}

TEST_F(RelatorioFichaTest, CodigoDoProdutoNaJanela)
{
    janela.edtProduto->setValue(4321);
    // An unknown code shows its message and then aborts, so the window can take a correct code
    // next.
    EXPECT_THROW(janela.edtProdutoExit(), SilentAbort);
    EXPECT_EQ(dialogos->shownTexts().last(), QStringLiteral("ATENÇÃO! Produto não localizado."));
    janela.edtProduto->setValue(1234);
    janela.edtProdutoExit();
    EXPECT_EQ(janela.lblDescricaoProduto->text(), "LINGUICA TOSCANA");
    // Commercial is the one layout ticked by default. Without it nothing is selected, and with a
    // valid product set this is the message that remains.
    janela.ckbLayoutComercial->setChecked(false);
    janela.B_Visualiza->click();
    EXPECT_EQ(dialogos->shownTexts().last(),
              "Atenção! É necessário selecionar ao menos uma opção de Relatório. Por favor verifique!");
    janela.habilitaPesquisaProduto(false);
    // The window is not shown in this test, so visibility is asked relative to it.
    EXPECT_FALSE(janela.pnlProduto->isVisibleTo(&janela));
}

} // namespace

} // namespace orbelan::technical_sheet::testing
