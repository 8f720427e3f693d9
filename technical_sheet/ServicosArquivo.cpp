#include "technical_sheet/ServicosArquivo.h"

#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <stdexcept>

namespace orbelan::technical_sheet {

namespace {

std::size_t escreve(char* dados, std::size_t tamanho, std::size_t quantos, void* arquivo)
{
    return static_cast<QFile*>(arquivo)->write(dados, static_cast<qint64>(tamanho * quantos)) < 0 ? 0 : tamanho * quantos;
}

void baixa(const QString& endereco, const QString& destino)
{
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Não foi possível gravar " + destino.toStdString());
    CURL* curl = curl_easy_init();
    if (!curl)
        throw std::runtime_error("Não foi possível baixar o documento");
    const QByteArray url = endereco.toUtf8();
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, escreve);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &arquivo);
    const CURLcode resultado = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (resultado != CURLE_OK) {
        arquivo.remove();
        throw std::runtime_error("Não foi possível baixar " + url.toStdString() + ": " +
                                 (erro[0] ? erro : curl_easy_strerror(resultado)));
    }
}

class ServicosDesktop : public ServicosArquivo {
public:
    QString pastaTemporaria() override
    {
        if (!pasta_)
            pasta_ = std::make_unique<QTemporaryDir>();
        if (!pasta_->isValid())
            throw std::runtime_error("Não foi possível criar a pasta temporária");
        return pasta_->path();
    }

    void copia(const QString& origem, const QString& destino) override
    {
        if (ehEndereco(origem))
            return baixa(origem, destino);
        QFile::remove(destino);
        if (!QFile::copy(origem, destino))
            throw std::runtime_error("Não foi possível copiar " + origem.toStdString());
    }

    void abre(const QString& arquivo) override { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); }

private:
    std::unique_ptr<QTemporaryDir> pasta_;
};

std::unique_ptr<ServicosArquivo>& instalados()
{
    static std::unique_ptr<ServicosArquivo> servicos = std::make_unique<ServicosDesktop>();
    return servicos;
}

} // namespace

ServicosArquivo& servicosArquivo()
{
    return *instalados();
}

std::unique_ptr<ServicosArquivo> instalaServicosArquivo(std::unique_ptr<ServicosArquivo> outros)
{
    auto anterior = std::move(instalados());
    instalados() = outros ? std::move(outros) : std::make_unique<ServicosDesktop>();
    return anterior;
}

bool ehEndereco(const QString& caminho)
{
    return caminho.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           caminho.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString nomeArquivoSeguro(const QString& caminho)
{
    QString nome = caminho;
    if (ehEndereco(nome))
        nome = QUrl(nome).path();
    nome = nome.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString limpo;
    for (QChar c : nome)
        if (c.unicode() >= 0x20 && c != QLatin1Char(':'))
            limpo += c;
    while (limpo.startsWith(QLatin1Char('.')))
        limpo.remove(0, 1);
    return limpo.isEmpty() ? QStringLiteral("documento.pdf") : limpo;
}

bool ehPdf(const QByteArray& inicio)
{
    return inicio.startsWith("%PDF-");
}

} // namespace orbelan::technical_sheet
