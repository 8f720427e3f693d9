#pragma once

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QWidget;

namespace orbelan::ui {
class DataGrid;
class DataSource;
}

namespace orbelan::products {

// What an item of an editor's page table builds.
enum class Tipo {
    Paginas,    // a page control; its items are its pages
    Aba,        // a page of a page control; its items are its controls
    Painel,     // a named panel holding its items
    Grupo,      // a titled group box holding its items
    Edit,       // data edit bound to `campo`
    Maiusculas, // data edit that turns what is typed into upper case
    Memo,
    Spin,
    Check,      // stores "1" checked, "0" unchecked
    Radio,      // items `opcoes`, caption = stored code
    Botao,      // a tool button with its caption
    Botoes,     // a panel of the tool buttons `botoes`
    Grade,      // a read-only grid over the editor's query named by `campo`, its pop-up menu `menu`
    Rotulo,     // a label the window fills
    Lista,      // a combo box bound to `campo` when it has one, its items the rows of the
                // query `lista`, or the captions of `opcoes` stored as they read (or filled
                // by the window)
    Data,       // a date edit the window fills
    Pesquisa,   // code edit bound to `campo`, its lookup button `botao` (also F3) and the
                // description `descricao` beside it
};

// When an item can be edited. The window applies the rules; the builder
// only applies Reservado and SomenteLeitura.
enum class Regra {
    Livre,
    Reservado,         // its behaviour comes in a later step: present and disabled
    SomenteLeitura,    // shown, never typed into
    AreaPD,            // follows the product-development permission
    AreaFiscal,        // follows the fiscal permission
    TipoClassificacao, // decided when the editor is shown (EstadoExibicao)
    UnidadePeso,
    Taras,
    CodigoBarra,
    Apuracao,
};

struct Opcao {
    const char* legenda;
    const char* codigo;
};

// A tool button of a button panel.
struct Botao {
    std::string nome;
    const char* legenda;
    const char* dica = "";
};

// An item of a grid's pop-up menu: it presses the button named `botao`
// (while enabled); its shortcut works while the grid has the focus.
struct ItemMenu {
    const char* nome; // object name, "" when it has none
    const char* legenda;
    std::string botao;
    const char* atalho = ""; // a key sequence in its portable text ("Ctrl+D")
};

// One row of an editor's page table: a container with its items, or a control
// with its caption, bound field and rule.
struct ItemPagina {
    Tipo tipo;
    const char* nome; // object name
    const char* legenda = "";
    const char* campo = nullptr; // field of the edited row; a grid's query
    std::vector<Opcao> opcoes = {};
    Regra regra = Regra::Livre;
    std::vector<ItemPagina> itens = {};
    const char* botao = nullptr;     // Pesquisa: the button's name
    const char* descricao = nullptr; // Pesquisa: the description's field
    const char* nomeDescricao = nullptr; // Pesquisa: the description's own name, when it has one
    const char* lista = nullptr;     // Lista: the editor's query of its items (key, then text)
    std::vector<Botao> botoes = {};  // Botoes
    std::vector<ItemMenu> menu = {}; // Grade
};

// Builds widgets from a page table: labelled controls bound to the edited
// row, grids over the editor's queries, page controls whose top-level pages
// scroll when taller than the window.
class MontagemPaginas {
public:
    // The data source of an editor query, for the grids and the lists' items.
    using Grades = std::function<ui::DataSource&(const std::string& consulta)>;
    MontagemPaginas(ui::DataSource& linha, Grades grades);

    // Builds `item` (and everything under it) as a child of `pai`; a grid's
    // menu presses buttons built under the same item.
    QWidget* monta(const ItemPagina& item, QWidget& pai);
    // The widgets built for the items of a rule.
    std::vector<QWidget*> comRegra(Regra regra) const;

private:
    QWidget* montaItem(const ItemPagina& item, QWidget& pai, int nivel);
    QWidget* montaControle(const ItemPagina& item, QWidget& pai);
    void montaMenu(const std::vector<ItemMenu>& itens, ui::DataGrid& grade);
    void ligaMenus(QWidget& raiz);
    QWidget* montaPaginas(const ItemPagina& item, QWidget& pai, int nivel);
    void montaItens(const ItemPagina& item, QWidget& recipiente, int nivel);

    ui::DataSource& linha_;
    Grades grades_;
    std::multimap<Regra, QWidget*> porRegra_;
    // Menu items built, each with the name of the button it presses.
    std::vector<std::pair<QAction*, std::string>> menus_;
};

// Turns what is typed into `edit` into upper case.
void maiusculas(QLineEdit& edit);

// A control whose behaviour comes in a later step of the register: present,
// disabled, and left alone by HabilitaControles.
void reservado(QWidget& controle);
bool ehReservado(const QWidget& controle);
// A reserved control whose behaviour is now wired: enabled, and left to
// HabilitaControles again.
void libera(QWidget& controle);

// Read-only edits and enabled flags for every input control under `container`.
void HabilitaControles(QWidget& container, bool habilita);

} // namespace orbelan::products
