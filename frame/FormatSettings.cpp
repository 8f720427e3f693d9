/*
 * Keeps one mutable settings object, built on first use, which DateToStr consults at each call.
 */
#include "frame/FormatSettings.h"

#include <QLocale>

namespace orbelan::frame {

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString DateToStr(const QDate& date)
{
    const QString& format = formatSettings().ShortDateFormat;
    if (format.isEmpty())
        return QLocale().toString(date, QLocale::ShortFormat);
    QString qtFormat = format;
    // Qt writes months with a capital M, so dd/mm/yyyy becomes dd/MM/yyyy.
    qtFormat.replace(QLatin1Char('m'), QLatin1Char('M'));
    return date.toString(qtFormat);
}

} // namespace orbelan::frame
