/*
 * Replaces one component or material by another in the technical sheets the user marks. The source
 * code and the mode go to substituicao, whose Q_Fichas lists the sheets in the grid; the user
 * marks rows, enters a destination and confirms. The mode decides which lookup, description and
 * messages apply to both codes, so changing it clears them. Failed checks show a message and throw
 * SilentAbort to stop the action in hand.
 */
#include "technical_sheet/TF_FichaTecnicaManutencao.h"

#include "framework/NumEdit.h"
#include "framework/ToolBar.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/FichaTecnicaSql.h"
#include "technical_sheet/Grades.h"
#include "technical_sheet/Marcas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

namespace orbelan::technical_sheet {

namespace {

// Codes are entered as whole numbers but read and passed on as double. Zero stands for an empty
// field throughout this form.
framework::TNumEdit* numero(const char* nome, QWidget* pai)
{
    auto* e = new framework::TNumEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDecimals(0);
    e->setShowSeparator(true);
    e->setFixedWidth(110);
    return e;
}

// The minimum width suits the captioned buttons; the two small lookup buttons set it back to zero.
QToolButton* botao(const char* nome, const char* texto, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(110);
    return b;
}

} // namespace

// DS_Fichas refers to a query inside substituicao, so substituicao has to be constructed first.
TF_FichaTecnicaManutencao::TF_FichaTecnicaManutencao(QWidget* parent)
    : TF_Single_Form5(parent), substituicao(db::Database::named("Data_Base")), DS_Fichas(substituicao.Q_Fichas)
{
    setObjectName(QStringLiteral("F_FichaTecnicaManutencao"));
    setWindowTitle(QStringLiteral("Manutenção Ficha Técnica"));
    btnLocalizar = ToolBar1->addButton(QStringLiteral("btnLocalizar"), QStringLiteral("&Localizar"),
                                       QStringLiteral("Localizar"));

    auto* corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(corpo);
    body()->addWidget(corpo, 1);

    auto* origem = new QGroupBox(QStringLiteral("Origem"), corpo);
    auto* linhaOrigem = new QHBoxLayout(origem);
    rbComponente = new QRadioButton(QStringLiteral("Componente"), origem);
    rbComponente->setObjectName(QStringLiteral("rbComponente"));
    rbComponente->setChecked(true);
    rbMaterial = new QRadioButton(QStringLiteral("Material"), origem);
    rbMaterial->setObjectName(QStringLiteral("rbMaterial"));
    lblOrigem = new QLabel(QStringLiteral("Componente"), origem);
    edtMaterialOrigem = numero("edtMaterialOrigem", origem);
    auto* pesquisaOrigem = botao("btnPesquisaOrigem", "...", origem);
    pesquisaOrigem->setMinimumWidth(0);
    lblDescricaoOrigem = new QLabel(origem);
    lblDescricaoOrigem->setObjectName(QStringLiteral("lblDescricaoOrigem"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbComponente, rbMaterial, lblOrigem, edtMaterialOrigem, pesquisaOrigem})
        linhaOrigem->addWidget(w);
    linhaOrigem->addWidget(lblDescricaoOrigem, 1);
    coluna->addWidget(origem);

    auto* fichas = new QGroupBox(QStringLiteral("Fichas"), corpo);
    auto* linhaFichas = new QVBoxLayout(fichas);
    grdFichas = new ui::DataGrid(fichas);
    grdFichas->setObjectName(QStringLiteral("grdFichas"));
    grdFichas->setDataSource(&DS_Fichas);
    grdFichas->setReadOnly(true);
    // The mark is drawn by column position, so SELECIONADO must stay the first column in
    // mostraColunas.
    grdFichas->setItemDelegateForColumn(0, new DelegateMarca(grdFichas));
    ligaColunaMarca(*grdFichas, "SELECIONADO");
    linhaFichas->addWidget(grdFichas);
    coluna->addWidget(fichas, 1);

    auto* destino = new QGroupBox(QStringLiteral("Material ou Componente Destino"), corpo);
    auto* linhaDestino = new QVBoxLayout(destino);
    auto* campos = new QHBoxLayout;
    lblDestino = new QLabel(QStringLiteral("Componente"), destino);
    edtMaterialDestino = numero("edtMaterialDestino", destino);
    auto* pesquisaDestino = botao("btnPesquisaDestino", "...", destino);
    pesquisaDestino->setMinimumWidth(0);
    lblDescricaoDestino = new QLabel(destino);
    lblDescricaoDestino->setObjectName(QStringLiteral("lblDescricaoDestino"));
    campos->addWidget(lblDestino);
    campos->addWidget(edtMaterialDestino);
    campos->addWidget(pesquisaDestino);
    campos->addWidget(lblDescricaoDestino, 1);
    linhaDestino->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    btnSelecionarTodos = botao("btnSelecionarTodos", "Selecionar Todos", destino);
    btnDesmarcarTodos = botao("btnDesmarcarTodos", "Desmarcar Todos", destino);
    btnInverterSelecao = botao("btnInverterSelecao", "Inverter Seleção", destino);
    btnConfirmar = botao("btnConfirmar", "&Confirmar", destino);
    for (QToolButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao, btnConfirmar})
        botoes->addWidget(b);
    ProgressBar1 = new QProgressBar(destino);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    botoes->addWidget(ProgressBar1, 1);
    linhaDestino->addLayout(botoes);
    coluna->addWidget(destino);
    resize(820, 600);

