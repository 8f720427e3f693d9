// The desktop's file services: documents fetched from a path or an address
// within the size limit, and messages that never show an address's
// credentials.
#include "platform/messages/UserText.h"
#include "technical_sheet/ServicosArquivo.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/HttpsTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace orbelan::technical_sheet::testing {
namespace {

using orbelan::testing::ConfigFile;
using orbelan::testing::HttpsTestServer;

class ServicosDesktop : public ::testing::Test {
protected:
    ServicosDesktop() : anteriores(instalaServicosArquivo(nullptr)) {}
    ~ServicosDesktop() override { instalaServicosArquivo(std::move(anteriores)); }

    // The error's text of a copy into the temporary folder; empty when it succeeds.
    std::string copia(const QString& origem)
    {
        destino = QDir(servicosArquivo().pastaTemporaria()).filePath("copia.pdf");
        QFile::remove(destino);
        try {
            servicosArquivo().copia(origem, destino);
        } catch (const std::exception& erro) {
            return erro.what();
        }
        return {};
    }
    QString local(const char* nome, const QByteArray& bytes)
    {
        QFile f(origens.filePath(QString::fromUtf8(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

    std::unique_ptr<ServicosArquivo> anteriores;
    QTemporaryDir origens;
    QString destino;
};

// A thousandth of a MB: 1,048 bytes.
const char* const limiteMinimo = "[documents]\nmax_download_mb=0.001\n";
const std::string passaDoLimite = " tem mais de 0.001 MB, o limite de tamanho dos documentos "
                                  "(documents/max_download_mb no arquivo de configuração).";

TEST_F(ServicosDesktop, DownloadAlemDoLimiteERecusadoSemMostrarAsCredenciais)
{
    ConfigFile configuracao(limiteMinimo);
    HttpsTestServer servidor(HttpsTestServer::Certificate::None);
    const std::string endereco = "localhost:" + std::to_string(servidor.port()) + "/fichas/ficha.pdf";
    const QString comCredenciais = QString::fromStdString("http://leitor:s3cret@" + endereco);

    servidor.setReply({200, "%PDF-" + std::string(1043, 'x'), "application/pdf"});
    EXPECT_EQ(copia(comCredenciais), "");
    EXPECT_EQ(QFile(destino).size(), 1048);

    servidor.setReply({200, "%PDF-" + std::string(1044, 'x'), "application/pdf"});
    EXPECT_EQ(copia(comCredenciais), "O documento http://***:***@" + endereco + passaDoLimite);
    EXPECT_FALSE(QFile::exists(destino));
}

TEST_F(ServicosDesktop, DownloadQueFalhaNaoMostraAsCredenciais)
{
    const std::string porta = std::to_string(HttpsTestServer::closedPort());
    const std::string erro = copia(QString::fromStdString("https://leitor:s3cret@localhost:" + porta + "/ficha.pdf"));
    EXPECT_EQ(erro.rfind("Não foi possível baixar o documento https://***:***@localhost:" + porta + "/ficha.pdf. ", 0), 0u)
        << erro;
    EXPECT_EQ(erro.find("s3cret"), std::string::npos) << erro;
    EXPECT_EQ(erro.find("leitor"), std::string::npos) << erro;
    EXPECT_FALSE(QFile::exists(destino));
}

// A document server with a private CA is trusted through the CA file the
// change notices trust too (webhooks/ca_file); without it, it is not.
TEST_F(ServicosDesktop, DownloadConfiaNoArquivoDeCaConfigurado)
{
    HttpsTestServer servidor;
    servidor.setReply({200, "%PDF-1.4 ficha", "application/pdf"});
    const QString endereco = QString::fromStdString(servidor.url() + "/fichas/ficha.pdf");
    {
        ConfigFile configuracao("[webhooks]\nca_file=" + HttpsTestServer::caFile() + "\n");
        EXPECT_EQ(copia(endereco), "");
        QFile baixado(destino);
        ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
        EXPECT_EQ(baixado.readAll(), "%PDF-1.4 ficha");
    }
    ConfigFile semCa("[documents]\nmax_download_mb=1\n");
    EXPECT_EQ(copia(endereco).rfind("Não foi possível baixar o documento " + servidor.url() +
                                    "/fichas/ficha.pdf. Não foi possível estabelecer uma conexão segura", 0), 0u);
    EXPECT_FALSE(QFile::exists(destino));
}

// A local document is read up to the limit whatever size it reports, and
// only when it is a regular file: never past the limit, never waiting on it.
TEST_F(ServicosDesktop, ArquivoLocalAlemDoLimiteOuQueNaoEArquivoERecusado)
{
    ConfigFile configuracao(limiteMinimo);
    const auto ligacao = [this](const char* nome, const QString& alvo) {
        const QString caminho = origens.filePath(QString::fromUtf8(nome));
        QFile::link(alvo, caminho);
        return caminho;
    };
    const QString fifo = origens.filePath("fifo.pdf");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    struct Caso {
        const char* nome;
        QString caminho;
        const char* falha; // "limite", "ilegivel", or none: read whole
    };
    const QByteArray noLimite = "%PDF-" + QByteArray(1043, 'x');
    const Caso casos[] = {
        {"Pequeno", local("pequeno.pdf", "%PDF-1.4"), nullptr},
        {"NoLimite", local("limite.pdf", noLimite), nullptr},
        {"AlemDoLimite", local("grande.pdf", noLimite + 'x'), "limite"},
        // /proc reports size 0: about 256 GiB here, some kilobytes there.
        {"MapaDePaginas", "/proc/self/pagemap", "limite"},
        {"LigacaoAoMapaDePaginas", ligacao("x.pdf", "/proc/self/pagemap"), "limite"},
        {"ArquivoDeTamanhoZero", "/proc/self/maps", "limite"},
        {"DispositivoSemFim", "/dev/zero", "ilegivel"},
        {"LigacaoADispositivo", ligacao("zero.pdf", "/dev/zero"), "ilegivel"},
        {"FifoSemEscritor", fifo, "ilegivel"},
        {"Pasta", origens.path(), "ilegivel"},
    };
    for (const Caso& c : casos) {
        const std::string caminho = c.caminho.toStdString();
        const std::string esperado = !c.falha                          ? ""
                                     : std::string(c.falha) == "limite" ? "O documento " + caminho + passaDoLimite
                                                                        : "Não foi possível ler o documento " + caminho + ".";
        EXPECT_EQ(copia(c.caminho), esperado) << c.nome;
        EXPECT_EQ(QFile::exists(destino), !c.falha) << c.nome;
        std::string falha;
        QByteArray lido;
        try {
            lido = leDocumento(c.caminho);
        } catch (const std::exception& erro) {
            falha = erro.what();
        }
        EXPECT_EQ(falha, esperado) << c.nome;
        if (!c.falha) {
            QFile copiado(destino);
            copiado.open(QIODevice::ReadOnly);
            EXPECT_EQ(copiado.readAll(), lido) << c.nome;
            EXPECT_EQ(lido.size(), QFileInfo(c.caminho).size()) << c.nome;
        }
    }
}

TEST_F(ServicosDesktop, MensagemNoIdiomaDaSessao)
{
    ConfigFile configuracao(limiteMinimo);
    const QString grande = local("grande.pdf", "%PDF-" + QByteArray(1044, 'x'));
    const std::pair<Language, std::string> casos[] = {
        {Language::Spanish, "El documento " + grande.toStdString() + " tiene más de 0.001 MB"},
        {Language::English, "The document " + grande.toStdString() + " is larger than 0.001 MB"},
    };
    for (const auto& [idioma, inicio] : casos) {
        setSessionLanguage(idioma);
        EXPECT_EQ(copia(grande).rfind(inicio, 0), 0u) << inicio;
    }
    setSessionLanguage(Language::Portuguese);
}

TEST(LimiteDocumentos, CinquentaMbSalvoOutroValorPositivo)
{
    const std::pair<std::optional<const char*>, qint64> casos[] = {
        {std::nullopt, 50LL * 1024 * 1024},
        {"2", 2LL * 1024 * 1024},
        {"0.5", 512LL * 1024},
        {"muito", 50LL * 1024 * 1024},
        {"-1", 50LL * 1024 * 1024},
        {"0", 50LL * 1024 * 1024},
    };
    for (const auto& [valor, limite] : casos) {
        ConfigFile configuracao(valor ? std::string("[documents]\nmax_download_mb=") + *valor + "\n" : "[webhooks]\n");
        EXPECT_EQ(limiteDocumentos(), limite) << valor.value_or("(none)");
    }
}

} // namespace
} // namespace orbelan::technical_sheet::testing
