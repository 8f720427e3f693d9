/*
 * Keeps a tree widget in step with a technical sheet: create_menu loads the whole sheet, and the
 * other methods add, change or remove single nodes afterwards. Nodes are made through create_node,
 * which hangs a TOption on them, and later steps read kind, component and level back from that
 * record. The sheet number kept by create_menu starts the path used to detect cycles, so it has to
 * run before components are unfolded. configura sets up the columns and images that the node texts
 * and image indexes refer to.
 */
#include "technical_sheet/ArvoreFichaTecnica.h"

#include "platform/ui/TreeList.h"
#include "technical_sheet/EstruturaFicha.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace orbelan::technical_sheet {

namespace {

// A small square in the kind's colour with its letter.
QImage desenho(const QColor& cor, QChar letra)
{
    QImage p(16, 16, QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(cor);
    pintor.setPen(cor.darker(150));
    // The half-pixel inset centres the one-pixel outline on whole pixels, so the straight edges
    // stay sharp under antialiasing.
    pintor.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    pintor.setPen(Qt::white);
    QFont fonte = pintor.font();
    fonte.setPixelSize(10);
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(letra));
    return p;
}

} // namespace

ArvoreFichaTecnica::ArvoreFichaTecnica(ui::TreeList& arvore, EstruturaFicha& estrutura)
    : arvore_(arvore), estrutura_(estrutura)
{
}

void ArvoreFichaTecnica::configura(ui::TreeList& arvore)
{
    // The order must match the values of ImagemNo, because imagemDoTipo returns an index into this
    // list.
    const QList<QIcon> imagens{QIcon(QPixmap::fromImage(imagem(ImagemComponente))),
                               QIcon(QPixmap::fromImage(imagem(ImagemGrupo))),
                               QIcon(QPixmap::fromImage(imagem(ImagemMateriaPrima)))};
    arvore.setImages(imagens);
    arvore.setColumnCount(7);
    // The titles follow the order in which textoNo joins its texts; change both together.
    arvore.setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Consumo Previsto"), QStringLiteral("Und"),
                            QStringLiteral("A cada"), QStringLiteral("Consumo Teórico"), QStringLiteral("Und"),
                            QStringLiteral("A cada")});
    arvore.headerItem()->setIcon(0, imagens[ImagemGrupo]);
    arvore.setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    arvore.setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    arvore.setIndentation(19);
    arvore.setUniformRowHeights(true);
    arvore.setStyleSheet(QStringLiteral("QTreeView::item { height: 16px; }"));
    arvore.setEditTriggers(QAbstractItemView::NoEditTriggers);
    arvore.setSelectionMode(QAbstractItemView::SingleSelection);
    arvore.header()->setStretchLastSection(false);
    arvore.header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Never narrower than the column's title.
    const int larguras[] = {0, 110, 45, 90, 110, 45, 90};
    // Column 0 is skipped because it stretches over the width that is left.
    for (int coluna = 1; coluna < 7; ++coluna)
        arvore.setColumnWidth(coluna, std::max(larguras[coluna], arvore.header()->sectionSizeHint(coluna)));
}

QImage ArvoreFichaTecnica::imagem(int tipo)
{
    switch (tipo) {
    case ImagemComponente:
        return desenho(QColor(0x2e, 0x7d, 0x32), QLatin1Char('C'));
    case ImagemGrupo:
        return desenho(QColor(0xb2, 0x6a, 0x00), QLatin1Char('G'));
    default:
        return desenho(QColor(0x15, 0x65, 0xc0), QLatin1Char('M'));
    }
}

// Callers dereference the result unchecked, relying on the record that create_node hangs on a
// node.
TOption* ArvoreFichaTecnica::opcao(QTreeWidgetItem* no)
{
    return ui::TreeList::record<TOption>(no);
}

void ArvoreFichaTecnica::preenche(QTreeWidgetItem& no, const TOption& opcao)
{
    arvore_.setNodeText(no, textoNo(opcao));
    arvore_.setNodeImage(no, imagemDoTipo(opcao.Tipo));
    ui::TreeList::setRecord(no, opcao);
}

QTreeWidgetItem* ArvoreFichaTecnica::create_node(QTreeWidgetItem* pai, const TOption& opcao)
{
    CurrentNode = arvore_.addNode(pai, QString());
    preenche(*CurrentNode, opcao);
    return CurrentNode;
}

