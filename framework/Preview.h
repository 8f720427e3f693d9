#pragma once

#include "platform/report/PreviewWidget.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <QPrinter>

class QComboBox;
class QLabel;
class QToolButton;

namespace orbelan::framework {

class TNumEdit;

// Shows a report on screen before it is printed: page navigation, a page
// box, zoom choices, printing and a status line.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Shows the report modally; returns when the window closes.
    void Execute(const report::Report& Report);

    report::PreviewWidget* ppViewer1 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Sair = nullptr;

    // The printer the print dialog configures.
    QPrinter& printer() { return printer_; }
    bool executed() const { return executed_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    void buildMenu();
    void generate();
    void goToTypedPage();
    bool pageBoxKey(const QKeyEvent& key);
    void zoomChosen(int index);
    void print();

    const report::Report* report_ = nullptr;
    bool executed_ = false;
    QList<QKeySequence> shortcuts_;
    QPrinter printer_{QPrinter::HighResolution};
};

} // namespace orbelan::framework
