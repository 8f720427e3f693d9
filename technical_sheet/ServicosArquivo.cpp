/*
 * Brings documents and pictures in from disk or from an http(s) address under one configurable
 * size limit, and opens private copies of them on the desktop. The folder, copy and open steps go
 * through a replaceable service kept in a function-local static, so abreConteudo asks
 * servicosArquivo() for it on each call. What may be opened is decided by the leading bytes of the
 * content, and the name is rebuilt from its safe last component plus the extension of that kind.
 * Failed reads, downloads and copies become UserError in three languages, while abreConteudo
 * answers false for a kind not accepted or a failed write.
 */
#include "technical_sheet/ServicosArquivo.h"

#include "frame/LibrarySettings.h"
#include "platform/files/ReadFile.h"
#include "platform/http/HttpClient.h"
#include "platform/messages/UserError.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>

namespace orbelan::technical_sheet {

namespace {

constexpr double defaultLimitMb = 50;
constexpr qint64 bytesPerMb = 1024 * 1024;

constexpr UserText documentoGrandeDemais{
    "O documento %1 tem mais de %2 MB, o limite de tamanho dos documentos (documents/max_download_mb no arquivo de "
    "configuração).",
    "El documento %1 tiene más de %2 MB, el límite de tamaño de los documentos (documents/max_download_mb en el "
    "archivo de configuración).",
    "The document %1 is larger than %2 MB, the size limit of documents (documents/max_download_mb in the "
    "configuration file)."};
constexpr UserText documentoNaoBaixado{"Não foi possível baixar o documento %1. %2",
                                       "No fue posible descargar el documento %1. %2",
                                       "Could not download the document %1. %2"};
constexpr UserText imagemGrandeDemais{
    "A imagem %1 tem mais de %2 MB, o limite de tamanho dos documentos e imagens (documents/max_download_mb no "
    "arquivo de configuração).",
    "La imagen %1 tiene más de %2 MB, el límite de tamaño de los documentos e imágenes (documents/max_download_mb en "
    "el archivo de configuración).",
    "The picture %1 is larger than %2 MB, the size limit of documents and pictures (documents/max_download_mb in "
    "the configuration file)."};
constexpr UserText imagemIlegivel{"Não foi possível ler a imagem %1.", "No fue posible leer la imagen %1.",
                                  "Could not read the picture %1."};
constexpr UserText documentoIlegivel{"Não foi possível ler o documento %1.", "No fue posible leer el documento %1.",
                                     "Could not read the document %1."};
constexpr UserText arquivoNaoGravado{"Não foi possível gravar o arquivo %1.", "No fue posible grabar el archivo %1.",
                                     "Could not write the file %1."};
constexpr UserText semPastaTemporaria{"Não foi possível criar a pasta temporária.",
                                      "No fue posible crear la carpeta temporal.",
                                      "Could not create the temporary folder."};

// A file past the limit, named by its path or its address without credentials.
UserError grandeDemais(const UserText& texto, const std::string& origem)
{
    // QString::number keeps a fractional limit readable: 50 is shown as "50" and 2.5 as "2.5".
    return UserError(texto, {origem, QString::number(limiteDocumentosMb()).toStdString()});
}

// The bytes of a local file within limiteDocumentos(), refused in the words
// of what it is.
QByteArray leNoLimite(const QString& arquivo, const UserText& grande, const UserText& ilegivel)
{
    try {
        return files::readFile(arquivo, limiteDocumentos());
    } catch (const files::ReadError& erro) {
        // Only the size fault gets the text that names the limit; the other read faults share the
        // "could not read" text and carry their technical detail along.
        if (erro.fault() == files::ReadFault::TooLarge)
            throw grandeDemais(grande, arquivo.toStdString());
        throw UserError(ilegivel, {arquivo.toStdString()}, erro.detail());
    }
}

// Downloads straight into the target file. The target is opened before the request, so an
// unwritable path fails without any network traffic; whatever it held before is lost even when the
// download fails.
void baixa(const QString& endereco, const QString& destino)
{
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UserError(arquivoNaoGravado, {destino.toStdString()}, arquivo.errorString().toStdString());
    // The messages name the address without its credentials; the request below still uses the full
    // address.
    const std::string mostrado = http::withoutCredentials(endereco.toStdString());
    http::ClientSettings ajustes;
    ajustes.requestTimeout = std::chrono::seconds(60);
    ajustes.maxReplyBytes = static_cast<std::size_t>(limiteDocumentos());
    ajustes.caFile = frame::TrustedCaFile();
    try {
        http::Client(ajustes).download(endereco.toStdString(), arquivo);
    } catch (const http::TransportError& erro) {
        // QFile::remove closes the file before deleting it, so a partial download does not stay at
        // the destination.
        arquivo.remove();
        if (erro.kind() == http::TransportError::Kind::TooLarge)
            throw grandeDemais(documentoGrandeDemais, mostrado);
        throw UserError(documentoNaoBaixado, {mostrado, erro.what()}, technicalText(erro));
    } catch (const std::exception& erro) {
        arquivo.remove();
        throw UserError(documentoNaoBaixado, {mostrado, erro.what()}, technicalText(erro));
    }
}

void grava(const QString& destino, const QByteArray& conteudo)
{
    QFile arquivo(destino);
    // A failed write returns -1 and an incomplete one a smaller count; both differ from the
    // content's size and are reported.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size())
        throw UserError(arquivoNaoGravado, {destino.toStdString()}, arquivo.errorString().toStdString());
}

// Owns the temporary folder through pasta_: destroying this object, for example after other
// services are installed and the returned pointer is dropped, deletes the folder and the copies in
// it.
class ServicosDesktop : public ServicosArquivo {
public:
    QString pastaTemporaria() override
    {
        // Created on first demand. An invalid folder also stays in pasta_, so later calls raise
        // the same error instead of trying again.
        if (!pasta_)
            pasta_ = std::make_unique<QTemporaryDir>();
        if (!pasta_->isValid())
            throw UserError(semPastaTemporaria, {});
        return pasta_->path();
    }

