/*
 * Edits one GTIN row: its company, bar code and kind. Showing the form or leaving the company
 * field runs saidaEmpresa, which fills in the company's name and may propose the product's main
 * bar code on a new row. The kinds pass from Q_padrao through a data source and a model to the
 * combo, and the query is opened when the form is shown. A key filter on the bar code depends on
 * the kind chosen in that combo.
 */
#include "products/bar_codes/TF_ProdutosDetalheGuiaEan13.h"

#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Focus.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace orbelan::products {

TF_ProdutosDetalheGuiaEan13::TF_ProdutosDetalheGuiaEan13(db::Query& linhas, ContextoFilho contexto, QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheGuiaEan13", "Detalhes GTIN", linhas, contexto, parent),
      dados_(linhas.database()), Q_padrao(std::make_unique<db::Query>(linhas.database()))
{
    Q_padrao->setObjectName("Q_padrao");
    Q_padrao->sql().assign(DadosCodigoBarras::padroes());
    fontePadrao_ = std::make_unique<ui::DataSource>(*Q_padrao);
    modeloPadrao_ = new ui::DatasetModel(*fontePadrao_, this);

    // The company's name beside its code, as every lookup shows it, and in
    // the row under "Empresa", where the grid shows it too.
    edtEmpresa = pesquisa("edtEmpresa", "Código Empresa", "CODIGO_EMPRESA", "EMPRESA", &DadosCodigoBarras::pesquisaEmpresa,
                          [this] { saidaEmpresa(); });
    Label4 = edtEmpresa->descricao();
    Label4->setObjectName(QStringLiteral("Label4"));
    auto* nome = campo("DBEdit1", "Empresa", "EMPRESA");
    nome->setReadOnly(true);
    // Shown, not typed: Enter goes from the code on to the bar code.
    nome->setFocusPolicy(Qt::ClickFocus);
    DBEdit3 = campo("DBEdit3", "Código Barras", "CODIGO_EAN");
    DBEdit3->installEventFilter(this);
    cmbPadrao = new ui::DataLookupCombo(this);
    cmbPadrao->setObjectName(QStringLiteral("cmbPadrao"));
    cmbPadrao->setListSource(modeloPadrao_, 0, 1);
    cmbPadrao->bind(fonte_.link("PADRAO"));
    adicionaLinha("Padrão", cmbPadrao);
    FirstTabField = edtEmpresa->edit();
    resize(520, 220);
}

// Defined here because the header only forward-declares db::Query, and destroying a unique_ptr
// needs the complete type.
TF_ProdutosDetalheGuiaEan13::~TF_ProdutosDetalheGuiaEan13() = default;

void TF_ProdutosDetalheGuiaEan13::FormShow()
{
    ui::focusControl(*edtEmpresa->edit());
    // Filled in by hand because saidaEmpresa reads the text of the edit and returns at once if it
    // is empty.
    edtEmpresa->edit()->setText(QString::fromStdString(linhas_.fieldByName("CODIGO_EMPRESA").asString()));
    saidaEmpresa();
    EditorFilhoProduto::FormShow();
    Q_padrao->close();
    Q_padrao->open();
    // The list read again shows the row's kind.
    const QString padrao = QString::fromStdString(linhas_.fieldByName("PADRAO").asString());
    for (int linha = 0; linha < modeloPadrao_->rowCount(); ++linha)
        if (modeloPadrao_->index(linha, 0).data().toString() == padrao)
            cmbPadrao->setCurrentIndex(linha);
}

void TF_ProdutosDetalheGuiaEan13::saidaEmpresa()
{
    // Without a company neither the name nor the bar code is touched.
    if (edtEmpresa->edit()->text().trimmed().isEmpty())
        return;
    const db::Value nome = descricaoDe("ZORPA_FIS.Empresa", "Razao_Social", "Codigo_empresa", "CODIGO_EMPRESA");
    db::Field& empresa = linhas_.fieldByName("EMPRESA");
    // Written only when the name differs, so that opening an existing row does not change it for
    // nothing.
    if (linhas_.state() != db::DatasetState::Browse && empresa.value() != nome)
        empresa.setValue(nome);
    // An existing row keeps its bar code when its company changes; only a new one is offered the
    // main code.
    if (linhas_.state() != db::DatasetState::Insert)
        return;
    const db::Value principal = contexto_.produto.fieldByName("CODIGO_BARRA").value();
    if (!dados_.eanExiste(principal, linhas_.fieldByName("CODIGO_EMPRESA").value()))
        linhas_.fieldByName("CODIGO_EAN").setValue(principal);
}

// Only digits (and the editing keys) go into the bar code of a GTIN kind.
bool TF_ProdutosDetalheGuiaEan13::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBEdit3 && evento->type() == QEvent::KeyPress &&
        cmbPadrao->keyValue().toString() != QLatin1String("UI")) {
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        // Returning true swallows the key. Under kind "13" an "A" is dropped and a "7" passes;
        // arrows have no text and Backspace is not printable, so both pass. Pasted text is not
        // filtered here, which leaves it to the check made before the row is posted.
        if (!texto.isEmpty() && texto.front().isPrint() && !(texto.front() >= u'0' && texto.front() <= u'9'))
            return true;
    }
    return EditorFilhoProduto::eventFilter(objeto, evento);
}

} // namespace orbelan::products
