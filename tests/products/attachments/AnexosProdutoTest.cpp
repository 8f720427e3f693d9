// The product's document and photos: picture kinds by their bytes, the
// photo rows with their pending pictures, opening through the desktop seam.
#include "tests/products/ProdutoFixture.h"

#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/messages/UserError.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/attachments/ImagensProduto.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/ServicosArquivo.h"
#include "tests/support/ConfigFile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QLineEdit>

#include <libpq-fe.h>

#include <sys/stat.h>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// The length is given because the bytes hold NULs, at which a length-less QByteArray would stop.
// Eight bytes of signature, four of chunk length and the four letters IHDR make 16, the stored
// length the photo tests compare with.
const QByteArray Png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
const QByteArray Jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0", 16);
// Exactly 14 bytes, the size of a BMP file header. The zero before the second 6 is written with
// three octal digits, since a shorter escape would take in the 6 as its own digit.
const QByteArray Bmp("BM6\0\0\0\0\0\0\0006\0\0\0", 14);
const QByteArray Gif("GIF89a\x01\0\x01\0\x80\0\0\0", 14);
const QByteArray Pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15);

// Writes the bytes to a file of that name and returns its path, replacing an earlier file of the
// same name. The file is closed when f goes out of scope, so the caller finds all the bytes on
// disk for as long as the folder lives.
QString escreve(const QTemporaryDir& pasta, const char* nome, const QByteArray& conteudo)
{
    QFile f(pasta.filePath(QString::fromUtf8(nome)));
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return f.fileName();
}

struct Tipo {
    const char* nome;
    const char* arquivo;
    QByteArray conteudo;
    const char* tipo;
};

class TipoImagem : public ::testing::TestWithParam<Tipo> {};

TEST_P(TipoImagem, PelosPrimeirosBytes)
{
    QTemporaryDir pasta;
    const auto& c = GetParam();
    EXPECT_EQ(RetornaTipoImagem(escreve(pasta, c.arquivo, c.conteudo)).toStdString(), c.tipo);
}

