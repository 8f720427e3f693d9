/*
 * Runs translated PL/SQL blocks, and a few single statements, against PostgreSQL and checks their
 * effect on transactions and data. Oracle text goes through run, while the host's own BEGIN,
 * SAVEPOINT and ROLLBACK go through exec on the same session, so both share one transaction. Where
 * a test must prove that work was committed, it reads the data back through a second session.
 */
#include "platform/db/Translator.h"
#include "tests/platform/db/Fixtures.h"
#include "tests/platform/db/TranslationRunner.h"

#include <gtest/gtest.h>

namespace orbelan::testing {

namespace {

using db::TranslatedStep;

// Gives each test its own database object, loaded with the entry notes, and one open session on
// it.
class Blocks : public ::testing::Test {
protected:
    Blocks() { loadEntryNotes(database); }

    // What a second session sees: only committed work.
    Rows committed(const std::string& sql)
    {
        // Another session cannot see the runner's uncommitted rows, so what it returns has been
        // committed. It closes when this function returns.
        TranslationRunner other(database);
        return other.exec(sql);
    }

    // Must stay declared before runner: the runner connects to it while being constructed, and is
    // destroyed first, closing its session while the database object still exists.
    TestDatabase database;
    TranslationRunner runner{database};
};

// The block's BEGIN and END yield no steps of their own, which leaves the UPDATE as step 0 and the
// COMMIT as step 1.
TEST_F(Blocks, MarkingBlockCommitsTheHostsPendingWorkToo)
{
    const char* marking = "BEGIN\n UPDATE /*PRG#7783*/ ZORPA_MAT.NOTA_ENTRADA \n    SET USO_INTERNO = 'I' \n"
                          "  WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA; \n COMMIT; \nEND; ";
    const db::Translation translation = db::translateUncached(marking);
    ASSERT_EQ(translation.steps.size(), 2u);
    EXPECT_TRUE(translation.block);
    EXPECT_EQ(translation.steps[1].kind, TranslatedStep::Kind::Commit);

    runner.exec("BEGIN");
    // This row is written outside the block but in the same transaction, so the block's COMMIT
    // makes it permanent as well.
    runner.exec("INSERT INTO zorpa_mat.estado VALUES ('SP', 'SAO PAULO')"); // the host's own pending row
    runner.run(marking, {{"SEQUENCIAL_NOTA_ENTRADA", "2"}});
    EXPECT_EQ(committed("SELECT uso_interno FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = 2"), Rows{{"I"}});
    EXPECT_EQ(committed("SELECT nome FROM zorpa_mat.estado WHERE uf = 'SP'"), Rows{{"SAO PAULO"}});
}

TEST_F(Blocks, FailingStatementUndoesTheWholeBlockUnderItsSavepoint)
{
    const char* numbering =
        "BEGIN \n UPDATE ZORPA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA + 1 WHERE CODIGO_EMPRESA = :empresa; \n"
        " UPDATE ZORPA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = :nota WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada; \n"
        " UPDATE ZORPA_MAT.CONTA_CORRENTE_ESTOQUE \n    SET DOCUMENTO = :documento \n"
        "  WHERE SEQUENCIAL_MATERIAL IN ( SELECT SEQUENCIAL_MATERIAL FROM ZORPA_MAT.ITEM_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada); \n END;          ";
    database.exec("INSERT INTO zorpa_mat.nota_saida_sequencia VALUES (1, 10)");
    // Three updates and no COMMIT give three steps, so the transaction is still the host's to end.
    ASSERT_EQ(db::translateUncached(numbering).steps.size(), 3u);

    runner.exec("BEGIN");
    runner.exec("SAVEPOINT block");
    // The text bound to :documento makes the third update fail, after the first two have already
    // changed their rows.
    Binds binds{{"EMPRESA", "1"}, {"NOTA", "11"}, {"SEQUENCIAL_NOTA_ENTRADA", "2"}, {"DOCUMENTO", "not a number"}};
    EXPECT_THROW(runner.run(numbering, binds), std::runtime_error);
    // After an error PostgreSQL refuses further statements until a rollback. Going back to the
    // savepoint makes the transaction usable again and undoes the first two updates, so the
    // sequence returns from 11 to 10 before the COMMIT.
    runner.exec("ROLLBACK TO SAVEPOINT block");
    runner.exec("COMMIT");
    EXPECT_EQ(committed("SELECT sequencia_nota FROM zorpa_mat.nota_saida_sequencia"), Rows{{"10"}});
    EXPECT_EQ(committed("SELECT nota_entrada FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = 2"), Rows{{"102"}});
}

TEST_F(Blocks, ParameterlessProcedureRunsWithoutStartingATransaction)
{
    // CREATE FUNCTION fails if the function already exists, hence the lookup first.
    database.exec("DO $$ BEGIN IF to_regprocedure('zorpa.set_nls_parameters()') IS NULL THEN "
                  "CREATE FUNCTION zorpa.set_nls_parameters() RETURNS void LANGUAGE sql AS 'SELECT'; END IF; END $$");
    runner.run("BEGIN ZORPA.SET_NLS_PARAMETERS; END;");
    // PQTRANS_IDLE means no transaction is open, so the block's BEGIN must not reach the server as
    // a transaction start.
    EXPECT_EQ(PQtransactionStatus(runner.connection()), PQTRANS_IDLE);
}

TEST_F(Blocks, PackageProcedureWithoutParenthesesThenDeleteWithoutFrom)
{
    // The function stands for the package procedure, with the package and procedure names joined
    // by two underscores. Its row in chamadas is the evidence that the call took place, and the
    // row put in tributacao_entrada gives the DELETE something to remove.
    database.exec("INSERT INTO zorpa_mat.tributacao_entrada VALUES (1, 11, 5);"
                  "CREATE TABLE zorpa_fis.chamadas (nome text);"
                  "CREATE OR REPLACE FUNCTION zorpa_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void "
                  "LANGUAGE sql AS $$ INSERT INTO zorpa_fis.chamadas VALUES ('zera') $$");
    runner.run("BEGIN  ZORPA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZORPA_MAT.TRIBUTACAO_ENTRADA;END;");
    EXPECT_EQ(runner.exec("SELECT nome FROM zorpa_fis.chamadas"), Rows{{"zera"}});
    EXPECT_EQ(runner.exec("SELECT count(*) FROM zorpa_mat.tributacao_entrada"), Rows{{"0"}});
}

TEST_F(Blocks, PackageProcedureWithBindsThenCommit)
{
    // A function with the same name and argument types cannot be created while the old one exists.
    // There is no IF EXISTS, so the schema must already have it.
    database.exec("DROP FUNCTION zorpa_pcp.pkg_ficha_tecnica__copiar(numeric, text)");
    // The new body records its arguments as a row: origin 1 gives id 1 + 100 = 101, the id looked
    // up at the end.
    database.exec("CREATE FUNCTION zorpa_pcp.pkg_ficha_tecnica__copiar(origem numeric, descricao text) RETURNS void "
                  "LANGUAGE sql AS $$ INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, descricao) "
                  "SELECT origem + 100, descricao $$");
    runner.exec("BEGIN");
    runner.run("BEGIN\n  zorpa_pcp.pkg_ficha_tecnica.copiar(:p_id_ficha_tecnica_origem, :p_descricao_nova_ficha); COMMIT; END;",
               {{"P_ID_FICHA_TECNICA_ORIGEM", "1"}, {"P_DESCRICAO_NOVA_FICHA", "COPIA"}});
    EXPECT_EQ(committed("SELECT descricao FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = 101"), Rows{{"COPIA"}});
}

TEST_F(Blocks, InsertSelectWithNextvalThenCommit)
{
    // The source row has id 1000 and the copy takes 1 from the sequence, so the filter below 1000
    // returns just the copy.
    database.exec("INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, descricao) VALUES (1000, 'ORIGEM')");
    // No transaction is open here, so the INSERT commits by itself. The COMMIT that follows only
    // draws a warning from PostgreSQL, which runStep does not treat as an error.
    runner.run("BEGIN INSERT INTO ZORPA_PCP.FICHA_TECNICA (ID_FICHA_TECNICA, DESCRICAO) "
               "SELECT zorpa_pcp.Sq_Ficha_Tecnica.nextval, F.DESCRICAO || ' (copia)' FROM ZORPA_PCP.FICHA_TECNICA F "
               "WHERE F.ID_FICHA_TECNICA = :ID; COMMIT; END;",
               {{"ID", "1000"}});
    EXPECT_EQ(committed("SELECT id_ficha_tecnica, descricao FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica < 1000"),
              (Rows{{"1", "ORIGEM (copia)"}}));
}

TEST_F(Blocks, UpdateOfDualIsHarmless)
{
    runner.run("UPDATE DUAL SET DUMMY = DUMMY");
    EXPECT_EQ(runner.exec("SELECT count(*) FROM dual"), Rows{{"1"}});
}

TEST_F(Blocks, LockTableInsideTheOpenTransaction)
{
    // PostgreSQL accepts LOCK TABLE only inside a transaction and holds the lock until it ends, so
    // the lock is still there for the query on pg_locks.
    runner.exec("BEGIN");
    runner.run("Begin \nlock table zorpa_mat.nota_saida_sequencia in exclusive mode; \nEnd; ");
    EXPECT_EQ(runner.exec("SELECT mode FROM pg_locks WHERE relation = 'zorpa_mat.nota_saida_sequencia'::regclass "
                          "AND pid = pg_backend_pid()"),
              Rows{{"ExclusiveLock"}});
}

TEST(RoleAndUser, UserStaysTheLoginNameAfterSetRole)
{
    TestDatabase database;
    ensureSuiteBasics(database);
    // Roles belong to the whole server, not to one database, so an earlier or simultaneous run may
    // have created this one; both errors that can result are ignored. The grant lets the role read
    // dual after the switch.
    database.exec("DO $$ BEGIN CREATE ROLE orbelan_translator_probe; "
                  "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$;"
                  "GRANT SELECT ON public.dual TO orbelan_translator_probe");
    TranslationRunner runner(database);
    // Read before the switch, in upper case as Oracle reports user names.
    std::string login = runner.exec("SELECT upper(session_user::text)").at(0).at(0);
    // SET ROLE changes current_user but not session_user. USER therefore has to come from the
    // session's login to give the same name afterwards.
    runner.run("SET ROLE ORBELAN_TRANSLATOR_PROBE IDENTIFIED BY secret");
    EXPECT_EQ(runner.exec("SELECT current_user"), Rows{{"orbelan_translator_probe"}});
    EXPECT_EQ(runner.run("select user from dual"), Rows{{login}});
}

} // namespace

} // namespace orbelan::testing
