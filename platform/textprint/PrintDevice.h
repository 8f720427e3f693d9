#pragma once

#include "platform/textprint/TextDocument.h"

#include <QString>

namespace orbelan::textprint {

// What the printer dialog chooses; it stays on the component for later prints.
struct PrintSetup {
    QString printerName; // empty: the system's default printer
    QString outputFile;  // not empty: the printer writes this PDF file instead
    int copies = 1;
    int firstPage = 0;   // 0: from the first page
    int lastPage = 0;    // 0: to the last page
    bool preview = false;
};

// Where a closed report goes: a printer, a file, a recording for tests.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // Prints the pages of the document (already cut to the chosen range).
    virtual void print(const TextDocument& document, const PrintSetup& setup) = 0;
};

// Keeps every printed document; for tests and for callers that inspect output.
class RecordingDevice : public PrintDevice {
public:
    void print(const TextDocument& document, const PrintSetup& setup) override
    {
        documents.push_back(document);
        setups.push_back(setup);
    }

    std::vector<TextDocument> documents;
    std::vector<PrintSetup> setups;
};

} // namespace orbelan::textprint
