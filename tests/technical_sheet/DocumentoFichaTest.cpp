// The document of a technical sheet: choosing, removing, opening from the
// stored bytes or from its path or address, and storing at the save.
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "technical_sheet/DocumentoFicha.h"
#include "technical_sheet/FichaTecnicaSql.h"
#include "technical_sheet/ServicosArquivo.h"
#include "tests/support/ConfigFile.h"
#include "tests/technical_sheet/FichaFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <tuple>

#include <sys/stat.h>

namespace orbelan::technical_sheet::testing {

namespace {

const QByteArray kPdfA = "%PDF-1.4 documento A";
const QByteArray kPdfB = "%PDF-1.4 documento B";

// Records what is opened; serves "https://" addresses from a table.
class ServicosFalsos : public ServicosArquivo {
public:
    QString pastaTemporaria() override { return pasta.path(); }
    void copia(const QString& origem, const QString& destino) override
    {
        copiados << origem;
        QFile f(destino);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (ehEndereco(origem))
            f.write(enderecos.value(origem));
        else {
            QFile o(origem);
            if (!o.open(QIODevice::ReadOnly))
                throw std::runtime_error("missing " + origem.toStdString());
            f.write(o.readAll());
        }
    }
    void abre(const QString& arquivo) override { abertos << arquivo; }

    QTemporaryDir pasta;
    QMap<QString, QByteArray> enderecos;
    QStringList copiados;
    QStringList abertos;
};

class DocumentoFichaTest : public FichaFixture {
protected:
    DocumentoFichaTest()
    {
        auto falsos = std::make_unique<ServicosFalsos>();
        servicos = falsos.get();
        anteriores = instalaServicosArquivo(std::move(falsos));
        fichas.sql().assign(sql::fichas());
        update.modifySql().assign(sql::alteraFicha());
        fichas.setCachedUpdates(true);
        fichas.setUpdateObject(&update);
        fichas.open();
        fichas.locate("ID_FICHA_TECNICA", 1);
    }
    ~DocumentoFichaTest() override { instalaServicosArquivo(std::move(anteriores)); }

    QString arquivoLocal(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = QDir(origem.path()).filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }
    void salva()
    {
        db::Transaction t(database);
        fichas.post();
        fichas.applyUpdates();
        documento.grava();
        t.commit();
        fichas.commitUpdates();
    }
    // The sheet's row as another workstation left it: a path and, unless
    // null, stored bytes.
    void guarda(const QString& caminho, const std::optional<QByteArray>& bytes = std::nullopt)
    {
        banco.exec("UPDATE zorpa_pcp.ficha_tecnica SET caminho_documento = '" + caminho.toStdString() +
                   "', arquivo_pdf = " + (bytes ? "'" + bytes->toStdString() + "'::bytea" : std::string("NULL")) +
                   " WHERE id_ficha_tecnica = 1");
        fichas.close();
        fichas.open();
        fichas.locate("ID_FICHA_TECNICA", 1);
    }
    std::string guardado() { return valor("SELECT convert_from(arquivo_pdf, 'UTF8') FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 1"); }
    std::string caminho() { return valor("SELECT caminho_documento FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 1"); }

