/*
 * Checks what the user sees, and what is kept as technical text, when an error reaches the frame's
 * error window. Most tests throw inside ui::guard, which passes the error on to F_Erro; others
 * call Translate directly. A scripted modal runner stands in for the user and reads each window
 * while it is open, so its step has to be queued before the error is raised. Errors that mention
 * CTB_ONLINE take another path: they open a list of accounting inconsistencies, or nothing, and
 * then clean up on the server.
 */
#include "FrameFixture.h"

#include "frame/GlobalRoutines.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/SilentAbort.h"
#include "platform/db/Errors.h"
#include "platform/messages/UserError.h"
#include "platform/report/Layout.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedModalRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>

namespace orbelan::frame::testing {
namespace {

class ErrorWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        attach();
        // Gives the server one translation, matched wherever ORA-00001 occurs in a text. The
        // cleanup function is replaced by one that also adds a row to t_zera, so the row count
        // there tells how often cleanup ran.
        server.exec("INSERT INTO zorpa.mensagem_erro (padrao, mensagem) VALUES ('%ORA-00001%', 'Registro já existe.');"
                    "CREATE TABLE public.t_zera (vez serial);"
                    "CREATE OR REPLACE FUNCTION zorpa_fis.pkg_inconsistencia_contabil__zera_inconsistencia()"
                    " RETURNS void LANGUAGE sql AS $$"
                    "  DELETE FROM zorpa_fis.inconsistencia_contabil_pendente;"
                    "  INSERT INTO public.t_zera DEFAULT VALUES $$");
    }

    // Records what F_Erro shows each time it opens.
    void expectErrorWindow()
    {
        // The text is read while the window is open and added to memo, so a test that expects one
        // window compares against a list of one.
        modal->then([this](QDialog&) { memo.push_back(F_Erro->Memo1->toPlainText()); });
    }
    // Adds rows for company 1, numbered from 1 so that each has its own key and document: DOC1,
    // DOC2 and so on.
    void pendingInconsistencies(int rows)
    {
        for (int i = 1; i <= rows; ++i)
            server.exec("INSERT INTO zorpa_fis.inconsistencia_contabil_pendente VALUES (1, '2020-12-31', "
                        + std::to_string(i) + ", 'NFE', 'DOC" + std::to_string(i) + "', 'Conta contábil ausente')");
    }

    ui::ModalScript modal;
    QStringList memo;
};

// An error text, the state of the server and the text expected in the window. An empty setup
// leaves the server as SetUp made it.
struct TranslateCase {
    const char* name;
    const char* raw;
    const char* setup; // SQL run before
    const char* shown;
};

class TranslateCases : public ErrorWindowTest, public ::testing::WithParamInterface<TranslateCase> {};

TEST_P(TranslateCases, ShowsTheServersTextAndKeepsTheRawOne)
{
    if (*GetParam().setup)
        server.exec(GetParam().setup);
    expectErrorWindow();

    ui::guard([] { throw std::runtime_error(GetParam().raw); });

    EXPECT_EQ(modal->shown(), QStringList{"F_Erro"});
    EXPECT_EQ(memo, QStringList{QString::fromUtf8(GetParam().shown)});
    // The raw text must survive the translation, since it is what support gets to see.
    EXPECT_EQ(F_Erro->MensagemTecnica(), QString::fromUtf8(GetParam().raw));
}

// The last case drops the translating function, so the lookup itself fails. The user must then get
// the raw text and not a second error about the lookup.
INSTANTIATE_TEST_SUITE_P(
    Frame, TranslateCases,
    ::testing::Values(
        TranslateCase{"Translated", "ORA-00001: unique constraint violated", "", "Registro já existe."},
        TranslateCase{"UnknownTextAsIs", "algo falhou", "", "algo falhou"},
        TranslateCase{"TranslationQueryFailsShowsRawText", "ORA-00001: unique constraint violated",
                      "DROP FUNCTION zorpa.pkg_erro__mensagem_erro(text)", "ORA-00001: unique constraint violated"}),
    [](const auto& info) { return info.param.name; });

