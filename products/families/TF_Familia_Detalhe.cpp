/*
 * Builds the window that edits one family, with its controls bound to columns of the list's query.
 * Each code field made by campo() joins a bound edit, a description read from another column and a
 * rule of DadosFamilia that runs when the edit is left and again after a lookup choice. FormShow
 * installs the commit hook that passes the save on to the notice, and done() resets the shared
 * notice record. preparaParaCompletar() has to run before the window is shown, because FormShow
 * picks the first page by what is hidden.
 */
#include "products/families/TF_Familia_Detalhe.h"

#include "frame/GlobalRoutines.h"
#include "framework/PesquisaGlobal.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "platform/ui/WindowSize.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::products {

namespace {

// The global lookup over a statement: the chosen row's second column.
db::Value pesquisa(const FamiliaSql::Pesquisa& p)
{
    // The lookup window is reached through a global pointer, so each call sets the statement,
    // result column and search mode again instead of relying on what an earlier lookup left. The
    // statement goes in before the parameters, which are found by name in it.
    auto& dialogo = *framework::F_PesquisaGlobal;
    dialogo.Query.close();
    dialogo.Query.sql().assign(p.sql);
    for (const auto& [nome, valor] : p.parametros)
        dialogo.Query.paramByName(nome).setValue(valor);
    // The lookup statements must return the code as their second column, since campo() writes this
    // result into the code field.
    dialogo.ResultField = 2;
    dialogo.WordSearch = p.wordSearch;
    return dialogo.Open();
}

ui::DataEdit* dataEdit(ui::DataSource& fonte, QWidget* pai, const char* nome, const char* coluna, int largura)
{
    auto* edit = new ui::DataEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->bind(fonte.link(coluna));
    // Zero leaves the width to the layout, as for the name edit; the code edit passes 90.
    if (largura)
        edit->setFixedWidth(largura);
    return edit;
}

ui::DataCheckBox* dataCheck(ui::DataSource& fonte, QWidget* pai, const char* nome, const char* legenda,
                            const char* coluna)
{
    auto* check = new ui::DataCheckBox(pai);
    check->setObjectName(QString::fromLatin1(nome));
    check->setText(QString::fromUtf8(legenda));
    check->setStoredValues(QStringLiteral("1"), QStringLiteral("0"));
    check->bind(fonte.link(coluna));
    return check;
}

ui::DataRadioGroup* dataRadio(ui::DataSource& fonte, QWidget* pai, const char* nome, const char* legenda,
                              const char* coluna, const QStringList& itens, const QStringList& codigos)
{
    auto* radio = new ui::DataRadioGroup(pai);
    radio->setObjectName(QString::fromLatin1(nome));
    radio->setTitle(QString::fromUtf8(legenda));
    radio->setItems(itens, static_cast<int>(itens.size()));
    // Captions and codes pair by position, so both lists need the same length and order: for the
    // purchase form, the second caption "Compra Direta" goes with "DI".
    radio->setValues(codigos);
    radio->bind(fonte.link(coluna));
    return radio;
}

} // namespace

