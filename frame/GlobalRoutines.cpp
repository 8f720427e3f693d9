/*
 * Gives the library its shared helpers: Oracle lookups, the check of required fields, the search
 * for bound controls, toolbar order and text conversion. Lookups run on "Data_Base"; table, key
 * and sequence names are checked before they enter statement text, and key values are bound as
 * parameters. The required-field check ties database and screen together: it takes a field from
 * the dataset, finds its control and label through the common tree search, and ends the caller's
 * action with an exception.
 */
#include "frame/GlobalRoutines.h"

#include "platform/SilentAbort.h"
#include "platform/db/RecordChanged.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRegularExpression>

#include <stdexcept>

namespace orbelan::frame {

namespace {

constexpr const char* kDatabase = "Data_Base";

std::string text(const QString& s)
{
    return s.toStdString();
}

// A possibly schema-qualified name; these are written into statement text.
bool isName(const QString& name)
{
    // Accepts ZORPA.CONFIG_ZORPA, with blanks around it if need be; refuses A..B, a leading digit
    // and inner blanks.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*)*\s*$)"));
    return pattern.match(name).hasMatch();
}

void requireName(const QString& name)
{
    if (!isName(name))
        throw std::invalid_argument("Not a database name: " + text(name));
}

// One table, or a comma list of tables each with an optional alias.
void requireTables(const QString& tables)
{
    // The first group is the table and must pass isName; the optional second word is the alias.
    // "A.B x, C" passes, "A x y" fails on its third word, and an empty list fails because split
    // still yields one empty entry.
    static const QRegularExpression alias(QStringLiteral(R"(^\s*(\S+)(\s+[A-Za-z_][A-Za-z0-9_$#]*)?\s*$)"));
    for (const QString& table : tables.split(u',')) {
        const QRegularExpressionMatch match = alias.match(table);
        if (!match.hasMatch() || !isName(match.captured(1)))
            throw std::invalid_argument("Not a list of tables: " + text(tables));
    }
}

// SELECT fields FROM table WHERE key = :1 [AND (extra)].
void keyLookup(db::Query& query, const QString& tabela, const QString& campos, const QString& campoChave,
               const QString& condicaoExtra)
{
    // Names can't be bound as parameters, hence the check. campos and condicaoExtra are SQL text
    // and are written as given.
    requireTables(tabela);
    requireName(campoChave);
    query.sql().add(text("SELECT " + campos + " FROM " + tabela + " WHERE " + campoChave + " = :1"));
    // The parentheses keep an OR in the extra condition under the key filter; without them "a OR
    // b" would also bring rows of other keys.
    if (!condicaoExtra.isEmpty())
        query.sql().add(text("AND (" + condicaoExtra + ")"));
}

// The first column of the first row, null when there is none.
db::Value firstValue(db::Query& query)
{
    query.open();
    // A missing row and a null column both come back as null, so callers can't tell them apart.
    if (query.isEmpty())
        return {};
    return query.field(0).value();
}

db::Value singleValue(const std::string& sql)
{
    db::Query query(kDatabase);
    query.sql().setText(sql);
    return firstValue(query);
}

QDateTime toQDateTime(const db::DateTime& value)
{
    // Built from whole seconds; fractions are not carried over.
    return QDateTime(QDate(value.year(), static_cast<int>(value.month()), static_cast<int>(value.day())),
                     QTime(value.hour(), value.minute(), value.second()));
}

// The column a value of this type goes to; empty for a type that is refused.
QString clausulaInColumn(const QVariant& value)
{
    // The returned text also closes the column list that InsereClausulaIn leaves open, so the
    // parenthesis belongs to the statement. Types not listed, such as bool or long long, get the
    // empty answer.
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return QStringLiteral("NUMERO ) ");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("DATA )");
    case QMetaType::QString:
        return QStringLiteral("CARACTER ) ");
    default:
        return {};
    }
}

// The value's text as the server reads it, whatever the process locale.
std::string neutralText(const QVariant& value)
{
    // A date becomes 2024-03-05 and a date with time 2024-03-05 14:07:00.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return text(value.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
        return text(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar: // as a number, not as a character
        return std::to_string(value.toLongLong());
    default:
        return text(value.toString()); // QVariant writes numbers with a point
    }
}

template <class Control>
bool boundTo(QWidget* widget, const QString& campo, bool& isDataControl)
{
    auto* control = dynamic_cast<Control*>(widget);
    if (!control)
        return false;
    // Set as soon as the control type fits, even when the field does not, so that the search won't
    // descend into the inner widgets of a data control.
    isDataControl = true;
    return control->field() && control->field()->fieldName() == campo;
}

// Depth-first search of `container`'s controls, in order.
template <class Hit>
QWidget* findControl(QWidget* container, const Hit& hit)
{
    if (!container)
        return nullptr;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        bool leaf = false;
        if (hit(child, leaf))
            return child;
        // hit reports through leaf that a child is to be treated as one unit. Other children are
        // searched completely before the next sibling, so the first match in tree order wins.
        if (!leaf && !child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
            if (QWidget* found = findControl(child, hit))
                return found;
        }
    }
    return nullptr;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // A negative result can't be mistaken for a digit; HexaParaString stops on it.
    return -1;
}

} // namespace

