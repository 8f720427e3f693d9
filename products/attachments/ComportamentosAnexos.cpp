/*
 * Adds two behaviours to the product editor: one attaches, clears and opens a technical sheet's
 * PDF, the other manages PNG photos on three tabs. Each has a liga that must run first, since it
 * creates the data access object and wires the buttons and handlers the other methods depend on.
 * The PDF is written to the database as soon as it is chosen, and its path is then put in the
 * product record. A photo takes a longer route: choosing one only records its path, and the
 * query's afterPost handler stores the picture once its row is posted. Refusals show a message and
 * throw SilentAbort.
 */
#include "products/attachments/ComportamentosAnexos.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "products/attachments/ImagensProduto.h"
#include "products/child_lists/DadosFilhasProduto.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/shared/Controles.h"
#include "technical_sheet/DocumentoFicha.h"
#include "technical_sheet/ServicosArquivo.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

#include <map>

namespace orbelan::products {

namespace {

// The sheet's document from the "Insumos" page: "+", "-" and the link.
class DocumentoProduto : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        // Shares the connection of MainTable. The handlers connected below use dados_ and rotulo_
        // without a null check, so both must be set before the user can click.
        dados_ = std::make_unique<DadosFilhasProduto>(editor.MainTable->database());
        auto* mais = editor.controle<QToolButton>("btnAdicDocumento");
        auto* menos = editor.controle<QToolButton>("btnExcDocumento");
        for (QToolButton* b : {mais, menos})
            libera(*b);
        ui::guardedConnect(mais, &QToolButton::clicked, &editor, [this, &editor] { anexa(editor); });
        ui::guardedConnect(menos, &QToolButton::clicked, &editor, [this, &editor] { remove(editor); });
        rotulo_ = editor.controle<QLabel>("lblNomeDocumento");
        filtro_ = std::make_unique<Link>(*rotulo_, [this, &editor] { abre(editor); });
    }
    void exibe(TF_ProdutosDetalhe&) override {}

