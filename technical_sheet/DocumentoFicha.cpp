#include "technical_sheet/DocumentoFicha.h"

#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "technical_sheet/Consultas.h"
#include "technical_sheet/FichaTecnicaSql.h"
#include "technical_sheet/ServicosArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace orbelan::technical_sheet {

DocumentoFicha::DocumentoFicha(db::Query& fichas) : fichas_(fichas) {}

QString DocumentoFicha::caminho() const
{
    const db::Field* f = fichas_.active() ? fichas_.findField("CAMINHO_DOCUMENTO") : nullptr;
    return f ? QString::fromStdString(f->asString()).trimmed() : QString();
}

bool DocumentoFicha::emEdicao() const
{
    return fichas_.state() == db::DatasetState::Insert || fichas_.state() == db::DatasetState::Edit;
}

QString DocumentoFicha::rotulo() const
{
    const QString c = caminho();
    return c.isEmpty() ? QStringLiteral("Nenhum") : nomeArquivoSeguro(c);
}

void DocumentoFicha::limpaMarca()
{
    marca_ = false;
    copia_.clear();
    caminhoCopiado_.clear();
}

void DocumentoFicha::adiciona()
{
    if (!emEdicao())
        return;
    ui::FileRequest pedido;
    pedido.filter = QStringLiteral("SomentePDF (*.pdf)");
    const auto escolhido = ui::dialogs().file(pedido);
    if (!escolhido || escolhido->isEmpty())
        return;
    if (!QFileInfo::exists(*escolhido)) {
        ui::showMessage(QStringLiteral("O arquivo não foi encontrado!"), ui::MessageKind::Error);
        throw SilentAbort();
    }
    fichas_.fieldByName("CAMINHO_DOCUMENTO").setString(QDir::toNativeSeparators(*escolhido).toStdString());
    marca_ = true;
}

void DocumentoFicha::remove()
{
    if (!emEdicao())
        return;
    fichas_.fieldByName("CAMINHO_DOCUMENTO").clear();
    marca_ = true;
}

void DocumentoFicha::abre()
{
    const QString c = caminho();
    if (c.isEmpty())
        return adiciona();
    ServicosArquivo& servicos = servicosArquivo();
    const QString alvo = QDir(servicos.pastaTemporaria()).filePath(nomeArquivoSeguro(c));
    const db::Field& pdf = fichas_.fieldByName("ARQUIVO_PDF");
    const db::Field& caminhoLido = fichas_.fieldByName("CAMINHO_DOCUMENTO");
    // Stored bytes belong to the path as read: a changed path fetches its own file.
    const bool guardado = !pdf.oldValue().isNull() && pdf.oldValue().toBlob().size() > 0 &&
                          QString::fromStdString(caminhoLido.oldValue().toString()).trimmed() == c;
    if (guardado) {
        const db::Blob bytes = pdf.oldValue().toBlob();
        QFile arquivo(alvo);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            arquivo.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) < 0)
            throw std::runtime_error("Não foi possível gravar " + alvo.toStdString());
    } else {
        marca_ = true;
        servicos.copia(c, alvo);
        copia_ = alvo;
        caminhoCopiado_ = c;
    }
    QFile arquivo(alvo);
    if (!arquivo.open(QIODevice::ReadOnly) || !ehPdf(arquivo.read(5))) {
        ui::showMessage(QStringLiteral("O documento não é um arquivo PDF."), ui::MessageKind::Warning);
        throw SilentAbort();
    }
    servicos.abre(alvo);
}

QString DocumentoFicha::arquivoDoCaminho()
{
    const QString c = caminho();
    if (caminhoCopiado_ == c && QFileInfo::exists(copia_))
        return copia_;
    if (!ehEndereco(c))
        return c;
    ServicosArquivo& servicos = servicosArquivo();
    copia_ = QDir(servicos.pastaTemporaria()).filePath(nomeArquivoSeguro(c));
    servicos.copia(c, copia_);
    caminhoCopiado_ = c;
    return copia_;
}

void DocumentoFicha::grava()
{
    if (!marca_)
        return;
    const db::Value chave = fichas_.fieldByName("ID_FICHA_TECNICA").value();
    if (caminho().isEmpty()) {
        executa(fichas_.database(), sql::limpaArquivoPdf(), {{"ID_FICHA_TECNICA", chave}});
    } else {
        QFile arquivo(arquivoDoCaminho());
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error("Não foi possível ler o documento " + arquivo.fileName().toStdString());
        const QByteArray bytes = arquivo.readAll();
        executa(fichas_.database(), sql::gravaArquivoPdf(),
                {{"ARQUIVO_PDF", db::Blob(bytes.begin(), bytes.end())}, {"ID_FICHA_TECNICA", chave}});
    }
    limpaMarca();
}

} // namespace orbelan::technical_sheet
