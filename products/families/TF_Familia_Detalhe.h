#pragma once

#include "framework/C_DetailGrid2.h"
#include "products/families/DadosFamilia.h"

#include <QLineEdit>

#include <functional>
#include <string>

class QTabWidget;
class QWidget;

namespace orbelan::technical_sheet {
class CampoPesquisa;
}

namespace orbelan::ui {
class DataCheckBox;
class DataEdit;
class DataRadioGroup;
class DataSource;
} // namespace orbelan::ui

namespace orbelan::products {

// "Detalhes Família": edits a family of the family list's query; its
// commit hook sends the family change notice inside the save.
class TF_Familia_Detalhe : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Familia_Detalhe(ui::DataSource& DS_Familia, DadosFamilia& dados, AvisoFamilia& aviso,
                       QWidget* parent = nullptr);

    AvisoFamilia& aviso; // Tipo_Operacao and EnviaWebHooks

    void EnviaWebHooksFamilia(bool Excluindo);
    // The layout that completes a family: no "Novo", code and name locked,
    // only "Informações Iniciais".
    void preparaParaCompletar();
    // An edit of the window by object name, focused with its page shown.
    void focaEdit(const char* nome);

    QTabWidget* PageControl1;
    QWidget* TabGeral;
    QWidget* TabInformacoesIniciais;
    ui::DataEdit* DBEdit12;
    ui::DataEdit* DBEdit2;
    ui::DataCheckBox* DBCheckBox4;
    ui::DataCheckBox* DBCheckBox5;
    technical_sheet::CampoPesquisa* DBEdit4;
    technical_sheet::CampoPesquisa* DBEdit5;
    technical_sheet::CampoPesquisa* DBEdit6;
    technical_sheet::CampoPesquisa* DBEdit1;
    technical_sheet::CampoPesquisa* edtTipoEFD;
    ui::DataEdit* DBEdit10;
    ui::DataRadioGroup* rgFormaCompra;
    ui::DataRadioGroup* rgClassificacao;
    ui::DataCheckBox* DBCheckBox1;
    technical_sheet::CampoPesquisa* edtLinha;
    technical_sheet::CampoPesquisa* edtGrupoICMS;
    ui::DataEdit* edtEspecieVolume;

protected:
    void FormShow() override;
    // However the window ends, after the base's closing step.
    void done(int resultado) override;

private:
    using Saida = void (DadosFamilia::*)(const std::string&);
    technical_sheet::CampoPesquisa* campo(QWidget* pai, const char* nome, const char* botao, const char* coluna,
                                          const char* descricao, Saida saida,
                                          std::function<FamiliaSql::Pesquisa()> pesquisa);
    // The exit check of a field: the family's rule `saida` over the typed code.
    void verificaCampo(QLineEdit* edit, Saida saida);
    void montaInformacoes(QWidget* pagina);

    ui::DataSource& DS_Familia_;
    DadosFamilia& dados_;
};

} // namespace orbelan::products