// The library's own messages are the user's already (a line break or a
// carriage return starts a line, no server pattern applied); their detail
// is the technical information.
// The server's own messages still go through its package.
TEST_F(ErrorWindowTest, ShowsTheLibrarysOwnMessagesAsTheyAreWithTheirDetailAsTechnicalText)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        QString shown;
        QString technical;
    };
    // Both are database errors but are treated differently. State 08006 is a lost connection,
    // where the server can't be asked for a translation, so a fixed text is shown. State 23505 is
    // a unique violation, whose message goes through the server's patterns.
    db::SqlError::Details lost;
    lost.sqlState = "08006";
    lost.message = "server closed the connection unexpectedly";
    db::SqlError::Details duplicate;
    duplicate.sqlState = "23505";
    duplicate.message = "ORA-00001: unique constraint violated";
    // The first case carries ORA-00001 in its own text on purpose: if patterns were applied to it,
    // the window would show "Registro já existe." instead. The second shows that a lone carriage
    // return comes out as a line feed.
    const Case cases[] = {
        {"OwnMessageOnTwoLines",
         [] { throw UserError("Erro ao comunicar com o WebHooks \nO servidor x não respondeu (ORA-00001).",
                              "Timeout was reached"); },
         "Erro ao comunicar com o WebHooks \nO servidor x não respondeu (ORA-00001).", "Timeout was reached"},
        {"OwnMessageAfterACarriageReturn",
         [] { throw UserError("Erro ao comunicar com o WebHooks \rfamilia recusada", "familia recusada"); },
         "Erro ao comunicar com o WebHooks \nfamilia recusada", "familia recusada"},
        {"ConnectionLost", [&] { db::throwSqlError(lost, "SELECT 1"); },
         "A conexão com o banco de dados foi perdida e a operação não foi concluída: o que ainda não estava gravado "
         "não foi salvo. Feche o sistema e entre novamente; se o problema continuar, avise o administrador do "
         "sistema.",
         "server closed the connection unexpectedly"},
        {"ServersOwnMessage", [&] { db::throwSqlError(duplicate, "INSERT"); }, "Registro já existe.",
         "ORA-00001: unique constraint violated"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, as the comparison expects exactly one text.
        memo.clear();
        expectErrorWindow();
        ui::guard(c.raise);
        EXPECT_EQ(memo, QStringList{c.shown}) << c.name;
        EXPECT_EQ(F_Erro->MensagemTecnica(), c.technical) << c.name;
    }
}

TEST_F(ErrorWindowTest, TranslatesInsideATransactionWithAFailedStatement)
{
    db::Database& database = DataModule_Library->Database1;
    // PostgreSQL refuses further statements in a transaction once one has failed. The translation
    // needs a query of its own, so this only works if the failed statement did not leave the
    // transaction in that state.
    database.startTransaction();
    db::Query failing(database);
    failing.sql().setText("SELECT * FROM NAO_EXISTE");
    EXPECT_ANY_THROW(failing.open());
    expectErrorWindow();

    ui::guard([] { throw std::runtime_error("ORA-00001"); });

    EXPECT_EQ(memo, QStringList{"Registro já existe."});
    // The translation must not end or spoil the caller's transaction either, so another query is
    // run in it before the rollback.
    EXPECT_NO_THROW(RetornaEmpresa()) << "the transaction is still usable";
    database.rollback();
}

TEST_F(ErrorWindowTest, SilentAbortNeverReachesTheWindow)
{
    // SilentAbort ends an action without a message, so the guard has to swallow it before any
    // window opens.
    ui::guard([] { throw SilentAbort(); });
    EXPECT_TRUE(modal->shown().isEmpty());
}

TEST_F(ErrorWindowTest, CopiesTheTechnicalInformationInFiveLines)
{
    expectErrorWindow();
    F_Erro->Translate(std::runtime_error("ORA-00001: unique constraint violated"));

    // Triggered after the window has closed: both texts of the last error are still held and can
    // be copied.
    F_Erro->Copiarinformaestcnicas1->trigger();

    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\nRegistro já existe.\n\n****** Mensagem Técnica ******\n"
              "ORA-00001: unique constraint violated\n");
}

