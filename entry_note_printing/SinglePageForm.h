#pragma once

#include "entry_note_printing/NoteForm.h"

namespace orbelan::entry_note_printing {

// Where one customer's single-page form takes each field of the note.
struct FormMap : NoteFieldsMap {
    bool readsTitles = true;
    QString titlesTag;

    int firstBodyLine = 0;
    int observationWidth = 80;
    int observationColumn = 0;
    int bodyLimit = 20;

    Position lowerNumber;
};

inline const QString MoreItemsThanAllowed = QStringLiteral("A nota possui mais itens que o permitido!");

// A form that holds a whole note on one page: header, titles, a body of
// items and observations under a line limit, totals, carrier and volumes.
// A print opens one report and leaves it closed however it ends: a note
// without a header row, too many body lines, a cancelled printer dialog and
// any error after Abrir abandon the report. The note is marked as printed
// after Fechar.
class SinglePageForm {
public:
    explicit SinglePageForm(FormMap map) : map_(std::move(map)) {}
    virtual ~SinglePageForm() = default;

    void print(TextPrinter& printer, double key) const;

protected:
    const FormMap& map() const { return map_; }

    // What the form prints between the header and the items.
    virtual void printTitles(TextPrinter& printer, const NoteHeader& header,
                             const std::vector<PayableTitle>& titles) const = 0;
    // What the form prints under the volumes line, after the lower number.
    virtual void printLowerSection(TextPrinter& printer, const std::vector<NoteItem>& items) const;

private:
    int printBody(TextPrinter& printer, const NoteHeader& header, const std::vector<NoteItem>& items) const;

    FormMap map_;
};

} // namespace orbelan::entry_note_printing