// Known signatures win over the extension: PNG bytes named a.jpg give PNG. With an unknown
// signature the extension is returned in capitals, so the same GIF bytes give GIF or PNG by name.
// The empty file gives no kind at all, even though it is named .png, and unlike a file of 1 to 13
// bytes it raises no error.
INSTANTIATE_TEST_SUITE_P(Casos, TipoImagem,
                         ::testing::Values(Tipo{"PngChamadoJpg", "a.jpg", Png, "PNG"},
                                           Tipo{"JpegChamadoPng", "a.png", Jpeg, "JPEG"},
                                           Tipo{"BmpChamadoPng", "a.png", Bmp, "BMP"},
                                           Tipo{"DesconhecidoPelaExtensao", "a.gif", Gif, "GIF"},
                                           Tipo{"SemAssinaturaChamadoPng", "a.png", Gif, "PNG"},
                                           Tipo{"Vazio", "a.png", QByteArray(), ""}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The first 14 bytes are read (the BMP above has exactly 14): a shorter file,
// whatever its first bytes, is a read error naming the file.
TEST(TipoImagemCurto, ErroDeLeitura)
{
    QTemporaryDir pasta;
    // Both ends of the too-short range: one byte, and 13, one less than is read. The second holds
    // the whole PNG signature, so a match on those eight bytes must not excuse the length.
    for (const QByteArray& conteudo : {QByteArray("\x89", 1), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rI", 13)}) {
        const QString arquivo = escreve(pasta, "curta.png", conteudo);
        try {
            RetornaTipoImagem(arquivo);
            ADD_FAILURE() << conteudo.size() << " bytes read without an error";
        } catch (const UserError& erro) {
            EXPECT_NE(std::string(erro.what()).find("curta.png"), std::string::npos) << erro.what();
        }
    }
}

// Only a regular file is read: a FIFO or a device named ".png" has no kind,
// and choosing it never waits on it.
TEST(TipoImagemDeArquivoComum, FifoEDispositivoSemTipo)
{
    QTemporaryDir pasta;
    // Opening a FIFO for reading waits for a writer, and there is none here: code that opened it
    // the plain way would hang this test instead of failing it.
    const QString fifo = pasta.filePath("fifo.png");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    const QString dispositivo = pasta.filePath("zero.png");
    // The link is named .png and leads to a device that never ends, so the check has to look at
    // the target and not at the name.
    QFile::link("/dev/zero", dispositivo);
    for (const QString& arquivo : {fifo, dispositivo})
        EXPECT_EQ(RetornaTipoImagem(arquivo).toStdString(), "") << arquivo.toStdString();
}

// The desktop: a private folder, copies recorded, files opened recorded.
class DesktopFalso : public technical_sheet::ServicosArquivo {
public:
    // The paths go into a vector owned by the fixture, because the seam takes ownership of this
    // object. The vector must outlive it.
    explicit DesktopFalso(std::vector<QString>& abertos) : abertos_(abertos) {}
    QString pastaTemporaria() override { return pasta_.path(); }
    // QFile::copy does not overwrite: when the destination exists, it keeps its earlier content.
    void copia(const QString& origem, const QString& destino) override { QFile::copy(origem, destino); }
    void abre(const QString& arquivo) override { abertos_.push_back(arquivo); }

private:
    QTemporaryDir pasta_;
    std::vector<QString>& abertos_;
};

// A test database with the product list open over it, dialogs that answer from a script, modal
// windows driven by queued functions, and a desktop that records. Product 10 is given technical
// sheet 500, while product 20 has none, which the tests of missing sheets rely on.
class AnexosProduto : public ::testing::Test {
protected:
    AnexosProduto()
    {
        garanteAplicacao();
        banco.exec(Cadastro);
        banco.exec("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;"
                   "INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);"
                   "INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, codigo_ficha_tecnica, tipo, descricao) "
                   "VALUES (500, 10, 'P', 'PICANHA');"
                   "UPDATE zorpa_ven.produto SET id_ficha_tecnica = 500 WHERE codigo_produto = 10");
        conexao = banco.connect();
        database.attach(conexao);
        database.setParams({"SERVER NAME=" + banco.name(), "USER NAME=ORBUSER", "PASSWORD=x", "DEFAULT COMPANY=1"});
        anterior = technical_sheet::instalaServicosArquivo(std::make_unique<DesktopFalso>(abertos));
        lista = std::make_unique<TF_Produtos>();
        lista->show();
        QApplication::processEvents();
    }
    ~AnexosProduto() override
    {
        // The order matters: the list goes first because its queries use the database, then the
        // earlier services return, which destroys the fake while abertos still exists, then the
        // database lets go of the connection, and PQfinish ends it last.
        lista.reset();
        technical_sheet::instalaServicosArquivo(std::move(anterior));
        database.close();
        PQfinish(conexao);
    }
    // Opens the editor on a product's row and runs the action inside it. B_AlteraClick works on
    // the list's current row, hence the locate, and the action is queued before it because the
    // modal window runs within the call. By the return the action has finished, so it may capture
    // the test's locals by reference. A failed locate leaves this function alone: the test itself
    // goes on.
    void noEditor(int codigo, std::function<void(TF_ProdutosDetalhe&)> acao)
    {
        ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(codigo)));
        modais->then([&](QDialog&) { acao(*lista->F_ProdutosDetalhe()); });
        lista->B_AlteraClick();
    }
    // Buttons are found by their position in the panel, so reordering them breaks the tests. As
    // used here, pnlBotaoProduto 0 adds a photo row; pnlArquivoProduto 0 opens and 1 chooses a
    // picture; pnlBotaoDocumento 0 attaches and 1 removes; pnlBotaoFichaTecnica 0 includes, 1
    // changes and 2 deletes an item.
    static QToolButton* botao(TF_ProdutosDetalhe& e, const char* painel, int i)
    {
        return e.controle(painel)->findChildren<QToolButton*>().at(i);
    }
    // A new photo row on the product's page, its picture chosen and its
    // description typed.
    void novaFoto(TF_ProdutosDetalhe& e, const QString& arquivo, const char* descricao)
    {
        botao(e, "pnlBotaoProduto", 0)->click();
        dialogs->answerText(arquivo);
        botao(e, "pnlArquivoProduto", 1)->click();
        e.consulta("Q_ImagemFichaTecnica").fieldByName("DESCRICAO").setString(descricao);
    }
    // Asks the database by SQL and not the editor's datasets, so a change still pending in a row
    // does not count as stored.
    std::string valor(const std::string& sql)
    {
        return banco.firstValue(sql);
    }
    // Texts of the Message dialogs since the test began, in the order shown. File choices and
    // message boxes are left out.
    std::vector<std::string> mensagens() const
    {
        std::vector<std::string> m;
        for (const auto& d : dialogs->shown())
            if (d.type == ui::DialogType::Message)
                m.push_back(d.text.toStdString());
        return m;
    }

    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
    std::unique_ptr<TF_Produtos> lista;
    std::vector<QString> abertos;
    std::unique_ptr<technical_sheet::ServicosArquivo> anterior;
    QTemporaryDir arquivos;
};

TEST_F(AnexosProduto, FotoEscolhidaFicaNaSuaLinhaEAbreComNomeSeguro)
{
    const QString png = escreve(arquivos, "peca.png", Png);
    // Also 16 bytes, long enough for the 14 that the kind check reads; something shorter would
    // fail as a read error instead of falling back to the extension.
    const QString semAssinatura = escreve(arquivos, "falsa.png", QByteArray("GIF89a-not-a-png"));
    const QString jpeg = escreve(arquivos, "foto.png", Jpeg);
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        e.controle<QTabWidget>("pgFichaTecnica")->setCurrentWidget(e.controle("tabCaracteristicasProduto"));
        db::Query& fotos = e.consulta("Q_ImagemFichaTecnica");
        // Row A with its picture.
        novaFoto(e, png, "PECA");
        fotos.post();
        // Row B: a ".png" whose first bytes are no known signature is a PNG by its extension.
        novaFoto(e, semAssinatura, "SEM ASSINATURA");
        fotos.post();
        // Row C: a JPEG named ".png" is refused, and the row needs a picture.
        novaFoto(e, jpeg, "OUTRA");
        // The row stays open after the refusal, so the next lines can still fill it and post it
        // again.
        EXPECT_THROW(fotos.post(), SilentAbort);
        // A name typed straight into the field satisfies the picture check although no bytes come
        // with it, so the row is stored with a null arquivo.
        fotos.fieldByName("NOME_ARQUIVO").setString("../../etc/outra.png");
        fotos.post();
        // Row A again: changing its description stores no picture anew.
        ASSERT_TRUE(fotos.locate("DESCRICAO", db::Value("PECA")));
        fotos.edit();
        fotos.fieldByName("DESCRICAO").setString("PECA INTEIRA");
        fotos.post();
        // Opening row C: nothing stored, nothing opened.
        ASSERT_TRUE(fotos.locate("DESCRICAO", db::Value("OUTRA")));
        botao(e, "pnlArquivoProduto", 0)->click();
        ASSERT_TRUE(fotos.locate("DESCRICAO", db::Value("PECA INTEIRA")));
        botao(e, "pnlArquivoProduto", 0)->click();
    });
    // Each row reads as description=name=length, with a dash for null bytes. PECA INTEIRA still
    // has its 16 bytes after the edit of its description.
    EXPECT_EQ(valor("SELECT string_agg(descricao || '=' || nome_arquivo || '=' || coalesce(length(arquivo)::text, '-'), "
                    "',' ORDER BY descricao) FROM zorpa_pcp.imagens_ficha_tecnica"),
              "OUTRA=../../etc/outra.png=-,PECA INTEIRA=peca.png=16,SEM ASSINATURA=falsa.png=16");
    EXPECT_EQ(mensagens(),
              (std::vector<std::string>{
                  "É possível inserir somente imagens com extensão (.PNG). A imagem selecionada é (.JPEG).",
                  "Atenção! É Obrigatório Informar a Foto do Produto. Por favro verifique.",
                  "Atenção! Não foi possivem abrir a imagem ou imagem não localizada. Por favro verifique."}));
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName().toStdString(), "peca.png");
    // Each choice offered all PNG files, then Portable Network Graphics.
    std::vector<std::string> filtros;
    for (const auto& d : dialogs->shown())
        if (d.type == ui::DialogType::File)
            filtros.push_back(d.filter.toStdString());
    EXPECT_EQ(filtros, std::vector<std::string>(3, "All (*.png);;Portable Network Graphics (*.png)"));
}