db::Value RetornaValorCampo(const QString& tabela, const QString& campos, const QString& campoChave,
                            const db::Value& valorChave, const QString& condicaoExtra)
{
    db::Query query(kDatabase);
    keyLookup(query, tabela, campos, campoChave, condicaoExtra);
    // The key is bound as text here, whereas RetornaValoresCampos binds it with its own type.
    query.paramByName("1").setText(valorChave.toString());
    return firstValue(query);
}

std::unique_ptr<db::Params> RetornaValoresCampos(const QString& tabela, const QString& campos,
                                                 const QString& campoChave, const db::Value& valorChave,
                                                 const QString& condicaoExtra)
{
    db::Query query(kDatabase);
    keyLookup(query, tabela, campos, campoChave, condicaoExtra);
    query.paramByName("1").setValue(valorChave);
    query.open();
    // No row gives nullptr, which callers must test before using the result.
    if (query.isEmpty())
        return nullptr;
    auto result = std::make_unique<db::Params>();
    std::vector<std::string> names;
    for (int i = 0; i < query.fieldCount(); ++i)
        names.push_back(query.field(i).name());
    // The names create the entries, so they have to be set before the values are written by index.
    // Values are stored as text, whatever the column type.
    result->setNames(names);
    for (int i = 0; i < query.fieldCount(); ++i)
        (*result)[i].setText(query.field(i).asString());
    return result;
}

db::Value RetornaConfiguracao(const QString& coluna)
{
    requireName(coluna);
    return singleValue(text("SELECT " + coluna + " FROM ZORPA.CONFIG_ZORPA"));
}

db::Value RetornaEmpresa()
{
    db::Value empresa = singleValue("select ZORPA.PKG_ZORPA.Get_Empresa EMPRESA from dual");
    // Null is passed on as it is, so "no company" doesn't turn into a number.
    if (empresa.isNull())
        return empresa;
    return db::Value(static_cast<long long>(empresa.toInteger()));
}

QString RetornaNomeEmpresa(double empresa)
{
    // Zero and negative codes stand for all companies and are answered without a query.
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query query(kDatabase);
    query.sql().setText("select RAZAO_SOCIAL NOME from ZORPA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query.paramByName("empresa").setFloat(empresa);
    return QString::fromStdString(firstValue(query).toString()).toUpper();
}

QImage RetornaLogotipoEmpresa()
{
    // The logo is optional to the caller: a failing query, a null column and bytes that Qt can't
    // read as an image all end in a null QImage.
    try {
        db::Query query(kDatabase);
        query.sql().add("SELECT LOGOTIPO FROM ZORPA_FIS.EMPRESA");
        query.sql().add(" WHERE CODIGO_EMPRESA = ZORPA.PKG_ZORPA.GET_EMPRESA");
        const db::Value logo = firstValue(query);
        if (logo.isNull())
            return {};
        const db::Blob bytes = logo.toBlob();
        return QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())));
    } catch (...) {
        return {};
    }
}

QString RetornaUsuarioBanco()
{
    return QString::fromStdString(singleValue("select user \"USER\" from dual").toString());
}

