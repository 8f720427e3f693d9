#include "entry_note_printing/SinglePageForm.h"

#include "entry_note_printing/PrintFormats.h"
#include "frame/StringUtilities.h"
#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"

namespace orbelan::entry_note_printing {

namespace {

const QString FixedZero = QStringLiteral("0,00");

// Abandons the report unless it was closed.
class ReportGuard {
public:
    explicit ReportGuard(TextPrinter& printer) : printer_(printer) {}
    ~ReportGuard() { printer_.Abortar(); }
    ReportGuard(const ReportGuard&) = delete;
    ReportGuard& operator=(const ReportGuard&) = delete;

private:
    TextPrinter& printer_;
};

} // namespace

void PageGeometry::applyTo(TextPrinter& printer) const
{
    printer.TamanhoQteLinhas = lines;
    printer.TamanhoQteColunas = columns;
    printer.TamanhoQteLPP = spacing;
    printer.FonteTamanhoPadrao = pitch;
    printer.UsaGerenciadorImpr = printManager;
}

QString positiveOnly(double value, const QString& text)
{
    return value > 0 ? text : QString();
}

void SinglePageForm::put(TextPrinter& printer, Position position, const QString& text, textprint::TextStyle textStyle)
{
    if (position.line > 0 && position.column > 0)
        printer.ImpF(position.line, position.column, text, textStyle);
}

void SinglePageForm::print(TextPrinter& printer, double key) const
{
    EntryNoteSource& source = entryNoteSource();
    const std::optional<NoteHeader> header = source.header(key, map_.header);
    const std::vector<PayableTitle> titles = map_.readsTitles ? source.titles(key, map_.titlesTag)
                                                              : std::vector<PayableTitle>{};
    map_.geometry.applyTo(printer);
    printer.Abrir();
    ReportGuard guard(printer);
    if (!header) {
        ui::showMessageBox(NoteNotFound, ui::kCaptionWarning, ui::BoxIcon::Warning);
        throw SilentAbort();
    }
    printHeader(printer, *header);
    printTitles(printer, *header, titles);
    const std::vector<NoteItem> items = source.items(key, map_.itemsTag);
    if (printBody(printer, *header, items) > map_.bodyLimit) {
        ui::showMessage(MoreItemsThanAllowed, ui::MessageKind::Information);
        throw SilentAbort();
    }
    printTotals(printer, *header);
    printCarrier(printer, *header);
    put(printer, map_.lowerNumber, formatNumber(NoteNumberMask, header->NOTA_ENTRADA), textprint::style::Expanded);
    printLowerSection(printer, items);

    printer.NovaPagina();
    if (printer.Tag == 0) {
        const bool confirmed = printer.Setup();
        printer.Tag = 1;
        if (!confirmed)
            throw SilentAbort();
    }
    printer.Fechar();
    source.markPrinted(key, map_.markTag);
}

void SinglePageForm::printLowerSection(TextPrinter&, const std::vector<NoteItem>&) const
{
}

void SinglePageForm::printHeader(TextPrinter& printer, const NoteHeader& header) const
{
    put(printer, map_.entryMark, QStringLiteral("XX"));
    put(printer, map_.number, formatNumber(NoteNumberMask, header.NOTA_ENTRADA), textprint::style::Expanded);
    put(printer, map_.natureDescription, header.DESCRICAO_NATUREZA_OPERACAO.left(40));
    put(printer, map_.natureCode, header.CODIGO_NATUREZA_OPERACAO);
    put(printer, map_.party, header.RAZAO_SOCIAL_FORNECEDOR);
    put(printer, map_.partyDocument, documentText(header.CGC_FORNECEDOR));
    put(printer, map_.issueDate, header.DATA_EMISSAO);
    put(printer, map_.address, header.ENDERECO_FORNECEDOR);
    put(printer, map_.district, header.BAIRRO_FORNECEDOR);
    put(printer, map_.postalCode, header.CEP_FORNECEDOR);
    put(printer, map_.entryDate, header.DATA_ENTRADA);
    put(printer, map_.city, header.CIDADE_FORNECEDOR);
    put(printer, map_.phone, header.FONE_FORNECEDOR);
    put(printer, map_.state, header.UF_FORNECEDOR);
    put(printer, map_.stateRegistration, header.IE_FORNECEDOR);
    put(printer, map_.entryTime, header.HORA_ENTRADA);
}

int SinglePageForm::printBody(TextPrinter& printer, const NoteHeader& header, const std::vector<NoteItem>& items) const
{
    const ItemColumns& columns = map_.item;
    int line = map_.firstBodyLine;
    for (const NoteItem& item : items) {
        put(printer, {line, columns.code}, item.CODIGO_MATERIAL);
        put(printer, {line, columns.description}, item.DESCRICAO.left(40));
        put(printer, {line, columns.unit}, item.UNIDADE_ENTRADA);
        put(printer, {line, columns.quantity},
            positiveOnly(item.QUANTIDADE_UND, formatNumber(QuantityMask, item.QUANTIDADE_UND)));
        put(printer, {line, columns.unitValue}, positiveOnly(item.VALOR_UNITARIO, moneyAligned(item.VALOR_UNITARIO)));
        put(printer, {line, columns.total}, positiveOnly(item.VALOR_TOTAL, moneyAligned(item.VALOR_TOTAL)));
        put(printer, {line, columns.rate}, positiveOnly(item.ALIQUOTA_ICMS, formatNumber(RateMask, item.ALIQUOTA_ICMS)));
        ++line;
    }
    int bodyLines = static_cast<int>(items.size());
    for (const QString& chunk : chunks(frame::JuntaLinhas(header.OBSERVACOES), map_.observationWidth)) {
        if (chunk.isEmpty())
            continue;
        put(printer, {line++, map_.observationColumn}, chunk);
        ++bodyLines;
    }
    return bodyLines;
}

void SinglePageForm::printTotals(TextPrinter& printer, const NoteHeader& header) const
{
    const std::array<QString, 5> first = {formatNumber(MoneyMask, header.BASE_CALCULO_ICMS),
                                          formatNumber(MoneyMask, header.VALOR_ICMS), FixedZero, FixedZero,
                                          moneyAligned(header.TOTAL_PRODUTOS)};
    const std::array<QString, 5> second = {formatNumber(MoneyMask, header.FRETE), FixedZero, FixedZero,
                                           formatNumber(MoneyMask, header.VALOR_IPI), moneyAligned(header.VALOR_TOTAL)};
    for (std::size_t i = 0; i < first.size(); ++i)
        put(printer, {map_.totalsLine1, map_.totalsColumns1[i]}, first[i]);
    for (std::size_t i = 0; i < second.size(); ++i)
        put(printer, {map_.totalsLine2, map_.totalsColumns2[i]}, second[i]);
}

void SinglePageForm::printCarrier(TextPrinter& printer, const NoteHeader& header) const
{
    put(printer, map_.carrierName, header.RAZAO_SOCIAL_TRANSPORTADORA);
    put(printer, map_.freightType, header.TIPO_FRETE);
    put(printer, map_.plate, header.PLACA_CAMINHAO, textprint::style::Pitch12);
    put(printer, map_.carrierDocument, documentText(header.CGC_TRANSPORTADORA));
    put(printer, map_.carrierAddress, header.ENDERECO_TRANSPORTADORA);
    put(printer, map_.carrierCity, header.CIDADE_TRANSPORTADORA);
    put(printer, map_.carrierState, header.UF_TRANSPORTADORA);
    put(printer, map_.carrierRegistration, header.IE_TRANSPORTADORA);
    put(printer, map_.volumes, header.QUANTIDADE_VOLUMES);
    put(printer, map_.species, header.ESPECIE_VOLUMES);
    put(printer, map_.grossWeight, moneyAligned(header.PESO_BRUTO));
    put(printer, map_.netWeight, moneyAligned(header.PESO_LIQUIDO));
}

} // namespace orbelan::entry_note_printing
