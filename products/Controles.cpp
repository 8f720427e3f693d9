/*
 * Builds form rows bound to a data source and switches whole areas between editable and locked.
 * The data-bound builder methods create their control through ligado, which names and binds it,
 * and then add it to the page's form layout. Qt's parent ownership keeps the widgets alive, so a
 * Pagina can be a short-lived local. reservado marks a control with a dynamic property that
 * HabilitaControles reads, which is how such a control stays as it was when its area is enabled.
 */
#include "products/Controles.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace orbelan::products {

namespace {

const char* const Reservado = "orbelanReservado";

template <class Control>
Control* ligado(QWidget& pai, ui::DataSource& fonte, const char* nome, const char* campo)
{
    auto* controle = new Control(&pai);
    controle->setObjectName(QString::fromUtf8(nome));
    controle->bind(fonte.link(campo));
    return controle;
}

} // namespace

Pagina::Pagina(QWidget& pagina, ui::DataSource& fonte) : pagina_(pagina), fonte_(fonte), form_(new QFormLayout(&pagina))
{
}

void Pagina::linha(const char* legenda, QWidget* controle)
{
    auto* label = new QLabel(QString::fromUtf8(legenda), &pagina_);
    label->setBuddy(controle);
    form_->addRow(label, controle);
}

ui::DataEdit* Pagina::edit(const char* nome, const char* legenda, const char* campo)
{
    auto* c = ligado<ui::DataEdit>(pagina_, fonte_, nome, campo);
    linha(legenda, c);
    return c;
}

ui::DataMemo* Pagina::memo(const char* nome, const char* legenda, const char* campo)
{
    auto* c = ligado<ui::DataMemo>(pagina_, fonte_, nome, campo);
    c->setMaximumHeight(60);
    linha(legenda, c);
    return c;
}

ui::DataSpinEdit* Pagina::spin(const char* nome, const char* legenda, const char* campo, int decimais)
{
    auto* c = ligado<ui::DataSpinEdit>(pagina_, fonte_, nome, campo);
    c->setDecimals(decimais);
    c->setRange(-1e9, 1e9);
    linha(legenda, c);
    return c;
}

ui::DataCheckBox* Pagina::check(const char* nome, const char* legenda, const char* campo)
{
    auto* c = ligado<ui::DataCheckBox>(pagina_, fonte_, nome, campo);
    c->setText(QString::fromUtf8(legenda));
    c->setStoredValues(QStringLiteral("1"), QStringLiteral("0"));
    form_->addRow(c);
    return c;
}

ui::DataRadioGroup* Pagina::radio(const char* nome, const char* legenda, const char* campo,
                                  std::initializer_list<std::pair<const char*, const char*>> itens)
{
    auto* c = ligado<ui::DataRadioGroup>(pagina_, fonte_, nome, campo);
    c->setTitle(QString::fromUtf8(legenda));
    QStringList legendas, codigos;
    for (const auto& [l, codigo] : itens) {
        legendas << QString::fromUtf8(l);
        codigos << QString::fromUtf8(codigo);
    }
    // The second argument is capped at 4: three captions pass 3, seven pass 4. legendas and
    // codigos are filled in step, so a caption and its code share one index.
    c->setItems(legendas, std::min<int>(4, legendas.size()));
    c->setValues(codigos);
    form_->addRow(c);
    return c;
}

QAbstractButton* Pagina::botao(const char* nome, const char* legenda)
{
    auto* b = new QToolButton(&pagina_);
    b->setObjectName(QString::fromUtf8(nome));
    b->setText(QString::fromUtf8(legenda));
    form_->addRow(b);
    return b;
}

void Pagina::adiciona(QWidget* widget)
{
    // The new parent is also the owner, so the page deletes the widget with itself.
    widget->setParent(&pagina_);
    form_->addRow(widget);
}

void reservado(QWidget& controle)
{
    controle.setProperty(Reservado, true);
    controle.setEnabled(false);
}

bool ehReservado(const QWidget& controle)
{
    return controle.property(Reservado).toBool();
}

void HabilitaControles(QWidget& container, bool habilita)
{
    // findChildren goes through all levels, so controls inside a reserved one are still visited;
    // Qt keeps them disabled as long as their parent is.
    for (QWidget* filho : container.findChildren<QWidget*>()) {
        if (ehReservado(*filho))
            continue;
        // The inner edit of a combo or spin box is passed over here, because its owner is switched
        // as a whole below. A plain edit turns read-only instead of disabled, so its text can
        // still be selected and copied.
        if (auto* edit = qobject_cast<QLineEdit*>(filho); edit && !qobject_cast<QComboBox*>(filho->parentWidget()) &&
                                                          !qobject_cast<QAbstractSpinBox*>(filho->parentWidget())) {
            edit->setReadOnly(!habilita);
            QPalette cores = edit->palette();
            // Read-only edits take the container's button colour as background; enabling puts back
            // its base colour.
            cores.setColor(QPalette::Base, habilita ? container.palette().color(QPalette::Base)
                                                    : container.palette().color(QPalette::Button));
            edit->setPalette(cores);
        } else if (qobject_cast<QPlainTextEdit*>(filho) || qobject_cast<QAbstractButton*>(filho) ||
                   qobject_cast<QGroupBox*>(filho) || qobject_cast<QComboBox*>(filho) ||
                   qobject_cast<QAbstractSpinBox*>(filho) || qobject_cast<QAbstractItemView*>(filho)) {
            filho->setEnabled(habilita);
        }
    }
}

} // namespace orbelan::products