TEST_F(ErrorWindowTest, AccountingErrorListsTheInconsistenciesThenCleansUp)
{
    pendingInconsistencies(2);
    // Starts at -1 so that a list that never opened is not mistaken for one with no rows.
    int rows = -1;
    QString footer;
    modal->then([&](QDialog& window) {
        // The cast to a reference throws if some other window opened, so the wrong window can't
        // pass unnoticed. Rows and footer are read here because the data is deleted once the
        // window closes.
        auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(window);
        rows = list.cxGrid1->model()->rowCount();
        footer = list.cxGrid1Footer->text();
    });

    F_Erro->Translate(std::runtime_error("ORA-20001: CTB_ONLINE falhou"));

    EXPECT_EQ(modal->shown(), QStringList{"F_ProcessarContabilizacaoInconsistencia"}) << "no error window";
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, "Total:2");
    // Nothing may stay behind in the stored list, and the cleanup must have run exactly once.
    EXPECT_EQ(scalar("select count(*) from zorpa_fis.inconsistencia_contabilizacao"), "0");
    EXPECT_EQ(scalar("select count(*) from public.t_zera"), "1");
}

TEST_F(ErrorWindowTest, AccountingErrorWithoutRowsShowsNothingAndCleansUp)
{
    // The bare word is enough to choose the accounting path. With nothing pending neither window
    // opens, yet the cleanup still runs.
    F_Erro->Translate(std::runtime_error("CTB_ONLINE"));
    EXPECT_TRUE(modal->shown().isEmpty());
    EXPECT_EQ(scalar("select count(*) from public.t_zera"), "1");
}

TEST_F(ErrorWindowTest, AccountingListThatFailsStillCleansUpAndTheErrorGoesOn)
{
    pendingInconsistencies(1);
    DataModule_Library->SetEmpresa(1);
    // With the company table renamed, preparing the list fails while a row is pending. The failure
    // has to reach the caller, but only after the cleanup, or the row would turn up again with the
    // next accounting error.
    server.exec("ALTER TABLE zorpa_fis.empresa RENAME TO empresa_fora");

    EXPECT_ANY_THROW(F_Erro->Translate(std::runtime_error("CTB_ONLINE")));

    EXPECT_TRUE(modal->shown().isEmpty());
    EXPECT_EQ(scalar("select count(*) from public.t_zera"), "1");
    EXPECT_EQ(scalar("select count(*) from zorpa_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(ErrorWindowTest, InconsistencyReportShowsThePeriodFromTodayToToday)
{
    pendingInconsistencies(2);
    server.exec("INSERT INTO zorpa_fis.empresa VALUES (1, 'Frigorífico Sul', NULL)");
    DataModule_Library->SetEmpresa(1);
    // Translate is not involved here, so the pending rows are stored by hand before the list's
    // query is opened.
    scalar("select zorpa_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    TF_ProcessarContabilizacaoInconsistencia list;
    list.Q_Inconsistencia.open();

    const report::Document document = report::layOut(list.Relatorio());

    ASSERT_EQ(document.pageCount(), 1);
    const report::Page& page = document.pages[0];
    // The period is built from the server's date, not from the rows, which are all dated
    // 2020-12-31. Comparing with the local clock could fail when the two machines disagree on the
    // day.
    const QString today = RetornaDataServidor().date().toString("dd/MM/yyyy");
    ASSERT_NE(page.find("pplbPeriodo"), nullptr);
    EXPECT_EQ(page.find("pplbPeriodo")->text, today + " a " + today);
    // The company was stored as "Frigorífico Sul"; the report prints it in capitals, including the
    // accented letter.
    EXPECT_EQ(page.find("pplbEmpresa")->text, "FRIGORÍFICO SUL");
    EXPECT_EQ(page.findAll("ppDBMemo1").size(), 2u);
    EXPECT_EQ(page.find("ppDBText2")->text, "31/12/2020");
    for (const char* title : {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"})
        EXPECT_TRUE(page.texts().contains(QString::fromUtf8(title))) << title;
}

} // namespace
} // namespace orbelan::frame::testing
