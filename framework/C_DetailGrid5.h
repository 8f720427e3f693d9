#pragma once

#include "framework/RecordEditor.h"

namespace orbelan::ui {
class DataGrid;
class WindowTranslator;
}

namespace orbelan::framework {

// The record editor of the technical-sheet windows: the buttons (not Grava)
// run the pending exit check, closing an edited row runs it before the
// question, ConsultaRegistro gives back the states it found, and the texts
// follow the library's language.
class TF_DetailGrid5 : public RecordEditor {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    // Orders the grid's query by the field of `column` through its marker lines.
    void CliqueTitulo(ui::DataGrid& grid, int column);

protected:
    QString deleteQuestion() const override;
    QString closeQuestion() const override;

private:
    ui::WindowTranslator* siLang_F_DetailGrid5;
};

} // namespace orbelan::framework