TF_Familia_Detalhe::TF_Familia_Detalhe(ui::DataSource& DS_Familia, DadosFamilia& dados, AvisoFamilia& aviso,
                                       QWidget* parent)
    : TF_DetailGrid2(parent), aviso(aviso), DS_Familia_(DS_Familia), dados_(dados)
{
    setObjectName(QStringLiteral("F_Familia_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Família"));
    // Code and name sit above the pages, so they stay in view whichever page is chosen.
    auto* cabecalho = new QWidget(this);
    auto* linhaCabecalho = new QFormLayout(cabecalho);
    DBEdit12 = dataEdit(DS_Familia, cabecalho, "DBEdit12", "CODIGO_FAMILIA", 90);
    DBEdit2 = dataEdit(DS_Familia, cabecalho, "DBEdit2", "NOME", 0);
    linhaCabecalho->addRow(QStringLiteral("Código"), DBEdit12);
    linhaCabecalho->addRow(QStringLiteral("Descrição"), DBEdit2);
    body()->addWidget(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGeral = new QWidget(PageControl1);
    TabGeral->setObjectName(QStringLiteral("TabGeral"));
    auto* geral = new QVBoxLayout(TabGeral);
    DBCheckBox4 = dataCheck(DS_Familia, TabGeral, "DBCheckBox4", "Imprimir Registro Inventário", "IMPRIME_INVENTARIO");
    DBCheckBox5 = dataCheck(DS_Familia, TabGeral, "DBCheckBox5", "Informa Lote Validade na Compra",
                            "LOTE_VALIDADE_COMPRA");
    geral->addWidget(DBCheckBox4);
    geral->addWidget(DBCheckBox5);
    geral->addStretch(1);
    PageControl1->addTab(TabGeral, QStringLiteral("Geral"));
    TabInformacoesIniciais = new QWidget(PageControl1);
    TabInformacoesIniciais->setObjectName(QStringLiteral("TabInformacoesIniciais"));
    montaInformacoes(TabInformacoesIniciais);
    PageControl1->addTab(TabInformacoesIniciais, QStringLiteral("Informações Iniciais"));
    body()->addWidget(PageControl1, 1);

    FirstTabField = DBEdit2;
    ui::fitToScreen(*this, QSize(661, 510));
}

// The rule arrives as a member pointer, which lets one function serve all seven code fields. The
// text is trimmed first: " 12 " reaches the rule as "12", and a field of blanks counts as empty.
void TF_Familia_Detalhe::verificaCampo(QLineEdit* edit, Saida saida)
{
    (dados_.*saida)(edit->text().trimmed().toStdString());
}

// Builds a code field with its search button and description. `consulta` is called at each search,
// not here, so the statement is made anew every time.
technical_sheet::CampoPesquisa* TF_Familia_Detalhe::campo(QWidget* pai, const char* nome, const char* botao,
                                                           const char* coluna, const char* descricao, Saida saida,
                                                           std::function<FamiliaSql::Pesquisa()> consulta)
{
    auto* c = new technical_sheet::CampoPesquisa(nome, DS_Familia_.link(coluna), pai, 90);
    c->botao()->setObjectName(QString::fromLatin1(botao));
    c->mostraDescricao(DS_Familia_.link(descricao));
    c->descricao()->setStyleSheet(QStringLiteral("color: navy;"));
    auto* edit = c->edit();
    const std::function<void()> verifica = std::bind_front(&TF_Familia_Detalhe::verificaCampo, this, edit, saida);
    ui::setExitCheck(*edit, verifica);
    // The lambda below outlives this call, so it gets its own copy of the column name.
    const std::string campoDoCodigo = coluna;
    c->aoPesquisar = [this, edit, verifica, consulta, campoDoCodigo] {
        const db::Value escolhido = pesquisa(consulta());
        // A null result means nothing was chosen: field and text stay as they were and the rule
        // does not run.
        if (escolhido.isNull())
            return;
        dados_.Q_Familia.fieldByName(campoDoCodigo).setValue(escolhido);
        // The rule reads the edit's text, not the query field, so the text must be set before
        // verifica() runs. Choosing code 7 puts 7 in the field and "7" in the edit, and the rule
        // receives "7".
        edit->setText(QString::fromStdString(escolhido.toString()));
        verifica();
    };
    return c;
}

void TF_Familia_Detalhe::montaInformacoes(QWidget* pagina)
{
    auto* layout = new QVBoxLayout(pagina);
    auto* basicos = new QGroupBox(QStringLiteral("Dados Básicos"), pagina);
    auto* form = new QFormLayout(basicos);
    DBEdit4 = campo(basicos, "DBEdit4", "b_identificacao", "CODIGO_IDENTIFICACAO", "DESCRICAO_IDENTIFICACAO",
                    &DadosFamilia::saidaIdentificacao, [] { return FamiliaSql::identificacao(); });
    DBEdit5 = campo(basicos, "DBEdit5", "b_almoxarifado", "CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO",
                    &DadosFamilia::saidaAlmoxarifado, [] { return FamiliaSql::almoxarifado(); });
    DBEdit6 = campo(basicos, "DBEdit6", "b_unidade", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA",
                    &DadosFamilia::saidaUnidade, [] { return FamiliaSql::unidade(); });
    DBEdit1 = campo(basicos, "DBEdit1", "b_marca", "CODIGO_MARCA", "DESCRICAO_MARCA", &DadosFamilia::saidaMarca,
                    [] { return FamiliaSql::marca(); });
    // FamiliaSql::tipoEfd has two overloads, so its bare name could not be turned into a
    // std::function; the lambda picks the one without arguments. The same holds for linha and
    // grupoIcms below.
    edtTipoEFD = campo(basicos, "edtTipoEFD", "btnTipoEFD", "CODIGO_TIPO_EFD", "DESCRICAO_TIPO_ITEM_EFD",
                       &DadosFamilia::saidaTipoEfd, [] { return FamiliaSql::tipoEfd(); });
    // The lead time refers to no other table here, so it is a plain bound edit without search
    // button or exit rule.
    DBEdit10 = dataEdit(DS_Familia_, basicos, "DBEdit10", "LEAD_TIME", 90);
    rgFormaCompra = dataRadio(DS_Familia_, basicos, "rgFormaCompra", "Forma Compra", "FORMA_COMPRA",
                              {QStringLiteral("Processo de Compra"), QStringLiteral("Compra Direta"), QStringLiteral("Ambos")},
                              {QStringLiteral("PC"), QStringLiteral("DI"), QStringLiteral("A")});
    rgClassificacao = dataRadio(DS_Familia_, basicos, "rgClassificacao", "Classificação", "CLASSIFICACAO_XYZ",
                                {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")},
                                {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    DBCheckBox1 = dataCheck(DS_Familia_, basicos, "DBCheckBox1", "Aplicação Direta", "APLICACAO_DIRETA");
    form->addRow(QStringLiteral("Identificação"), DBEdit4);
    form->addRow(QStringLiteral("Almoxarifado"), DBEdit5);
    form->addRow(QStringLiteral("Unidade Medida"), DBEdit6);
    form->addRow(QStringLiteral("Marca"), DBEdit1);
    form->addRow(QStringLiteral("Tipo EFD"), edtTipoEFD);
    form->addRow(QStringLiteral("Lead Time"), DBEdit10);
    form->addRow(rgFormaCompra);
    form->addRow(rgClassificacao);
    form->addRow(DBCheckBox1);
    layout->addWidget(basicos);

    auto* produto = new QGroupBox(QStringLiteral("Dados Básicos para Produto"), pagina);
    auto* formProduto = new QFormLayout(produto);
    edtLinha = campo(produto, "edtLinha", "b_Linha", "CODIGO_LINHA", "DESCRICAO_LINHA", &DadosFamilia::saidaLinha,
                     [] { return FamiliaSql::linha(); });
    edtGrupoICMS = campo(produto, "edtGrupoICMS", "btnGrupoICMS", "CODIGO_GRUPO_ICMS", "DESCRICAO_GRUPO_ICMS",
                         &DadosFamilia::saidaGrupoIcms, [] { return FamiliaSql::grupoIcms(); });
    edtEspecieVolume = dataEdit(DS_Familia_, produto, "edtEspecieVolume", "ESPECIE_VOLUME", 90);
    formProduto->addRow(QStringLiteral("Linha"), edtLinha);
    formProduto->addRow(QStringLiteral("Grupo ICMS"), edtGrupoICMS);
    formProduto->addRow(QStringLiteral("Espécie Volume"), edtEspecieVolume);
    layout->addWidget(produto);
    layout->addStretch(1);
}

void TF_Familia_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    // Page 0 is "Geral". It is chosen at every show unless preparaParaCompletar() has hidden it,
    // in which case the window opens on the initial information.
    PageControl1->setCurrentWidget(PageControl1->isTabVisible(0) ? TabGeral : TabInformacoesIniciais);
    OnCommit = [this](bool Excluindo) { EnviaWebHooksFamilia(Excluindo); };
}

void TF_Familia_Detalhe::done(int resultado)
{
    // The base closes first, so whatever it still does sees the notice as the edit left it. The
    // reset matters because the list sets only Tipo_Operacao before opening the editor: an "S"
    // left in EnviaWebHooks could carry over into the next edit.
    TF_DetailGrid2::done(resultado);
    aviso.Tipo_Operacao = "N";
    aviso.EnviaWebHooks = "N";
}

void TF_Familia_Detalhe::EnviaWebHooksFamilia(bool Excluindo)
{
    dados_.enviaAvisoFamilia(Excluindo);
}

// Nothing here restores the normal layout, so a window prepared this way keeps it for the rest of
// its life; completaFamilia therefore works on a list and editor of its own.
void TF_Familia_Detalhe::preparaParaCompletar()
{
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    // Novo1 is an object separate from the button, so it has to be disabled as well.
    Novo1->setEnabled(false);
    for (ui::DataEdit* edit : {DBEdit12, DBEdit2}) {
        edit->setReadOnly(true);
        QPalette cores = edit->palette();
        // Read-only alone does not change the background, so the edit takes the button colour to
        // look locked.
        cores.setColor(QPalette::Base, palette().color(QPalette::Button));
        edit->setPalette(cores);
    }
    // The page is hidden, not removed: it keeps its index, which the test in FormShow relies on.
    PageControl1->setTabVisible(PageControl1->indexOf(TabGeral), false);
    PageControl1->setCurrentWidget(TabInformacoesIniciais);
}

void TF_Familia_Detalhe::focaEdit(const char* nome)
{
    auto* edit = findChild<QWidget*>(QString::fromLatin1(nome));
    // An unknown name or a disabled edit leaves the focus where it is. A read-only edit is still
    // enabled, so it can receive the focus.
    if (edit && edit->isEnabled())
        frame::FocaControle(*edit);
}

} // namespace orbelan::products