void ArvoreFichaTecnica::create_menu(double ficha)
{
    ficha_ = ficha;
    arvore_.clear();
    // Clearing deletes the items, so the old pointer would dangle.
    CurrentNode = nullptr;
    estrutura_.esquece();
    std::vector<QTreeWidgetItem*> nos;
    // The vector grows in step with the built tree, so nos[i] is the widget of node i. A parent
    // comes before its children, so its entry exists when it is looked up.
    for (const auto& no : estrutura_.arvore(ficha))
        nos.push_back(create_node(no.pai < 0 ? nullptr : nos[no.pai], no.opcao));
}

std::vector<QTreeWidgetItem*> ArvoreFichaTecnica::emOrdem() const
{
    std::vector<QTreeWidgetItem*> nos;
    std::function<void(QTreeWidgetItem*)> visita = [&](QTreeWidgetItem* no) {
        nos.push_back(no);
        for (int i = 0; i < no->childCount(); ++i)
            visita(no->child(i));
    };
    for (int i = 0; i < arvore_.topLevelItemCount(); ++i)
        visita(arvore_.topLevelItem(i));
    return nos;
}

void ArvoreFichaTecnica::desdobra(QTreeWidgetItem& no)
{
    const TOption& o = *opcao(&no);
    // The path is the edited sheet plus the component ancestors; their order does not matter,
    // since it is only searched. The node's own component is left out, because desdobraComponente
    // would then take it for a cycle and return nothing.
    std::vector<double> caminho{ficha_};
    for (QTreeWidgetItem* acima = no.parent(); acima; acima = acima->parent())
        if (const TOption* a = opcao(acima); a->Tipo == QLatin1String("C"))
            caminho.push_back(a->IdFichaTecnicaComponente);
    std::vector<QTreeWidgetItem*> feitos;
    for (const auto& filho : desdobraComponente(o.IdFichaTecnicaComponente, o.level, caminho, estrutura_.leitor()))
        feitos.push_back(create_node(filho.pai < 0 ? &no : feitos[filho.pai], filho.opcao));
}

void ArvoreFichaTecnica::GeraSubComponentes()
{
    // The list is a snapshot taken before nodes are added, and the new ones need no visit because
    // desdobra already goes all the way down. A component left folded by a cycle is tried again
    // and gains nothing.
    for (QTreeWidgetItem* no : emOrdem())
        if (const TOption* o = opcao(no); o->Tipo == QLatin1String("C") && no->childCount() == 0)
            desdobra(*no);
}

QTreeWidgetItem* ArvoreFichaTecnica::IncluiItemTreeView(QTreeWidgetItem* pai, const LinhaItem& item)
{
    TOption o = item.opcao();
    // The level comes from the place in the tree and replaces the one in the item: under a parent
    // of level 2 it is 3. It must be set before desdobra, which passes it on to the row reader.
    o.level = pai ? opcao(pai)->level + 1 : 1;
    QTreeWidgetItem* no = create_node(pai, o);
    if (o.Tipo == QLatin1String("C"))
        desdobra(*no);
    return no;
}

void ArvoreFichaTecnica::AlteraItemTreeView(QTreeWidgetItem& no, const LinhaItem& item)
{
    const TOption antes = *opcao(&no);
    // Changing component 20 to 30 removes the nodes under it, and the last step then unfolds 30.
    // With the same component the children stay and only the node itself is refreshed.
    if (antes.Tipo == QLatin1String("C") && antes.IdFichaTecnicaComponente != item.componente) {
        while (no.childCount() > 0)
            removeNo(no.child(0));
    }
    TOption o = item.opcao();
    // The node stays where it is, so it keeps its level whatever the item says.
    o.level = antes.level;
    preenche(no, o);
    if (o.Tipo == QLatin1String("C") && no.childCount() == 0)
        desdobra(no);
}

void ArvoreFichaTecnica::removeNo(QTreeWidgetItem* no)
{
    // Walking up from CurrentNode shows whether it is the node or lies beneath it; either way it
    // would dangle after the delete. The walk must come first, while the parents still exist.
    for (QTreeWidgetItem* p = CurrentNode; p; p = p->parent())
        if (p == no)
            CurrentNode = nullptr;
    delete no;
}

} // namespace orbelan::technical_sheet
