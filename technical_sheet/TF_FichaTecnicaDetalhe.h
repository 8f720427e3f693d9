#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"
#include "technical_sheet/ArvoreItens.h"
#include "technical_sheet/DocumentoFicha.h"
#include "technical_sheet/EstruturaFicha.h"
#include "technical_sheet/ItensFicha.h"

#include <QLabel>

#include <memory>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class QTreeWidgetItem;

namespace orbelan::ui {
class DataEdit;
class DataGrid;
class DataRadioGroup;
class TreeList;
}

namespace orbelan::technical_sheet {

class ArvoreFichaTecnica;
class CampoPesquisa;
class TF_FichaTecnicaDetalheItem;
class TF_FichaTecnicaDetalheProcesso;

// A label that reads as a link: hand cursor, bold underline under the
// pointer, red while pressed, navy otherwise.
class RotuloLink : public QLabel {
    Q_OBJECT
public:
    explicit RotuloLink(QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void estilo(bool sobre, bool pressionado);
    bool sobre_ = false;
};

// "Detalhes Ficha Técnica": edits the current row of the sheets' query (the
// list's MainTable): the header and document, the item tree, the processes
// and the unit conversions. Items, processes and conversions are written
// when each is saved; the header waits for the sheet's save.
class TF_FichaTecnicaDetalhe : public framework::TF_DetailGrid5, public ArvoreItens {
    Q_OBJECT
public:
    explicit TF_FichaTecnicaDetalhe(db::Query& fichas, QWidget* parent = nullptr);
    ~TF_FichaTecnicaDetalhe() override;

    // Tree operations (the item editor calls the first two).
    void IncluiItemTreeView(QTreeWidgetItem* ParentNode) override;
    void AlteraItemTreeView(QTreeWidgetItem* Popup_CurrentNode) override;
    void DeleteOption(QTreeWidgetItem* CurrentNode);
    void LocalizaRegistro();
    // Rebuilds the tree of `ficha` without showing the window.
    void create_menu(double ficha);
    ArvoreFichaTecnica& arvore() const { return *arvore_; }

    void b_AdicionaItemClick();
    void b_ModificaItemClick();
    void b_ExcluiItemClick();
    void TreeList1Change();
    // The drop of `origem` on `destino`: the checks, the question, the move.
    void moveItem(QTreeWidgetItem* origem, QTreeWidgetItem* destino);

    void b_AdicionaProcessoClick();
    void b_ModificaProcessoClick();
    void b_ExcluiProcessoClick();
    void b_ExcluiUnidadeClick();
    void adicionaUnidade();
    void pesquisaUnidadeGrade();

    ItensFicha itens;
    EstruturaFicha estrutura;
    DocumentoFicha documento;
    db::Query Q_Processo;
    db::UpdateSql UPD_Processo{"UPD_Processo"};
    db::Query Q_Unidade;
    db::UpdateSql UPD_Unidade{"UPD_Unidade"};

    ui::DataEdit* edtCodigo;
    ui::DataRadioGroup* rgTipo;
    ui::DataEdit* edtDescricao;
    CampoPesquisa* edtUnidade;
    ui::DataEdit* edtFator;
    QToolButton* btnAdicDocumento;
    QToolButton* btnExcDocumento;
    RotuloLink* lblNomeDocumento;
    QTabWidget* PageControl1;
    ui::TreeList* TreeList1;
    QToolButton* b_AdicionaItem;
    QToolButton* b_ModificaItem;
    QToolButton* b_ExcluiItem;
    ui::DataGrid* grdProcesso;
    QToolButton* b_AdicionaProcesso;
    QToolButton* b_ModificaProcesso;
    QToolButton* b_ExcluiProcesso;
    ui::DataGrid* grdUnidade;
    QToolButton* b_ExcluiUnidade;
    QToolButton* b_AdicionaUnidade; // hidden: the grid's "Adiciona"

    TF_FichaTecnicaDetalheItem* F_FichaTecnicaDetalheItem;
    TF_FichaTecnicaDetalheProcesso* F_FichaTecnicaDetalheProcesso;
    QTreeWidgetItem* Popup_CurrentNode = nullptr;
    int novo_subgrupo = 0;

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaCabecalho();
    void montaItens();
    void montaProcessos();
    void montaUnidades();
    void preparaConsultas();
    void salvaCabecalho();
    double ficha() const;
    void atualizaItens();
    void mostraDocumento();
    void reabre(db::Query& q);
    void unidadeDeixada(int coluna);
    void gravaUnidade();

    db::Query& fichas_;
    ui::DataSource DS_Fichas;
    ui::DataSource DS_Processo;
    ui::DataSource DS_Unidade;
    std::unique_ptr<ArvoreFichaTecnica> arvore_;
    QMetaObject::Connection selecaoUnidade_;
};

} // namespace orbelan::technical_sheet
