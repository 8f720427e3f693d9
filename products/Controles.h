#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class QFormLayout;
class QWidget;
class QAbstractButton;

namespace orbelan::ui {
class DataCheckBox;
class DataEdit;
class DataMemo;
class DataRadioGroup;
class DataSource;
class DataSpinEdit;
} // namespace orbelan::ui

namespace orbelan::products {

// Builds the editor's pages: labelled controls bound to the product row.
class Pagina {
public:
    Pagina(QWidget& pagina, ui::DataSource& fonte);

    ui::DataEdit* edit(const char* nome, const char* legenda, const char* campo);
    ui::DataMemo* memo(const char* nome, const char* legenda, const char* campo);
    ui::DataSpinEdit* spin(const char* nome, const char* legenda, const char* campo, int decimais = 0);
    // Stores "1" checked and "0" unchecked.
    ui::DataCheckBox* check(const char* nome, const char* legenda, const char* campo);
    ui::DataRadioGroup* radio(const char* nome, const char* legenda, const char* campo,
                              std::initializer_list<std::pair<const char*, const char*>> itens);
    QAbstractButton* botao(const char* nome, const char* legenda);
    void adiciona(QWidget* widget);
    QFormLayout* layout() const { return form_; }

private:
    void linha(const char* legenda, QWidget* controle);

    QWidget& pagina_;
    ui::DataSource& fonte_;
    QFormLayout* form_;
};

// A control whose behaviour comes in a later step of the register: present,
// disabled, and left alone by HabilitaControles.
void reservado(QWidget& controle);
bool ehReservado(const QWidget& controle);

// Read-only edits and enabled flags for every input control under `container`.
void HabilitaControles(QWidget& container, bool habilita);

} // namespace orbelan::products
