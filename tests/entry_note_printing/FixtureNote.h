/*
 * Answers the layouts' data requests from maps in memory, so that tests need no database. Every
 * method first appends a line to calls and only then looks up or throws, so the list shows the
 * order of requests, failed ones included. Tests fill the maps by note key or by company before
 * printing and read them back afterwards, because markPrinted(), lockNoteSequence() and
 * writeProducerNumber() change the stored notes. An unknown key gives an empty answer or 0 in some
 * methods and throws std::out_of_range in those that use notes.at().
 */
#pragma once

#include "entry_note_printing/EntryNoteSource.h"

#include <QStringList>

#include <map>
#include <stdexcept>

namespace orbelan::entry_note_printing::testing {

// One entry note in memory, with the calls the layouts made.
struct FixtureNote {
    double company = 1;
    // Empty plays a note whose header row is missing. lockNoteSequence(), printedNumber() and
    // writeProducerNumber() dereference it, so a note they touch needs a header.
    std::optional<NoteHeader> header;
    std::vector<PayableTitle> titles;
    std::vector<NoteItem> items;  // the products, where a form lists services apart
    std::vector<NoteItem> services;
    db::Decimal iss;
    // Felt by noteCompany() only; company() ignores it.
    bool companyFails = false;
    bool itemsFail = false;
    // Set by markPrinted() and, without a separate mark call, by writeProducerNumber().
    bool marked = false;
};

// The reference note: client JOAO DA SILVA, two items (ALFA with fiscal
// classification 0201, BETA without), two 'TIT' titles of 617,28, total
// 1.234,56, no carrier.
FixtureNote referenceNote();

// Items ALFA 1, ALFA 2, ... of quantity 1 and value 1.
std::vector<NoteItem> plainItems(int count);

class FixtureSource : public EntryNoteSource {
public:
    std::map<double, FixtureNote> notes;
    std::map<double, double> nextNumbers;      // by company; none: no sales parameters
    std::map<double, double> noteTypeSettings; // by company
    std::map<double, RuralProperty> properties;
    std::map<double, double> sequences;        // by company, its largest producer-note number
    std::map<double, double> numberedElsewhere; // by note: numbered by another workstation once the lock is had
    bool numberingFails = false;
    QStringList calls;

    double company(double key) override
    {
        calls.append(QStringLiteral("company %1").arg(key));
        const auto found = notes.find(key);
        // 0 for an unknown key, where noteCompany() returns no value.
        return found == notes.end() ? 0 : found->second.company;
    }

    std::optional<double> noteCompany(double key, const QString& tag) override
    {
        calls.append(QStringLiteral("company %1 %2").arg(key).arg(tag));
        const auto found = notes.find(key);
        if (found != notes.end() && found->second.companyFails)
            throw std::runtime_error("connection lost");
        return found == notes.end() ? std::nullopt : std::optional<double>(found->second.company);
    }

    std::optional<NoteHeader> header(double key, const HeaderVariant& variant) override
    {
        // Indexed by the enumerator's value, so the order here has to follow that of Party.
        static const char* const parties[] = {"client", "supplier", "window"};
        const QString window = variant.party == Party::Window
            ? QStringLiteral(" client %1 carrier %2").arg(variant.client).arg(variant.carrier)
            : QString();
        // With an empty tag two blanks stay before the party, as in "header 9001  supplier"; the
        // tests compare this text exactly.
        calls.append(QStringLiteral("header %1 %2 %3%4%5")
                         .arg(key)
                         .arg(variant.tag, parties[int(variant.party)], variant.entryTime ? " time" : "", window));
        const auto found = notes.find(key);
        return found == notes.end() ? std::nullopt : found->second.header;
    }

    std::vector<PayableTitle> titles(double key, const QString& tag) override
    {
        // Trimmed, so an empty tag leaves "titles 9001" with no blank at the end.
        calls.append(QStringLiteral("titles %1 %2").arg(key).arg(tag).trimmed());
        const auto found = notes.find(key);
        return found == notes.end() ? std::vector<PayableTitle>{} : found->second.titles;
    }

    std::vector<NoteItem> items(double key, const ItemsVariant& variant) override
    {
        // In the order of the variant's query values; the first text is empty, so that query adds
        // nothing to the recorded call.
        static const char* const queries[] = {"",          " classification",   " item unit value", " product classification",
                                              " producer", " producer state", " producer state ipi"};
        calls.append(QStringLiteral("items %1 %2%3%4")
                         .arg(key)
                         .arg(variant.tag, queries[int(variant.query)],
                              variant.uf.isEmpty() ? QString() : QStringLiteral(" uf ") + variant.uf));
        // An unknown key throws std::out_of_range, which is not a std::runtime_error, so a test
        // cannot mistake it for the simulated database error.
        FixtureNote& note = notes.at(key);
        if (note.itemsFail)
            throw std::runtime_error("connection lost");
        return note.items;
    }

