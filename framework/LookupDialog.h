#pragma once

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>

class QHBoxLayout;
class QShortcut;
class QToolButton;

namespace orbelan::framework {

// Style of a lookup: the list only, or the list with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// What the lookup dialogs share: a read-only grid over their own query on
// "Data_Base", a tool bar with OK and Cancela, a search panel, and the keys:
// Enter in the search area searches and moves to the grid, Enter elsewhere
// is OK, F3 searches while enabled, Esc cancels, a double click is OK.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    db::Query Query{"Data_Base"};

protected:
    LookupDialog(const char* objectName, QSize clientSize, QWidget* parent);

    // Closes the query when an opening ends, however it ends.
    struct ClosesQuery {
        db::Query& query;
        ~ClosesQuery() { query.close(); }
    };

    // The search of the dialog (its search button).
    virtual void search() = 0;
    // Where Enter searches instead of accepting.
    virtual QWidget* searchArea() const { return Panel1; }

    // Adds a button to the tool bar before the hidden B_Tabela.
    QToolButton* addToolButton(const char* name, const QString& caption);
    void setSearchKeyEnabled(bool enabled);
    // Shows the dialog modally; true when it was closed with OK.
    bool runModal();
    // Searches (errors go to the error handler), then focuses the grid.
    void searchFromKeyboard();
    void B_OKClick();
    void B_CancelaClick();

    bool eventFilter(QObject* watched, QEvent* event) override;

    ui::DataSource DataSource1{Query};
    QWidget* Panel1;
    ui::DataGrid* DBGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;

private:
    void watchKeys(QWidget& widget);

    QHBoxLayout* toolBar_;
    QShortcut* searchKey_;
};

} // namespace orbelan::framework
