/*
 * Describes the two value classes to the run-time: Remotable as base, no member rows, and a
 * factory each.
 */
#include "platform/soap/Values.h"

#include "platform/soap/MemberTable.h"

namespace orbelan::soap {

const ClassInfo XSDecimal::soapClassInfo = {"TXSDecimal", &Remotable::soapClassInfo, {}, &createObject<XSDecimal>};
const ClassInfo XSDateTime::soapClassInfo = {"TXSDateTime", &Remotable::soapClassInfo, {}, &createObject<XSDateTime>};

} // namespace orbelan::soap