    void copia(const QString& origem, const QString& destino) override
    {
        if (ehEndereco(origem))
            return baixa(origem, destino);
        // The source is read whole before grava truncates the destination, so an unreadable or
        // oversized file leaves the destination as it was.
        grava(destino, leDocumento(origem));
    }

    // fromLocalFile treats '#' and '%' as plain characters of the path, where parsing the text as
    // an address would give them a meaning.
    void abre(const QString& arquivo) override { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); }

private:
    std::unique_ptr<QTemporaryDir> pasta_;
};

// Hands out the owning pointer itself, not the object, so that instalaServicosArquivo can exchange
// it.
std::unique_ptr<ServicosArquivo>& instalados()
{
    static std::unique_ptr<ServicosArquivo> servicos = std::make_unique<ServicosDesktop>();
    return servicos;
}

// Characters a file name shown or opened never holds: controls, format
// characters (the bidirectional overrides and marks among them), line and
// paragraph separators, and the drive colon.
bool foraDoNome(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        // Without a separator, "C:ficha.pdf" survives the split into components whole; dropping
        // the colon makes it "Cficha.pdf", a plain name.
        return c == QLatin1Char(':');
    }
}

} // namespace

ServicosArquivo& servicosArquivo()
{
    return *instalados();
}

// A reference taken earlier from servicosArquivo() still points to the previous object, so it is
// valid only while the caller keeps the returned pointer.
std::unique_ptr<ServicosArquivo> instalaServicosArquivo(std::unique_ptr<ServicosArquivo> outros)
{
    auto anterior = std::move(instalados());
    instalados() = outros ? std::move(outros) : std::make_unique<ServicosDesktop>();
    return anterior;
}

// The setting is looked up on each call. Text that is not a number, zero and negative values all
// give the default.
double limiteDocumentosMb()
{
    bool ok = false;
    const double mb = frame::LibrarySetting(QStringLiteral("documents/max_download_mb")).toDouble(&ok);
    return ok && mb > 0 ? mb : defaultLimitMb;
}

// A limit of 50 gives 52,428,800 bytes and 0.5 gives 524,288; a fraction of a byte is cut off.
qint64 limiteDocumentos()
{
    return static_cast<qint64>(limiteDocumentosMb() * bytesPerMb);
}

QByteArray leDocumento(const QString& arquivo)
{
    return leNoLimite(arquivo, documentoGrandeDemais, documentoIlegivel);
}

QByteArray leImagem(const QString& arquivo)
{
    return leNoLimite(arquivo, imagemGrandeDemais, imagemIlegivel);
}

// Letter case is ignored. Anything with another scheme counts as a local path.
bool ehEndereco(const QString& caminho)
{
    return caminho.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           caminho.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString nomeArquivoSeguro(const QString& caminho)
{
    QString nome = caminho;
    // path() leaves out the query and decodes percent escapes. It has to come before the split:
    // "/docs/a%2Fb.pdf" becomes "/docs/a/b.pdf" and then "b.pdf", with no separator left in the
    // name.
    if (ehEndereco(nome))
        nome = QUrl(QString::fromStdString(http::withoutCredentials(nome.toStdString()))).path();
    nome = nome.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString limpo;
    for (QChar c : nome)
        if (!foraDoNome(c))
            limpo += c;
    // Dots go after the filter, because removing a control character can bring a dot to the front.
    // A name of ".." ends up empty and, like a path ending in a separator, becomes
    // "documento.pdf".
    while (limpo.startsWith(QLatin1Char('.')))
        limpo.remove(0, 1);
    return limpo.isEmpty() ? QStringLiteral("documento.pdf") : limpo;
}

// Content shorter than a signature does not match it, so empty content has an empty kind.
QString tipoConteudo(const QByteArray& inicio)
{
    if (inicio.startsWith("%PDF-"))
        return QStringLiteral("pdf");
    if (inicio.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)))
        return QStringLiteral("png");
    if (inicio.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    return {};
}

bool ehPdf(const QByteArray& inicio)
{
    return tipoConteudo(inicio) == QLatin1String("pdf");
}

QString nomeParaAbrir(const QString& caminho, const QString& tipo)
{
    const QString nome = nomeArquivoSeguro(caminho);
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // With "pdf" as the kind, "ficha.exe" gives "ficha.pdf", "a.b.png" gives "a.b.pdf" and
    // "ficha", where lastIndexOf is -1, gives "ficha.pdf".
    return (ponto > 0 ? nome.left(ponto) : nome) + QLatin1Char('.') + tipo;
}

bool abreConteudo(const QString& nome, const QByteArray& conteudo, const QStringList& tipos)
{
    const QString tipo = tipoConteudo(conteudo);
    // Checked before the temporary folder is asked for, so refused content creates nothing on
    // disk. `tipos` must use the lowercase names tipoConteudo returns.
    if (tipo.isEmpty() || !tipos.contains(tipo))
        return false;
    auto& servicos = servicosArquivo();
    QFile arquivo(QDir(servicos.pastaTemporaria()).filePath(nomeParaAbrir(nome, tipo)));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size())
        return false;
    // Closing writes out Qt's buffer, so the program that opens the file finds all of its bytes.
    arquivo.close();
    servicos.abre(arquivo.fileName());
    return true;
}

} // namespace orbelan::technical_sheet
