/*
 * Runs a unit's register function into a private pair of registries and flattens the type registry
 * into TypeCall values that tests can compare with ==. Long namespace URIs are cut to short paths
 * on the way out, and namespaceOf builds the full form from a short one.
 */
#include "FiscalTestSupport.h"

#include <map>
#include <memory>

namespace orbelan::contracts::test {

namespace {

const QString dataContractRoot = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString arraysNamespace = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
const QString streamNamespace = QStringLiteral("http://schemas.microsoft.com/Message");

QString pathOf(const QString& uri)
{
    if (uri == arraysNamespace)
        return QStringLiteral("Arrays");
    if (uri == streamNamespace)
        return QStringLiteral("Stream");
    // A URI outside the data-contract root is kept whole, so it stands out in a comparison.
    return uri.startsWith(dataContractRoot) ? uri.mid(dataContractRoot.size()) : uri;
}

// Cuts the bare name out of the attribute text: [ArrayItemName="Foo"] has 21 characters, less 16
// of prefix and 2 of ending leaves Foo. Text of another shape is returned behind a "?" so that a
// mismatch shows.
QString itemName(const QString& attributeText)
{
    const QString prefix = QStringLiteral("[ArrayItemName=\"");
    return attributeText.startsWith(prefix) && attributeText.endsWith(QStringLiteral("\"]"))
               ? attributeText.mid(prefix.size(), attributeText.size() - prefix.size() - 2)
               : QStringLiteral("?") + attributeText;
}

} // namespace

const Registered& registered(RegisterUnit registerUnit)
{
    static std::map<RegisterUnit, std::unique_ptr<Registered>> units;
    // A first lookup inserts a null pointer, which makes the unit register just once per process;
    // later callers share the same object.
    auto& unit = units[registerUnit];
    if (!unit) {
        unit = std::make_unique<Registered>();
        registerUnit(unit->invocation, unit->types);
    }
    return *unit;
}

void PrintTo(const TypeCall& call, std::ostream* out)
{
    // Indexed by TypeCall::Kind, so the order must match the enum.
    const char* kinds[] = {"class", "info", "item name of"};
    *out << kinds[call.kind] << " " << call.name.toStdString() << " \"" << call.extName.toStdString() << "\" "
         << call.path.toStdString();
}

std::vector<TypeCall> typeCalls(const soap::RemotableTypeRegistry& types)
{
    std::vector<TypeCall> calls;
    for (const auto& entry : types.entries()) {
        calls.push_back(
            {entry.ClassType ? TypeCall::Class : TypeCall::Info, entry.Name, entry.ExtName, pathOf(entry.URI)});
        for (const auto& item : entry.PropNameMap)
            calls.push_back({TypeCall::ItemName, item.Name, itemName(item.ExtName), {}});
    }
    return calls;
}

QString dataContract(const QString& path) { return dataContractRoot + path; }

QString namespaceOf(const QString& path)
{
    if (path == "Arrays")
        return arraysNamespace;
    if (path == "Stream")
        return streamNamespace;
    return dataContract(path);
}

} // namespace orbelan::contracts::test
