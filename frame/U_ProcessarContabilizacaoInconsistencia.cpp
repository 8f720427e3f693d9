/*
 * Shows the rows of the inconsistency table in a read-only grid and prints the same list on A4.
 * The constructor prepares the query, the grid and the header texts but leaves the query closed.
 * Each open of Q_Inconsistencia runs ShowColumns, which picks and titles the grid's columns and
 * writes the row total. Printing asks for a printer, builds a new report from the band functions
 * and the grid's dataset model, fills in the company and the period, and sends the laid-out pages
 * to the printer.
 */
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"

#include "frame/FormatSettings.h"
#include "frame/GlobalRoutines.h"
#include "platform/report/Devices.h"
#include "platform/report/Layout.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::frame {

namespace {

// Pairs a field of the result with the title the grid gives it.
struct Column {
    const char* field;
    const char* title;
};
// Acts as the list of visible fields as well as their titles: a field not named here is hidden.
// DESCRICAO is the 250-character cut made in the SQL, so the full DESCRICAO_ERRO does not show in
// the grid.
constexpr Column kColumns[] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
    {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"},
};

// Drops the time of day. A null value gives an empty cell and never reaches the date conversion.
QString shortDate(const QVariant& value)
{
    return value.isNull() ? QString() : DateToStr(value.toDateTime().date());
}

// Takes the element by value, so the caller gets a changed copy and can wrap a factory call
// directly.
report::Element bold(report::Element element, int size = 9)
{
    element.font.setBold(true);
    element.font.setPointSize(size);
    return element;
}

// Each box reads left, top, width, height. The column titles start at 0, 20, 44, 66, 84 and 112,
// the same lefts as the fields in detail(), so a column must be moved in both. The last one ends
// at 112 + 85 = 197, the width of the rule below it.
report::Band pageHeader()
{
    using report::Element;
    report::Band band;
    band.height = 27;
    band.elements = {
        bold(Element::label("ppLabel1", {0, 0, 197, 7},
                            QStringLiteral("Relação Inconsistências Contabilização")),
             12),
        bold(Element::label("ppLabel2", {0, 8, 18, 5}, QStringLiteral("Empresa:"))),
        Element::label("pplbEmpresa", {18, 8, 140, 5}, {}),
        bold(Element::label("ppLabel3", {0, 13, 18, 5}, QStringLiteral("Período:"))),
        Element::label("pplbPeriodo", {18, 13, 100, 5}, {}),
        bold(Element::label("ppLabel4", {0, 20, 18, 5}, QStringLiteral("Empresa"))),
        bold(Element::label("ppLabel5", {20, 20, 22, 5}, QStringLiteral("Data"))),
        bold(Element::label("ppLabel6", {44, 20, 20, 5}, QStringLiteral("Chave"))),
        bold(Element::label("ppLabel7", {66, 20, 16, 5}, QStringLiteral("Espécie"))),
        bold(Element::label("ppLabel8", {84, 20, 26, 5}, QStringLiteral("Documento"))),
        bold(Element::label("ppLabel9", {112, 20, 85, 5}, QStringLiteral("Descrição"))),
        Element::line("ppLine1", {0, 26, 197, 0}),
    };
    // Positions in the list above, counted from 0: 5 is the "Empresa" column title and 7 is
    // "Chave", aligned right like their values in detail(). An element inserted before them shifts
    // these numbers.
    band.elements[5].alignment = Qt::AlignRight | Qt::AlignTop;
    band.elements[7].alignment = Qt::AlignRight | Qt::AlignTop;
    return band;
}

// One printed row. Its fields are bound by name, so they must exist in the result of
// Q_Inconsistencia.
report::Band detail()
{
    using report::Element;
    report::Band band;
    band.height = 5;
    Element empresa = Element::dataField("ppDBText1", {0, 0, 18, 4.5}, QStringLiteral("CODIGO_EMPRESA"));
    empresa.alignment = Qt::AlignRight | Qt::AlignTop;
    Element data = Element::dataField("ppDBText2", {20, 0, 22, 4.5}, QStringLiteral("DATA"));
    // Without this function the column would not go through the null test and the date-only text
    // of shortDate.
    data.format = shortDate;
    Element chave = Element::dataField("ppDBText3", {44, 0, 20, 4.5}, QStringLiteral("CHAVE"));
    chave.alignment = Qt::AlignRight | Qt::AlignTop;
    // The description comes from DESCRICAO_ERRO, the whole text, and not from the shortened
    // DESCRICAO of the grid.
    band.elements = {
        empresa,
        data,
        chave,
        Element::dataField("ppDBText4", {66, 0, 16, 4.5}, QStringLiteral("ESPECIE")),
        Element::dataField("ppDBText5", {84, 0, 26, 4.5}, QStringLiteral("DOCUMENTO")),
        Element::memo("ppDBMemo1", {112, 0, 85, 4.5}, QStringLiteral("DESCRICAO_ERRO")),
    };
    return band;
}

report::Band pageFooter()
{
    using report::Element;
    report::Band band;
    band.height = 8;
    band.elements = {
        Element::line("ppLine2", {0, 1, 197, 0}),
        Element::label("ppLabel10", {0, 2, 80, 4}, QStringLiteral("ZORPA - Sistemas Corporativos")),
        Element::label("ppLabel11", {118, 2, 16, 4}, QStringLiteral("Emissão:")),
        Element::systemData("ppSystemVariable1", {134, 2, 25, 4}, report::SystemVariable::PrintDate),
        Element::label("ppLabel12", {165, 2, 12, 4}, QStringLiteral("Pag.:")),
        Element::systemData("ppSystemVariable2", {177, 2, 20, 4}, report::SystemVariable::PageNumber),
    };
    return band;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"));
    ui::guardedConnect(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    Q_Inconsistencia.setObjectName("Q_Inconsistencia");
    // The alias "descricao" is what kColumns looks for; renaming it would hide the description in
    // the grid.
    Q_Inconsistencia.sql().assign({"select i.*,", "substr(i.descricao_erro, 1, 250) descricao",
                                   "from ZORPA_fis.inconsistencia_contabilizacao i", "order by i.data,",
                                   "i.especie"});
    Q_Inconsistencia.events().afterOpen = [this](db::Query&) { ShowColumns(); };

    DS_Inconsistencia = new ui::DataSource(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setDataSource(DS_Inconsistencia);
    cxGrid1Footer = new QLabel(this);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    // The stretch of 1 gives the grid all the spare height, while the total keeps its own.
    body()->addWidget(cxGrid1, 1);
    body()->addWidget(cxGrid1Footer);

    // FormCreate: the period runs from today to today.
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresa().toFloat());
    // The date comes from the server, so the workstation's clock has no part in the printed
    // period.
    const QString hoje = DateToStr(RetornaDataServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

// Members are destroyed before the QWidget base deletes its children, so children left to the base
// would outlive the query. Deleting a child here also takes it off its parent's list, so it is not
// deleted twice.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid and the data source read Q_Inconsistencia: they go first.
    delete cxGrid1;
    delete DS_Inconsistencia;
}

void TF_ProcessarContabilizacaoInconsistencia::ShowColumns()
{
    for (int i = 0; i < Q_Inconsistencia.fieldCount(); ++i) {
        db::Field& field = Q_Inconsistencia.field(i);
        const auto column = std::find_if(std::begin(kColumns), std::end(kColumns),
                                         [&](const Column& c) { return db::sameName(c.field, field.name()); });
        field.setVisible(column != std::end(kColumns));
        if (column != std::end(kColumns))
            field.setDisplayLabel(column->title);
    }
    // The Brazilian locale groups thousands with a point: 1234 rows read "Total:1.234".
    cxGrid1Footer->setText(QStringLiteral("Total:")
                           + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Q_Inconsistencia.recordCount()));
}

report::Report TF_ProcessarContabilizacaoInconsistencia::Relatorio()
{
    report::Report relatorio;
    relatorio.page = report::PageSetup::a4(6.35);
    // Only the bottom margin differs from the 6.35 given to the others.
    relatorio.page.margins.setBottom(19.05);
    relatorio.pageHeader = pageHeader();
    relatorio.pageFooter = pageFooter();
    relatorio.body.data = cxGrid1->datasetModel();
    relatorio.body.detail = detail();
    RelatorioBeforePrint(relatorio);
    return relatorio;
}

// The two names must stay those set in pageHeader(), because the elements found are used without a
// test.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report& relatorio)
{
    relatorio.pageHeader.element(QStringLiteral("pplbEmpresa"))->text = sEmpresaContabil;
    relatorio.pageHeader.element(QStringLiteral("pplbPeriodo"))->text = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer;
    // A cancelled dialog ends here, before any report is built.
    if (!ui::dialogs().printer(printer, true))
        return;
    report::printDocument(report::layOut(Relatorio()), printer);
}

} // namespace orbelan::frame
