#pragma once

class QTreeWidgetItem;

namespace orbelan::technical_sheet {

// What the item editor asks of the window that shows the sheet's tree (the
// sheet editor, or the product editor's technical-sheet tab) when it saves
// an item and goes on to a new one.
class ArvoreItens {
public:
    virtual ~ArvoreItens() = default;
    virtual void IncluiItemTreeView(QTreeWidgetItem* ParentNode) = 0;
    virtual void AlteraItemTreeView(QTreeWidgetItem* Popup_CurrentNode) = 0;
};

} // namespace orbelan::technical_sheet
