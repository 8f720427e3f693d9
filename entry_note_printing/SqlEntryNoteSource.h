/*
 * Declares the database side of EntryNoteSource, which lets a layout ask for headers, titles,
 * items and totals without holding statements itself. The class adds no data members, so what a
 * call needs comes in through its key, company, variant or tag. The writes and the sequence lock
 * sit beside the reads in the same interface.
 */
#pragma once

#include "entry_note_printing/EntryNoteSource.h"

namespace orbelan::entry_note_printing {

// The layouts' statements on the shared database component "Data_Base".
class SqlEntryNoteSource : public EntryNoteSource {
public:
    double company(double key) override;
    std::optional<double> noteCompany(double key, const QString& tag) override;
    // An empty optional must be told apart from a header whose fields are blank, so test it before
    // reading.
    std::optional<NoteHeader> header(double key, const HeaderVariant& variant) override;
    std::vector<PayableTitle> titles(double key, const QString& tag) override;
    std::vector<NoteItem> items(double key, const ItemsVariant& variant) override;
    std::vector<NoteItem> groupItems(double key, MaterialGroup group, const QString& tag) override;
    db::Decimal servicesTotal(double key, const QString& tag) override;
    db::Decimal creditedIss(double key, const QString& tag) override;
    double nextNoteNumber(double company) override;
    // VesputaForm prints its entry mark when this returns 2 or 3.
    double noteTypeSetting(double company) override;
    void markPrinted(double key, const QString& tag) override;
    std::optional<RuralProperty> ruralProperty(double id, const QString& tag) override;
    void lockNoteSequence() override;
    std::optional<double> printedNumber(double key, const QString& tag) override;
    std::optional<double> nextProducerNumber(double company, const QString& tag) override;
    void writeProducerNumber(const ProducerNumber& number, const QString& tag) override;
};

} // namespace orbelan::entry_note_printing