// A picture is read up to the size limit whatever size it reports: past it,
// when chosen, nothing is kept for the row; grown past it before the row is
// posted, its bytes are not stored.
TEST_F(AnexosProduto, FotoAlemDoLimiteNaoEGuardada)
{
    // 0.001 MB is 1048.576 bytes, so 1048 bytes are within the limit and 1049 are past it.
    orbelan::testing::ConfigFile configuracao("[documents]\nmax_download_mb=0.001\n");
    // The 16 bytes of Png and 1032 of filler: exactly 1048, with a signature that passes the kind
    // check.
    const QByteArray noLimite = Png + QByteArray(1048 - Png.size(), 'x');
    const QString mapaDePaginas = arquivos.filePath("x.png");
    // The proc file system reports size 0 for this file although reading it yields far more than
    // the limit, so a check of the reported size would let it through.
    QFile::link("/proc/self/pagemap", mapaDePaginas);
    const QString grande = escreve(arquivos, "grande.png", noLimite + 'x');
    const QString cresce = escreve(arquivos, "cresce.png", noLimite);
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        e.controle<QTabWidget>("pgFichaTecnica")->setCurrentWidget(e.controle("tabCaracteristicasProduto"));
        db::Query& fotos = e.consulta("Q_ImagemFichaTecnica");
        for (const QString& recusado : {grande, mapaDePaginas}) {
            novaFoto(e, recusado, "RECUSADA");
            EXPECT_EQ(fotos.fieldByName("NOME_ARQUIVO").asString(), "") << recusado.toStdString();
            EXPECT_THROW(fotos.post(), SilentAbort) << "the row needs a picture";
            fotos.cancel();
        }
        novaFoto(e, cresce, "CRESCEU");
        EXPECT_EQ(fotos.fieldByName("NOME_ARQUIVO").asString(), "cresce.png");
        QFile arquivo(cresce);
        // One byte more between the choice and the post, 1049 in all: the post has to measure the
        // file again and not rely on the earlier check.
        arquivo.open(QIODevice::Append);
        arquivo.write("x");
        arquivo.close();
        // This refusal comes out as a UserError and not as a dialog, which is why the messages
        // below have no line for it.
        EXPECT_THROW(fotos.post(), orbelan::UserError);
    });
    const std::string limite = " tem mais de 0.001 MB, o limite de tamanho dos documentos e imagens "
                               "(documents/max_download_mb no arquivo de configuração).";
    std::vector<std::string> mostradas;
    for (const auto& d : dialogs->shown())
        if (d.type == ui::DialogType::Message || d.type == ui::DialogType::MessageBox)
            mostradas.push_back(d.text.toStdString());
    EXPECT_EQ(mostradas, (std::vector<std::string>{
                             "A imagem " + grande.toStdString() + limite,
                             "Atenção! É Obrigatório Informar a Foto do Produto. Por favro verifique.",
                             "A imagem " + mapaDePaginas.toStdString() + limite,
                             "Atenção! É Obrigatório Informar a Foto do Produto. Por favro verifique.",
                         }));
    EXPECT_EQ(valor("SELECT string_agg(descricao || '=' || nome_arquivo || '=' || coalesce(length(arquivo)::text, '-'), "
                    "',') FROM zorpa_pcp.imagens_ficha_tecnica"),
              "CRESCEU=cresce.png=-");
}

