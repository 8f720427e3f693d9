/*
 * Lets the user pick a source sheet by code, name the new sheet and start the copy. Leaving the
 * code field, choosing from the search and pressing OK all run the same lookup, so the label
 * beside the field follows the code. OK then asks for confirmation, turns the code into a key,
 * demands a description and hands both to copia_. A refusal at any of these steps throws
 * SilentAbort before the copy starts, and the base handler runs only after the copy has returned.
 */
#include "technical_sheet/TF_FichaTecnicaCopiar.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/FichaTecnicaSql.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orbelan::technical_sheet {

TF_FichaTecnicaCopiar::TF_FichaTecnicaCopiar(QWidget* parent)
    : TFilter5(parent), copia_(db::Database::named("Data_Base"))
{
    setObjectName(QStringLiteral("F_FichaTecnicaCopiar"));
    setWindowTitle(QStringLiteral("Copiar Ficha Técnica..."));
    auto* corpo = new QWidget(this);
    auto* form = new QFormLayout(corpo);
    body()->addWidget(corpo);
    auto* origem = new QWidget(corpo);
    auto* linha = new QHBoxLayout(origem);
    linha->setContentsMargins(0, 0, 0, 0);
    EdFichaOrigem = new QLineEdit(origem);
    EdFichaOrigem->setObjectName(QStringLiteral("EdFichaOrigem"));
    EdFichaOrigem->setFixedWidth(90);
    EdFichaOrigem->installEventFilter(this);
    btnPesquisaOrigem = new QToolButton(origem);
    btnPesquisaOrigem->setObjectName(QStringLiteral("btnPesquisaOrigem"));
    btnPesquisaOrigem->setText(QStringLiteral("..."));
    // Without focus on click, pressing the button does not leave the code field, so the exit check
    // does not run on half-typed text before the search opens.
    btnPesquisaOrigem->setFocusPolicy(Qt::NoFocus);
    lblDescricaoOrigem = new QLabel(QStringLiteral("-"), origem);
    lblDescricaoOrigem->setObjectName(QStringLiteral("lblDescricaoOrigem"));
    linha->addWidget(EdFichaOrigem);
    linha->addWidget(btnPesquisaOrigem);
    linha->addWidget(lblDescricaoOrigem, 1);
    form->addRow(QStringLiteral("Ficha Técnica Origem"), origem);
    EdDescricaoNovaFicha = new QLineEdit(corpo);
    EdDescricaoNovaFicha->setObjectName(QStringLiteral("EdDescricaoNovaFicha"));
    EdDescricaoNovaFicha->setMaxLength(120);
    ui::keepOneLine(*EdDescricaoNovaFicha);
    form->addRow(QStringLiteral("Descrição"), EdDescricaoNovaFicha);
    resize(560, 150);

    ui::setExitCheck(*EdFichaOrigem, [this] { EdFichaOrigemExit(); });
    ui::guardedConnect(btnPesquisaOrigem, &QToolButton::clicked, this, [this] {
        EdFichaOrigem->setFocus();
        const db::Value v = pesquisa(sql::pesquisaFichaCopia());
        if (v.isNull())
            return;
        EdFichaOrigem->setText(QString::fromStdString(v.toString()));
        // Text set by program is not an exit from the field, so the lookup is run by hand to
        // refresh the label.
        EdFichaOrigemExit();
    });
}

bool TF_FichaTecnicaCopiar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == EdFichaOrigem && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        // F3 presses the button instead of calling the search, which keeps a single guarded path.
        // Returning true stops the key from reaching the edit.
        btnPesquisaOrigem->click();
        return true;
    }
    return TFilter5::eventFilter(objeto, evento);
}

void TF_FichaTecnicaCopiar::EdFichaOrigemExit()
{
    lblDescricaoOrigem->setText(QString::fromStdString(
        frame::RetornaValorCampo(QStringLiteral("zorpa_pcp.ficha_tecnica"), QStringLiteral("descricao"),
                                 QStringLiteral("codigo_ficha_tecnica"), EdFichaOrigem->text().trimmed().toStdString())
            .toString()));
}

void TF_FichaTecnicaCopiar::SpeedButton2Click()
{
    // The question below quotes the label, so it is refreshed first from the code as it stands
    // now.
    EdFichaOrigemExit();
    if (ui::showMessage(QStringLiteral("Deseja copiar a ficha técnica ") + lblDescricaoOrigem->text() +
                            QStringLiteral(" ?"),
                        ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        throw SilentAbort();
    // The copy works by key, not by the typed code. An empty result means the code leads to no
    // sheet, and the focus goes back to the field.
    const auto origem = copia_.chave(EdFichaOrigem->text().trimmed());
    if (!origem) {
        ui::showMessage(QStringLiteral("Ficha técnica inválida !"), ui::MessageKind::Error);
        EdFichaOrigem->setFocus();
        throw SilentAbort();
    }
    if (EdDescricaoNovaFicha->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Informe a descrição da nova ficha técnica !"), ui::MessageKind::Error);
        EdDescricaoNovaFicha->setFocus();
        throw SilentAbort();
    }
    // An exception from the copy skips the base handler below.
    copia_.copia(*origem, EdDescricaoNovaFicha->text());
    TFilter5::SpeedButton2Click();
}

} // namespace orbelan::technical_sheet
