#pragma once

#include "platform/textprint/PrintDevice.h"

#include <QByteArray>

#include <functional>

namespace orbelan::textprint {

// A report as the byte stream of a printer driven directly (no print
// manager): ESC/P set-up of form length, line spacing and pitch, then each
// page's lines in code page 850 ended by CR LF, and a form feed per page.
QByteArray encodeRawJob(const TextDocument& document);

// Sends the bytes to the CUPS queue of the chosen printer unfiltered
// (lp -o raw); throws when lp fails.
void sendToRawQueue(const QByteArray& bytes, const PrintSetup& setup);

class RawPrinterDevice : public PrintDevice {
public:
    using Delivery = std::function<void(const QByteArray&, const PrintSetup&)>;

    explicit RawPrinterDevice(Delivery deliver = sendToRawQueue);

    void print(const TextDocument& document, const PrintSetup& setup) override;

private:
    Delivery deliver_;
};

} // namespace orbelan::textprint