    // The filter lets F3 open the lookup from either code field, as the button beside it does.
    edtMaterialOrigem->installEventFilter(this);
    edtMaterialDestino->installEventFilter(this);
    ui::setExitCheck(*edtMaterialOrigem, [this] { edtMaterialOrigemExit(); });
    ui::setExitCheck(*edtMaterialDestino, [this] { edtMaterialDestinoExit(); });
    ui::guardedConnect(rbComponente, &QRadioButton::clicked, this, [this] { escolheModo(ModoSubstituicao::Componente); });
    ui::guardedConnect(rbMaterial, &QRadioButton::clicked, this, [this] { escolheModo(ModoSubstituicao::Material); });
    ui::guardedConnect(pesquisaOrigem, &QToolButton::clicked, this,
                       [this] { pesquisaCampo(*edtMaterialOrigem, [this] { edtMaterialOrigemExit(); }); });
    ui::guardedConnect(pesquisaDestino, &QToolButton::clicked, this,
                       [this] { pesquisaCampo(*edtMaterialDestino, [this] { edtMaterialDestinoExit(); }); });
    // The columns are laid out again after the search, and the progress bar goes back to zero so
    // it does not show the state of an earlier run.
    ui::guardedConnect(btnLocalizar, &QToolButton::clicked, this, [this] {
        substituicao.pesquisa();
        mostraColunas();
        ProgressBar1->setValue(0);
    });
    // The three selection buttons differ only in the action they pass; they share the mark field,
    // the key field and the progress bar.
    const auto marca = [this](AcaoMarca acao) {
        marcaLinhas(substituicao.Q_Fichas, "SELECIONADO", "CODIGO_FICHA_TECNICA", acao, *ProgressBar1);
    };
    ui::guardedConnect(btnSelecionarTodos, &QToolButton::clicked, this, [marca] { marca(AcaoMarca::Marca); });
    ui::guardedConnect(btnDesmarcarTodos, &QToolButton::clicked, this, [marca] { marca(AcaoMarca::Desmarca); });
    ui::guardedConnect(btnInverterSelecao, &QToolButton::clicked, this, [marca] { marca(AcaoMarca::Inverte); });
    ui::guardedConnect(btnConfirmar, &QToolButton::clicked, this, [this] { btnConfirmarClick(); });
}

// Each showing starts in component mode with both codes empty, and the remembered source code is
// cleared so that none carries over from the last use.
void TF_FichaTecnicaManutencao::FormShow()
{
    escolheModo(ModoSubstituicao::Componente);
    substituicao.vMaterialOrigemOld = 0;
}

// A code means something else in each mode, so both codes and their descriptions are cleared
// before the new mode is set. Keeping them would let a material code be taken for a component.
void TF_FichaTecnicaManutencao::escolheModo(ModoSubstituicao modo)
{
    const QString legenda = modo == ModoSubstituicao::Componente ? QStringLiteral("Componente") : QStringLiteral("Material");
    lblOrigem->setText(legenda);
    lblDestino->setText(legenda);
    edtMaterialOrigem->setValue(0);
    edtMaterialDestino->setValue(0);
    lblDescricaoOrigem->clear();
    lblDescricaoDestino->clear();
    substituicao.setModo(modo);
}

// Opens the lookup that fits the mode and puts the chosen code in the edit. A null result changes
// nothing. saida is the exit handler of that edit, called by hand so that a looked-up code is
// checked and described like a typed one.
void TF_FichaTecnicaManutencao::pesquisaCampo(framework::TNumEdit& edit, const std::function<void()>& saida)
{
    edit.setFocus();
    const db::Value v = pesquisa(substituicao.modo() == ModoSubstituicao::Material ? sql::pesquisaMaterial()
                                                                                   : sql::pesquisaComponentes());
    if (v.isNull())
        return;
    edit.setValue(v.toFloat());
    saida();
}

