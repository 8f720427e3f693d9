// The suite's session objects in the stand-in schema, used as the library
// uses them: through the layer, logged in as the demo user with the
// application role enabled.
#include "platform/db/Errors.h"
#include "tests/platform/db/DbFixture.h"

namespace orbelan::db::testing {
namespace {

// Two connections to one database under the same user, so a test can tell what belongs to a
// session from what is shared. Plain server.exec calls prepare rows outside both of them.
class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.exec("INSERT INTO zorpa.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('ORBUSER', 0, 1, 0)");
        for (Database* d : {&first, &second}) {
            d->setParams({"SERVER NAME=dbname=" + server.name(), "USER NAME=ORBUSER"});
            // Set before open, which runs it. It runs again when a test closes and reopens a
            // connection, so the new session has the role too.
            d->afterConnect = [](Database& db) { db.execute("SET ROLE zorpa_user"); };
            d->open();
        }
    }

    // Gives the first column of the first row as text. NULL becomes "(null)", because asString
    // alone would give the same empty text for NULL and for ''.
    static std::string value(Database& database, const std::string& sql)
    {
        Query query(database);
        query.sql().setText(sql);
        query.open();
        return query.field(0).isNull() ? "(null)" : query.field(0).asString();
    }

    // Declared before the connections so that it is destroyed after them: members go in reverse
    // order.
    orbelan::testing::TestDatabase server;
    Database first{"First"};
    Database second{"Second"};
};

TEST_F(Session, CurrentCompanyBelongsToTheSession)
{
    EXPECT_EQ(value(first, "SELECT zorpa.pkg_zorpa__get_empresa() FROM dual"), "(null)");
    first.execute("SELECT zorpa.pkg_zorpa__set_empresa(3) FROM dual");
    EXPECT_EQ(value(first, "SELECT zorpa.pkg_zorpa__get_empresa() FROM dual"), "3");
    // Both connections use the same login, so the company set by the first must be kept per
    // session and not per user.
    EXPECT_EQ(value(second, "SELECT zorpa.pkg_zorpa__get_empresa() FROM dual"), "(null)");
}

TEST_F(Session, RightsOfTheLoginUser)
{
    // The order is insert, update, delete, matching the 0, 1, 0 stored in SetUp.
    EXPECT_EQ(value(first, "SELECT zorpa.pkg_zorpa__get_no_insert() || '/' || zorpa.pkg_zorpa__get_no_update() || '/' "
                           "|| zorpa.pkg_zorpa__get_no_delete() FROM dual"),
              "0/1/0");
    server.exec("DELETE FROM zorpa.direito_usuario");
    // coalesce makes a missing answer and a stored 0 count alike: neither gives the right.
    EXPECT_EQ(value(first, "SELECT coalesce(zorpa.pkg_zorpa__get_no_insert(), 0) FROM dual"), "0")
        << "no row grants the right";
}

TEST_F(Session, ErrorMessagesForUsers)
{
    Query query(first);
    query.sql().setText("SELECT zorpa.pkg_erro__mensagem_erro(:1) mensagem FROM dual");
    // The constraint's name ends in _pk, and the user gets a sentence about a duplicate record in
    // place of the server's text.
    query.paramByName("1").setText("duplicate key value violates unique constraint \"produto_pk\"");
    query.open();
    EXPECT_EQ(query.fieldByName("MENSAGEM").asString(), "Atenção! Registro já cadastrado. Por favor verifique!");
    query.close();
    // The same query is closed, given a new value and opened again. This message has no
    // translation, so it comes back up to the line break, without the context line.
    query.paramByName("1").setText("Nota já impressa\nCONTEXT: PL/pgSQL function");
    query.open();
    EXPECT_EQ(query.fieldByName("MENSAGEM").asString(), "Nota já impressa") << "default: the first line";
}

TEST_F(Session, InListRowsArePrivateToTheSession)
{
    // Both sessions use key 1 deliberately: a shared table would show three rows, and the second
    // session's DELETE would remove them all.
    first.execute("INSERT INTO zorpa.clausula_in (chave, numero) VALUES (1, 10)");
    first.execute("INSERT INTO zorpa.clausula_in (chave, caracter) VALUES (1, '')");
    second.execute("INSERT INTO zorpa.clausula_in (chave, numero) VALUES (1, 20)");
    second.execute("DELETE FROM zorpa.clausula_in WHERE chave = 1");
    // count(*) counts rows and count(caracter) only those that are not null, so "2/0" proves both
    // the two rows and the NULL.
    EXPECT_EQ(value(first, "SELECT count(*) || '/' || count(caracter) FROM zorpa.clausula_in WHERE chave = 1"), "2/0")
        << "the other session's delete left them; '' was stored as NULL";
    EXPECT_EQ(value(second, "SELECT count(*) FROM zorpa.clausula_in"), "0");
    // The application role reaches these rows through clausula_in; naming the other relation
    // directly is refused.
    EXPECT_THROW(first.execute("SELECT count(*) FROM zorpa.clausula_in_sessao"), InsufficientPrivilege);
}