QDateTime RetornaDataServidor()
{
    return toQDateTime(singleValue("SELECT SYSDATE Data FROM DUAL").toDateTime());
}

double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    // NEXTVAL uses up a number on each call, and a rollback doesn't give it back. Whatever fails
    // in this block, from a refused name to a lost connection, is reported with the one message
    // below.
    try {
        requireName(nome);
        db::Query query(kDatabase);
        query.sql().add(text("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL"));
        query.open();
        return query.fieldByName("SEQUENCIAL").asFloat();
    } catch (...) {
        throw std::runtime_error(text("Sequence " + nome + " não existe!"));
    }
}

bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso)
{
    db::Query query(kDatabase);
    query.sql().add("select 1");
    query.sql().add("from zorpa_mat.integracao_api ia, zorpa_mat.integracao_recurso ir");
    query.sql().add("where ir.id_integracao_api = ia.id_integracao_api");
    query.sql().add("and upper(ir.nome_recurso) = upper(:NomeRecurso)");
    // The API matches when its name contains the given text in upper or lower case, while the
    // resource name must be equal apart from case.
    query.sql().add("and upper(ia.nome) like ('%'||upper(:nomeApi)||'%')");
    query.sql().add("and ia.url is not null");
    query.paramByName("nomeApi").setText(text(nomeApi));
    query.paramByName("NomeRecurso").setText(text(nomeRecurso));
    query.open();
    return !query.isEmpty();
}

db::Query& AbreQuery(std::unique_ptr<db::Query>& query, const QString& sql)
{
    auto created = std::make_unique<db::Query>(kDatabase);
    created->sql().setText(text(sql));
    created->open();
    // The caller's query is replaced only after the new one has opened; if open throws, the old
    // one stays as it was. The reference returned lasts as long as the caller keeps that object.
    query = std::move(created);
    return *query;
}

void LimpaClausulaIn(int chave)
{
    db::Query query(kDatabase);
    // Inserted rows add up under a key, so a new list under a key already used starts with this
    // delete.
    query.sql().add("DELETE ZORPA.CLAUSULA_IN WHERE CHAVE = :Chave");
    query.paramByName("Chave").setInteger(chave);
    query.execute();
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    // A null value takes the same way out as a type without a column: the exception, before a
    // statement is built.
    const QString column = valor.isNull() ? QString() : clausulaInColumn(valor);
    if (column.isEmpty())
        throw std::runtime_error("Tipo de dado inválido!");
    db::Query query(kDatabase);
    query.sql().add("INSERT INTO ZORPA.CLAUSULA_IN ( CHAVE , ");
    query.sql().add(text(column));
    query.sql().add("VALUES ( :CHAVE , :DADOS )");
    query.paramByName("CHAVE").setInteger(chave);
    // The value is always bound as text, and the server converts it to the type of the column
    // chosen above.
    query.paramByName("DADOS").setText(neutralText(valor));
    query.execute();
}

bool RegistroAlterado(const db::Query* query)
{
    return db::recordChanged(query);
}

void VerificaCamposObrigatorios(const db::Query& dataset, const QStringList& campos, QWidget* container)
{
    for (const QString& campo : campos) {
        const db::Field& field = dataset.fieldByName(text(campo));
        // A field counts as filled when it is neither null nor an empty text. The first one that
        // fails ends the loop, so the user gets one message at a time, in the order of campos.
        if (!field.isNull() && !field.asString().empty())
            continue;
        QString nome = QString::fromStdString(field.displayLabel());
        if (QWidget* control = LocalizaControleCampo(container, campo)) {
            FocaControle(*control);
            // The label is looked for under the control's own parent. Without a control or a
            // label, the message falls back on the field's display label.
            if (QLabel* label = LocalizaLabelControle(control->parentWidget(), control))
                nome = label->text();
        }
        ui::showMessage("Atenção! O Campo " + nome + " deve ser preenchido. Por favor verifique!",
                        ui::MessageKind::Error);
        // The user has already seen the message; the exception is there to stop the caller from
        // going on with the incomplete record.
        throw SilentAbort();
    }
}

void FocaControle(QWidget& control)
{
    ui::focusControl(control);
}