    // Asks for a PDF and stores it against the current sheet. The sheet is checked before the
    // dialog opens, so nobody picks a file that has nowhere to go. Cancelling returns quietly and
    // leaves the record and label unchanged.
    void anexa(TF_ProdutosDetalhe& editor)
    {
        const db::Value ficha = exigeFicha(editor);
        ui::FileRequest pedido;
        pedido.caption = QStringLiteral("Documento");
        pedido.filter = QStringLiteral("SomentePDF (*.pdf)");
        const auto escolhido = ui::dialogs().file(pedido);
        if (!escolhido || escolhido->isEmpty())
            return;
        if (!QFileInfo::exists(*escolhido)) {
            ui::showMessage(QStringLiteral("O arquivo não foi encontrado!"), ui::MessageKind::Error);
            throw SilentAbort();
        }
        const QByteArray conteudo = technical_sheet::leDocumento(*escolhido);
        // The result of exigePdf is not used, so a refusal can only arrive as an exception. It
        // stands outside the try, so that exception leaves the previous document, path and label
        // as they were.
        technical_sheet::exigePdf(conteudo);
        try {
            dados_->gravaDocumento(ficha, *escolhido, conteudo);
        } catch (const std::exception& erro) {
            ui::showMessage(QStringLiteral("Erro ao Anexar o Arquivo. Por favor verifique.") +
                                QString::fromUtf8(erro.what()),
                            ui::MessageKind::Error);
            // After a failed write the record must not name a file that was not stored, so the
            // path becomes null and the label goes back to its text for an empty path.
            mostra(editor, {});
            throw SilentAbort();
        }
        mostra(editor, *escolhido);
    }
    void remove(TF_ProdutosDetalhe& editor)
    {
        // exigeFicha is evaluated as an argument, so with no sheet it throws before anything is
        // written. Empty path and content are what clear the stored document.
        dados_->gravaDocumento(exigeFicha(editor), {}, {});
        mostra(editor, {});
    }
    void abre(TF_ProdutosDetalhe& editor)
    {
        // The label text doubles as the state: the exact word "Nenhum" turns a click into an
        // attach, and any other text is treated as a document to open. Changing the wording
        // returned by rotuloDocumento would break this test.
        if (rotulo_->text().trimmed() == QStringLiteral("Nenhum")) {
            anexa(editor);
            return;
        }
        const db::Value ficha = exigeFicha(editor);
        const QString caminho = QString::fromStdString(editor.MainTable->fieldByName("CAMINHO_DOCUMENTO").asString());
        QByteArray conteudo = dados_->documento(ficha);
        // The stored content wins. Only when it is empty and the record has a path is the file
        // copied to the temporary folder, read from there and the copy removed. With neither
        // content nor path, conteudo stays empty and the message below is shown.
        if (conteudo.isEmpty() && !caminho.isEmpty()) {
            auto& servicos = technical_sheet::servicosArquivo();
            const QString copia = QDir(servicos.pastaTemporaria()).filePath(QStringLiteral("documento.recebido"));
            servicos.copia(caminho, copia);
            conteudo = technical_sheet::leDocumento(copia);
            QFile::remove(copia);
        }
        if (conteudo.isEmpty()) {
            ui::showMessage(QStringLiteral("O arquivo não foi encontrado!"), ui::MessageKind::Error);
            return;
        }
        technical_sheet::exigePdf(conteudo);
        if (!technical_sheet::abreConteudo(rotulo_->text(), conteudo, {QStringLiteral("pdf")}))
            ui::showMessage(QStringLiteral("O arquivo não foi encontrado!"), ui::MessageKind::Error);
    }

private:
    // A label that behaves like a link: underlined and navy; with the mouse
    // over it the hand cursor and bold text, red while the button is down;
    // a click runs `acao`.
    class Link : public QObject {
    public:
        Link(QLabel& rotulo, std::function<void()> acao) : rotulo_(rotulo), acao_(std::move(acao))
        {
            estilo(false, Qt::darkBlue);
            rotulo.installEventFilter(this);
        }
        // Only a left-button release is consumed, by returning true; every other event goes on to
        // the label. Enter and Leave pass the present colour back to estilo, so moving the mouse
        // changes the weight but not the red of a held button.
        bool eventFilter(QObject* objeto, QEvent* evento) override
        {
            // The cast is valid only for mouse events, so this lambda may be called only from the
            // press and release cases.
            const auto esquerdo = [evento] { return static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton; };
            switch (evento->type()) {
            case QEvent::Enter:
                rotulo_.setCursor(Qt::PointingHandCursor);
                estilo(true, cor());
                break;
            case QEvent::Leave:
                rotulo_.unsetCursor();
                estilo(false, cor());
                break;
            case QEvent::MouseButtonPress:
                if (esquerdo())
                    estilo(rotulo_.font().bold(), Qt::red);
                break;
            case QEvent::MouseButtonRelease:
                if (!esquerdo())
                    break;
                // The colour is restored before the action runs, because acao_ may open a dialog
                // and the label would stay red behind it.
                estilo(rotulo_.font().bold(), Qt::darkBlue);
                // acao_ can throw SilentAbort, and Qt does not support exceptions leaving an event
                // handler, hence the ui::guarded wrapper.
                ui::guarded(acao_)();
                return true;
            default:
                break;
            }
            return QObject::eventFilter(objeto, evento);
        }

    private:
        QColor cor() const { return rotulo_.palette().color(QPalette::WindowText); }
        void estilo(bool negrito, const QColor& cor)
        {
            QFont fonte = rotulo_.font();
            fonte.setUnderline(true);
            fonte.setBold(negrito);
            rotulo_.setFont(fonte);
            QPalette paleta = rotulo_.palette();
            paleta.setColor(QPalette::WindowText, cor);
            rotulo_.setPalette(paleta);
        }

        QLabel& rotulo_;
        std::function<void()> acao_;
    };

