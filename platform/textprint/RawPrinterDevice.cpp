/*
 * Encodes a report as ESC/P bytes and hands them to a delivery function, by default one that pipes
 * them into the lp command. The whole job is built in memory first: the printer set-up from the
 * page settings, then the rendered rows of the pages. The encoder works from plain rendered rows,
 * so the pitch of the page is the one pitch command in the job.
 */
#include "platform/textprint/RawPrinterDevice.h"

#include "platform/messages/ResourceErrors.h"

#include <QPrinterInfo>
#include <QProcess>

#include <array>
#include <stdexcept>

namespace orbelan::textprint {

namespace {

constexpr char Esc = 0x1b;

// Code page 850 bytes of U+00A0..U+00FF.
constexpr std::array<unsigned char, 96> Latin1ToCp850 = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE, 0xAA, 0xF0, 0xA9, 0xEE,
    0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA, 0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,
    0xB7, 0xB5, 0xB6, 0xC7, 0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA, 0x9A, 0xED, 0xE8, 0xE1,
    0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0xD0, 0xA4, 0x95, 0xA2, 0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

// Writes one byte per QChar, so columns stay aligned even where a character has no translation and
// becomes '?'. The table starts at U+00A0: U+00A3 reads entry 3.
QByteArray toCp850(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes.append(static_cast<char>(u));
        else if (u >= 0xA0 && u <= 0xFF)
            bytes.append(static_cast<char>(Latin1ToCp850[u - 0xA0]));
        else
            bytes.append('?');
    }
    return bytes;
}

// ESC P, M or g selects the base pitch; the closing \x0f turns condensed printing on and \x12
// turns it off.
QByteArray pitchCommand(Pitch pitch)
{
    switch (pitch) {
    case Pitch::S5cpp: return QByteArray("\x1bP\x1bW\x01", 5);  // 10 cpi, double width
    case Pitch::S10cpp: return QByteArray("\x1bP\x12", 3);
    case Pitch::S12cpp: return QByteArray("\x1bM\x12", 3);
    case Pitch::S17cpp: return QByteArray("\x1bP\x0f", 3);      // condensed 10
    case Pitch::S20cpp: return QByteArray("\x1bM\x0f", 3);      // condensed 12
    case Pitch::S15cpp: return QByteArray("\x1bg\x12", 3);
    }
    return {};
}

QByteArray setUp(const PageSettings& settings)
{
    QByteArray bytes;
    // ESC @ resets the printer, so it has to come before the settings it would otherwise undo.
    bytes += Esc;
    bytes += '@';
    bytes += Esc;
    bytes += settings.spacing == LinesPerInch::Oito ? '0' : '2';
    // ESC C counts the form length in lines at the current spacing, so the spacing is sent first.
    // The length is one byte, kept within 1 to 127: a page of 200 lines is sent as 127.
    bytes += Esc;
    bytes += 'C';
    bytes += static_cast<char>(qBound(1, settings.lines, 127));
    bytes += pitchCommand(settings.pitch);
    return bytes;
}

} // namespace

QByteArray encodeRawJob(const TextDocument& document)
{
    QByteArray bytes = setUp(document.settings);
    for (const TextPage& page : document.pages) {
        QStringList rows = renderPage(page, document.settings);
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        for (const QString& row : rows)
            bytes += toCp850(row) + "\r\n";
        bytes += '\f';
    }
    return bytes;
}

void sendToRawQueue(const QByteArray& bytes, const PrintSetup& setup)
{
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw"),
                          QStringLiteral("-n"), QString::number(qMax(1, setup.copies))};
    // Without -d, lp picks its default destination.
    if (!setup.printerName.isEmpty())
        arguments << QStringLiteral("-d") << setup.printerName;
    // Used in the error messages, where a default printer should still have a name.
    const std::string printer =
        (setup.printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : setup.printerName).toStdString();
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted())
        throw cannotStartPrinting(printer, "lp cannot be started: " + lp.errorString().toStdString());
    lp.write(bytes);
    // lp reads the job from standard input and would keep waiting for more if the channel stayed
    // open.
    lp.closeWriteChannel();
    if (!lp.waitForFinished() || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw cannotStartPrinting(printer,
                                  "lp: " + QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
}

RawPrinterDevice::RawPrinterDevice(Delivery deliver)
    : deliver_(std::move(deliver))
{
}

void RawPrinterDevice::print(const TextDocument& document, const PrintSetup& setup)
{
    // A document without pages sends nothing, not even the set-up.
    if (!document.pages.empty())
        deliver_(encodeRawJob(document), setup);
}

} // namespace orbelan::textprint
