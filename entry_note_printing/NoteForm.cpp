/*
 * Supplies the blocks from which the forms build a page: setup, header, item line, totals, carrier
 * and masks. They write through put, which skips a place whose line or column is 0, so a form
 * drops a field by leaving its place unset. Places come from the form's map and values from the
 * note; nothing is remembered between calls, and the calling form decides the order and the page
 * breaks. A missing note or a cancelled dialog leaves by SilentAbort, so callers have no result to
 * test.
 */
#include "entry_note_printing/NoteForm.h"

#include "entry_note_printing/PrintFormats.h"
#include "frame/StringUtilities.h"
#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"

namespace orbelan::entry_note_printing {

void PageGeometry::applyTo(TextPrinter& printer) const
{
    printer.TamanhoQteLinhas = lines;
    printer.TamanhoQteColunas = columns;
    printer.TamanhoQteLPP = spacing;
    printer.FonteTamanhoPadrao = pitch;
    // Tests whether a value is present, not whether it is true: a stored false is written and
    // switches the print manager off.
    if (printManager)
        printer.UsaGerenciadorImpr = *printManager;
    // Only ever switches the preview on. A false here leaves the component's present setting
    // alone.
    if (forcePreview)
        printer.OpcoesPreview.Preview = true;
}

void noteNotFound()
{
    // The user is told first, because the exception thrown next carries no text.
    ui::showMessageBox(NoteNotFound, ui::kCaptionWarning, ui::BoxIcon::Warning);
    throw SilentAbort();
}

void showPrinterDialog(TextPrinter& printer)
{
    const bool confirmed = printer.Setup();
    // Set before the answer is tested, so a cancelled dialog is recorded as shown too.
    printer.Tag = 1;
    if (!confirmed)
        throw SilentAbort();
}

void put(TextPrinter& printer, Position position, const QString& text, textprint::TextStyle textStyle)
{
    // The cut keeps the left part of the text, so a length of 3 turns "ABCDE" into "ABC". The two
    // styles are combined, so neither the map's nor the caller's is lost.
    if (position.line > 0 && position.column > 0)
        printer.ImpF(position.line, position.column, position.length > 0 ? text.left(position.length) : text,
                     textStyle | position.textStyle);
}

void putLines(TextPrinter& printer, Position first, const QStringList& lines)
{
    // The position is a copy, so the caller's stays where it was. An empty line still moves it
    // down, which keeps blank lines in their place; the caller must pass no more lines than the
    // form has room for.
    for (const QString& line : lines) {
        put(printer, first, line);
        ++first.line;
    }
}

bool handedToBranch(QObject* owner, TextPrinter& printer, double key, double company, const Branches& branches)
{
    // The first match wins. After true the note has been handled by the other layout, and the
    // caller must not print it again.
    for (const Branch& branch : branches) {
        if (branch.company == company) {
            branch.routine(owner, printer, key);
            return true;
        }
    }
    return false;
}

QString positiveOnly(const db::Decimal& value, const QString& text)
{
    // Zero and negative values both give an empty text.
    return value > db::Decimal() ? text : QString();
}

// Depends on no earlier output, so a form of several pages can call it again after each page
// break.
void printNoteHeader(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header, bool entryMark)
{
    if (entryMark)
        put(printer, map.entryMark, QStringLiteral("XX"));
    put(printer, map.number, noteNumberText(header.NOTA_ENTRADA), map.numberStyle);
    put(printer, map.natureDescription, header.DESCRICAO_NATUREZA_OPERACAO.left(40), map.natureStyle);
    put(printer, map.natureCode, header.CODIGO_NATUREZA_OPERACAO);
    put(printer, map.party, header.RAZAO_SOCIAL_FORNECEDOR);
    put(printer, map.partyDocument, documentText(header.CGC_FORNECEDOR));
    put(printer, map.issueDate, header.DATA_EMISSAO);
    put(printer, map.address, header.ENDERECO_FORNECEDOR);
    put(printer, map.district, header.BAIRRO_FORNECEDOR);
    put(printer, map.postalCode, header.CEP_FORNECEDOR);
    put(printer, map.entryDate, header.DATA_ENTRADA);
    put(printer, map.city, header.CIDADE_FORNECEDOR);
    put(printer, map.phone, header.FONE_FORNECEDOR);
    put(printer, map.state, header.UF_FORNECEDOR);
    put(printer, map.stateRegistration, header.IE_FORNECEDOR);
    put(printer, map.entryTime, header.HORA_ENTRADA);
}

void printItemLine(TextPrinter& printer, const ItemColumns& columns, int line, const NoteItem& item,
                   const ItemFormat& format)
{
    const auto at = [&](int column) { return Position{line, column, format.textStyle}; };
    // Takes the number beside its finished text, since the test needs the value and not the padded
    // string. A quantity of 0 prints nothing, unless the format turns positiveOnly off, when the
    // formatted zero appears.
    const auto value = [&](const db::Decimal& number, const QString& text) {
        return format.positiveOnly ? positiveOnly(number, text) : text;
    };
    put(printer, at(columns.code), PreencheEsquerda(item.CODIGO_MATERIAL, format.codeWidth));
    put(printer, at(columns.description), item.DESCRICAO.left(format.descriptionLength));
    // Built by hand because the classification is the one field here whose length is cut by put;
    // the helper above sets no length.
    put(printer, {line, columns.classification, format.textStyle, format.classificationLength},
        item.CODIGO_CLASSIFICACAO);
    put(printer, at(columns.taxSituation), item.CODIGO_SITUACAO_TRIBUTARIA);
    put(printer, at(columns.unit), item.UNIDADE_ENTRADA);
    put(printer, at(columns.quantity),
        value(item.QUANTIDADE_UND,
              PreencheEsquerda(formatNumber(format.quantityMask, item.QUANTIDADE_UND), format.quantityWidth)));
    put(printer, at(columns.unitValue),
        value(item.VALOR_UNITARIO,
              PreencheEsquerda(formatNumber(MoneyMask, item.VALOR_UNITARIO), format.unitValueWidth)));
    put(printer, at(columns.total), value(item.VALOR_TOTAL, moneyAligned(item.VALOR_TOTAL)));
    put(printer, at(columns.rate), value(item.ALIQUOTA_ICMS, formatNumber(format.rateMask, item.ALIQUOTA_ICMS)));
}

void printNoteTotals(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header)
{
    // Each array pairs with its columns by index, so the order here must match the map's. Columns
    // of {3, 40, 0, 0, 145} print the base, the ICMS and the products total and drop both fixed
    // zeros.
    const std::array<QString, 5> first = {formatNumber(MoneyMask, header.BASE_CALCULO_ICMS),
                                          formatNumber(MoneyMask, header.VALOR_ICMS), FixedZero, FixedZero,
                                          moneyAligned(header.TOTAL_PRODUTOS)};
    const std::array<QString, 5> second = {formatNumber(MoneyMask, header.FRETE), FixedZero, FixedZero,
                                           formatNumber(MoneyMask, header.VALOR_IPI), moneyAligned(header.VALOR_TOTAL)};
    for (std::size_t i = 0; i < first.size(); ++i)
        put(printer, {map.totalsLine1, map.totalsColumns1[i]}, first[i]);
    for (std::size_t i = 0; i < second.size(); ++i)
        put(printer, {map.totalsLine2, map.totalsColumns2[i]}, second[i]);
}

void printNoteCarrier(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header)
{
    put(printer, map.carrierName,
        map.carrierNameWithoutAccents ? frame::TiraAcentos(header.RAZAO_SOCIAL_TRANSPORTADORA)
                                      : header.RAZAO_SOCIAL_TRANSPORTADORA);
    put(printer, map.freightType, header.TIPO_FRETE);
    // The plate's pitch is set here for every form; a style in the map's position is added to it.
    put(printer, map.plate, header.PLACA_CAMINHAO, textprint::style::Pitch12);
    put(printer, map.carrierDocument, documentText(header.CGC_TRANSPORTADORA));
    put(printer, map.carrierAddress, header.ENDERECO_TRANSPORTADORA);
    put(printer, map.carrierCity, header.CIDADE_TRANSPORTADORA);
    put(printer, map.carrierState, header.UF_TRANSPORTADORA);
    put(printer, map.carrierRegistration, header.IE_TRANSPORTADORA);
    put(printer, map.volumes, header.QUANTIDADE_VOLUMES);
    put(printer, map.species, header.ESPECIE_VOLUMES);
    put(printer, map.grossWeight, moneyAligned(header.PESO_BRUTO));
    put(printer, map.netWeight, moneyAligned(header.PESO_LIQUIDO));
}

// These runs take the place of the values that printNoteTotals and printNoteCarrier write, so a
// page gets either the masks or those two blocks.
void printMasks(TextPrinter& printer, const std::vector<Mask>& masks)
{
    for (const Mask& mask : masks)
        put(printer, {mask.line, mask.column}, QString(mask.stars, QLatin1Char('*')));
}

} // namespace orbelan::entry_note_printing
