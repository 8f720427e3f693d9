/*
 * Prints a producer note over as many forms as its items need, with places and switches taken from
 * the form's map. print reads the property and the header, opens the report, numbers the note and
 * only then runs the items. printItems closes a full form with a carry line and masks, and the
 * last form with the totals. A ProducerNote carries the header and number through these steps,
 * while subclasses supply the page count, the item line and the observations.
 */
#include "entry_note_printing/ProducerForm.h"

#include "entry_note_printing/EntryNoteOwner.h"
#include "entry_note_printing/PrintFormats.h"
#include "entry_note_printing/ProducerNumbering.h"
#include "platform/SilentAbort.h"

#include <QRegularExpression>

namespace orbelan::entry_note_printing {

namespace {

const QString CarriedTo = QStringLiteral("A TRANSPORTAR....    ");
const QString CarriedFrom = QStringLiteral("DE TRANSPORTE .....  ");
const QString WeightMask = QStringLiteral("#,##0.000");
const QString FiscalPost = QStringLiteral("CODIGO DO POSTO FISCAL: 521-6");

void putAligned(TextPrinter& printer, AlignedPosition position, const QString& mask, const db::Decimal& value)
{
    put(printer, {position.line, position.column}, aligned(mask, value, position.width));
}

// The property's text for an empty district, city or state.
QString unlessNull(const QString& text)
{
    return text == QLatin1String("null") ? QString() : text;
}

} // namespace

NoteHeader withProperty(NoteHeader header, const std::optional<RuralProperty>& property)
{
    if (!property)
        return header;
    // The address group is replaced as a whole, even by empty texts, so that it never mixes two
    // sources. Only the document keeps the header's value when the property has none; name and
    // phone stay the header's.
    header.ENDERECO_FORNECEDOR = property->endereco;
    header.BAIRRO_FORNECEDOR = unlessNull(property->bairro);
    header.IE_FORNECEDOR = property->inscricao_produtor;
    header.CIDADE_FORNECEDOR = unlessNull(property->cidade);
    header.CEP_FORNECEDOR = property->cep;
    header.UF_FORNECEDOR = unlessNull(property->uf);
    if (!property->CNPJ.isEmpty())
        header.CGC_FORNECEDOR = property->CNPJ;
    return header;
}

QString postalCodeText(const QString& cep)
{
    QString digits = cep;
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    // The digits are counted after everything else is dropped: 12.345-678 becomes 12345-678, while
    // 1234-567 has seven digits and comes back unchanged.
    return digits.size() == 8 ? digits.left(5) + QLatin1Char('-') + digits.mid(5) : cep;
}

void ProducerForm::print(QObject* owner, TextPrinter& printer, double key) const
{
    EntryNoteWindow& window = entryNoteWindow(owner);
    EntryNoteSource& source = entryNoteSource();
    std::optional<RuralProperty> property;
    if (map_.readsProperty)
        property = source.ruralProperty(window.idPropriedadeRural(), map_.tag);
    const HeaderVariant variant{map_.tag, Party::Window, false, window.codigoCliente(),
                                map_.windowCarrier ? window.sequencialTransportadora() : 0};
    // Read before Abrir, so a failing query ends the print with no report opened.
    const std::optional<NoteHeader> header = source.header(key, variant);

    map_.geometry.applyTo(printer);
    printer.Abrir();
    // Stands right after Abrir so that a cancelled dialog, or a failure in numbering or printing,
    // still leaves the report closed.
    ReportGuard guard(printer);
    // Asked before the numbering below: a cancel here throws before a number is taken from the
    // sequence.
    if (map_.dialogEveryPrint && !printer.Setup())
        throw SilentAbort();
    if (header) {
        ProducerNote note{withProperty(*header, property), property, 0};
        const std::optional<double> propertyId =
            property ? std::optional<double>(property->id_propriedade_rural) : std::nullopt;
        // Must come before printItems, since the page header and the footer print this number. It
        // may commit, so a failure while printing afterwards does not give the number back.
        note.number = NumeraNotaProdutor(source, window, key, *header, propertyId, map_.tag);
        ItemsVariant itemsVariant(map_.tag, map_.itemsQuery);
        // Taken from the merged header, so the items are read with the property's state when there
        // is a property.
        itemsVariant.uf = note.header.UF_FORNECEDOR;
        printItems(printer, note, source.items(key, itemsVariant));
    } else if (map_.reportsMissingNote) {
        noteNotFound();
    }
    printer.Fechar();
}

void ProducerForm::printItems(TextPrinter& printer, const ProducerNote& note, const std::vector<NoteItem>& items) const
{
    const int pages = pageCount(static_cast<int>(items.size()));
    printPageHeader(printer, note);
    // The line before the first item, because the loop advances before it prints.
    int line = map_.firstLine;
    int onForm = 0;
    db::Decimal total;
    bool carryPending = false;
    // Set to 1 by the first "DE TRANSPORTE" line and not reset afterwards, so each later form
    // takes one item fewer: with formItems 14, 28 items fall as 14, 13 and 1.
    int carryPrinted = 0;
    for (const NoteItem& item : items) {
        ++line;
        // The carry line takes the item's line and pushes the item one down: from continuationLine
        // 22 it prints on 23 and the item on 24. While the total is 0 it stays pending, and the
        // check is made again at the next item.
        if (carryPending && !total.isZero()) {
            put(printer, {line++, map_.carryFromColumn}, CarriedFrom + formatNumber(MoneyMask, total));
            carryPrinted = 1;
            carryPending = false;
        }
        ++onForm;
        printItem(printer, line, item);
        total += item.VALOR_TOTAL;
        // A full form always continues on a new one, the last item's too.
        if (onForm >= map_.formItems - carryPrinted && pages > 1) {
            // When the last item fills its form, the loop ends with this flag still set: the final
            // form then shows header and totals, without items or a "DE TRANSPORTE" line.
            carryPending = true;
            put(printer, {++line, map_.carryToColumn}, CarriedTo + formatNumber(CarryMask, total));
            printFormFill(printer, note);
            printer.NovaPagina();
            printPageHeader(printer, note);
            line = map_.continuationLine;
            onForm = 0;
        }
    }
    // Runs once after the loop, also for a note without items, which gives a single form with
    // header and totals.
    printLastForm(printer, note, pages);
}

void ProducerForm::printPageHeader(TextPrinter& printer, const ProducerNote& note) const
{
    const NoteHeader& h = note.header;
    put(printer, map_.entryMark, map_.entryMarkText);
    // Uses the number returned by the numbering; the header was read earlier and can still hold
    // the value from before the first print.
    put(printer, map_.number, lastSixText(note.number));
    put(printer, map_.natureDescription, h.DESCRICAO_NATUREZA_OPERACAO.left(25));
    put(printer, map_.natureCode, h.CODIGO_NATUREZA_OPERACAO);
    put(printer, map_.party,
        map_.partyWithCode ? h.CODIGO_CLIENTE + QStringLiteral("- ") + h.RAZAO_SOCIAL_FORNECEDOR
                           : h.RAZAO_SOCIAL_FORNECEDOR);
    put(printer, map_.partyDocument, h.CGC_FORNECEDOR);
    put(printer, map_.issueDate, h.DATA_EMISSAO);
    put(printer, map_.address, h.ENDERECO_FORNECEDOR);
    put(printer, map_.district, h.BAIRRO_FORNECEDOR);
    put(printer, map_.postalCode, map_.groupedPostalCode ? postalCodeText(h.CEP_FORNECEDOR) : h.CEP_FORNECEDOR);
    // The entry text is split after ten characters: the date goes here and the rest to entryTime,
    // which stays empty when the text is no longer than that.
    put(printer, map_.entryDate, h.DATA_ENTRADA.left(10));
    put(printer, map_.city, h.CIDADE_FORNECEDOR);
    put(printer, map_.phone, h.FONE_FORNECEDOR);
    put(printer, map_.state, h.UF_FORNECEDOR);
    put(printer, map_.stateRegistration, h.IE_FORNECEDOR);
    put(printer, map_.entryTime, h.DATA_ENTRADA.mid(10, 20));
}

void ProducerForm::printFormFill(TextPrinter& printer, const ProducerNote& note) const
{
    // The masks fill the boxes that only the last form gives values, so an intermediate form shows
    // no totals that could be taken for the note's.
    printMasks(printer, map_.masks);
    put(printer, map_.various, QStringLiteral("DIVERSAS"));
    printFooter(printer, note);
}

void ProducerForm::printLastForm(TextPrinter& printer, const ProducerNote& note, int pages) const
{
    const NoteHeader& h = note.header;
    printObservations(printer, h.OBSERVACOES, pages);
    putAligned(printer, map_.baseIcms, MoneyMask, h.BASE_CALCULO_ICMS);
    putAligned(printer, map_.icms, MoneyMask, h.VALOR_ICMS);
    putAligned(printer, map_.productsTotal, MoneyMask, h.TOTAL_PRODUTOS);
    putAligned(printer, map_.freight, MoneyMask, h.FRETE);
    putAligned(printer, map_.noteTotal, MoneyMask, h.VALOR_TOTAL);
    for (const Position& zero : map_.zeros)
        put(printer, zero, FixedZero);
    put(printer, map_.carrierName, h.RAZAO_SOCIAL_TRANSPORTADORA);
    put(printer, map_.freightType, h.TIPO_FRETE);
    put(printer, map_.carrierState, h.UF_TRANSPORTADORA);
    put(printer, map_.carrierDocument, h.CGC_TRANSPORTADORA);
    put(printer, map_.carrierAddress, h.ENDERECO_TRANSPORTADORA);
    put(printer, map_.carrierCity, h.CIDADE_TRANSPORTADORA);
    put(printer, map_.carrierRegistration, h.IE_TRANSPORTADORA);
    put(printer, map_.volumes, h.QUANTIDADE_VOLUMES);
    put(printer, map_.species, h.ESPECIE_VOLUMES);
    putAligned(printer, map_.grossWeight, WeightMask, h.PESO_BRUTO);
    putAligned(printer, map_.netWeight, WeightMask, h.PESO_LIQUIDO);
    printFooter(printer, note);
}

void ProducerForm::printFooter(TextPrinter& printer, const ProducerNote& note) const
{
    put(printer, map_.fiscalPost, FiscalPost);
    put(printer, map_.footNumber, lastSixText(note.number));
}

} // namespace orbelan::entry_note_printing