// A stored picture opens under a name with the extension of its bytes,
// whatever name its row holds.
TEST_F(AnexosProduto, FotoAbreComAExtensaoDoSeuConteudo)
{
    // Rows written by SQL bypass the checks made on choosing, so a name and a content that
    // disagree get into the table. The bytes travel as hex text.
    banco.exec("INSERT INTO zorpa_pcp.imagens_ficha_tecnica (id_imagens_ficha_tecnica, sequencial_produto, tipo_imagem, "
               "descricao, nome_arquivo, arquivo) SELECT 801, sequencial_produto, 'PR', 'PAGINA', 'evil.html', "
               "decode('" + Png.toHex().toStdString() + "', 'hex') FROM zorpa_ven.produto WHERE codigo_produto = 10;"
               "INSERT INTO zorpa_pcp.imagens_ficha_tecnica (id_imagens_ficha_tecnica, sequencial_produto, tipo_imagem, "
               "descricao, nome_arquivo, arquivo) SELECT 802, sequencial_produto, 'PR', 'FOTO', 'foto.png', "
               "decode('" + Jpeg.toHex().toStdString() + "', 'hex') FROM zorpa_ven.produto WHERE codigo_produto = 10");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        e.controle<QTabWidget>("pgFichaTecnica")->setCurrentWidget(e.controle("tabCaracteristicasProduto"));
        db::Query& fotos = e.consulta("Q_ImagemFichaTecnica");
        for (const char* descricao : {"PAGINA", "FOTO"}) {
            ASSERT_TRUE(fotos.locate("DESCRICAO", db::Value(descricao)));
            botao(e, "pnlArquivoProduto", 0)->click();
        }
    });
    ASSERT_EQ(abertos.size(), 2u);
    // The name's stem stays and its extension gives way to the one of the content: evil.html with
    // PNG bytes opens as evil.png, foto.png with JPEG bytes as foto.jpg. A stored JPEG opens
    // although choosing one is refused.
    EXPECT_EQ(QFileInfo(abertos[0]).fileName().toStdString(), "evil.png");
    EXPECT_EQ(QFileInfo(abertos[1]).fileName().toStdString(), "foto.jpg");
}

