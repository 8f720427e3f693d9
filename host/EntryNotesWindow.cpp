/*
 * Lists the entry notes and prints the chosen one on a chosen form and output. Selecting a row
 * reads the note again and positions note_ on it; the three choice boxes then write their codes
 * into note_ without storing them. Printing first sets up the devices of the shared printer, then
 * looks up the form's function by name and calls it with the note's key. Afterwards the row is
 * read once more, keeping the user's choices.
 */
#include "host/EntryNotesWindow.h"

#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Language.h"
#include "platform/ui/PopupEscape.h"
#include "platform/textprint/PdfDevice.h"
#include "platform/textprint/PrinterSetupDialog.h"
#include "platform/textprint/RawPrinterDevice.h"
#include "platform/textprint/SystemPrinterDevice.h"
#include "platform/textprint/TextFileDevice.h"
#include "platform/textprint/TextPrinter.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orbelan::host {

namespace {

// These values index both kColumnTitles and the texts array in showNote, so a new column needs an
// entry at the same place in each. Columns must stay last, as it is the count.
enum Column { Key, Number, Company, Issued, Client, Carrier, Property, Printed, Items, Columns };

// The window's texts in the session's language.
constexpr UserText kTitle{"Notas de Entrada", "Notas de Entrada", "Entry Notes"};
constexpr UserText kColumnTitles[Columns] = {
    {"Sequencial", "Secuencial", "Sequence"},    {"Nota", "Nota", "Note"},
    {"Empresa", "Empresa", "Company"},           {"Emissão", "Emisión", "Issued"},
    {"Cliente", "Cliente", "Client"},            {"Transportadora", "Transportista", "Carrier"},
    {"Propriedade rural", "Propiedad rural", "Rural property"},
    {"Impressa", "Impresa", "Printed"},          {"Itens", "Ítems", "Items"}};
constexpr UserText kYes{"Sim", "Sí", "Yes"};
constexpr UserText kNo{"Não", "No", "No"};
constexpr UserText kNone{"(nenhum)", "(ninguno)", "(none)"};
// The letters after & are Alt keys shared by the labels and the two buttons, so they must differ
// within each language. In English, for example, Client uses L because Carrier has C, and Close
// uses S because File has F.
constexpr UserText kClientLabel{"&Cliente:", "&Cliente:", "C&lient:"};
constexpr UserText kCarrierLabel{"&Transportadora:", "&Transportista:", "&Carrier:"};
constexpr UserText kPropertyLabel{"&Propriedade rural:", "&Propiedad rural:", "Rural &property:"};
constexpr UserText kFormLabel{"F&ormulário:", "F&ormulario:", "F&orm:"};
constexpr UserText kOutputLabel{"&Saída:", "&Salida:", "O&utput:"};
constexpr UserText kFileLabel{"&Arquivo:", "&Archivo:", "&File:"};
// In the order of PrintOutput.
constexpr UserText kOutputs[] = {{"Visualizar", "Vista previa", "Preview"},
                                 {"Impressora", "Impresora", "Printer"},
                                 {"PDF", "PDF", "PDF"},
                                 {"Texto", "Texto", "Text"}};
constexpr UserText kPrint{"&Imprimir", "&Imprimir", "Pri&nt"};
constexpr UserText kClose{"&Fechar", "Ce&rrar", "Clo&se"};
constexpr UserText kChooseNote{"Escolha a nota a imprimir.", "Elija la nota a imprimir.", "Choose the note to print."};
constexpr UserText kFileCaption{"Arquivo da impressão", "Archivo de la impresión", "Print file"};
constexpr UserText kTextFiles{"Texto (*.txt)", "Texto (*.txt)", "Text (*.txt)"};
constexpr UserText kDefaultFile{"nota-entrada.pdf", "nota-entrada.pdf", "entry-note.pdf"};

// The form the window starts on: the one of the first note of the demo
// database (1001), which the demo prints.
constexpr const char* kFirstForm = "ex_imprime_nota_entrada_kelvano";

QString text(const UserText& userText)
{
    return ui::localizedText(userText);
}

QString numberText(double value)
{
    // Format 'f' with no decimals writes 1001.0 as 1001 and keeps large codes out of exponent
    // notation.
    return QString::number(value, 'f', 0);
}

QString codeAndName(double code, const std::map<double, QString>& names)
{
    // Code 0 stands for no choice and gives an empty cell. A code missing from the map still shows
    // its number: 7 gives "7 - Name" when known and "7" when not.
    if (code == 0)
        return QString();
    const auto found = names.find(code);
    return numberText(code) + (found == names.end() ? QString() : QStringLiteral(" - ") + found->second);
}

// Fills a choice box: "(nenhum)" for 0 first when the value may be empty.
void fillChoices(QComboBox& box, const std::vector<Choice>& choices, std::map<double, QString>& names, bool none)
{
    // The entry carries 0.0, the same value an empty code reads as, so choose finds it for a note
    // without a client, carrier or property.
    if (none)
        box.addItem(text(kNone), 0.0);
    for (const Choice& choice : choices) {
        box.addItem(numberText(choice.code) + QStringLiteral(" - ") + choice.name, choice.code);
        // The grid takes its names from this map, so a box must be filled before showNote can
        // print names beside the codes.
        names[choice.code] = choice.name;
    }
}

// Where the window's files go unless the user chooses another place: the
// user's documents folder, else the home folder.
QDir userFolder()
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return documents.exists() ? documents : QDir::home();
}