void TF_FichaTecnicaManutencao::mostraColunas()
{
    grdFichas->setDataSource(&DS_Fichas);
    // The namespace is spelled out because this method has the same name as the free function and
    // would hide it.
    technical_sheet::mostraColunas(*grdFichas, substituicao.Q_Fichas,
                                   {{"SELECIONADO", "...", 36},
                                    {"CODIGO_FICHA_TECNICA", "Código", 90},
                                    {"DESCRICAO", "Descrição", 460},
                                    {"CODIGO_UNIDADE_MEDIDA", "Und", 60}});
}

// Checks the source code and passes it on, which may refresh the list of sheets. Zero is a valid
// empty field: it clears the description and the source without a message.
void TF_FichaTecnicaManutencao::edtMaterialOrigemExit()
{
    const double origem = edtMaterialOrigem->Value();
    if (origem == 0) {
        lblDescricaoOrigem->clear();
        substituicao.setOrigem(0);
        return;
    }
    const auto descricao = substituicao.descricao(origem);
    if (!descricao) {
        ui::showMessage(substituicao.modo() == ModoSubstituicao::Material ? QStringLiteral("Material não Encontrado!")
                                                                          : QStringLiteral("Componente não Encontrado!"),
                        ui::MessageKind::Warning);
        // The edit, description and source are all reset before the abort, so an unknown code
        // cannot stay behind in the form or in substituicao.
        edtMaterialOrigem->setValue(0);
        lblDescricaoOrigem->clear();
        substituicao.setOrigem(0);
        substituicao.vMaterialOrigemOld = 0;
        throw SilentAbort();
    }
    lblDescricaoOrigem->setText(*descricao);
    // The wait cursor lasts until the method returns, which covers both setting the source and
    // laying out the grid.
    ui::WaitCursor espera;
    substituicao.setOrigem(origem);
    // Without an open query there are no columns to lay out, and the progress bar is left alone.
    if (substituicao.Q_Fichas.active()) {
        mostraColunas();
        ProgressBar1->setValue(0);
    }
}

// Follows the source check but ends at the description: the destination does not affect which
// sheets are listed, and its value is read from the edit only on confirmation.
void TF_FichaTecnicaManutencao::edtMaterialDestinoExit()
{
    const double destino = edtMaterialDestino->Value();
    if (destino == 0) {
        lblDescricaoDestino->clear();
        return;
    }
    const auto descricao = substituicao.descricao(destino);
    if (!descricao) {
        ui::showMessage(substituicao.modo() == ModoSubstituicao::Material ? QStringLiteral("Material não Encontrado!")
                                                                          : QStringLiteral("Componente não Encontrado!"),
                        ui::MessageKind::Warning);
        edtMaterialDestino->setValue(0);
        lblDescricaoDestino->clear();
        throw SilentAbort();
    }
    lblDescricaoDestino->setText(*descricao);
}

// Asks first and checks afterwards, so a refusal from substituicao appears only once the user has
// said yes. The code is read from the edit both for the check and for the replacement.
void TF_FichaTecnicaManutencao::btnConfirmarClick()
{
    if (ui::showMessage(QStringLiteral("Deseja Alterar os Registros Selecionados?"), ui::MessageKind::Confirmation,
                        ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        return;
    if (const auto recusa = substituicao.recusa(edtMaterialDestino->Value())) {
        ui::showMessage(*recusa, ui::MessageKind::Warning);
        throw SilentAbort();
    }
    ui::WaitCursor espera;
    try {
        // The callback gets the row reached and moves the progress bar while the replacement runs.
        substituicao.substitui(edtMaterialDestino->Value(), [this](int linha) { ProgressBar1->setValue(linha); });
    } catch (const SilentAbort&) {
        // This handler has to stand before the general one; otherwise an abort that derives from
        // std::exception would be shown as a second error.
        throw;
    } catch (const std::exception& e) {
        ui::showMessage(QStringLiteral("Erro:") + QString::fromUtf8(e.what()), ui::MessageKind::Error);
        throw SilentAbort();
    }
    // Reached only on success, as each failure above leaves by an exception.
    mostraColunas();
}

// Handles F3 in the two code fields and leaves other events to the base form. The cast holds
// because the object was just compared with those two edits.
bool TF_FichaTecnicaManutencao::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == edtMaterialOrigem || objeto == edtMaterialDestino) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        auto* edit = static_cast<framework::TNumEdit*>(objeto);
        // Qt does not allow exceptions to escape an event handler, and the exit handlers throw
        // SilentAbort for an unknown code, so the lookup runs inside the guard.
        ui::guard([this, edit] {
            pesquisaCampo(*edit, edit == edtMaterialOrigem ? std::function<void()>([this] { edtMaterialOrigemExit(); })
                                                           : std::function<void()>([this] { edtMaterialDestinoExit(); }));
        });
        // The key counts as handled even when the lookup is given up, so the edit does not see it.
        return true;
    }
    return TF_Single_Form5::eventFilter(objeto, evento);
}

} // namespace orbelan::technical_sheet
