#pragma once

#include "platform/report/Document.h"

#include <QDialog>

class QToolButton;

namespace orbelan::report {
class PreviewWidget;
}

namespace orbelan::framework {

// The listings' preview: opened maximised with the whole page in view, page
// navigation, print, and save with PDF as the default file type.
class ListingPreview : public QDialog {
    Q_OBJECT
public:
    explicit ListingPreview(report::Document document, QWidget* parent = nullptr);

    // Shows it modally.
    void Execute();

    report::PreviewWidget* viewer = nullptr;
    QToolButton* B_Salvar = nullptr;
    QToolButton* B_Imprime = nullptr;

private:
    void save();
    void print();
};

} // namespace orbelan::framework
