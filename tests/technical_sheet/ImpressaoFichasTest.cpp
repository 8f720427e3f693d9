// The list's print: the tree positions under key 2, the report laid out on
// the display list, and a PDF read back.
#include "platform/db/Query.h"
#include "platform/report/Devices.h"
#include "platform/report/Layout.h"
#include "technical_sheet/ImpressaoFichas.h"
#include "technical_sheet/TF_FichaTecnica.h"
#include "tests/technical_sheet/FichaFixture.h"

#include <QProcess>
#include <QTemporaryDir>

namespace orbelan::technical_sheet::testing {

namespace {

// Checks the printed list of sheets at three points: the tree positions stored for the session,
// the items drawn on the laid-out pages, and the text of a finished PDF. The list window supplies
// the filter, which ImpressaoFichas takes as a callback; prepara gets the sheet ids, relatorio
// gives the report, and layOut turns it into pages searched by item name. The PDF test also needs
// the pdftotext program on the machine.
class ImpressaoFichasTest : public FichaFixture {
protected:
    // Rows of the session's IN-list under `chave`, in insertion order.
    std::vector<std::pair<std::string, std::string>> clausula(int chave)
    {
        db::Query q(database);
        q.sql().setText("SELECT numero, caracter FROM zorpa.clausula_in WHERE chave = :chave");
        q.paramByName("chave").setValue(chave);
        q.open();
        std::vector<std::pair<std::string, std::string>> linhas;
        for (; !q.eof(); q.next())
            linhas.emplace_back(q.field(0).asString(), q.field(1).asString());
        return linhas;
    }

    TF_FichaTecnica lista;
};

TEST_F(ImpressaoFichasTest, PosicoesDaArvoreEmOrdemDeExibicao)
{
    lista.FiltraItensTreeView(1);
    // The second value is the node's level in four digits followed by its display position from 0.
    // "00021" is level 2 at position 1, and "000210" is level 2 at position 10. Items 21, 30 and
    // 20 occur twice because their component hangs in the tree twice, one level deeper the second
    // time.
    EXPECT_EQ(clausula(2), (std::vector<std::pair<std::string, std::string>>{
                               {"12", "00010"}, {"21", "00021"}, {"30", "00032"}, {"20", "00023"}, {"10", "00014"},
                               {"14", "00025"}, {"21", "00036"}, {"30", "00047"}, {"20", "00038"}, {"15", "00029"},
                               {"13", "000210"}, {"11", "000111"}}));
}

TEST_F(ImpressaoFichasTest, GrupoPorFichaItensRecuadosPorNivel)
{
    // The lambda reaches the list window through this. The window is a fixture member and so
    // outlives the local print object.
    ImpressaoFichas impressao(database, [this](double ficha) { lista.FiltraItensTreeView(ficha); });
    impressao.prepara({2, 1});
    const report::Document doc = report::layOut(impressao.relatorio());
    // One page per sheet. The ids went in as 2, 1, but sheet 1 is expected on the first page.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].find("DESCRICAO_FICHA_TECNICA")->text, "1 - LINGUICA");
    EXPECT_EQ(doc.pages[1].find("DESCRICAO_FICHA_TECNICA")->text, "2 - TEMPERO");

    const double margem = 6.35;
    struct Caso {
        const char* texto;
        int nivel;
    };
    for (const Caso& c : {Caso{"2 - TEMPERO", 1}, Caso{"102 - PIMENTA", 3}, Caso{"3 - MIX ERVAS", 2}}) {
        const int nivel = c.nivel;
        const report::DrawItem* item = nullptr;
        // A component's text recurs deeper in the tree, so the first match fixes which level is
        // measured.
        for (const auto* d : doc.pages[0].findAll("DESCRICAO_ITEM"))
            if (!item && d->text == QString::fromUtf8(c.texto))
                item = d; // the first, in display order
        ASSERT_NE(item, nullptr) << c.texto;
        // Text starts 3 mm further right per level, plus 5 mm for the icon: level 1 gives 6.35 + 3
        // + 5 = 14.35 and level 3 gives 20.35.
        EXPECT_NEAR(item->rect.left(), margem + nivel * 3 + 5, 0.01) << c.texto;
        EXPECT_EQ(item->font.pointSizeF(), estiloNivel(nivel).pontos) << c.texto;
    }
    const auto icones = doc.pages[0].findAll("Icone");
    ASSERT_FALSE(icones.empty());
    // The first icon belongs to a level 1 node, at 9.35, which is 5 mm left of that node's text.
    EXPECT_NEAR(icones.front()->rect.left(), margem + 3, 0.01);
    EXPECT_EQ(doc.pages[0].findAll("DESCRICAO_ITEM").size(), 12u) << "the component used twice prints twice";
}

TEST_F(ImpressaoFichasTest, PdfLidoDeVolta)
{
    ImpressaoFichas impressao(database, [this](double ficha) { lista.FiltraItensTreeView(ficha); });
    impressao.prepara({1, 3});
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("fichas.pdf");
    report::writePdf(report::layOut(impressao.relatorio()), pdf);
    QProcess texto;
    texto.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(20000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    // The heading is counted, so a sheet left out or printed twice fails here.
    EXPECT_EQ(lido.count("Ficha Técnica:"), 2);
    EXPECT_TRUE(lido.contains("3 - MIX ERVAS"));
    EXPECT_TRUE(lido.contains("Zorpa - Sistemas Corporativos - RB"));
}

} // namespace

} // namespace orbelan::technical_sheet::testing