    std::vector<NoteItem> groupItems(double key, MaterialGroup group, const QString& tag) override
    {
        const bool services = group == MaterialGroup::Services;
        calls.append(QStringLiteral("%1 %2 %3").arg(services ? "services" : "products").arg(key).arg(tag));
        FixtureNote& note = notes.at(key);
        if (note.itemsFail)
            throw std::runtime_error("connection lost");
        return services ? note.services : note.items;
    }

    db::Decimal servicesTotal(double key, const QString& tag) override
    {
        calls.append(QStringLiteral("services total %1 %2").arg(key).arg(tag));
        db::Decimal total;
        // Summed from the list at each call, so the total follows whatever services a test stores;
        // itemsFail has no effect here.
        for (const NoteItem& service : notes.at(key).services)
            total += service.VALOR_TOTAL;
        return total;
    }

    db::Decimal creditedIss(double key, const QString& tag) override
    {
        calls.append(QStringLiteral("iss %1 %2").arg(key).arg(tag));
        return notes.at(key).iss;
    }

    double nextNoteNumber(double company) override
    {
        calls.append(QStringLiteral("next number %1").arg(company));
        const auto found = nextNumbers.find(company);
        return found == nextNumbers.end() ? 0 : found->second;
    }

    double noteTypeSetting(double company) override
    {
        calls.append(QStringLiteral("note type %1").arg(company));
        const auto found = noteTypeSettings.find(company);
        return found == noteTypeSettings.end() ? 0 : found->second;
    }

    void markPrinted(double key, const QString& tag) override
    {
        // Not trimmed: an empty tag leaves a blank at the end, "mark 9001 ".
        calls.append(QStringLiteral("mark %1 %2").arg(key).arg(tag));
        notes.at(key).marked = true;
    }

    std::optional<RuralProperty> ruralProperty(double id, const QString& tag) override
    {
        calls.append(QStringLiteral("property %1 %2").arg(id).arg(tag));
        const auto found = properties.find(id);
        return found == properties.end() ? std::nullopt : std::optional<RuralProperty>(found->second);
    }

    // Plays another workstation that numbers the note just before the lock is had. With
    // numberedElsewhere[9001] = 55, printedNumber(9001) gives 55 after the lock, so a caller that
    // looked only before it would miss the number. The sequences and the marked flag stay as they
    // are.
    void lockNoteSequence() override
    {
        calls.append(QStringLiteral("lock"));
        for (const auto& [key, number] : numberedElsewhere) {
            notes.at(key).header->NOTA_ENTRADA = number;
            notes.at(key).header->USO_INTERNO = QStringLiteral("I");
        }
    }

    std::optional<double> printedNumber(double key, const QString& tag) override
    {
        calls.append(QStringLiteral("printed number %1 %2").arg(key).arg(tag).trimmed());
        const NoteHeader& stored = *notes.at(key).header;
        // USO_INTERNO decides, not the number: a stored 123 with USO_INTERNO empty gives no
        // printed number.
        return stored.USO_INTERNO.isEmpty() ? std::nullopt : std::optional<double>(stored.NOTA_ENTRADA);
    }

    std::optional<double> nextProducerNumber(double company, const QString& tag) override
    {
        calls.append(QStringLiteral("next producer number %1 %2").arg(company).arg(tag).trimmed());
        const auto found = sequences.find(company);
        // Reserves nothing: with 7 stored, each call gives 8 until writeProducerNumber() stores
        // the new number.
        return found == sequences.end() ? std::nullopt : std::optional<double>(found->second + 1);
    }

    void writeProducerNumber(const ProducerNumber& number, const QString& tag) override
    {
        calls.append(QStringLiteral("write number %1 note %2 company %3%4 %5")
                         .arg(number.number)
                         .arg(number.key)
                         .arg(number.company)
                         .arg(number.property ? QStringLiteral(" property %1").arg(*number.property) : QString())
                         .arg(tag)
                         .trimmed());
        // Thrown after the call is recorded and before anything is changed, so a failed write
        // leaves the sequence, the header and the mark untouched.
        if (numberingFails)
            throw std::runtime_error("deadlock detected");
        sequences[number.company] = number.number;
        FixtureNote& note = notes.at(number.key);
        note.header->NOTA_ENTRADA = number.number;
        note.header->USO_INTERNO = QStringLiteral("I");
        note.marked = true;
    }
};

} // namespace orbelan::entry_note_printing::testing
