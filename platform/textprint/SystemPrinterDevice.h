#pragma once

#include "platform/textprint/PrintDevice.h"

namespace orbelan::textprint {

// Prints through the system's print manager (CUPS) with QPrinter: the chosen
// printer, copies, and a page of the report's size.
class SystemPrinterDevice : public PrintDevice {
public:
    void print(const TextDocument& document, const PrintSetup& setup) override;
};

} // namespace orbelan::textprint