// What "+" refuses leaves the sheet without a document: a file that is not a
// PDF, and one it cannot read within the limit, whatever size it reports.
TEST_F(AnexosProduto, DocumentoQueNaoEPdfNaoEAnexado)
{
    orbelan::testing::ConfigFile configuracao("[documents]\nmax_download_mb=0.001\n");
    const QString mapaDePaginas = arquivos.filePath("x.pdf");
    QFile::link("/proc/self/pagemap", mapaDePaginas);
    const QString fifo = arquivos.filePath("fifo.pdf");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    // A file with other bytes than its extension promises, one past the limit and one that cannot
    // be read, each with its own message.
    const std::pair<QString, std::string> casos[] = {
        {escreve(arquivos, "planilha.pdf", QByteArray("PK\x03\x04 not a pdf")), "O documento não é um arquivo PDF."},
        {mapaDePaginas, "O documento " + mapaDePaginas.toStdString() +
                            " tem mais de 0.001 MB, o limite de tamanho dos documentos (documents/max_download_mb no "
                            "arquivo de configuração)."},
        {fifo, "Não foi possível ler o documento " + fifo.toStdString() + "."},
    };
    // Grows with the loop, because the script keeps the dialogs of the earlier cases as well.
    std::vector<std::string> esperadas;
    for (const auto& [arquivo, mensagem] : casos) {
        noEditor(10, [&](TF_ProdutosDetalhe& e) {
            dialogs->answerText(arquivo);
            botao(e, "pnlBotaoDocumento", 0)->click();
            EXPECT_EQ(e.controle<QLabel>("lblNomeDocumento")->text().toStdString(), "Nenhum") << mensagem;
        });
        esperadas.push_back(mensagem);
        std::vector<std::string> mostradas; // warnings and errors
        for (const auto& d : dialogs->shown())
            if (d.type == ui::DialogType::Message || d.type == ui::DialogType::MessageBox)
                mostradas.push_back(d.text.toStdString());
        EXPECT_EQ(mostradas, esperadas);
        EXPECT_EQ(valor("SELECT coalesce(caminho_documento, '-') || coalesce(length(arquivo_pdf)::text, '-') FROM "
                        "zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 500"),
                  "--")
            << mensagem;
    }
}

TEST_F(AnexosProduto, DocumentoPelaChaveDaFichaComOsBytes)
{
    const QString pdf = escreve(arquivos, "ficha.pdf", Pdf);
    // A second sheet under the same code 10: an update by code would reach it too, while one by
    // the sheet's id leaves it alone.
    banco.exec("INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, codigo_ficha_tecnica, tipo) VALUES (501, 10, 'P')");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        dialogs->answerText(pdf);
        botao(e, "pnlBotaoDocumento", 0)->click();
        EXPECT_EQ(e.controle<QLabel>("lblNomeDocumento")->text().toStdString(), "ficha.pdf");
        // With a document attached, a click on the label opens it; without one it attaches, as the
        // link test relies on.
        QTest::mouseClick(e.controle<QLabel>("lblNomeDocumento"), Qt::LeftButton);
    });
    EXPECT_EQ(valor("SELECT caminho_documento || '=' || length(arquivo_pdf) FROM zorpa_pcp.ficha_tecnica "
                    "WHERE id_ficha_tecnica = 500"),
              pdf.toStdString() + "=15");
    EXPECT_EQ(valor("SELECT coalesce(caminho_documento, '-') FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 501"),
              "-")
        << "another sheet with the same code is left alone";
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName().toStdString(), "ficha.pdf");

    noEditor(10, [&](TF_ProdutosDetalhe& e) { botao(e, "pnlBotaoDocumento", 1)->click(); });
    EXPECT_EQ(valor("SELECT coalesce(caminho_documento, '-') || coalesce(length(arquivo_pdf)::text, '-') FROM "
                    "zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 500"),
              "--");
}

