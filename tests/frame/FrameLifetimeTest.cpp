/*
 * Exercises the library from load to exit, together with the settings it reads. The fixture loads
 * it for each FrameTest case. Cases that act as a host write session rows first and call attach()
 * after, because DBSync takes the rows present at that moment, while the connection cases skip
 * attach() and open Database1 with parameters of their own. The LibrarySettings cases do without
 * the fixture and steer the readers through ORBELAN_CONFIG and ORBELAN_ROLE_PASSWORD. Both
 * variables belong to the whole process, so a value left set would reach the tests that follow.
 */
#include "FrameFixture.h"

#include "frame/FormatSettings.h"
#include "frame/GlobalRoutines.h"
#include "frame/LibrarySettings.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/db/Database.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/TestDatabase.h"
#include "frame/U_Datamodule_Library.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/ui/Language.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace orbelan::frame::testing {
namespace {

// One row as the host writes it. The order goes to n_value and decides the place of the parameter
// in the list, whatever the order of insertion.
struct SessionRow {
    std::string name;
    std::string value;
    int order;
};

// The rows a host leaves behind, and what DBSync must make of them: the parameter list as
// NAME=value texts and the active language.
struct SessionCase {
    const char* name;
    std::vector<SessionRow> rows;
    std::vector<std::string> params;
    ui::Language language;
};

class DBSyncCases : public FrameTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(DBSyncCases, LoadsTheSessionRowsInOrderAndSelectsTheLanguage)
{
    for (const SessionRow& row : GetParam().rows)
        sessionRow(row.name, row.value, row.order);

    // The rows must be in place before this call, since nothing reads them again later in the
    // test.
    attach();