    ServicosFalsos* servicos;
    std::unique_ptr<ServicosArquivo> anteriores;
    QTemporaryDir origem;
    db::Query fichas{database};
    db::UpdateSql update;
    DocumentoFicha documento{fichas};
};

TEST_F(DocumentoFichaTest, EscolherEGravarGuardaCaminhoEConteudo)
{
    const QString pdf = arquivoLocal("ficha.pdf", kPdfA);
    EXPECT_EQ(documento.rotulo(), "Nenhum");
    fichas.edit();
    dialogos->answerText(pdf);
    documento.adiciona();
    EXPECT_EQ(documento.rotulo(), "ficha.pdf");
    EXPECT_TRUE(documento.marca());
    salva();
    EXPECT_EQ(caminho(), pdf.toStdString());
    EXPECT_EQ(guardado(), kPdfA.toStdString());
    EXPECT_FALSE(documento.marca());
}

TEST_F(DocumentoFichaTest, ArquivoEscolhidoInexistenteRecusado)
{
    fichas.edit();
    dialogos->answerText(QDir(origem.path()).filePath("nao-existe.pdf"));
    EXPECT_THROW(documento.adiciona(), SilentAbort);
    EXPECT_EQ(dialogos->shownTexts().last(), "O arquivo não foi encontrado!");
    EXPECT_FALSE(documento.marca());
}

TEST_F(DocumentoFichaTest, RemoverEGravarLimpaCaminhoEConteudo)
{
    guarda("/docs/a.pdf", kPdfA);
    fichas.edit();
    documento.remove();
    EXPECT_EQ(documento.rotulo(), "Nenhum");
    salva();
    EXPECT_EQ(caminho(), "");
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 1 AND arquivo_pdf IS NULL"), "1");
}

TEST_F(DocumentoFichaTest, AbrirConteudoGuardadoNaoBuscaOCaminho)
{
    guarda("/docs/guardado.pdf", kPdfA);
    documento.abre();
    EXPECT_TRUE(servicos->copiados.isEmpty());
    ASSERT_EQ(servicos->abertos.size(), 1);
    QFile aberto(servicos->abertos[0]);
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(aberto.readAll(), kPdfA);
    EXPECT_EQ(QFileInfo(aberto).fileName(), "guardado.pdf");
    EXPECT_FALSE(documento.marca());
}

TEST_F(DocumentoFichaTest, AbrirSemConteudoCopiaMarcaEGuardaAoGravar)
{
    const QString pdf = arquivoLocal("local.pdf", kPdfB);
    guarda(pdf);
    documento.abre();
    EXPECT_EQ(servicos->copiados, QStringList{pdf});
    EXPECT_EQ(servicos->abertos.size(), 1);
    EXPECT_TRUE(documento.marca());
    fichas.edit();
    salva();
    EXPECT_EQ(guardado(), kPdfB.toStdString());
}

TEST_F(DocumentoFichaTest, EnderecoGuardaACopiaBaixadaNaoOEndereco)
{
    const QString url = "https://documentos.example/fichas/linguica.pdf";
    servicos->enderecos[url] = kPdfB;
    guarda(url);
    documento.abre();
    EXPECT_EQ(QFileInfo(servicos->abertos.value(0)).fileName(), "linguica.pdf");
    fichas.edit();
    salva();
    EXPECT_EQ(guardado(), kPdfB.toStdString());
    EXPECT_EQ(servicos->copiados.size(), 1) << "the copy fetched for viewing is the one stored";
}

TEST_F(DocumentoFichaTest, CaminhoTrocadoNuncaAbreOsBytesAntigos)
{
    guarda("/docs/antigo.pdf", kPdfA);
    const QString novo = arquivoLocal("novo.pdf", kPdfB);
    fichas.edit();
    fichas.fieldByName("CAMINHO_DOCUMENTO").setString(novo.toStdString());
    documento.abre();
    QFile aberto(servicos->abertos.value(0));
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(aberto.readAll(), kPdfB);
    salva();
    EXPECT_EQ(guardado(), kPdfB.toStdString());
}

TEST_F(DocumentoFichaTest, SoPdfVaiParaODesktop)
{
    guarda("/docs/planilha.pdf", "PK\x03\x04 not a pdf");
    EXPECT_THROW(documento.abre(), SilentAbort);
    EXPECT_TRUE(servicos->abertos.isEmpty());
}

// A path a row holds that names no PDF (here the configuration file with
// the role password) is refused before anything is marked or kept: the
// save that follows stores nothing.
TEST_F(DocumentoFichaTest, CaminhoQueNaoEPdfNuncaEMarcadoCopiadoNemGuardado)
{
    guarda(arquivoLocal("orbelan.ini", "[database]\nrole_password=segredo\n"));
    EXPECT_THROW(documento.abre(), SilentAbort);
    EXPECT_EQ(dialogos->shownTexts().last(), "O documento não é um arquivo PDF.");
    EXPECT_FALSE(documento.marca());
    EXPECT_TRUE(servicos->abertos.isEmpty());
    EXPECT_TRUE(QDir(servicos->pasta.path()).isEmpty()) << "no copy is kept";
    fichas.edit();
    salva();
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 1 AND arquivo_pdf IS NULL"), "1");
}

// A chosen file is read within the documents' size limit, whatever size it
// reports, before it is taken: one that is not a PDF, that passes the limit
// or is no regular file is refused, and nothing is marked.
TEST_F(DocumentoFichaTest, ArquivoEscolhidoQueNaoEPdfRecusado)
{
    orbelan::testing::ConfigFile configuracao("[documents]\nmax_download_mb=0.001\n");
    const QString mapaDePaginas = QDir(origem.path()).filePath("x.pdf");
    QFile::link("/proc/self/pagemap", mapaDePaginas);
    const QString fifo = QDir(origem.path()).filePath("fifo.pdf");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    const QString grande = arquivoLocal("grande.pdf", "%PDF-" + QByteArray(1044, 'x'));
    const std::string limite = " tem mais de 0.001 MB, o limite de tamanho dos documentos "
                               "(documents/max_download_mb no arquivo de configuração).";
    const std::pair<QString, std::string> casos[] = {
        {arquivoLocal("planilha.pdf", "PK\x03\x04 not a pdf"), "O documento não é um arquivo PDF."},
        {grande, "O documento " + grande.toStdString() + limite},
        {mapaDePaginas, "O documento " + mapaDePaginas.toStdString() + limite},
        {fifo, "Não foi possível ler o documento " + fifo.toStdString() + "."},
    };
    fichas.edit();
    for (const auto& [arquivo, mensagem] : casos) {
        dialogos->answerText(arquivo);
        try {
            documento.adiciona();
            ADD_FAILURE() << arquivo.toStdString() << ": taken";
        } catch (const SilentAbort&) {
            EXPECT_EQ(dialogos->shownTexts().last().toStdString(), mensagem);
        } catch (const std::exception& erro) {
            EXPECT_EQ(erro.what(), mensagem);
        }
        EXPECT_FALSE(documento.marca()) << mensagem;
        EXPECT_EQ(documento.rotulo(), "Nenhum") << mensagem;
    }
}

// The file chosen was a PDF, but what the save finds is not: the save fails
// and stores nothing.
TEST_F(DocumentoFichaTest, ArquivoTrocadoAntesDaGravacaoNaoEGuardado)
{
    const QString pdf = arquivoLocal("ficha.pdf", kPdfA);
    fichas.edit();
    dialogos->answerText(pdf);
    documento.adiciona();
    arquivoLocal("ficha.pdf", "<html>not a pdf</html>");
    try {
        salva();
        FAIL() << "stored";
    } catch (const std::runtime_error& erro) {
        EXPECT_EQ(std::string(erro.what()), "O documento não é um arquivo PDF.");
    }
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 1 AND arquivo_pdf IS NULL"), "1");
}

// What opens the copy is decided by its bytes: it is named with the
// extension of a PDF whatever the row names, and without the characters
// that would show another name.
TEST_F(DocumentoFichaTest, CopiaAbreComONomeDoConteudo)
{
    guarda("/docs/evil.html", kPdfA);
    EXPECT_EQ(documento.rotulo(), "evil.html");
    documento.abre();
    guarda(arquivoLocal(QString::fromUtf8("\u202Efdp.html"), kPdfB));
    EXPECT_EQ(documento.rotulo(), "fdp.html");
    documento.abre();
    ASSERT_EQ(servicos->abertos.size(), 2);
    EXPECT_EQ(QFileInfo(servicos->abertos[0]).fileName(), "evil.pdf");
    EXPECT_EQ(QFileInfo(servicos->abertos[1]).fileName(), "fdp.pdf");
}

TEST(NomeArquivoSeguro, SemSeparadoresSubidasNemCaracteresDeControle)
{
    const std::vector<std::pair<QString, QString>> casos{
        {"/srv/docs/ficha.pdf", "ficha.pdf"},
        {"C:\\Documentos\\Fichas\\ficha 1.pdf", "ficha 1.pdf"},
        {"https://host.example/a/b/doc.pdf?x=1", "doc.pdf"},
        {"../../etc/passwd", "passwd"},
        {"..", "documento.pdf"},
        {"/docs/..pdf", "pdf"},
        {"", "documento.pdf"},
        {QString::fromUtf8("/docs/\u202Efdp.html"), "fdp.html"},
        {QString::fromUtf8("/docs/a\u200Fb\u2066c\u2069.pdf"), "abc.pdf"},
        {QString::fromUtf8("/docs/linha\u2028nova\u0085.pdf"), "linhanova.pdf"},
        {"/docs/del\x7F\ttab.pdf", "deltab.pdf"},
        {QString::fromUtf8("/docs/ação.pdf"), QString::fromUtf8("ação.pdf")},
        {"https://leitor:s3cret@host.example/a/doc.pdf", "doc.pdf"},
        {"http://leitor:pa/ss@host.example", "documento.pdf"},
        {"http://leitor:pa/ss@host.example/doc.pdf", "doc.pdf"},
    };
    for (const auto& [caminho, nome] : casos)
        EXPECT_EQ(nomeArquivoSeguro(caminho), nome) << caminho.toStdString();
}

TEST(NomeParaAbrir, AExtensaoEDoConteudo)
{
    const std::vector<std::tuple<QString, QString, QString>> casos{
        {"/docs/evil.html", "pdf", "evil.pdf"},
        {"/docs/relatorio.PDF", "pdf", "relatorio.pdf"},
        {"https://host.example/fotos/peca", "png", "peca.png"},
        {"/fotos/a.tar.gz", "jpg", "a.tar.jpg"},
        {"/docs/..pdf", "pdf", "pdf.pdf"},
    };
    for (const auto& [caminho, tipo, nome] : casos)
        EXPECT_EQ(nomeParaAbrir(caminho, tipo), nome) << caminho.toStdString();
}

} // namespace

} // namespace orbelan::technical_sheet::testing