TEST_F(Session, HostParameterRowsArePrivateAndEndWithTheSession)
{
    first.execute("INSERT INTO zorpa.zorpa_session (name, c_value, n_value) VALUES ('*BDE*PASSWORD', 'segredo', 5)");
    first.execute("INSERT INTO zorpa.zorpa_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '', 1)");
    EXPECT_EQ(value(second, "SELECT count(*) FROM zorpa.zorpa_session"), "0") << "another session never sees them";
    // execute returns the number of rows affected, and 0 shows that the DELETE did not even see
    // the first session's two rows.
    EXPECT_EQ(second.execute("DELETE FROM zorpa.zorpa_session WHERE name LIKE '*BDE*%'"), 0);
    EXPECT_EQ(value(first, "SELECT count(*) || '/' || count(c_value) FROM zorpa.zorpa_session"), "2/1")
        << "the other session's delete left them; '' was stored as NULL";
    EXPECT_EQ(value(first, "SELECT c_value FROM zorpa.zorpa_session WHERE n_value = 5"), "segredo");

    first.close(); // a host that fails after writing its rows
    // Opening again starts a new server session, so rows tied to the old one must be gone even
    // though nothing deleted them.
    first.open();
    EXPECT_EQ(value(first, "SELECT count(*) FROM zorpa.zorpa_session"), "0") << "nothing outlives the session";
    // In pg_class a relpersistence of 't' marks a temporary table, so this counts tables of that
    // name of any other kind.
    EXPECT_EQ(value(first, "SELECT count(*) FROM pg_class WHERE relname = 'zorpa_session_linhas' AND relpersistence <> 't'"),
              "0")
        << "no permanent table ever holds them";
}

TEST_F(Session, DualIsOneUpdatableRow)
{
    // The update changes nothing, but must report one row as Oracle's DUAL would.
    EXPECT_EQ(first.execute("UPDATE dual SET dummy = dummy"), 1);
    EXPECT_EQ(value(first, "SELECT count(*) FROM dual"), "1");
    // Refused on the server's own connection too, not just to the application role. A second row
    // would double the result of each SELECT from dual.
    EXPECT_THROW(server.exec("INSERT INTO dual VALUES ('Y')"), std::runtime_error);
}

TEST_F(Session, NlsParametersReadDayMonthYear)
{
    // Called on the first connection only; the second must read dates the same way without it.
    first.execute("SELECT zorpa.set_nls_parameters() FROM dual");
    // Day and month are both at most 12, so the wrong order would store another date instead of
    // failing: 01/02 must become 1 February.
    first.execute("INSERT INTO zorpa.clausula_in (chave, data) VALUES (3, '01/02/2020')");
    second.execute("INSERT INTO zorpa.clausula_in (chave, data) VALUES (3, '03/04/2020')");
    // No WHERE is needed, since a session sees just its own rows.
    EXPECT_EQ(value(first, "SELECT data FROM zorpa.clausula_in"), "2020-02-01");
    EXPECT_EQ(value(second, "SELECT data FROM zorpa.clausula_in"), "2020-04-03") << "day-month-year on every connection";
}

TEST_F(Session, ConfigurationAndCompaniesReadable)
{
    server.exec("INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Demo')");
    server.exec("INSERT INTO zorpa.config_zorpa (validar_ean_produto) VALUES (1)");
    EXPECT_EQ(value(first, "SELECT razao_social FROM zorpa_fis.empresa WHERE codigo_empresa = 1"), "Demo");
    EXPECT_EQ(value(first, "SELECT validar_ean_produto FROM zorpa.config_zorpa"), "1");
    first.execute("INSERT INTO zorpa.zorpa_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)");
    // The counterpart of the delete that affected 0 rows: in the session that wrote the row, the
    // same statement removes it and reports 1.
    EXPECT_EQ(first.execute("DELETE FROM zorpa.zorpa_session WHERE name LIKE '*BDE*%'"), 1);
}

} // namespace
} // namespace orbelan::db::testing
