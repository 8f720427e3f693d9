#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace orbelan::report {

// How text occupies the page, in millimetres. Layout asks only this, so its
// arithmetic can be tested with a fixed-pitch stand-in.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double lineHeight(const QFont& font) const = 0;
    // The text broken into lines no wider than width; line breaks in the text are kept.
    virtual QStringList wrap(const QString& text, const QFont& font, double width) const = 0;
};

// Measures with the real fonts at a fixed high resolution, the same for
// every device, so that pages break the same on screen, paper and PDF.
class FontTextMetrics : public TextMetrics {
public:
    double lineHeight(const QFont& font) const override;
    QStringList wrap(const QString& text, const QFont& font, double width) const override;
};

} // namespace orbelan::report
