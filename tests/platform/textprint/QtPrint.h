/*
 * Writes Qt strings as quoted UTF-8 through overloads GoogleTest finds by argument-dependent
 * lookup, so they must stay global like QString.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable GoogleTest failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// An empty list gives "{" and "}" on separate lines.
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << "{\n";
    for (const QString& text : list)
        *out << "  \"" << text.toStdString() << "\"\n";
    *out << '}';
}
