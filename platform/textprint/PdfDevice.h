#pragma once

#include "platform/textprint/PrintDevice.h"

#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace orbelan::textprint {

// Writes reports into one PDF file, each page sized from its report's lines,
// columns, pitch and line spacing. The file is complete once the device is
// finished or destroyed.
class PdfDevice : public PrintDevice {
public:
    explicit PdfDevice(const QString& fileName);
    ~PdfDevice() override;

    void print(const TextDocument& document, const PrintSetup& setup) override;
    void finish();

private:
    QString fileName_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
};

} // namespace orbelan::textprint
