/*
 * Renders each report to text and appends it to one file, which is emptied when the device is
 * created and then stays open.
 */
#include "platform/textprint/TextFileDevice.h"

#include "platform/messages/ResourceErrors.h"

namespace orbelan::textprint {

TextFileDevice::TextFileDevice(const QString& fileName)
    : file_(fileName)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw cannotWriteFile(fileName.toStdString(), file_.errorString().toStdString());
}

void TextFileDevice::print(const TextDocument& document, const PrintSetup&)
{
    if (document.pages.empty())
        return;
    QString text = renderText(document);
    // The form feed separates reports, so the first one is written without it.
    if (written_)
        text.prepend(QLatin1Char('\f'));
    file_.write(text.toUtf8());
    file_.flush();
    written_ = true;
}

} // namespace orbelan::textprint