    EXPECT_EQ(DataModule_Library->Database1.params(), GetParam().params);
    EXPECT_EQ(ui::languageDispatcher().activeLanguage(), GetParam().language);
    // The asterisks are plain characters to LIKE and only the final % is a wildcard, so this
    // counts names that begin with the prefix. X*BDE*Y is not counted, and zero is right for that
    // case too.
    EXPECT_EQ(scalar("select count(*) from zorpa.zorpa_session where name like '*BDE*%'"), "0");
    EXPECT_EQ(DataModule_Library->Database1.handle(), connection) << "Data_Base uses the host's connection";
}

// Selecting a row and stripping its name follow different rules. A row is taken only when its name
// begins with *BDE*, but then each occurrence goes, so *BDE*A*BDE*B becomes AB. A language value
// that is empty or not a number stays in the parameters as written, and the language falls back to
// Portuguese.
INSTANTIATE_TEST_SUITE_P(
    Frame, DBSyncCases,
    ::testing::Values(
        SessionCase{"NoRows", {}, {}, ui::Language::Portuguese},
        SessionCase{"PrefixRemoved", {{"*BDE*USER NAME", "scott", 1}}, {"USER NAME=scott"}, ui::Language::Portuguese},
        SessionCase{"PrefixInTheMiddleNotSelected", {{"X*BDE*Y", "v", 1}}, {}, ui::Language::Portuguese},
        SessionCase{"PrefixTwice", {{"*BDE*A*BDE*B", "v", 1}}, {"AB=v"}, ui::Language::Portuguese},
        SessionCase{"ByOrderNotInsertion",
                    {{"*BDE*C", "3", 3}, {"*BDE*A", "1", 1}, {"*BDE*B", "2", 2}},
                    {"A=1", "B=2", "C=3"},
                    ui::Language::Portuguese},
        SessionCase{"LanguageEmpty", {{"*BDE*LANGUAGE", "", 1}}, {"LANGUAGE="}, ui::Language::Portuguese},
        SessionCase{"LanguageNotANumber", {{"*BDE*LANGUAGE", "x", 1}}, {"LANGUAGE=x"}, ui::Language::Portuguese},
        SessionCase{"Spanish", {{"*BDE*LANGUAGE", "2", 1}}, {"LANGUAGE=2"}, ui::Language::Spanish},
        SessionCase{"English", {{"*BDE*LANGUAGE", "3", 1}}, {"LANGUAGE=3"}, ui::Language::English}),
    [](const auto& info) { return info.param.name; });

// The counterpart of the deletion checked above: a row that DBSync does not select is not its own
// to delete, so the count stays at 1.
TEST_F(FrameTest, RowsWithThePrefixInTheMiddleStay)
{
    sessionRow("X*BDE*Y", "v", 1);
    attach();
    EXPECT_EQ(scalar("select count(*) from zorpa.zorpa_session"), "1");
}

// The first call uses up its rows, so the second finds none. It must then replace the earlier
// state instead of adding to it: the list is emptied and English gives way to Portuguese.
TEST_F(FrameTest, ASecondDBSyncWithoutRowsLeavesNoParametersAndLanguageOne)
{
    sessionRow("*BDE*LANGUAGE", "3", 1);
    sessionRow("*BDE*USER NAME", "scott", 2);
    attach();
    // Proves that the state has left its default. Without this, the last check would pass even if
    // the second call reset nothing.
    ASSERT_EQ(ui::languageDispatcher().activeLanguage(), ui::Language::English);

    attach();

    EXPECT_TRUE(DataModule_Library->Database1.params().empty());
    EXPECT_EQ(ui::languageDispatcher().activeLanguage(), ui::Language::Portuguese);
}

// The row is inserted before BEGIN and so stands on its own, while the deletion happens inside the
// open transaction. ROLLBACK therefore brings the row back and the count is 1; a commit inside
// DBSync would have made the deletion final and given 0.
TEST_F(FrameTest, DBSyncDeletesTheRowsWithoutCommittingTheHostsTransaction)
{
    sessionRow("*BDE*PASSWORD", "secret", 1);
    scalar("BEGIN");
    attach();
    scalar("ROLLBACK");
    EXPECT_EQ(scalar("select count(*) from zorpa.zorpa_session"), "1");
}

// No attach() here: loading alone has to set the format. Day 31 cannot be taken for a month, so
// swapped parts would show.
TEST_F(FrameTest, LoadSetsTheShortDateFormat)
{
    EXPECT_EQ(DateToStr(QDate(2020, 12, 31)), "31/12/2020");
}

// Calls LibExit itself, which TearDown allows for by asking Loaded() first. Globals must be null
// afterwards, not left pointing at freed objects, and the name Data_Base must no longer be found.
TEST_F(FrameTest, LibExitClearsTheGlobalsAndKeepsWhatTheApplicationOwns)
{
    attach();
    ASSERT_NE(framework::F_PesquisaGlobal, nullptr) << "created at load";
    auto* kept = new QObject;
    // A QPointer turns null when its object is destroyed, so it can tell when the object was
    // freed; the plain pointer cannot.
    QPointer<QObject> watch(kept);
    OwnedByApplication(kept);
    ASSERT_NE(framework::F_PesquisaGlobal5, nullptr);

    LibExit();

    EXPECT_EQ(framework::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(db::Database::find("Data_Base"), nullptr);
    EXPECT_FALSE(watch.isNull()) << "freed only when the library is unloaded";
    ReleaseApplicationObjects();
    EXPECT_TRUE(watch.isNull());
}

// Data_Base connecting by itself: role, language settings, default company.
struct CompanyCase {
    const char* name;
    const char* line; // "DEFAULT COMPANY=..." or nothing
    // The company expected after connecting: 1 when the line is absent or its value is not a
    // number, otherwise the number given.
    long long company;
};

class AfterConnectCases : public FrameTest, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(AfterConnectCases, SetsRoleAndDefaultCompany)
{
    // Has to be set before open(), because the role is taken on as part of connecting. The
    // variable is removed right after.
    setenv("ORBELAN_ROLE_PASSWORD", "s3cret-role", 1);
    db::Database& database = DataModule_Library->Database1;
    std::vector<std::string> params{"SERVER NAME=" + server.conninfo()};
    // An empty line stands for a parameter that is absent, so nothing is added; an empty text in
    // the list would be a different case.
    if (*GetParam().line)
        params.emplace_back(GetParam().line);
    database.setParams(params);

    database.open();
    unsetenv("ORBELAN_ROLE_PASSWORD");

    EXPECT_EQ(RetornaEmpresa(), db::Value(GetParam().company));
    // In PostgreSQL current_user follows SET ROLE while session_user keeps the login, so this
    // shows that the role is really in effect.
    PGresult* role = PQexec(database.handle(), "select current_user");
    EXPECT_STREQ(PQgetvalue(role, 0, 0), "zorpa_user");
    PQclear(role);
    database.close();
}

TEST_F(FrameTest, ConnectingWithoutARolePasswordSaysWhereItIsSet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("orbelan.ini");
    // The file exists and can be read but holds no role password, so the error concerns the key
    // and not the file. The temporary QSettings writes it to disk when it is destroyed at the end
    // of this statement, before open() looks for it.
    QSettings(file, QSettings::IniFormat).setValue("webhooks/timeout", 5);
    setenv("ORBELAN_CONFIG", file.toLocal8Bit().constData(), 1);
    unsetenv("ORBELAN_ROLE_PASSWORD");
    db::Database& database = DataModule_Library->Database1;
    database.setParams({"SERVER NAME=" + server.conninfo()});

    // Stays empty if open() does not throw, and then each search below fails, so a missing error
    // cannot pass unnoticed.
    std::string message;
    try {
        database.open();
    } catch (const std::exception& error) {
        message = error.what();
    }
    unsetenv("ORBELAN_CONFIG");

    for (const std::string& part : {std::string("ZORPA_USER"), std::string("role_password"), std::string("[database]"),
                                    file.toStdString(), std::string("ORBELAN_ROLE_PASSWORD")})
        EXPECT_NE(message.find(part), std::string::npos) << "missing " << part << " in: " << message;
    // A failure after the server has accepted the login must still leave the database closed, not
    // connected without its role.
    EXPECT_FALSE(database.connected());
}

INSTANTIATE_TEST_SUITE_P(Frame, AfterConnectCases,
                         ::testing::Values(CompanyCase{"Absent", "", 1},
                                           CompanyCase{"NotANumber", "DEFAULT COMPANY=abc", 1},
                                           CompanyCase{"Given", "DEFAULT COMPANY=7", 7}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FrameTest, SetEmpresaChangesTheSessionsCompany)
{
    attach();
    DataModule_Library->SetEmpresa(5);
    EXPECT_EQ(RetornaEmpresa(), db::Value(5));
}

} // namespace
} // namespace orbelan::frame::testing

namespace orbelan::frame::testing {
namespace {

TEST(LibrarySettings, RolePasswordFromTheEnvironmentElseTheConfigurationFile)
{
    {
        // The file lasts until the closing brace of this block. Inside it the environment wins
        // over the file; after it neither source is left, and the result is an empty text instead
        // of an error.
        orbelan::testing::ConfigFile file("[database]\nrole_password=from-file\n");
        unsetenv("ORBELAN_ROLE_PASSWORD");
        EXPECT_EQ(RolePassword(), "from-file");
        setenv("ORBELAN_ROLE_PASSWORD", "from-environment", 1);
        EXPECT_EQ(RolePassword(), "from-environment");
        unsetenv("ORBELAN_ROLE_PASSWORD");
    }
    EXPECT_EQ(RolePassword(), "") << "no orbelan.ini beside the library";
}

// Kept outside the test because Qt's message handler is a plain function and cannot capture a
// local variable.
QStringList qtMessages;

void recordQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    qtMessages << text;
}

// As libpq does with its password file: the role password of a
// configuration file that its group or others may use is ignored, with a
// warning that names the file and the permissions to set. The warning is
// the library's own, on standard error: Qt's logging rules neither hide it
// (QT_LOGGING_RULES) nor make it abort the process (QT_FATAL_WARNINGS).
TEST(LibrarySettings, RolePasswordOfAFileOthersCanUseIsIgnored)
{
    using std::filesystem::perms;
    struct Case {
        const char* name;
        perms permissions;
        bool used;
    };
    // One read or write bit for the group or for others is enough to refuse the password: 0640,
    // 0604 and 0620 are refused, while 0600 and 0400 are accepted.
    const Case cases[] = {
        {"OwnerReadsAndWrites", perms::owner_read | perms::owner_write, true},
        {"OwnerReads", perms::owner_read, true},
        {"GroupReads", perms::owner_read | perms::owner_write | perms::group_read, false},
        {"OthersRead", perms::owner_read | perms::owner_write | perms::others_read, false},
        {"GroupWrites", perms::owner_read | perms::owner_write | perms::group_write, false},
    };
    unsetenv("ORBELAN_ROLE_PASSWORD");
    // The handler is global to the process, so the previous one is kept and put back at the end.
    const QtMessageHandler previous = qInstallMessageHandler(recordQtMessage);
    orbelan::testing::ConfigFile file("[webhooks]\ntimeout=5\n[database]\nrole_password=from-file\n");
    for (const Case& c : cases) {
        file.setPermissions(c.permissions);
        qtMessages.clear();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RolePassword(), c.used ? "from-file" : "") << c.name;
        // Only the password is withheld. The same file goes on supplying its other keys under each
        // set of permissions.
        EXPECT_EQ(LibrarySetting("webhooks/timeout").toInt(), 5) << c.name << ": the other settings are read";
        const std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(qtMessages.isEmpty()) << c.name << ": " << qtMessages.join(' ').toStdString();
        if (c.used) {
            EXPECT_EQ(warning, "") << c.name;
            continue;
        }
        // Both reads above fall inside the capture, so a single line break means that together
        // they give one warning, on one line.
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << c.name << ": " << warning;
        EXPECT_EQ(warning.back(), '\n') << c.name;
        for (const std::string& part : {file.path(), std::string("role_password"), std::string("u=rw (0600)"),
                                        std::string("chmod 600")})
            EXPECT_NE(warning.find(part), std::string::npos) << c.name << ": no " << part << " in " << warning;
        EXPECT_EQ(warning.find("from-file"), std::string::npos) << c.name << ": the password is never shown";
    }
    qInstallMessageHandler(previous);
}

// A file named by ORBELAN_CONFIG that cannot serve is an error naming it,
// never settings dropped without a word; at load the services keep their
// defaults and DBSync reports it.
TEST(LibrarySettings, AnUnusableNamedFileIsAnErrorNamingIt)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
        const char* fault;
    };
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The kind of
    // file has to be checked without such a wait, or the test would hang.
    const QString fifo = dir.filePath("fifo.ini");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    const QString large = dir.filePath("large.ini");
    {
        QFile file(large);
        file.open(QIODevice::WriteOnly);
        // The heading and the setting take 21 bytes, so the file is 21 bytes over 1 MiB. The
        // padding is a comment line, which leaves the size as the only thing wrong with it.
        file.write("[webhooks]\ntimeout=5\n" + QByteArray(1024 * 1024, ';'));
    }
    const QString pageMap = dir.filePath("pagemap.ini");
    // The reported size is of no use for this file, so the limit has to hold for the bytes
    // actually read as well.
    QFile::link("/proc/self/pagemap", pageMap);
    const Case cases[] = {
        {"missing", dir.filePath("missing.ini"), "não existe"},
        {"directory", dir.path(), "é uma pasta"},
        {"fifo", fifo, "não é um arquivo comum"},
        {"device", "/dev/zero", "não é um arquivo comum"},
        {"pastTheLimit", large, "passa de 1 MB"},
        // Reports size 0 and holds about 256 GiB.
        {"linkToThePageMap", pageMap, "passa de 1 MB"},
    };
    for (const Case& c : cases) {
        setenv("ORBELAN_CONFIG", c.path.toLocal8Bit().constData(), 1);
        try {
            RolePassword();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.path.toStdString()), std::string::npos) << c.name << ": " << text;
            EXPECT_NE(text.find(c.fault), std::string::npos) << c.name << ": " << text;
        }
        EXPECT_EQ(ServiceSetting("provider.namespace", "http://default.example/"), "http://default.example/") << c.name;
        EXPECT_THROW(DBSync(nullptr), std::runtime_error) << c.name;
    }
    unsetenv("ORBELAN_CONFIG");
}

