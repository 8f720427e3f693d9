/*
 * Builds a tree of Qt widgets from a description of pages, groups and data-bound controls, and
 * switches whole containers between editing and viewing. monta descends through montaItem, which
 * hands pages, nested items and single controls to their own builders and records the resulting
 * widgets by rule for comRegra. Grid menus name buttons that may be built later, so their actions
 * wait in menus_ until the tree is complete and ligaMenus connects them. A dynamic property marks
 * reserved widgets, and HabilitaControles passes over them.
 */
#include "products/shared/Controles.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace orbelan::products {

namespace {

// Property name shared by the functions that set the mark and the one that reads it; a different
// spelling in one of them would make the mark go unseen.
const char* const Reservado = "orbelanReservado";

QString texto(const char* t)
{
    return QString::fromUtf8(t);
}

// Creates a control bound to the item's field. The parent widget owns it, so the returned pointer
// must not be deleted by the caller.
template <class Control>
Control* ligado(QWidget& pai, ui::DataSource& fonte, const ItemPagina& item)
{
    auto* controle = new Control(&pai);
    controle->bind(fonte.link(item.campo));
    return controle;
}

// Items shown as a caption beside their control; the others take the row.
bool comLegenda(const ItemPagina& item)
{
    switch (item.tipo) {
    case Tipo::Edit:
    case Tipo::Maiusculas:
    case Tipo::Memo:
    case Tipo::Spin:
    case Tipo::Lista:
    case Tipo::Data:
    case Tipo::Pesquisa:
        // legenda must not be null for these types. An empty one means no label, and the control
        // takes the full row.
        return *item.legenda != '\0';
    // Check boxes, radio groups, buttons and group boxes carry their caption themselves, so a
    // label would show it twice.
    default:
        return false;
    }
}

// Widens the columns narrower than their captions.
void larguraDosTitulos(ui::DataGrid& grade)
{
    const QHeaderView& titulos = *grade.horizontalHeader();
    // Only widens: a column 40 wide under a caption needing 75 becomes 75, and one of 120 stays as
    // it is. Hidden columns are passed over.
    for (int coluna = 0; coluna < grade.model()->columnCount(); ++coluna)
        if (!grade.isColumnHidden(coluna) && grade.columnWidth(coluna) < titulos.sectionSizeHint(coluna))
            grade.setColumnWidth(coluna, titulos.sectionSizeHint(coluna));
}


} // namespace

// grades is a callable that maps a name, a grid's campo or a combo's lista, to its data source.
MontagemPaginas::MontagemPaginas(ui::DataSource& linha, Grades grades) : linha_(linha), grades_(std::move(grades)) {}

QWidget* MontagemPaginas::monta(const ItemPagina& item, QWidget& pai)
{
    QWidget* raiz = montaItem(item, pai, 0);
    // Must follow the whole build, because the buttons are looked up by name below the root.
    ligaMenus(*raiz);
    return raiz;
}

// Returns the widgets recorded under one rule, or an empty list. The widgets belong to their Qt
// parents, so the pointers are good only while those live.
std::vector<QWidget*> MontagemPaginas::comRegra(Regra regra) const
{
    std::vector<QWidget*> widgets;
    const auto [inicio, fim] = porRegra_.equal_range(regra);
    for (auto it = inicio; it != fim; ++it)
        widgets.push_back(it->second);
    return widgets;
}