void choose(QComboBox& box, double code)
{
    // With signals on, moving the box would write its code back into note_. For a code that is not
    // in the list, findData gives -1, which becomes entry 0, and the signal would replace the
    // note's code with 0.
    const QSignalBlocker block(box);
    box.setCurrentIndex(std::max(0, box.findData(code)));
}

} // namespace

EntryNotesWindow::EntryNotesWindow(PGconn* connection, textprint::TextPrinter& printer, EntryPointResolver resolve,
                                   QWidget* parent)
    : QWidget(parent), rows_(connection), note_(connection), printer_(printer), resolve_(std::move(resolve))
{
    setObjectName(QStringLiteral("F_NotaEntrada"));
    // Esc on an open list closes the list, not the window.
    ui::giveEscapeToPopups();
    setWindowTitle(text(kTitle));
    // buildControls must come before loadNotes: the rows need the name maps it fills, and
    // selecting the first row runs noteChosen, which uses the three boxes.
    buildControls();
    loadNotes();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The preferred size shrinks to the free screen area: on a screen 1024 wide and 728 high the
    // window gets 1024 by 680.
    resize(std::min(1180, screen.width()), std::min(680, screen.height()));
}

void EntryNotesWindow::buildControls()
{
    notes_ = new QTableWidget(0, Columns, this);
    notes_->setObjectName(QStringLiteral("G_Notas"));
    QStringList titles;
    for (const UserText& title : kColumnTitles)
        titles << text(title);
    notes_->setHorizontalHeaderLabels(titles);
    notes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    notes_->setSelectionMode(QAbstractItemView::SingleSelection);
    notes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    notes_->verticalHeader()->hide();
    notes_->horizontalHeader()->setStretchLastSection(true);
    ui::guardedConnect(notes_, &QTableWidget::itemSelectionChanged, this, &EntryNotesWindow::noteChosen);

    client_ = new QComboBox(this);
    client_->setObjectName(QStringLiteral("cbCliente"));
    carrier_ = new QComboBox(this);
    carrier_->setObjectName(QStringLiteral("cbTransportadora"));
    property_ = new QComboBox(this);
    property_->setObjectName(QStringLiteral("cbPropriedadeRural"));
    // The boxes are filled before their signals are connected, because the first item added to an
    // empty box becomes current and would call the setters on note_ before it has a note.
    fillChoices(*client_, rows_.clients(), clientNames_, true);
    fillChoices(*carrier_, rows_.carriers(), carrierNames_, true);
    fillChoices(*property_, rows_.ruralProperties(), propertyNames_, true);
    ui::guardedConnect(client_, &QComboBox::currentIndexChanged, this,
                       [this] { note_.setClient(client_->currentData().toDouble()); });
    ui::guardedConnect(carrier_, &QComboBox::currentIndexChanged, this,
                       [this] { note_.setCarrier(carrier_->currentData().toDouble()); });
    ui::guardedConnect(property_, &QComboBox::currentIndexChanged, this,
                       [this] { note_.setProperty(property_->currentData().toDouble()); });

    form_ = new QComboBox(this);
    form_->setObjectName(QStringLiteral("cbFormulario"));
    // The visible text is the layout's name and the item data its entry point; setForm and
    // printCurrent work with the data, so names can change freely.
    for (const library::PrintLayout& layout : library::printLayouts)
        form_->addItem(QString::fromUtf8(layout.name), QString::fromLatin1(layout.entryPoint));
    setForm(QString::fromLatin1(kFirstForm));
    output_ = new QComboBox(this);
    output_->setObjectName(QStringLiteral("cbSaida"));
    for (const UserText& output : kOutputs)
        output_->addItem(text(output));
    file_ = new QLineEdit(userFolder().filePath(text(kDefaultFile)), this);
    file_->setObjectName(QStringLiteral("edtArquivo"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("btnArquivo"));
    ui::guardedConnect(browse, &QPushButton::clicked, this, [this] { chooseFile(); });
    auto fileChoice = [this, browse] {
        file_->setEnabled(printsToFile());
        browse->setEnabled(printsToFile());
    };
    connect(output_, &QComboBox::currentIndexChanged, this, fileChoice);
    // Run once by hand, since no index change arrives for the initial output; the file field and
    // its button start disabled for Preview.
    fileChoice();

    auto* print = new QPushButton(text(kPrint), this);
    print->setObjectName(QStringLiteral("B_Imprimir"));
    print->setDefault(true);
    ui::guardedConnect(print, &QPushButton::clicked, this, &EntryNotesWindow::printCurrent);
    auto* close = new QPushButton(text(kClose), this);
    close->setObjectName(QStringLiteral("B_Fechar"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto* choices = new QFormLayout;
    choices->addRow(text(kClientLabel), client_);
    choices->addRow(text(kCarrierLabel), carrier_);
    choices->addRow(text(kPropertyLabel), property_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* printing = new QFormLayout;
    printing->addRow(text(kFormLabel), form_);
    printing->addRow(text(kOutputLabel), output_);
    auto* fileLabel = new QLabel(text(kFileLabel), this);
    // QFormLayout makes a buddy by itself for a widget but not for a nested layout, so without
    // this the label's Alt key would not reach the file field.
    fileLabel->setBuddy(file_);
    printing->addRow(fileLabel, fileRow);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(close);
    buttons->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addLayout(choices, 1);
    lower->addLayout(printing, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notes_, 1);
    layout->addLayout(lower);
}

void EntryNotesWindow::loadNotes()
{
    const std::vector<EntryNoteRow> notes = rows_.notes();
    notes_->setRowCount(static_cast<int>(notes.size()));
    for (int row = 0; row < static_cast<int>(notes.size()); ++row)
        showNote(row, notes[row]);
    notes_->resizeColumnsToContents();
    // Selecting the row raises the selection signal, which positions note_. With no notes nothing
    // is selected, and printCurrent asks for a note instead.
    if (!notes.empty())
        notes_->selectRow(0);
}

void EntryNotesWindow::showNote(int row, const EntryNoteRow& note)
{
    // The note number is padded to six digits, 123 to 000123; a longer one is shown whole and a
    // missing one leaves the cell blank.
    const QString texts[Columns] = {numberText(note.key),
                                    note.number ? QString::number(*note.number, 'f', 0).rightJustified(6, '0') : QString(),
                                    numberText(note.company),
                                    note.issued,
                                    codeAndName(note.client, clientNames_),
                                    codeAndName(note.carrier, carrierNames_),
                                    codeAndName(note.property, propertyNames_),
                                    text(note.printed.isEmpty() ? kNo : kYes),
                                    QString::number(note.items)};
    for (int column = 0; column < Columns; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        // The key is also kept as a number, so noteChosen and selectNote do not have to parse the
        // displayed text.
        if (column == Key)
            item->setData(Qt::UserRole, note.key);
        notes_->setItem(row, column, item);
    }
}

void EntryNotesWindow::noteChosen()
{
    const int row = notes_->currentRow();
    if (row < 0)
        return;
    // The note is read from the database instead of the grid, so it starts from the stored client,
    // carrier and property, and choices made earlier for it are dropped.
    const std::optional<EntryNoteRow> note = rows_.note(notes_->item(row, Key)->data(Qt::UserRole).toDouble());
    if (!note)
        return;
    note_.positionOn(*note);
    choose(*client_, note->client);
    choose(*carrier_, note->carrier);
    choose(*property_, note->property);
}

bool EntryNotesWindow::selectNote(double key)
{
    for (int row = 0; row < notes_->rowCount(); ++row) {
        if (notes_->item(row, Key)->data(Qt::UserRole).toDouble() == key) {
            notes_->selectRow(row);
            // selectRow raises no signal when the row is already selected, so this call makes sure
            // the note is read again in that case too. When the signal did fire, the second read
            // just repeats the first.
            noteChosen();
            return true;
        }
    }
    // A note the window does not list: no client, carrier or property.
    notes_->clearSelection();
    // This has to follow clearSelection: that call can raise the selection signal, and noteChosen
    // would then position note_ on the row that is still current. Positioning last makes the
    // requested key win.
    EntryNoteRow none;
    none.key = key;
    note_.positionOn(none);
    return false;
}

void EntryNotesWindow::setForm(const QString& entryPoint)
{
    // An entry point that no layout has gives -1, which leaves the box without a choice.
    form_->setCurrentIndex(form_->findData(entryPoint));
}

void EntryNotesWindow::setOutput(PrintOutput output, const QString& file)
{
    output_->setCurrentIndex(int(output));
    // An empty name keeps the file already in the field, so a caller can switch the output alone.
    if (!file.isEmpty())
        file_->setText(file);
}

bool EntryNotesWindow::printsToFile() const
{
    // Relies on the file outputs standing at the end of PrintOutput: a new device belongs before
    // Pdf, a new kind of file after it.
    return output_->currentIndex() >= int(PrintOutput::Pdf);
}

bool EntryNotesWindow::chooseFile()
{
    const bool pdf = output_->currentIndex() == int(PrintOutput::Pdf);
    const QFileInfo current(file_->text());
    ui::FileRequest request;
    request.mode = ui::FileMode::Save;
    request.caption = text(kFileCaption);
    // The dialog opens at the folder and name now in the field; a relative path is resolved
    // against the current directory.
    request.directory = current.absolutePath();
    request.fileName = current.fileName();
    request.filter = pdf ? QStringLiteral("PDF (*.pdf)") : text(kTextFiles);
    request.defaultSuffix = pdf ? QStringLiteral("pdf") : QStringLiteral("txt");
    const std::optional<QString> chosen = ui::dialogs().file(request);
    if (chosen)
        file_->setText(*chosen);
    // False means the user cancelled; the field then keeps its old file.
    return chosen.has_value();
}

bool EntryNotesWindow::outputFileMayBeWritten()
{
    // The tests stop at the first that is true. Preview and Printer ask nothing; for a file, a
    // refused replacement leads to the file dialog, and cancelling that as well gives false, which
    // stops the print before any device is made.
    return !printsToFile() || ui::confirmReplace(file_->text()) || chooseFile();
}

// Files are written without the printer dialog; the printer and the
// preview go through the desktop's.
std::shared_ptr<textprint::PdfDevice> EntryNotesWindow::applyOutput()
{
    const auto output = PrintOutput(output_->currentIndex());
    std::shared_ptr<textprint::PrintDevice> spooled, direct;
    std::shared_ptr<textprint::PdfDevice> pdf;
    if (output == PrintOutput::Pdf)
        spooled = pdf = std::make_shared<textprint::PdfDevice>(file_->text());
    else if (output == PrintOutput::Text)
        spooled = std::make_shared<textprint::TextFileDevice>(file_->text());
    if (spooled) {
        // Both printer slots get the same device, so spooled and direct output end up in one file.
        // The desktop outputs get two separate devices instead.
        direct = spooled;
        printer_.setSetupDialog(std::make_shared<textprint::ScriptedPrinterSetupDialog>(true));
    } else {
        spooled = std::make_shared<textprint::SystemPrinterDevice>();
        direct = std::make_shared<textprint::RawPrinterDevice>();
        printer_.setSetupDialog(std::make_shared<textprint::QtPrinterSetupDialog>());
    }
    printer_.setSpooledDevice(spooled);
    printer_.setDirectDevice(direct);
    // Assigned at every print because printer_ outlives the call: a preview followed by a PDF must
    // turn the flag off again.
    printer_.OpcoesPreview.Preview = output == PrintOutput::Preview;
    // Null for every output except PDF, which tells the caller whether there is a document to
    // finish.
    return pdf;
}

void EntryNotesWindow::printWith(const std::string& entryPoint, double key)
{
    // The function is looked up again at each print, so the window keeps no pointer to it between
    // prints.
    library::PrintEntryPoint* print = resolve_(entryPoint);
    print(this, &printer_, key);
}

void EntryNotesWindow::printCurrent()
{
    if (!note_.positioned()) {
        ui::showMessageBox(text(kChooseNote), windowTitle(), ui::BoxIcon::Information);
        return;
    }
    if (!outputFileMayBeWritten())
        return;
    // Declared outside the try so that the document can be finished after a failed print as well
    // as after a good one.
    std::shared_ptr<textprint::PdfDevice> pdf;
    try {
        pdf = applyOutput();
        printWith(form_->currentData().toString().toStdString(), note_.row().key);
    } catch (const SilentAbort&) {
        // The user was told.
    } catch (const std::exception& error) {
        ui::showMessageBox(QString::fromUtf8(error.what()), windowTitle(), ui::BoxIcon::Error);
    }
    // The file is whole when the print ends, not when the window closes.
    if (pdf)
        pdf->finish();
    // Also runs after an error, since a print may have stored something before it failed; the row
    // then shows what the database holds.
    refreshCurrentRow();
}

void EntryNotesWindow::refreshCurrentRow()
{
    const int row = notes_->currentRow();
    // Found by the key in note_, while the grid row comes from the table's current row; with no
    // current row or no stored note, nothing is redrawn.
    const std::optional<EntryNoteRow> note = rows_.note(note_.row().key);
    if (row < 0 || !note)
        return;
    // The choices made for the note stay; the stored columns are read again.
    EntryNoteRow shown = *note;
    shown.client = note_.row().client;
    shown.carrier = note_.row().carrier;
    shown.property = note_.row().property;
    showNote(row, shown);
    // A number given at the first print may be longer than the column.
    notes_->resizeColumnToContents(Number);
    // Makes the number just read the applied one and ends any edit or pending update, so a later
    // cancelUpdates goes back to this number and not to the one from before the print.
    note_.positionOn(shown);
}

} // namespace orbelan::host