// The document's label as a link: the mouse over it, its button down and up.
TEST_F(AnexosProduto, RotuloDoDocumentoComoLink)
{
    std::vector<std::string> estados;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* rotulo = e.controle<QLabel>("lblNomeDocumento");
        const auto anota = [&] {
            const QFont fonte = rotulo->font();
            estados.push_back(std::string(fonte.bold() ? "negrito " : "") + (fonte.underline() ? "sublinhado " : "") +
                              rotulo->palette().color(QPalette::WindowText).name().toStdString() +
                              (rotulo->cursor().shape() == Qt::PointingHandCursor ? " mao" : " seta"));
        };
        anota();
        QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), rotulo->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(rotulo, &entra);
        anota();
        QTest::mousePress(rotulo, Qt::LeftButton);
        anota();
        dialogs->answerText(QString()); // the click attaches a document: none chosen
        QTest::mouseRelease(rotulo, Qt::LeftButton);
        anota();
        QEvent sai(QEvent::Leave);
        QApplication::sendEvent(rotulo, &sai);
        anota();
    });
    // At rest, under the mouse, pressed, released, left: hover brings bold and the hand, the press
    // alone turns the colour red, and the last state equals the first.
    EXPECT_EQ(estados, (std::vector<std::string>{"sublinhado #000080 seta", "negrito sublinhado #000080 mao",
                                                 "negrito sublinhado #ff0000 mao", "negrito sublinhado #000080 mao",
                                                 "sublinhado #000080 seta"}));
}

TEST_F(AnexosProduto, DocumentoSemFichaRecusado)
{
    // Product 20 has no sheet, and no file answer is queued, because the message is expected in
    // place of a file dialog.
    noEditor(20, [&](TF_ProdutosDetalhe& e) { botao(e, "pnlBotaoDocumento", 0)->click(); });
    EXPECT_EQ(mensagens(), std::vector<std::string>{"É necessário existir uma ficha técnica relacionada ao produto!"});
}

// --- the technical-sheet tab --------------------------------------------------------

// The sheet's code with its lookup button on one line and the sheet's name
// beside them; F3 in the code presses the button; the tree's titles whole.
TEST_F(AnexosProduto, CodigoDaFichaComSeuBotaoNaMesmaLinhaEONomeAoLado)
{
    int pesquisas = 0;
    // Counts lookups and returns a null value, as if nothing had been chosen. The earlier function
    // returns before the counter goes out of scope.
    technical_sheet::FuncaoPesquisa anterior = technical_sheet::instalaPesquisa([&](const std::string&, int) {
        ++pesquisas;
        return db::Value();
    });
    QRect codigo, botao;
    QStringList nomes, titulosCortados;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* edit = e.controle<QLineEdit>("edtFichaTecnica");
        auto* pesquisar = e.controle<QAbstractButton>("b_PesquisaFichaTecnica");
        ui::focusControl(*edit);
        QApplication::processEvents();
        codigo = QRect(edit->mapTo(&e, QPoint(0, 0)), edit->size());
        botao = QRect(pesquisar->mapTo(&e, QPoint(0, 0)), pesquisar->size());
        for (const QLabel* rotulo : edit->parentWidget()->findChildren<QLabel*>())
            nomes << rotulo->text();
        QTest::keyClick(edit, Qt::Key_F3);
        const auto* arvore = e.findChild<QTreeWidget*>(QStringLiteral("TreeList1"));
        // Columns from the second on: a title counts as cut when its column is narrower than the
        // header's own size hint.
        for (int coluna = 1; coluna < arvore->columnCount(); ++coluna)
            if (arvore->columnWidth(coluna) < arvore->header()->sectionSizeHint(coluna))
                titulosCortados << arvore->headerItem()->text(coluna);
    });
    technical_sheet::instalaPesquisa(std::move(anterior));
    EXPECT_EQ(botao.center().y(), codigo.center().y()) << "the button is not on the code's line";
    EXPECT_GE(botao.left(), codigo.right()) << "the button is not right of the code";
    EXPECT_TRUE(nomes.contains(QStringLiteral("PICANHA"))) << nomes.join(',').toStdString();
    EXPECT_EQ(pesquisas, 1) << "F3 in the code";
    EXPECT_TRUE(titulosCortados.isEmpty()) << titulosCortados.join(',').toStdString();
}