    // Returns the sheet's key or throws. Both the typed code and ID_FICHA_TECNICA are needed: a
    // code of "123" with a null key is refused, and so is a key left behind after the code was
    // blanked.
    db::Value exigeFicha(TF_ProdutosDetalhe& editor)
    {
        auto* codigo = editor.controle<QLineEdit>("edtFichaTecnica");
        const db::Value ficha = editor.MainTable->fieldByName("ID_FICHA_TECNICA").value();
        if (codigo->text().trimmed().isEmpty() || ficha.isNull()) {
            // Focus is moved only when the field can take it, for example not while it is disabled
            // or on a hidden tab.
            if (codigo->isEnabled() && codigo->isVisible())
                ui::focusControl(*codigo);
            ui::showMessage(QStringLiteral("É necessário existir uma ficha técnica relacionada ao produto!"),
                            ui::MessageKind::Error);
            throw SilentAbort();
        }
        return ficha;
    }
    // Brings record and label into line with a path, where an empty path means no document.
    // Nothing is posted here, so the path waits in the record until the product itself is posted.
    void mostra(TF_ProdutosDetalhe& editor, const QString& caminho)
    {
        db::Query& produto = *editor.MainTable;
        // A field can be set only while the record is being edited. A record already in insert or
        // edit is left in that state.
        if (produto.state() == db::DatasetState::Browse)
            produto.edit();
        produto.fieldByName("CAMINHO_DOCUMENTO").setValue(caminho.isEmpty() ? db::Value() : db::Value(caminho.toStdString()));
        rotulo_->setText(technical_sheet::rotuloDocumento(caminho));
    }

    std::unique_ptr<DadosFilhasProduto> dados_;
    std::unique_ptr<Link> filtro_;
    QLabel* rotulo_ = nullptr;
};

// One photo page: its kind, buttons and grid.
struct PaginaFoto {
    const char* pagina;
    // Written to TIPO_IMAGEM on new rows and used as the query parameter, so the two always agree
    // for a page.
    const char* tipo;
    // Panel whose buttons 0, 1 and 2 are add, edit and delete.
    const char* botoes;
    // Panel whose button 0 opens the picture and button 1 chooses a file.
    const char* arquivo;
    const char* grade;
};

const PaginaFoto paginasFoto[] = {
    {"tabCaracteristicasProduto", "PR", "pnlBotaoProduto", "pnlArquivoProduto", "grdFotos"},
    {"tabFichaEmbalagemPrimaria", "EP", "pnlBotaoEmbalagemPrimaria", "pnlArquivoEmbalagemPrimaria", "grdEmbalensFoto"},
    {"tabFichaEmbalagemSecundaria", "ES", "pnlBotaoEmbalagemSecundaria", "pnlArquivoEmbalagemSecundaria",
     "cxGridEmbalagemSecundaria"},
};

// The photos of the product and its packagings. A picture chosen for a row
// waits, under the row's key, until that row is posted.
class FotosProduto : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        dados_ = std::make_unique<DadosFilhasProduto>(editor.MainTable->database());
        db::Query& fotos = editor.consulta("Q_ImagemFichaTecnica");
        // The key is drawn at insertion, not at posting, because escolheArquivo files the chosen
        // path under it while the row is still unposted. When the current tab is not a photo page,
        // the type falls back to "ES".
        fotos.events().afterInsert = [&editor](db::Query& q) {
            q.fieldByName("ID_IMAGENS_FICHA_TECNICA")
                .setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_PCP.SQ_IMAGENS_FICHA_TECNICA")));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
            q.fieldByName("TIPO_IMAGEM").setString(atual(editor) ? atual(editor)->tipo : "ES");
        };
        fotos.events().beforePost = [](db::Query& q) {
            exige(q, "DESCRICAO", "Atenção! É Obrigatório Informar a Descrição da Foto. Por favro verifique.");
            exige(q, "NOME_ARQUIVO", "Atenção! É Obrigatório Informar a Foto do Produto. Por favro verifique.");
        };
        fotos.events().afterPost = [this](db::Query& q) {
            // The row goes to the database first, since gravaImagem then writes the picture by
            // that row's key. With key 57 and a pending path, row 57 is applied, the path is taken
            // out of the map and its file is read and stored; a row without a pending path ends
            // after the commit.
            q.applyUpdates();
            q.commitUpdates();
            const double chave = q.fieldByName("ID_IMAGENS_FICHA_TECNICA").asFloat();
            const auto pendente = pendentes_.find(chave);
            if (pendente == pendentes_.end())
                return;
            // Copied before the erase, which destroys the string held in the map.
            const QString caminho = pendente->second;
            pendentes_.erase(pendente);
            dados_->gravaImagem(chave, technical_sheet::leImagem(caminho));
        };
        auto* paginas = editor.controle<QTabWidget>("pgFichaTecnica");
        ui::guardedConnect(paginas, &QTabWidget::currentChanged, &editor, [&editor] { reabre(editor); });
        for (const PaginaFoto& p : paginasFoto)
            ligaPagina(editor, p);
    }
    void exibe(TF_ProdutosDetalhe& editor) override
    {
        // Paths kept for rows that were never posted are dropped, so they cannot attach to a later
        // product. The query stays closed until a tab change or preparaLinha reopens it.
        pendentes_.clear();
        editor.consulta("Q_ImagemFichaTecnica").close();
    }

    // Finds the current tab's entry by comparing widget pointers, so table order does not matter.
    // Returns null on any other tab, which callers must check; a non-null result points into the
    // constant table and stays valid.
    static const PaginaFoto* atual(TF_ProdutosDetalhe& editor)
    {
        QWidget* pagina = editor.controle<QTabWidget>("pgFichaTecnica")->currentWidget();
        for (const PaginaFoto& p : paginasFoto)
            if (pagina == editor.controle(p.pagina))
                return &p;
        return nullptr;
    }

