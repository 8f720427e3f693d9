/*
 * Builds the elements of a report and finds them again by name. The factories share make(), which
 * sets kind, name and rectangle and leaves the rest at the defaults of Element; each then fills in
 * only what its kind shows. The lookups of Band share findByName().
 */
#include "platform/report/Report.h"

#include <algorithm>

namespace orbelan::report {

namespace {

Element make(ElementKind kind, const QString& name, const QRectF& rect)
{
    Element e;
    e.kind = kind;
    e.name = name;
    e.rect = rect;
    return e;
}

// One template serves const and non-const containers, the return type following the constness of
// the items. Names are compared with case, the first of several equal names wins, and nullptr
// means none was found.
template <typename Items>
auto findByName(Items& items, const QString& name) -> decltype(&items.front())
{
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

} // namespace

Element Element::label(const QString& name, const QRectF& rect, const QString& text)
{
    Element e = make(ElementKind::Text, name, rect);
    e.text = text;
    return e;
}

Element Element::dataField(const QString& name, const QRectF& rect, const QString& field)
{
    Element e = make(ElementKind::Text, name, rect);
    e.field = field;
    return e;
}

Element Element::memo(const QString& name, const QRectF& rect, const QString& field)
{
    // The Memo kind is what lets growBand() enlarge the element; a Text element with the same
    // field keeps its height.
    Element e = make(ElementKind::Memo, name, rect);
    e.field = field;
    return e;
}

Element Element::systemData(const QString& name, const QRectF& rect, SystemVariable variable)
{
    Element e = make(ElementKind::Text, name, rect);
    // field stays empty here, because a bound field would take precedence over the variable.
    e.variable = variable;
    return e;
}

Element Element::line(const QString& name, const QRectF& rect)
{
    return make(ElementKind::Line, name, rect);
}

Element Element::box(const QString& name, const QRectF& rect)
{
    return make(ElementKind::Box, name, rect);
}

Element Element::checkBox(const QString& name, const QRectF& rect, const QString& field, const QString& checkedValue)
{
    Element e = make(ElementKind::CheckBox, name, rect);
    e.field = field;
    e.checkedValue = checkedValue;
    return e;
}

Element Element::image(const QString& name, const QRectF& rect, const QString& field)
{
    Element e = make(ElementKind::Image, name, rect);
    e.field = field;
    return e;
}

// The pointer leads into the elements vector, so adding or removing elements can invalidate it.
Element* Band::element(const QString& name)
{
    return findByName(elements, name);
}

const Element* Band::element(const QString& name) const
{
    return findByName(elements, name);
}

SubReport* Band::subReport(const QString& name)
{
    return findByName(subReports, name);
}

} // namespace orbelan::report
