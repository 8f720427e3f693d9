#pragma once

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QLabel;
class QWidget;

// The library's global routines. Each database routine runs one statement
// on Data_Base in whatever transaction the caller has open.
namespace orbelan::frame {

// SELECT fields FROM table WHERE keyField = :1 [AND (extra)], the key bound
// as its text (a null key matches nothing). The first column of the first
// row; null when there is none. The table (or a comma list of tables with
// aliases) and the key field must be names (std::invalid_argument otherwise);
// the field list and the extra condition are program text, never user input.
db::Value RetornaValorCampo(const QString& tabela, const QString& campos, const QString& campoChave,
                            const db::Value& valorChave, const QString& condicaoExtra = {});
// The same statement with the key bound in its own type: one parameter per
// column of the row, named after it, holding its text ("" for null); null
// when there is no row.
std::unique_ptr<db::Params> RetornaValoresCampos(const QString& tabela, const QString& campos,
                                                 const QString& campoChave, const db::Value& valorChave,
                                                 const QString& condicaoExtra = {});
// A column of the suite's configuration; null when the table is empty.
db::Value RetornaConfiguracao(const QString& coluna);
// The session's current company.
db::Value RetornaEmpresa();
// "<Todas>" for 0 or less; the company's name in capitals ("" when unknown).
QString RetornaNomeEmpresa(double empresa);
// The current company's logo; a null image when there is none or anything fails.
QImage RetornaLogotipoEmpresa();
QString RetornaUsuarioBanco();
QDateTime RetornaDataServidor();
// The next value of a sequence; any failure is "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequencia);
// Whether the API whose name contains `nomeApi` has an address and the
// resource `nomeRecurso` (letter case ignored).
bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso);
// Creates a query on Data_Base with `sql`, opens it and stores it in `query`.
db::Query& AbreQuery(std::unique_ptr<db::Query>& query, const QString& sql);

// IN-lists in ZORPA.CLAUSULA_IN, private to the session.
void LimpaClausulaIn(int chave);
// Small integers, integers, floats, doubles and bytes go to NUMERO, dates to
// DATA, texts to CARACTER; anything else raises "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const QVariant& valor);

// Whether the current record of a query being edited differs from what was
// read (db::recordChanged).
bool RegistroAlterado(const db::Query* query);
// Shows "Atenção! O Campo ... deve ser preenchido. Por favor verifique!" for
// the first field that is null or empty, named by the label of its control,
// else by its display label; focuses the control, and ends with SilentAbort.
void VerificaCamposObrigatorios(const db::Query& dataset, const QStringList& campos, QWidget* container);
// Shows every tab page that holds the control, outermost first, and focuses it.
void FocaControle(QWidget& control);
// The data-aware edit, memo, lookup combo or spin edit bound to `campo`
// (letter case counts), depth first.
QWidget* LocalizaControleCampo(QWidget* container, const QString& campo);
// The label whose buddy is `control`, depth first.
QLabel* LocalizaLabelControle(QWidget* container, const QWidget* control);
// Places the bar's visible controls left to right by their "Tag" property.
void OrganizaToolBar(QWidget& toolBar);
void SubstituiTextoItens(db::Query& query, const QString& antigo, const QString& novo);

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
db::Value Iif(const db::Value& condicao, const db::Value& verdadeiro, const db::Value& falso);
// UTF-16 code units as four upper-case hex digits each, low byte first.
QString StringParaHexa(const QString& texto);
QString HexaParaString(const QString& hexa);

} // namespace orbelan::frame
