#pragma once

#include "host/CurrentNote.h"
#include "library/EntryNoteWindow.h"
#include "library/EntryPoints.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace orbelan::textprint {
class PdfDevice;
class TextPrinter;
}

namespace orbelan::host {

// Where the window's prints go.
enum class PrintOutput { Preview, Printer, Pdf, Text };

// The host's entry-note window: the notes of the database, the client,
// carrier and rural property chosen for the current note, the form to print
// it on and where the print goes. A print calls the form's entry point with
// the window as owner, the host's one printing component and the note's key.
class EntryNotesWindow : public QWidget, public library::EntryNoteWindow {
    Q_OBJECT
    Q_INTERFACES(orbelan::library::EntryNoteWindow)

public:
    using EntryPointResolver = std::function<library::PrintEntryPoint*(const std::string& name)>;

    EntryNotesWindow(PGconn* connection, textprint::TextPrinter& printer, EntryPointResolver resolve,
                     QWidget* parent = nullptr);

    // Positions the window on the note; false when it does not list it.
    bool selectNote(double key);
    void setForm(const QString& entryPoint);
    void setOutput(PrintOutput output, const QString& file = {});
    // Prints the note `key` with the entry point; errors pass on.
    void printWith(const std::string& entryPoint, double key);
    // The Imprimir button: the current note on the chosen form and output;
    // errors are shown, a silent abort is not.
    void printCurrent();

    double codigoCliente() const override { return note_.row().client; }
    double sequencialTransportadora() const override { return note_.row().carrier; }
    double idPropriedadeRural() const override { return note_.row().property; }
    bool editingOrInserting() const override { return note_.editingOrInserting(); }
    void edit() override { note_.edit(); }
    void setNotaEntrada(double number) override { note_.setNotaEntrada(number); }
    void post() override { note_.post(); }
    void commitUpdates() override { note_.commitUpdates(); }
    void cancelUpdates() override { note_.cancelUpdates(); }
    bool inTransaction() const override { return note_.inTransaction(); }
    void startTransaction() override { note_.startTransaction(); }
    void commit() override { note_.commit(); }
    void rollback() override { note_.rollback(); }

    const CurrentNote& currentNote() const { return note_; }

private:
    void buildControls();
    void loadNotes();
    void showNote(int row, const EntryNoteRow& note);
    void noteChosen();
    // Sets the printing component up for the chosen output; the PDF file's
    // device when the output is one.
    std::shared_ptr<textprint::PdfDevice> applyOutput();
    bool printsToFile() const;
    // A print to a file replaces one only when the user agrees; refused, the
    // user chooses another file. False when there is none to print into.
    bool outputFileMayBeWritten();
    // True when the user chose a file.
    bool chooseFile();
    void refreshCurrentRow();

    EntryNoteRows rows_;
    CurrentNote note_;
    textprint::TextPrinter& printer_;
    EntryPointResolver resolve_;
    std::map<double, QString> clientNames_, carrierNames_, propertyNames_;

    QTableWidget* notes_ = nullptr;
    QComboBox* client_ = nullptr;
    QComboBox* carrier_ = nullptr;
    QComboBox* property_ = nullptr;
    QComboBox* form_ = nullptr;
    QComboBox* output_ = nullptr;
    QLineEdit* file_ = nullptr;
};

} // namespace orbelan::host