// nivel is the depth below the root. montaPaginas uses it to tell the window's own page control,
// at 0, from nested ones.
QWidget* MontagemPaginas::montaItem(const ItemPagina& item, QWidget& pai, int nivel)
{
    QWidget* widget = nullptr;
    switch (item.tipo) {
    case Tipo::Paginas:
        widget = montaPaginas(item, pai, nivel);
        break;
    case Tipo::Painel:
        widget = new QWidget(&pai);
        montaItens(item, *widget, nivel + 1);
        break;
    case Tipo::Grupo:
        widget = new QGroupBox(texto(item.legenda), &pai);
        montaItens(item, *widget, nivel + 1);
        break;
    case Tipo::Aba:
        widget = new QWidget(&pai);
        montaItens(item, *widget, nivel + 1);
        break;
    default:
        widget = montaControle(item, pai);
        break;
    }
    // A lookup field's edit carries the name; its container is named apart.
    if (item.tipo != Tipo::Pesquisa)
        widget->setObjectName(texto(item.nome));
    // Recorded whatever the rule is. montaPaginas relies on this entry when it moves a page's rule
    // to its scroll area.
    porRegra_.emplace(item.regra, widget);
    // On a container this holds its children back too, as Qt does not enable a child while its
    // parent is disabled.
    if (item.regra == Regra::Reservado)
        reservado(*widget);
    return widget;
}

QWidget* MontagemPaginas::montaPaginas(const ItemPagina& item, QWidget& pai, int nivel)
{
    auto* paginas = new QTabWidget(&pai);
    for (const auto& aba : item.itens) {
        // Nested pages go in without a scroll area of their own. A page control inside a panel
        // also counts as nested, since its level is at least 1.
        if (nivel > 0) {
            paginas->addTab(montaItem(aba, *paginas, nivel + 1), texto(aba.legenda));
            continue;
        }
        // A page of the window's own page control scrolls when taller than the window.
        auto* rolagem = new QScrollArea(paginas);
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setObjectName(texto(aba.nome));
        QWidget* conteudo = montaItem(aba, *rolagem, nivel + 1);
        // montaItem has just given the content the page's own name. Renaming it leaves that name
        // to the scroll area, so a search by name finds one widget.
        conteudo->setObjectName(texto(aba.nome) + QStringLiteral("_conteudo"));
        rolagem->setWidget(conteudo);
        paginas->addTab(rolagem, texto(aba.legenda));
        // The rule belongs to the page itself.
        for (auto it = porRegra_.begin(); it != porRegra_.end(); ++it)
            if (it->second == conteudo) {
                // Erasing invalidates the iterator, so the loop has to stop here. The content has
                // a single entry.
                porRegra_.erase(it);
                break;
            }
        porRegra_.emplace(aba.regra, rolagem);
    }
    return paginas;
}

void MontagemPaginas::montaItens(const ItemPagina& item, QWidget& recipiente, int nivel)
{
    auto* form = new QFormLayout(&recipiente);
    // Lets fields that can grow fill the width of the form on every platform style.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& filho : item.itens) {
        QWidget* widget = montaItem(filho, recipiente, nivel);
        if (comLegenda(filho)) {
            auto* legenda = new QLabel(texto(filho.legenda), &recipiente);
            // The buddy makes a mnemonic in the caption move the focus to the control.
            legenda->setBuddy(widget);
            form->addRow(legenda, widget);
        } else {
            form->addRow(widget);
        }
    }
}

