#include "platform/textprint/TextFileDevice.h"

#include <stdexcept>

namespace orbelan::textprint {

TextFileDevice::TextFileDevice(const QString& fileName)
    : file_(fileName)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Não foi possível gravar o arquivo " + fileName.toStdString());
}

void TextFileDevice::print(const TextDocument& document, const PrintSetup&)
{
    if (document.pages.empty())
        return;
    QString text = renderText(document);
    if (written_)
        text.prepend(QLatin1Char('\f'));
    file_.write(text.toUtf8());
    file_.flush();
    written_ = true;
}

} // namespace orbelan::textprint