// Values are read as written: commas, semicolons and blanks inside them
// stay; double quotes around a value go, \" and \\ inside them standing for
// a quote and a backslash.
TEST(LibrarySettings, ValuesAsWritten)
{
    struct Case {
        const char* name;
        const char* line; // of the [database] section
        const char* password;
    };
    // Quoted, without the C++ escapes, is "a;b,c \"d\\e" in the file and reads as a;b,c "d\e.
    // Empty and Commented differ: a key with nothing after the equals sign gives an empty text,
    // while a commented line leaves the key absent and the default (none) is returned.
    const Case cases[] = {
        {"Plain", "role_password=s3cret", "s3cret"},
        {"BlanksAround", "  role_password  =  s3cret  ", "s3cret"},
        {"Comma", "role_password=a,b", "a,b"},
        {"Semicolon", "role_password=a;b", "a;b"},
        {"EqualsSign", "role_password=a=b", "a=b"},
        {"Quoted", "role_password=\"a;b,c \\\"d\\\\e\"", "a;b,c \"d\\e"},
        {"Empty", "role_password=", ""},
        {"CarriageReturn", "role_password=s3cret\r", "s3cret"},
        {"Commented", "; role_password=s3cret", "(none)"},
        {"LastWins", "role_password=first\nrole_password=second", "second"},
    };
    unsetenv("ORBELAN_ROLE_PASSWORD");
    for (const Case& c : cases) {
        // The same key stands in [webhooks] first, so a search that ignored sections would return
        // "elsewhere". The blanks in [ database ] show that section names are trimmed, and
        // [services] ends the section after the tested line.
        orbelan::testing::ConfigFile file(std::string("# orbelan\n[webhooks]\nrole_password=elsewhere\n[ database ]\n") +
                                          c.line + "\n[services]\nx=1\n");
        EXPECT_EQ(LibrarySetting("database/role_password", "(none)").toString().toStdString(), c.password) << c.name;
    }
}

