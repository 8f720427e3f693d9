#pragma once

#include "platform/textprint/PrintDevice.h"

#include <QFile>

namespace orbelan::textprint {

// Writes every page as plain UTF-8 text, one line per form line, pages
// separated by form feeds. Several reports go one after another into the
// same file.
class TextFileDevice : public PrintDevice {
public:
    explicit TextFileDevice(const QString& fileName);

    void print(const TextDocument& document, const PrintSetup& setup) override;

private:
    QFile file_;
    bool written_ = false;
};

} // namespace orbelan::textprint
