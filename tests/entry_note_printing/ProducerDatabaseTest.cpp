/*
 * Runs the producer-note prints against a real PostgreSQL database to check how a first print
 * gives a note its number. That print takes the company's next number, stores it in the note, in
 * its stock movements and in the sequence, and hands it to the window, all in one transaction. The
 * tests check the outcome through a separate connection, so they see just what was committed. They
 * cover the first print, the reprint, refusals, failures in the middle and two workstations
 * numbering at once. The connection under test, the window and the source must therefore share one
 * database object.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/SqlEntryNoteSource.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace orbelan;
using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;

namespace {

// Producer notes of company 20 (last number 4711): 7001 of 21 items, 7003 of
// one; 7002 of company 22, which has no sequence; 7004 of company 21, whose
// last number is 999999. Every item is a stock movement of its own; movement
// 999 belongs to no note of theirs.
const char* const Fixture = R"SQL(
INSERT INTO zorpa_fis.empresa VALUES (20, 'LUMBERA'), (21, 'QUILMARO'), (22, 'LUMBERA NORTE');
INSERT INTO zorpa_mat.nota_saida_sequencia VALUES (20, 4711), (21, 999999);
INSERT INTO zorpa_mat.estado VALUES ('PR', 'PARANA');
INSERT INTO zorpa_fin.cliente (codigo_cliente, razao_social, endereco, numero, bairro, cidade, cep, uf, cgc, fone)
  VALUES (9020, 'JOSE DE OLIVEIRA', 'RUA DAS PALMEIRAS', NULL, 'VILA NOVA', 'TOLEDO', '85900120', 'PR',
          '123.456.789-09', '4532527788');
INSERT INTO zorpa_coop.propriedade_rural (id_propriedade_rural, codigo_cliente, descricao, endereco, bairro,
    inscricao_estadual, inscricao_produtor, cnpj, cidade, cep, uf)
  VALUES (77, 9020, 'SITIO', 'ESTRADA DO CEDRO KM 12', NULL, NULL, 'PR-0451239', '12.345.678/0001-95', NULL,
          '85919899', 'PR');
INSERT INTO zorpa_mat.natureza_operacao VALUES (1102, 'COMPRA PARA COMERCIALIZACAO');
INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material)
  SELECT 100 + n, 'LOTE ' || lpad(n::text, 2, '0'), 'M' FROM generate_series(1, 21) n;
INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, codigo_cliente, codigo_empresa, especie, data_emissao,
    data_entrada, total_produtos, valor_total, frete, observacoes, especie_volumes, peso_bruto, peso_liquido, origem)
  VALUES (7001, 9020, 20, 'NFP', '2024-06-03', '2024-06-03 14:35:00', 231, 231, 0, NULL, 'CABECAS', 10, 9, 'N'),
         (7002, 9020, 22, 'NFP', '2024-06-03', '2024-06-03', 1, 1, 0, NULL, NULL, 0, 0, 'N'),
         (7003, 9020, 20, 'NFP', '2024-06-03', '2024-06-03', 1, 1, 0, NULL, NULL, 0, 0, 'N'),
         (7004, 9020, 21, 'NFP', '2024-06-03', '2024-06-03', 1, 1, 0, NULL, NULL, 0, 0, 'N');
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade_und, unidade_entrada,
    valor_unitario_item, valor_total, icms, ipi, valor_ipi, sequencial_material)
  SELECT 7001, 100 + n, 1, 'KG', n, n, CASE WHEN n = 2 THEN NULL ELSE 12 END, NULL, 0, 7001000 + n
    FROM generate_series(1, 21) n
  UNION ALL SELECT note, 101, 1, 'KG', 1, 1, 12, 5, 0.05, note * 1000 + 1 FROM unnest(ARRAY[7002, 7003, 7004]) note;
INSERT INTO zorpa_mat.conta_corrente_estoque
  SELECT sequencial_material, NULL FROM zorpa_mat.item_entrada UNION ALL SELECT 999, 5;
)SQL";

// The entry-note window on the library's connection: its transaction is the
// one of "Data_Base".
class DatabaseWindow : public FixtureWindow {
public:
    // Keeps a reference, so the database has to outlive the window. The test fixture ensures that
    // by declaring the database first.
    explicit DatabaseWindow(db::Database& database) : database_(database) {}

    bool inTransaction() const override { return database_.inTransaction(); }
    // Like commit and rollback below, this calls the base version and then acts on the real
    // connection, so the window's own bookkeeping and the database stay in step.
    void startTransaction() override
    {
        FixtureWindow::startTransaction();
        database_.startTransaction();
    }
    void commit() override
    {
        FixtureWindow::commit();
        database_.commit();
    }
    void rollback() override
    {
        FixtureWindow::rollback();
        database_.rollback();
    }

private:
    db::Database& database_;
};

// Replaces the harness's in-memory source with the SQL one and gives the window a client and a
// rural property. Each test gets freshly loaded data.
class ProducerDatabase : public LayoutHarness {
protected:
    ProducerDatabase()
    {
        testDatabase.exec(Fixture);
        connection = testDatabase.connect();
        database.attach(connection);
        // Installed after the connection is attached, so that the source's queries have a database
        // to run on.
        installEntryNoteSource(std::make_unique<SqlEntryNoteSource>());
        owner.client = 9020;
        // Property 77 is what the notes printed through the Lumbera layout are expected to store
        // beside their number.
        owner.property = 77;
    }

    ~ProducerDatabase() override
    {
        // The database object lets go of the connection before it is freed. Doing this in the
        // destructor body also ends the connection before the test database itself goes away.
        database.close();
        PQfinish(connection);
    }

    // One value read on a connection of its own: what is committed.
    std::string committed(const std::string& sql) const
    {
        // The second connection cannot see uncommitted work of the first, which is what lets the
        // tests tell a commit from a pending change. A failed query or an empty result gives a
        // question mark, while SQL NULL reads as an empty string.
        PGconn* check = testDatabase.connect();
        PGresult* result = PQexec(check, sql.c_str());
        const std::string value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
            ? PQgetvalue(result, 0, 0)
            : "?";
        // The value has been copied into a string by now; the result's memory is gone after this
        // call.
        PQclear(result);
        PQfinish(check);
        return value;
    }

    std::string note(int key) const
    {
        // concat_ws leaves out NULL columns together with their separator. An unnumbered note
        // therefore reads as an empty string, and one without a property as number and flag alone.
        return committed("SELECT concat_ws('|', nota_entrada, uso_interno, id_propriedade_rural) FROM "
                         "zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = "
                         + std::to_string(key));
    }

    std::string sequence(int company) const
    {
        return committed("SELECT sequencia_nota FROM zorpa_mat.nota_saida_sequencia WHERE codigo_empresa = "
                         + std::to_string(company));
    }

    std::string documents(int key) const
    {
        // A movement's key is the note's key times 1000 plus the item, so dividing 7001021 by 1000
        // leads back to 7001. DISTINCT folds equal numbers together: a single value means that all
        // of the note's movements carry it, and a dash stands for movements without one.
        return committed("SELECT string_agg(DISTINCT coalesce(documento::text, '-'), ',') FROM "
                         "zorpa_mat.conta_corrente_estoque WHERE trunc(sequencial_material / 1000) = "
                         + std::to_string(key));
    }

    QString printedAt(std::size_t page, int line, int column) const
    {
        // Looks in the latest printed document, with pages counted from zero, and needs at least
        // one document. An empty position gives an empty string, which the tests use to check that
        // nothing was printed.
        for (const Placement& p : printed->documents.back().pages.at(page).placements) {
            if (p.line == line && p.column == column)
                return p.text;
        }
        return {};
    }

    orbelan::testing::TestDatabase testDatabase;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    DatabaseWindow owner{database};
};

// The sequence stands at 4711, so the note, its 21 movements and the sequence must all end at
// 4712, and the window must learn the number as well.
TEST_F(ProducerDatabase, FirstPrintNumbersTheNoteItsMovementsAndTheSequenceOnce)
{
    ImprimeNotaEntradaLumbera(&owner, printer, 7001);
    EXPECT_EQ(note(7001), "4712|I|77");
    EXPECT_EQ(sequence(20), "4712");
    EXPECT_EQ(documents(7001), "4712");
    // This movement belongs to no printed note and must keep its old value, which shows that the
    // update is limited to the note's own items.
    EXPECT_EQ(committed("SELECT documento FROM zorpa_mat.conta_corrente_estoque WHERE sequencial_material = 999"),
              "5");
    EXPECT_EQ(owner.notaEntrada, 4712);
    EXPECT_FALSE(database.inTransaction());
    ASSERT_EQ(printed->documents.size(), 1u);
    ASSERT_EQ(printed->documents[0].pages.size(), 2u);
    EXPECT_EQ(printedAt(0, 3, 130), "4712");
    EXPECT_EQ(printedAt(0, 11, 101), "12.345.678/0001-95");
    EXPECT_EQ(printedAt(0, 13, 24), "ESTRADA DO CEDRO KM 12");
    EXPECT_EQ(printedAt(0, 13, 81), "") << "an empty district reads 'null' and prints nothing";
    EXPECT_EQ(printedAt(0, 15, 126), " 14:35:00");
    EXPECT_EQ(printedAt(0, 19, 133), "  12%");
    EXPECT_EQ(printedAt(0, 20, 133), "    %") << "LOTE 02 has no ICMS rate";

    // A reprint prints the stored number and writes nothing.
    testDatabase.exec("UPDATE zorpa_mat.nota_saida_sequencia SET sequencia_nota = 5000 WHERE codigo_empresa = 20");
    // The sequence has just been moved to 5000, so a reprint that drew a number again would show
    // 5001 or change the sequence. Clearing the calls lets the next check prove that the window
    // started no transaction.
    owner.calls.clear();
    ImprimeNotaEntradaLumberaNovo(&owner, printer, 7001);
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(sequence(20), "5000");
    EXPECT_EQ(printedAt(0, 3, 130), "4712");
    EXPECT_EQ(printedAt(0, 19, 127), "  %") << "no IPI rate";
}

TEST_F(ProducerDatabase, NumberEndingInSixZerosIsSkipped)
{
    ImprimeNotaEntradaQuilmaro(&owner, printer, 7004);
    // After 999999 comes 1000000, whose last six digits are all zero, so the number moves on to
    // 1000001. The stored text ends after the flag because this layout stores no property,
    // although the window has one.
    EXPECT_EQ(note(7004), "1000001|I");
    EXPECT_EQ(sequence(21), "1000001");
    EXPECT_EQ(documents(7004), "1000001");
}

TEST_F(ProducerDatabase, CompanyWithoutSequenceIsRefusedAndNothingChanges)
{
    // The refusal comes as one message naming the company plus a silent exception. Note and
    // movements stay unnumbered, and nothing is printed.
    EXPECT_THROW(ImprimeNotaEntradaLumberaNovo(&owner, printer, 7002), SilentAbort);
    EXPECT_EQ(messages->shownTexts().size(), 1);
    EXPECT_TRUE(messages->shownTexts().value(0).contains("A empresa 22"));
    EXPECT_EQ(note(7002), "");
    EXPECT_EQ(documents(7002), "-");
    EXPECT_FALSE(database.inTransaction()) << "the lock is released";
    EXPECT_TRUE(printed->documents.empty());
}

// The numbering commits the transaction the host had open, the host's own
// work with it.
TEST_F(ProducerDatabase, NumberingCommitsTheHostsOpenTransaction)
{
    database.startTransaction();
    // Left uncommitted on purpose: the new phone number can reach the other connection only if the
    // numbering commits this transaction.
    database.execute("UPDATE zorpa_fin.cliente SET fone = '4500000000' WHERE codigo_cliente = 9020");
    ImprimeNotaEntradaLumbera(&owner, printer, 7003);
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(committed("SELECT fone FROM zorpa_fin.cliente WHERE codigo_cliente = 9020"), "4500000000");
    EXPECT_EQ(note(7003), "4712|I|77");
}

TEST_F(ProducerDatabase, FailedBlockUndoesTheNumberingAndTheWindowsChange)
{
    // Renaming the movements table makes one of the numbering's statements fail. The note and the
    // sequence must then both show their old state, the window's number must be unset again, and
    // the open report must be abandoned.
    testDatabase.exec("ALTER TABLE zorpa_mat.conta_corrente_estoque RENAME TO conta_corrente_estoque_fora");
    EXPECT_THROW(ImprimeNotaEntradaLumbera(&owner, printer, 7001), std::exception);
    EXPECT_EQ(note(7001), "");
    EXPECT_EQ(sequence(20), "4711");
    EXPECT_FALSE(owner.notaEntrada);
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(printer.journal().last(), "Abortar");
}

// A number another producer note of the company already holds (here the
// sequence lags behind it) is never stored a second time: the print fails
// and leaves everything as it was.
TEST_F(ProducerDatabase, NumberAnotherNoteHoldsIsRefusedByTheDatabase)
{
    // Note 7003 now holds 4712 while the sequence still says 4711, so the print of 7001 arrives at
    // a number already in use.
    testDatabase.exec("UPDATE zorpa_mat.nota_entrada SET nota_entrada = 4712, uso_interno = 'I' "
                      "WHERE sequencial_nota_entrada = 7003");
    EXPECT_THROW(ImprimeNotaEntradaLumbera(&owner, printer, 7001), std::exception);
    EXPECT_EQ(note(7001), "");
    EXPECT_EQ(sequence(20), "4711");
    EXPECT_EQ(documents(7001), "-");
    EXPECT_FALSE(owner.notaEntrada);
    EXPECT_FALSE(database.inTransaction());
}

// Another workstation numbers a note of the same company while this one
// prints: the lock makes this print wait, and it takes the next number.
TEST_F(ProducerDatabase, TwoFirstPrintsOfOneCompanyGetConsecutiveNumbers)
{
    // Two flags tie the threads together: the first holds back the print until the other side has
    // its lock, the second records that the print was really seen waiting.
    std::atomic<bool> locked = false;
    std::atomic<bool> sawWaiting = false;
    std::thread other([&] {
        PGconn* conn = testDatabase.connect();
        // Statements that return no rows give an empty string, so the same helper serves commands
        // and queries.
        const auto run = [conn](const char* sql) {
            PGresult* result = PQexec(conn, sql);
            const std::string value = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
            PQclear(result);
            return value;
        };
        run("BEGIN");
        // This mode blocks other writers and lockers of the table but still lets plain reads
        // through.
        run("LOCK TABLE zorpa_mat.nota_saida_sequencia IN EXCLUSIVE MODE");
        locked = true;
        // Polls the server's lock list until a request for this table is waiting. The limit is 200
        // rounds of 25 milliseconds, about five seconds; after that the thread goes on anyway, so
        // the test fails on the flag instead of hanging.
        for (int i = 0; i < 200 && !sawWaiting; ++i) {
            sawWaiting = run("SELECT count(*) FROM pg_locks WHERE NOT granted "
                             "AND relation = 'zorpa_mat.nota_saida_sequencia'::regclass") != "0";
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        const std::string next =
            run("SELECT max(sequencia_nota) + 1 FROM zorpa_mat.nota_saida_sequencia WHERE codigo_empresa = 20");
        run(("UPDATE zorpa_mat.nota_saida_sequencia SET sequencia_nota = " + next + " WHERE codigo_empresa = 20")
                .c_str());
        run(("UPDATE zorpa_mat.nota_entrada SET nota_entrada = " + next
             + ", uso_interno = 'I' WHERE sequencial_nota_entrada = 7003")
                .c_str());
        // Number and sequence become visible together here, and the lock is released, which lets
        // the waiting print continue.
        run("COMMIT");
        PQfinish(conn);
    });
    // Without this wait the print could reach the sequence first and take 4712 itself.
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ImprimeNotaEntradaLumbera(&owner, printer, 7001);
    other.join();

    EXPECT_TRUE(sawWaiting) << "the print waited for the other numbering";
    EXPECT_EQ(note(7003), "4712|I");
    // The print must read the sequence after it gets the lock. A value read earlier would still be
    // 4711 and lead to 4712 a second time.
    EXPECT_EQ(note(7001), "4713|I|77");
    EXPECT_EQ(sequence(20), "4713");
}

TEST_F(ProducerDatabase, WindowClientThatDoesNotExistPrintsAndNumbersNothing)
{
    owner.client = 404;
    // An unknown client ends the print quietly, with no exception to catch. It must happen before
    // numbering, since the note stays without a number and the printer is left closed.
    ImprimeNotaEntradaLumberaNovo(&owner, printer, 7001);
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_EQ(note(7001), "");
    EXPECT_FALSE(printer.isOpen());
}

} // namespace
