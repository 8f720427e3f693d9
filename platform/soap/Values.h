#pragma once

#include "platform/soap/Remotable.h"

#include <QString>

namespace orbelan::soap {

// xs:decimal, kept as its lexical text so no digit is lost.
class XSDecimal : public Remotable {
public:
    XSDecimal() = default;
    explicit XSDecimal(QString text) : text_(std::move(text)) {}

    const QString& DecimalString() const { return text_; }
    void SetDecimalString(const QString& text) { text_ = text; }

    static const ClassInfo soapClassInfo;

private:
    QString text_;
};

// xs:dateTime, kept as its lexical text (time zone and fraction as sent).
class XSDateTime : public Remotable {
public:
    XSDateTime() = default;
    explicit XSDateTime(QString text) : text_(std::move(text)) {}

    const QString& NativeToXS() const { return text_; }
    void XSToNative(const QString& text) { text_ = text; }

    static const ClassInfo soapClassInfo;

private:
    QString text_;
};

// An XML document held by counted reference (std::shared_ptr<XmlDocument>):
// a holder drops its reference, the document lives while others hold it.
class XmlDocument {
public:
    XmlDocument() = default;
    explicit XmlDocument(QString xml) : xml_(std::move(xml)) {}

    const QString& XML() const { return xml_; }
    void SetXML(const QString& xml) { xml_ = xml; }

private:
    QString xml_;
};

} // namespace orbelan::soap