// The role's password is quoted: blanks, quotes and semicolons stand in it.
TEST(LibrarySettings, SetRoleStatementQuotesThePassword)
{
    orbelan::testing::TestDatabase server;
    db::Database database("Role_Base");
    // A database under a name of its own, so the statement is tried without loading the library or
    // touching Data_Base.
    database.setParams({"SERVER NAME=dbname=" + server.name(), "USER NAME=ORBUSER"});
    database.open();
    EXPECT_THROW(SetRoleStatement(""), std::runtime_error) << "the role needs its password";
    // Each password holds something that could break an unquoted or badly quoted statement: an
    // apostrophe would close the literal, and two hyphens would start a comment.
    for (const std::string password : {"com espaço", "it's", "a;b", "dupla\"aspa", "--comentario"}) {
        EXPECT_NO_THROW(database.execute(SetRoleStatement(password))) << password;
        // Returns to the login user, so that each password starts from the same state.
        EXPECT_NO_THROW(database.execute("SET ROLE NONE")) << password;
    }
}

// The default applies to a single key and not to the whole file: a file that configures
// provider.namespace leaves other.namespace on its default.
TEST(LibrarySettings, ServiceSettingsFromTheFileElseTheirDefaultsPerKey)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("orbelan.ini");
    {
        // The inner block matters: QSettings writes its file at the latest when destroyed, and the
        // file has to be complete before ServiceSetting reads it.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("services/provider.namespace", "http://configured.example/");
    }
    setenv("ORBELAN_CONFIG", file.toLocal8Bit().constData(), 1);
    EXPECT_EQ(ServiceSetting("provider.namespace", "http://default.example/"), "http://configured.example/");
    EXPECT_EQ(ServiceSetting("other.namespace", "http://default.example/"), "http://default.example/");
    unsetenv("ORBELAN_CONFIG");
}

} // namespace
} // namespace orbelan::frame::testing
