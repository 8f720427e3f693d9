#include "entry_note_printing/NoteForm.h"

#include "entry_note_printing/PrintFormats.h"
#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"

namespace orbelan::entry_note_printing {

namespace {

const QString FixedZero = QStringLiteral("0,00");

} // namespace

void PageGeometry::applyTo(TextPrinter& printer) const
{
    printer.TamanhoQteLinhas = lines;
    printer.TamanhoQteColunas = columns;
    printer.TamanhoQteLPP = spacing;
    printer.FonteTamanhoPadrao = pitch;
    printer.UsaGerenciadorImpr = printManager;
}

void noteNotFound()
{
    ui::showMessageBox(NoteNotFound, ui::kCaptionWarning, ui::BoxIcon::Warning);
    throw SilentAbort();
}

void put(TextPrinter& printer, Position position, const QString& text, textprint::TextStyle textStyle)
{
    if (position.line > 0 && position.column > 0)
        printer.ImpF(position.line, position.column, text, textStyle);
}

QString positiveOnly(double value, const QString& text)
{
    return value > 0 ? text : QString();
}

void printNoteHeader(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header)
{
    put(printer, map.entryMark, QStringLiteral("XX"));
    put(printer, map.number, formatNumber(NoteNumberMask, header.NOTA_ENTRADA), map.numberStyle);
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

void printItemLine(TextPrinter& printer, const ItemColumns& columns, int line, const NoteItem& item)
{
    put(printer, {line, columns.code}, item.CODIGO_MATERIAL);
    put(printer, {line, columns.description}, item.DESCRICAO.left(40));
    put(printer, {line, columns.unit}, item.UNIDADE_ENTRADA);
    put(printer, {line, columns.quantity},
        positiveOnly(item.QUANTIDADE_UND, formatNumber(QuantityMask, item.QUANTIDADE_UND)));
    put(printer, {line, columns.unitValue}, positiveOnly(item.VALOR_UNITARIO, moneyAligned(item.VALOR_UNITARIO)));
    put(printer, {line, columns.total}, positiveOnly(item.VALOR_TOTAL, moneyAligned(item.VALOR_TOTAL)));
    put(printer, {line, columns.rate}, positiveOnly(item.ALIQUOTA_ICMS, formatNumber(RateMask, item.ALIQUOTA_ICMS)));
}

void printNoteTotals(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header)
{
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
    put(printer, map.carrierName, header.RAZAO_SOCIAL_TRANSPORTADORA);
    put(printer, map.freightType, header.TIPO_FRETE);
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

void printMasks(TextPrinter& printer, const std::vector<Mask>& masks)
{
    for (const Mask& mask : masks)
        put(printer, {mask.line, mask.column}, QString(mask.stars, QLatin1Char('*')));
}

} // namespace orbelan::entry_note_printing