private:
    // Text made only of spaces counts as missing. Throwing from beforePost is what stops the row
    // from being posted.
    static void exige(db::Query& q, const char* campo, const char* mensagem)
    {
        if (QString::fromStdString(q.fieldByName(campo).asString()).trimmed().isEmpty()) {
            ui::showMessage(QString::fromUtf8(mensagem), ui::MessageKind::Warning);
            throw SilentAbort();
        }
    }
    // Reloads the photos for the current product and tab. On a tab without photos it leaves the
    // query as it was.
    static void reabre(TF_ProdutosDetalhe& editor)
    {
        const PaginaFoto* pagina = atual(editor);
        if (!pagina)
            return;
        db::Query& fotos = editor.consulta("Q_ImagemFichaTecnica");
        fotos.close();
        fotos.paramByName("SEQUENCIAL_PRODUTO").setValue(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
        fotos.paramByName("TIPO_IMAGEM").setValue(db::Value(pagina->tipo));
        fotos.open();
    }

    void ligaPagina(TF_ProdutosDetalhe& editor, const PaginaFoto& pagina)
    {
        // Operations and buttons are paired by index, so the order here must match the order of
        // botoes below.
        const std::function<void()> operacoes[] = {
            [&editor] { adiciona(editor); }, [&editor] { altera(editor); }, [&editor] { exclui(editor); },
            [this, &editor] { abre(editor); }, [this, &editor] { escolheArquivo(editor); }};
        QToolButton* botoes[] = {botaoDoPainel(editor, pagina.botoes, 0), botaoDoPainel(editor, pagina.botoes, 1),
                                 botaoDoPainel(editor, pagina.botoes, 2), botaoDoPainel(editor, pagina.arquivo, 0),
                                 botaoDoPainel(editor, pagina.arquivo, 1)};
        for (int i = 0; i < 5; ++i) {
            libera(*botoes[i]);
            ui::guardedConnect(botoes[i], &QToolButton::clicked, &editor, operacoes[i]);
        }
        // Button 4 is the file chooser. Each photo page gives F3 to its own button, and Qt does
        // not fire the shortcut of a hidden one, so the visible page answers.
        botoes[4]->setShortcut(Qt::Key_F3);
        auto* grade = editor.controle<ui::DataGrid>(pagina.grade);
        grade->setReadOnly(false);
    }

    // Common start of add, edit and delete: opens the query if exibe closed it and posts a row
    // still being edited. That post runs the beforePost checks, so a missing description throws
    // here and the caller's operation does not happen.
    static void preparaLinha(TF_ProdutosDetalhe& editor)
    {
        gravacaoIntermediaria(editor);
        db::Query& fotos = editor.consulta("Q_ImagemFichaTecnica");
        if (!fotos.active())
            reabre(editor);
        if (fotos.state() != db::DatasetState::Browse)
            fotos.post();
    }
    static void adiciona(TF_ProdutosDetalhe& editor)
    {
        preparaLinha(editor);
        if (const PaginaFoto* p = atual(editor))
            editor.controle(p->grade)->setFocus();
        editor.consulta("Q_ImagemFichaTecnica").append();
    }
    static void altera(TF_ProdutosDetalhe& editor)
    {
        preparaLinha(editor);
        db::Query& fotos = editor.consulta("Q_ImagemFichaTecnica");
        if (!fotos.isEmpty())
            fotos.edit();
    }
    static void exclui(TF_ProdutosDetalhe& editor)
    {
        preparaLinha(editor);
        db::Query& fotos = editor.consulta("Q_ImagemFichaTecnica");
        // The question is asked only when there is a row to delete.
        if (fotos.isEmpty() || ui::showMessage(QStringLiteral("Deseja excluir registro?"), ui::MessageKind::Confirmation,
                                               ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
            return;
        fotos.deleteRecord();
        fotos.applyUpdates();
        fotos.commitUpdates();
    }
    void escolheArquivo(TF_ProdutosDetalhe& editor)
    {
        db::Query& fotos = editor.consulta("Q_ImagemFichaTecnica");
        // An empty query in Browse has no row to hold the picture. A first row just inserted
        // passes, because the state is then no longer Browse.
        if (!fotos.active() || (fotos.isEmpty() && fotos.state() == db::DatasetState::Browse))
            return;
        ui::FileRequest pedido;
        pedido.caption = QStringLiteral("Imagem");
        pedido.filter = QStringLiteral("All (*.png);;Portable Network Graphics (*.png)");
        const auto escolhido = ui::dialogs().file(pedido);
        if (!escolhido || !QFileInfo::exists(*escolhido))
            return;
        // The type is checked apart from the dialog's filter; a result of "JPG" is refused with
        // "(.JPG)" in the message.
        const QString tipo = RetornaTipoImagem(*escolhido);
        if (tipo != QStringLiteral("PNG")) {
            ui::showMessage(QStringLiteral("É possível inserir somente imagens com extensão (.PNG). A imagem selecionada é (.") +
                                tipo + QStringLiteral(")."),
                            ui::MessageKind::Confirmation, ui::Button::Ok);
            return;
        }
        // A picture past the size limit is refused before anything is kept for it.
        technical_sheet::leImagem(*escolhido);
        if (fotos.state() == db::DatasetState::Browse)
            fotos.edit();
        fotos.fieldByName("NOME_ARQUIVO").setString(QFileInfo(*escolhido).fileName().toStdString());
        // Only the path is kept, so the file must still be there when the row is posted. Choosing
        // again before posting replaces the earlier path.
        pendentes_[fotos.fieldByName("ID_IMAGENS_FICHA_TECNICA").asFloat()] = *escolhido;
    }
    void abre(TF_ProdutosDetalhe& editor)
    {
        db::Query& fotos = editor.consulta("Q_ImagemFichaTecnica");
        if (!fotos.active() || fotos.isEmpty())
            return;
        // Posting first sends a picture just chosen to the database, which is where the image is
        // read from below.
        if (fotos.state() != db::DatasetState::Browse)
            fotos.post();
        const db::Value chave = fotos.fieldByName("ID_IMAGENS_FICHA_TECNICA").value();
        if (!(chave.toFloat() > 0))
            return;
        const auto imagem = dados_->imagem(chave);
        if (!imagem ||
            !technical_sheet::abreConteudo(imagem->nome, imagem->conteudo, {QStringLiteral("png"), QStringLiteral("jpg")}))
            ui::showMessage(QStringLiteral("Atenção! Não foi possivem abrir a imagem ou imagem não localizada. Por favro "
                                           "verifique."),
                            ui::MessageKind::Warning);
    }

    std::unique_ptr<DadosFilhasProduto> dados_;
    // Maps a photo row's key to the path of its chosen file. Entries leave when the row is posted
    // or when exibe runs. Whole-number keys compare exactly as double up to 2^53.
    std::map<double, QString> pendentes_;
};

} // namespace

// Appends to the list without clearing it, and the list owns the new objects. Neither is usable
// until its liga has been called with an editor.
void adicionaComportamentosAnexos(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<DocumentoProduto>());
    lista.push_back(std::make_unique<FotosProduto>());
}

} // namespace orbelan::products