// Including an item for a product without a sheet first makes the sheet and then opens the item
// editor, so two windows are recorded.
TEST_F(AnexosProduto, IncluiItemCriaAFichaDoProdutoEAbreOEditorDeItem)
{
    dialogs->answer(ui::ModalResult::Ok);
    noEditor(20, [&](TF_ProdutosDetalhe& e) {
        modais->then([](QDialog&) {});
        botao(e, "pnlBotaoFichaTecnica", 0)->click();
    });
    EXPECT_EQ(modais->shown().join(QStringLiteral(",")).toStdString(),
              "F_ProdutosDetalhe,F_FichaTecnicaDetalheItem");
    // The new sheet takes its description and unit from the product and starts with factor 1. The
    // coalesce keeps a null unit from turning the whole string null.
    EXPECT_EQ(valor("SELECT tipo || ':' || descricao || ':' || fator || ':' || coalesce(codigo_unidade_medida, '-') "
                    "FROM zorpa_pcp.ficha_tecnica WHERE codigo_ficha_tecnica = 20"),
              "P:FIGADO:1:" + valor("SELECT coalesce(codigo_unidade_medida, '-') FROM zorpa_ven.produto WHERE "
                                    "codigo_produto = 20"));
}

TEST_F(AnexosProduto, FichaComOCodigoDoProdutoNaoECriadaDeNovo)
{
    // The sheet has the product's code but another type, and the product is not linked to it: the
    // code alone is enough to refuse a new one.
    banco.exec("INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, codigo_ficha_tecnica, tipo) VALUES (600, 20, 'C')");
    dialogs->answer(ui::ModalResult::Ok);
    noEditor(20, [&](TF_ProdutosDetalhe& e) { botao(e, "pnlBotaoFichaTecnica", 0)->click(); });
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica WHERE codigo_ficha_tecnica = 20"), "1");
    EXPECT_EQ(mensagens().back(), "Já existe uma Ficha Técnica com o código do produto (20).");
}

TEST_F(AnexosProduto, ExcluiItemDaPropriaFichaEReconstroiAArvore)
{
    banco.exec("INSERT INTO zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, descricao, "
               "sequencia) VALUES (700, 500, 'G', 'EMBALAGEM', 1), (701, 500, 'G', 'TEMPERO', 2)");
    dialogs->answer(ui::ModalResult::Yes);
    int antes = -1, depois = -1;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* arvore = e.findChild<QTreeWidget*>(QStringLiteral("TreeList1"));
        antes = arvore->topLevelItemCount();
        arvore->setCurrentItem(arvore->topLevelItem(0));
        // The deletion asks for confirmation, answered Yes above; the tree is counted right after
        // the click, so it must have been rebuilt within it.
        botao(e, "pnlBotaoFichaTecnica", 2)->click();
        depois = arvore->topLevelItemCount();
    });
    EXPECT_EQ(antes, 2);
    EXPECT_EQ(depois, 1);
    EXPECT_EQ(valor("SELECT string_agg(descricao, ',') FROM zorpa_pcp.ficha_tecnica_item"), "TEMPERO");
}

TEST_F(AnexosProduto, AlteraItemAbreOEditorNoItemDaFicha)
{
    banco.exec("INSERT INTO zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, descricao, "
               "sequencia) VALUES (700, 500, 'G', 'EMBALAGEM', 1), (701, 500, 'G', 'TEMPERO', 2)");
    QString descricao;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* arvore = e.findChild<QTreeWidget*>(QStringLiteral("TreeList1"));
        arvore->setCurrentItem(arvore->topLevelItem(1));
        // Searches the item editor for an edit that holds TEMPERO; if it opened on another item,
        // descricao stays empty and the comparison fails.
        modais->then([&](QDialog& item) {
            for (auto* edit : item.findChildren<QLineEdit*>())
                if (edit->text() == QStringLiteral("TEMPERO"))
                    descricao = edit->text();
        });
        botao(e, "pnlBotaoFichaTecnica", 1)->click();
    });
    EXPECT_EQ(descricao.toStdString(), "TEMPERO");
}

} // namespace