QWidget* MontagemPaginas::montaControle(const ItemPagina& item, QWidget& pai)
{
    switch (item.tipo) {
    case Tipo::Edit:
    case Tipo::Maiusculas: {
        auto* edit = ligado<ui::DataEdit>(pai, linha_, item);
        if (item.tipo == Tipo::Maiusculas)
            maiusculas(*edit);
        // The edit stays enabled, so its text can still be selected and copied. That is why the
        // mark is set directly instead of through reservado, which would disable it.
        if (item.regra == Regra::SomenteLeitura) {
            edit->setReadOnly(true);
            // Left alone by HabilitaControles.
            edit->setProperty(Reservado, true);
        }
        return edit;
    }
    case Tipo::Memo: {
        auto* memo = ligado<ui::DataMemo>(pai, linha_, item);
        // A few lines high; the page's room goes to its grids.
        memo->setFixedHeight(60);
        memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return memo;
    }
    case Tipo::Spin: {
        auto* spin = ligado<ui::DataSpinEdit>(pai, linha_, item);
        spin->setDecimals(0);
        spin->setRange(-1e9, 1e9);
        return spin;
    }
    case Tipo::Check: {
        auto* check = ligado<ui::DataCheckBox>(pai, linha_, item);
        check->setText(texto(item.legenda));
        // The codes the row stores, "1" and "0", are the ones the option rules compare.
        check->setStoredValues(QStringLiteral("1"), QStringLiteral("0"));
        return check;
    }
    case Tipo::Radio: {
        auto* radio = ligado<ui::DataRadioGroup>(pai, linha_, item);
        radio->setTitle(texto(item.legenda));
        QStringList legendas, codigos;
        // The two lists run in parallel: the code at a position belongs to the caption at the same
        // position.
        for (const auto& opcao : item.opcoes) {
            legendas << texto(opcao.legenda);
            codigos << texto(opcao.codigo);
        }
        // Passes the number of options, capped at four: 2 options give 2 and 6 give 4.
        radio->setItems(legendas, std::min<int>(4, static_cast<int>(legendas.size())));
        radio->setValues(codigos);
        return radio;
    }
    case Tipo::Botao: {
        auto* botao = new QToolButton(&pai);
        botao->setText(texto(item.legenda));
        return botao;
    }
    case Tipo::Botoes: {
        auto* painel = new QWidget(&pai);
        auto* linha = new QHBoxLayout(painel);
        linha->setContentsMargins(0, 0, 0, 0);
        // montaItem names just the panel, so the buttons get their names here. They start reserved
        // and stay disabled until libera is called on them.
        for (const Botao& b : item.botoes) {
            auto* botao = new QToolButton(painel);
            botao->setObjectName(QString::fromStdString(b.nome));
            botao->setText(texto(b.legenda));
            botao->setToolTip(texto(b.dica));
            reservado(*botao);
            linha->addWidget(botao);
        }
        linha->addStretch();
        return painel;
    }
    case Tipo::Grade: {
        auto* grade = new ui::DataGrid(&pai);
        grade->setDataSource(&grades_(item.campo));
        grade->setReadOnly(true);
        // A model reset can bring other columns, so the widths are checked again after each one.
        // Using the grid as context ends the connection with it.
        QObject::connect(grade->datasetModel(), &QAbstractItemModel::modelReset, grade,
                         [grade] { larguraDosTitulos(*grade); });
        if (!item.menu.empty())
            montaMenu(item.menu, *grade);
        return grade;
    }
    case Tipo::Rotulo:
        return new QLabel(&pai);
    case Tipo::Lista: {
        // Without a field there is nothing to bind, and the result is a plain, empty combo.
        if (!item.campo)
            return new QComboBox(&pai);
        auto* combo = ligado<ui::DataLookupCombo>(pai, linha_, item);
        if (item.lista) {
            // The combo is the model's parent, so the model is freed with it.
            combo->setListSource(new ui::DatasetModel(grades_(item.lista), combo), 0, 1);
        } else if (!item.opcoes.empty()) {
            QStringList itens;
            for (const Opcao& opcao : item.opcoes)
                itens << texto(opcao.legenda);
            // A string list model has one column, hence 0 twice. It holds the captions; the
            // options' codes are not used here.
            combo->setListSource(new QStringListModel(itens, combo), 0, 0);
        }
        return combo;
    }
    case Tipo::Data:
        return new ui::DateEdit(&pai);
    case Tipo::Pesquisa: {
        auto* campo = new technical_sheet::CampoPesquisa(item.nome, linha_.link(item.campo), &pai);
        // The name of the inner edit is item.nome, so the container takes a suffix and montaItem
        // does not rename it.
        campo->setObjectName(texto(item.nome) + QStringLiteral("_Campo"));
        campo->botao()->setObjectName(texto(item.botao));
        if (item.descricao)
            campo->mostraDescricao(linha_.link(item.descricao));
        if (item.nomeDescricao)
            campo->descricao()->setObjectName(texto(item.nomeDescricao));
        return campo;
    }
    default:
        return new QWidget(&pai);
    }
}