QWidget* LocalizaControleCampo(QWidget* container, const QString& campo)
{
    // The four control types are tried in turn, and the cast that fits sets leaf. A null container
    // gives a null result.
    return findControl(container, [&](QWidget* child, bool& leaf) {
        return boundTo<ui::DataEdit>(child, campo, leaf) || boundTo<ui::DataMemo>(child, campo, leaf)
            || boundTo<ui::DataLookupCombo>(child, campo, leaf) || boundTo<ui::DataSpinEdit>(child, campo, leaf);
    });
}

QLabel* LocalizaLabelControle(QWidget* container, const QWidget* control)
{
    // The cast holds because the test accepts nothing but a QLabel, namely the one whose buddy is
    // this control.
    return static_cast<QLabel*>(findControl(container, [&](QWidget* child, bool& leaf) {
        auto* label = qobject_cast<QLabel*>(child);
        leaf = label != nullptr;
        return label && label->buddy() == control;
    }));
}

void OrganizaToolBar(QWidget& toolBar)
{
    const QList<QWidget*> controls = toolBar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* layout = qobject_cast<QBoxLayout*>(toolBar.layout());
    int left = 0;
    int placed = 0;
    // Tags are the wanted order, from 0 up to the number of controls less one; a larger tag is not
    // reached. Of two controls with the same tag only the first is placed, and one without the
    // property counts as 0. With widths 40, 25 and 30 and the second hidden, the first goes to 0
    // and the third to 40.
    for (int tag = 0; tag < controls.size(); ++tag) {
        auto it = std::find_if(controls.begin(), controls.end(),
                               [&](QWidget* w) { return w->property("Tag").toInt() == tag; });
        if (it == controls.end() || (*it)->isHidden())
            continue;
        QWidget* control = *it;
        if (layout) {
            // Taken out first, so the widget isn't listed twice and placed is the right index in
            // the remaining list.
            layout->removeWidget(control);
            layout->insertWidget(placed, control);
        }
        control->move(left, control->y());
        left += control->width();
        ++placed;
    }
}

void SubstituiTextoItens(db::Query& query, const QString& antigo, const QString& novo)
{
    // Each line is handled by itself, so a text that runs over two lines of the statement is not
    // found.
    for (std::size_t i = 0; i < query.sql().size(); ++i)
        query.sql().set(i, text(SubstituiTexto(QString::fromStdString(query.sql()[i]), antigo, novo)));
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    // For an empty search text Qt would insert novo around every character.
    if (antigo.isEmpty())
        return texto;
    QString result = texto;
    return result.replace(antigo, novo, Qt::CaseSensitive);
}

db::Value Iif(const db::Value& condicao, const db::Value& verdadeiro, const db::Value& falso)
{
    // Both values are already computed when the call is made, so this can't shield an expression
    // that must not run.
    return condicao.toBool() ? verdadeiro : falso;
}

QString StringParaHexa(const QString& texto)
{
    QString hexa;
    for (QChar c : texto) {
        const ushort unit = c.unicode();
        // Each UTF-16 unit gives four digits, low byte first: "A" is 0x0041 and becomes 4100.
        // HexaParaString relies on this order.
        for (const ushort byte : {ushort(unit & 0xFF), ushort(unit >> 8)})
            hexa += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return hexa.toUpper();
}

QString HexaParaString(const QString& hexa)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < hexa.size(); i += 2) {
        const int high = hexDigit(hexa[i]);
        const int low = hexDigit(hexa[i + 1]);
        // The first pair that isn't hexadecimal ends the reading, and what was read before it is
        // kept. A single digit left at the end is ignored.
        if (high < 0 || low < 0)
            break;
        bytes.append(static_cast<char>(high * 16 + low));
    }
    QString result;
    // 4100 gives the bytes 0x41 and 0x00, joined again as 0x0041, "A". The uchar casts matter from
    // 0x80 upwards, where a signed char would spill its sign into the high byte. An unpaired last
    // byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        result += QChar(static_cast<ushort>(static_cast<uchar>(bytes[i]) | (static_cast<uchar>(bytes[i + 1]) << 8)));
    return result;
}

} // namespace orbelan::frame
