/*
 * Joins the pairs in the order given, using the still empty text as the sign that the bracket has
 * yet to be opened.
 */
#include "platform/soap/AttributeText.h"

namespace orbelan::soap {

QString attributeText(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    QString text;
    for (const auto& [key, value] : pairs) {
        if (value.isEmpty())
            continue;
        // A=1, B empty, C=2 gives [A="1", C="2"].
        text += text.isEmpty() ? QStringLiteral("[") : QStringLiteral(", ");
        text += QLatin1String(key) + QStringLiteral("=\"") + value + QLatin1Char('"');
    }
    if (!text.isEmpty())
        text += QLatin1Char(']');
    return text;
}

} // namespace orbelan::soap