void MontagemPaginas::montaMenu(const std::vector<ItemMenu>& itens, ui::DataGrid& grade)
{
    auto* menu = new QMenu(&grade);
    for (const ItemMenu& item : itens) {
        QAction* acao = menu->addAction(texto(item.legenda));
        acao->setObjectName(texto(item.nome));
        // atalho must not be null; an empty string means no shortcut. The action is added to the
        // grid as well, because a widget shortcut works only while a widget holding the action has
        // the focus.
        if (*item.atalho) {
            acao->setShortcut(QKeySequence(texto(item.atalho)));
            acao->setShortcutContext(Qt::WidgetShortcut);
            grade.addAction(acao);
        }
        menus_.emplace_back(acao, item.botao);
    }
    grade.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&grade, &QWidget::customContextMenuRequested, menu, [menu, g = &grade](const QPoint& ponto) {
        // For a scroll area such as the grid, Qt reports the point in viewport coordinates, so it
        // is the viewport that maps it to the screen.
        menu->popup(g->viewport()->mapToGlobal(ponto));
    });
}

void MontagemPaginas::ligaMenus(QWidget& raiz)
{
    for (const auto& [acao, nome] : menus_) {
        auto* botao = raiz.findChild<QToolButton*>(QString::fromStdString(nome));
        // A wrong button name stops the build at once instead of leaving a menu item that does
        // nothing.
        if (!botao)
            throw std::logic_error("menu item of a missing button: " + nome);
        // The menu item acts through the button and follows its state, so one reserved or disabled
        // by HabilitaControles cannot be triggered from the menu.
        QObject::connect(acao, &QAction::triggered, botao, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    }
    // Emptied so that a second call of monta does not look for these buttons in another tree or
    // connect the actions twice.
    menus_.clear();
}

void maiusculas(QLineEdit& edit)
{
    // textEdited is emitted for typing but not for setText, so the correction below does not call
    // this handler again.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& digitado) {
        if (digitado != digitado.toUpper()) {
            // setText moves the cursor to the end. Typing "b" between "A" and "C" leaves it at 2,
            // and it is put back there after the text becomes "ABC".
            const int posicao = edit.cursorPosition();
            edit.setText(digitado.toUpper());
            edit.setCursorPosition(posicao);
        }
    });
}

// Disables a control and marks it so that HabilitaControles will not enable it; libera undoes
// both.
void reservado(QWidget& controle)
{
    controle.setProperty(Reservado, true);
    controle.setEnabled(false);
}

void libera(QWidget& controle)
{
    controle.setProperty(Reservado, false);
    controle.setEnabled(true);
}

bool ehReservado(const QWidget& controle)
{
    // A widget that was never marked has no such property, which reads as false.
    return controle.property(Reservado).toBool();
}

void HabilitaControles(QWidget& container, bool habilita)
{
    // Visits descendants at every depth but not the container itself. Skipping a reserved widget
    // does not skip its children, which are visited on their own.
    for (QWidget* filho : container.findChildren<QWidget*>()) {
        if (ehReservado(*filho))
            continue;
        // The line edits inside combos and spin boxes are left out, because enabling or disabling
        // the outer control already covers them.
        if (auto* edit = qobject_cast<QLineEdit*>(filho); edit && !qobject_cast<QComboBox*>(filho->parentWidget()) &&
                                                          !qobject_cast<QAbstractSpinBox*>(filho->parentWidget())) {
            // Edits become read-only rather than disabled. The background then shows the state:
            // the container's Base colour while editing and its Button colour otherwise.
            edit->setReadOnly(!habilita);
            QPalette cores = edit->palette();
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
