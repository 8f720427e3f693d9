// orbelan-host and liborbelan.so as a host sees them: the exported symbols,
// and whole runs of the program against a test database.
#include "library/EntryPoints.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The status stays -1 for a program that could not be started or did not exit by itself, a value
// no exit code can have, as those run from 0 to 255.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// A program started with its standard output and error on one pipe.
FILE* start(const std::string& command)
{
    // popen passes the command to a shell, so paths and SQL have to go through quoted(). It does
    // not wait for the program, which lets a test have several running at once.
    return popen((command + " 2>&1").c_str(), "r");
}

// Waits for a program started with start() and gives its output and status.
ProgramRun finish(FILE* pipe)
{
    ProgramRun result;
    if (!pipe)
        return result;
    char buffer[4096];
    // The pipe is read to its end before pclose. Waiting first could hang both sides: a program
    // that fills the pipe stops until somebody reads it.
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code. A program the shell cannot find appears here
    // as 127.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ProgramRun run(const std::string& command)
{
    return finish(start(command));
}

// Bytes as they are, without line-end changes. A file that cannot be opened gives an empty string,
// so "nothing printed" holds for an absent file and an empty one alike.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Makes one word for the shell. Within single quotes only the quote itself is special, so it is
// closed, written escaped and opened again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

TEST(Library, ExportsExactlyItsEntryPoints)
{
    // -D lists the dynamic symbols, the ones a host can look up. --defined-only drops those the
    // library itself needs from others; they have no address and would upset the reading in threes
    // below.
    const ProgramRun nm = run("nm -D --defined-only " + quoted(ORBELAN_LIBRARY));
    ASSERT_EQ(nm.status, 0) << nm.output;
    std::set<std::string> expected{"DBSync", "LibExit", "Ex_F_Produtos"};
    for (const auto& layout : orbelan::library::printLayouts)
        expected.insert(layout.entryPoint);
    std::set<std::string> exported;
    std::istringstream lines(nm.output);
    std::string address, type, name;
    // Lines have the form "address type name". T is a global function; data, or a weak symbol that
    // a template leaves behind, has another letter and fails. Comparing whole sets afterwards
    // catches an export too many as well as one that is absent.
    while (lines >> address >> type >> name) {
        EXPECT_EQ(type, "T") << name << " is not a function";
        exported.insert(name);
    }
    EXPECT_EQ(exported, expected);
}

class HostRun : public ::testing::Test {
protected:
    std::string hostCommand(const std::string& arguments) const
    {
        // The arguments are added unquoted because they hold several words, such as an entry, a
        // key and an option. A caller has to quote any path among them.
        return quoted(ORBELAN_HOST) + " --library " + quoted(ORBELAN_LIBRARY) + " --db " + quoted(server.conninfo())
            + " " + arguments;
    }
    ProgramRun host(const std::string& arguments) { return run(hostCommand(arguments)); }
    std::string scalar(const std::string& sql)
    {
        // -X ignores the user's psqlrc and -At prints bare values, so the first line of output is
        // the value itself. NULL prints as an empty line. A failing statement puts psql's message
        // there, which then appears in the failed comparison.
        const ProgramRun psql = run("psql -X -At -d " + quoted(server.conninfo()) + " -c " + quoted(sql));
        return psql.output.substr(0, psql.output.find('\n'));
    }
    void loadDemoNotes() { server.exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/060_entry_notes.sql")); }

    orbelan::testing::TestDatabase server;
};

TEST_F(HostRun, SyncsAndExitsCleanly)
{
    // Without an entry name the host synchronizes and exits, so this covers DBSync and LibExit
    // without a print.
    const ProgramRun result = host("--language 3");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(scalar("select count(*) from zorpa.zorpa_session"), "0") << "the library read and deleted the rows";
}

TEST_F(HostRun, PrintsAnEntryNoteIntoFiles)
{
    loadDemoNotes();
    const std::string text = ::testing::TempDir() + "/orbelan-host-note.txt";
    const std::string pdf = ::testing::TempDir() + "/orbelan-host-note.pdf";

    const ProgramRun toText = host("ex_imprime_nota_entrada_kelvano 1001 --text " + quoted(text));
    // The same note is printed again, now as a reprint, so the PDF also shows that a marked note
    // can still be printed.
    const ProgramRun toPdf = host("ex_imprime_nota_entrada_kelvano 1001 --pdf " + quoted(pdf));

    ASSERT_EQ(toText.status, 0) << toText.output;
    EXPECT_NE(readFile(text).find("JOÃO DA SILVA AGROPECUÁRIA"), std::string::npos);
    ASSERT_EQ(toPdf.status, 0) << toPdf.output;
    EXPECT_EQ(readFile(pdf).substr(0, 5), "%PDF-");
}

// setup is SQL run before the program, empty for none. In these cases status 2 is a command the
// host refuses, for a bad key or for want of a display, and 1 is a failure while doing the work.
struct FailureCase {
    const char* name;
    const char* setup;
    const char* arguments;
    int status;
    const char* message;
};

class HostFailures : public HostRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HostFailures, PrintsTheErrorAndExitsNonZero)
{
    if (*GetParam().setup)
        server.exec(GetParam().setup);
    const ProgramRun result = host(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status);
    // Messages go to standard error, which start() joins to the output, so one search covers both.
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
}

// nan and inf are tested apart from ordinary bad text because the usual conversions to floating
// point accept both words as numbers; a check for digits or for a sign alone would let them
// through. The last argument names each test after its case, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Host, HostFailures,
    ::testing::Values(
        FailureCase{"EntryNotExported", "", "ex_nao_existe 1 --text /dev/null", 1, "does not export ex_nao_existe"},
        FailureCase{"PrintWithoutKey", "", "ex_imprime_nota_entrada_kelvano", 2, "needs an entry-note key"},
        FailureCase{"ErrorInsideTheLibraryReachesTheHost", "DROP TABLE zorpa_mat.item_entrada CASCADE",
                    "ex_imprime_nota_entrada_kelvano 1001 --text /dev/null", 1, "item_entrada"},
        FailureCase{"DBSyncWithoutSessionTable", "DROP VIEW zorpa.zorpa_session", "", 1, "zorpa_session"},
        // Without a display nothing waits for a person: a message goes to
        // standard error with its caption and the print reports that it did
        // not happen.
        FailureCase{"MissingNoteSaysSoAndFails", "", "ex_imprime_nota_entrada_kelvano 999999 --text /dev/null", 1,
                    ".:: Advertência ::.: Nota Fiscal não encontrada para impressão."},
        FailureCase{"KeyNotANumber", "", "ex_imprime_nota_entrada_kelvano nan --text /dev/null", 2, "positive number"},
        FailureCase{"KeyInfinite", "", "ex_imprime_nota_entrada_kelvano inf --text /dev/null", 2, "positive number"},
        FailureCase{"KeyNegative", "", "ex_imprime_nota_entrada_kelvano -1001 --text /dev/null", 2, "positive number"},
        FailureCase{"KeyZero", "", "ex_imprime_nota_entrada_kelvano 0 --text /dev/null", 2, "positive number"},
        FailureCase{"WorkbenchNeedsADisplay", "", "workbench", 2, "needs a display"},
        FailureCase{"ProductListNeedsADisplay", "", "Ex_F_Produtos", 2, "needs a display"}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// pages is the number of forms the note fills in the text output.
struct MultiPagePrint {
    const char* name;
    const char* entry;
    int key;
    int pages;
};

class MultiPageDemoNotes : public HostRun, public ::testing::WithParamInterface<MultiPagePrint> {};

TEST_P(MultiPageDemoNotes, PrintIntoTextAndPdfAndAreMarked)
{
    loadDemoNotes();
    server.exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/460_entry_notes_multipage.sql"));
    // TempDir() ends in a separator, so the case's name can follow directly. It keeps the files of
    // the cases apart when they run side by side.
    const std::string base = ::testing::TempDir() + GetParam().name;
    const std::string note = std::string(GetParam().entry) + " " + std::to_string(GetParam().key);

    const ProgramRun toText = host(note + " --text " + quoted(base + ".txt"));
    ASSERT_EQ(toText.status, 0) << toText.output;
    const std::string text = readFile(base + ".txt");
    // A form feed stands between pages and not after the last: three pages hold two of them, and a
    // single page holds none.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f') + 1, GetParam().pages);
    const ProgramRun toPdf = host(note + " --pdf " + quoted(base + ".pdf"));
    ASSERT_EQ(toPdf.status, 0) << toPdf.output;
    EXPECT_EQ(readFile(base + ".pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(scalar("select uso_interno from zorpa_mat.nota_entrada where sequencial_nota_entrada = "
                     + std::to_string(GetParam().key)),
              "I");
}

// Note 1605 is printed on two layouts, and both need three forms. The cases with one page make
// sure that no form feed follows a note that fits.
INSTANTIATE_TEST_SUITE_P(
    Host, MultiPageDemoNotes,
    ::testing::Values(MultiPagePrint{"CoraveloThreeForms", "ex_ImpressaoNotaEntradaCoravelo", 1605, 3},
                      MultiPagePrint{"KelvanoContinuoFullForm", "ex_imprime_nota_entrada_kelvano_continuo", 1603, 1},
                      MultiPagePrint{"VornesaThreeForms", "ex_imprime_nota_entrada_kelvano_vornesa", 1605, 3},
                      MultiPagePrint{"RovenaOneForm", "ex_imprime_nota_entrada_kelvano_rovena", 1601, 1},
                      MultiPagePrint{"PinwellaProductsAndServices", "ex_imprime_nota_entrada_pinwella", 1613, 2}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// Status, page and mark are stated separately because they do not follow from each other: a print
// can end with status 1 after its page was written and the note marked, as in the case of note
// 1103.
struct SinglePagePrint {
    const char* name;
    const char* entry;
    int key;
    int status;          // 1: the print ended in the silent abort
    const char* printed; // a text of the printed page; empty: nothing printed
    const char* message; // on standard error
    const char* marked;  // USO_INTERNO afterwards
};

class SinglePageDemoNotes : public HostRun, public ::testing::WithParamInterface<SinglePagePrint> {};

TEST_P(SinglePageDemoNotes, PrintIntoTextAndPdf)
{
    loadDemoNotes();
    server.exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/061_entry_notes_single_page.sql"));
    const SinglePagePrint& print = GetParam();
    const std::string base = ::testing::TempDir() + print.name;
    const std::string note = std::string(print.entry) + " " + std::to_string(print.key);

    const ProgramRun toText = host(note + " --text " + quoted(base + ".txt"));
    EXPECT_EQ(toText.status, print.status) << toText.output;
    // An empty message is found at position 0, so cases that expect none pass without a branch of
    // their own.
    EXPECT_NE(toText.output.find(print.message), std::string::npos) << toText.output;
    if (*print.printed) {
        EXPECT_NE(readFile(base + ".txt").find(print.printed), std::string::npos) << readFile(base + ".txt");
        // The PDF print is expected to end with the same status as the text one, also where that
        // is the silent abort.
        const ProgramRun toPdf = host(note + " --pdf " + quoted(base + ".pdf"));
        EXPECT_EQ(toPdf.status, print.status) << toPdf.output;
        EXPECT_EQ(readFile(base + ".pdf").substr(0, 5), "%PDF-");
    } else {
        EXPECT_EQ(readFile(base + ".txt"), "");
    }
    // coalesce treats a mark of NULL and an empty one alike: both mean the note was not marked.
    EXPECT_EQ(scalar("select coalesce(uso_interno, '') from zorpa_mat.nota_entrada where sequencial_nota_entrada = "
                     + std::to_string(print.key)),
              print.marked);
}

// A line of a text page: each text starting at its 1-based column, blanks
// between (columns count characters, not UTF-8 bytes).
std::string placed(std::initializer_list<std::pair<int, std::string>> texts)
{
    std::string line;
    int columns = 0;
    for (const auto& [column, text] : texts) {
        // The blanks fill the gap up to the text's column. After "9001" at column 1, four columns
        // are used, so a text at column 11 gets 11 - 1 - 4 = 6 blanks. A text that would start
        // inside the previous one gets none.
        line.append(static_cast<std::size_t>(std::max(0, column - 1 - columns)), ' ');
        line += text;
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are left
        // out. "MATERIAL DE DEMONSTRAÇÃO 01" has 29 bytes but 27 characters: from column 11 it
        // ends at 37, and a text at column 65 needs 27 blanks, not 25.
        columns = column - 1 + static_cast<int>(std::count_if(text.begin(), text.end(),
                                                              [](char c) { return (c & 0xC0) != 0x80; }));
    }
    return line;
}

// Note 1103 of company 3 prints on the Sovrak form: its first item, material
// 9001 of classification 9002 (code "2"), on line 30, the code whole at
// column 65 and the tax situation at 70; 1.5 CX of 12.40, 18.60, ICMS 12.
TEST_F(HostRun, SovrakItemLineKeepsTheClassificationInItsBox)
{
    loadDemoNotes();
    server.exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/061_entry_notes_single_page.sql"));
    const std::string text = ::testing::TempDir() + "/sovrak-1103.txt";
    // The status is not checked here: this note is handed to another form and the print then ends
    // with 1, which the case of note 1103 below covers. What counts is the page it left.
    host("ex_imprime_nota_entrada_tessaro 1103 --text " + quoted(text));
    std::vector<std::string> lines;
    std::istringstream page(readFile(text));
    for (std::string line; std::getline(page, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 30u);
    // The complete line is compared, so a text one column off or a trailing blank fails. The
    // amounts carry their own blanks: "     12,40" starts at column 97 and its digits fill 102 to
    // 106.
    EXPECT_EQ(lines[29], placed({{1, "9001"},
                                 {11, "MATERIAL DE DEMONSTRAÇÃO 01"},
                                 {65, "2"},
                                 {70, "000"},
                                 {77, "CX"},
                                 {87, "001,5"},
                                 {97, "     12,40"},
                                 {119, "     18,60"},
                                 {131, "12,0"}}));
}

// Notes 1101 and 1103 go through the same entry point; the second prints its page and still ends
// with 1. Note 1105 is refused before that: nothing is printed and the note stays unmarked.
INSTANTIATE_TEST_SUITE_P(
    Host, SinglePageDemoNotes,
    ::testing::Values(
        SinglePagePrint{"TessaroFullForm", "ex_imprime_nota_entrada_tessaro", 1101, 0, "005101", "", "I"},
        SinglePagePrint{"TessaroHandsCompanyThreeToSovrak", "ex_imprime_nota_entrada_tessaro", 1103, 1,
                        "DUZENTOS E SESSENTA REAIS E QUARENTA CENTAVOS", "Operation aborted", "I"},
        SinglePagePrint{"DornelOverItsLimit", "ex_ImprimeNotaEntradaDornel", 1105, 1, "",
                        "A nota possui mais itens que o permitido!", ""},
        SinglePagePrint{"MaruvelFirstPrintComputesTheNumber", "ex_imprime_nota_entrada_maruvel", 1107, 0, "005110", "",
                        "I"},
        SinglePagePrint{"VesputaWithTheNoteTypeMark", "ex_imprime_nota_entrada_vesputa", 1113, 0, "XX", "", "I"},
        SinglePagePrint{"BrindolPrintsTheWindowsClient", "ex_imprime_nota_entrada_brindol", 1116, 0,
                        "SUPERMERCADOS BOA COMPRA LTDA", "", "I"},
        SinglePagePrint{"PalvrinPrintsTheNotesCarrier", "ex_imprime_nota_entrada_palvrin", 1118, 0,
                        "TRANSPORTES RÁPIDO OESTE", "", "I"}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// stored joins number and mark with "|". It is empty when the print was refused, as the note then
// has neither.
struct ProducerPrint {
    const char* name;
    const char* entry;
    int key;
    int status;          // 1: the print ended in the silent abort
    const char* printed; // a text of the printed pages; empty: nothing printed
    const char* message; // on standard error
    const char* stored;  // nota_entrada|uso_interno afterwards
};

class ProducerDemoNotes : public HostRun, public ::testing::WithParamInterface<ProducerPrint> {};

// The producer notes numbered at their first print, through the window's
// transaction on the host's connection.
TEST_P(ProducerDemoNotes, PrintIntoTextAndAreNumbered)
{
    loadDemoNotes();
    server.exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/062_entry_notes_producer.sql"));
    const ProducerPrint& print = GetParam();
    const std::string text = ::testing::TempDir() + print.name + ".txt";
    const ProgramRun run = host(std::string(print.entry) + " " + std::to_string(print.key) + " --text " + quoted(text));
    EXPECT_EQ(run.status, print.status) << run.output;
    EXPECT_NE(run.output.find(print.message), std::string::npos) << run.output;
    if (*print.printed)
        EXPECT_NE(readFile(text).find(print.printed), std::string::npos) << readFile(text);
    else
        EXPECT_EQ(readFile(text), "");
    // concat_ws skips NULL, so a note without number and mark gives an empty string and not "|".
    EXPECT_EQ(scalar("select concat_ws('|', nota_entrada, uso_interno) from zorpa_mat.nota_entrada"
                     " where sequencial_nota_entrada = " + std::to_string(print.key)),
              print.stored);
}

// Each case starts from a newly loaded set of notes, which is why both 1201 and 1206 receive 4712.
// Note 1209 already has 4700 and keeps it. Note 1210 belongs to a company without a sequence and
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Host, ProducerDemoNotes,
    ::testing::Values(
        ProducerPrint{"LumberaOneItem", "ex_imprime_nota_entrada_lumbera", 1201, 0, "ESTRADA DO CEDRO, KM 12", "", "4712|I"},
        ProducerPrint{"LumberaNovoTwoHundredItems", "ex_ImprimeNotaEntradaLumberaNovo", 1206, 0,
                      "DE TRANSPORTE .....  ", "", "4712|I"},
        ProducerPrint{"QuilmaroSkipsSixZeros", "ex_imprime_nota_entrada_quilmaro", 1207, 0, "TRANSPORTES RÁPIDO OESTE", "",
                      "1000001|I"},
        ProducerPrint{"LumberaReprint", "ex_imprime_nota_entrada_lumbera", 1209, 0, "4700", "", "4700|I"},
        ProducerPrint{"QuilmaroCompanyWithoutSequence", "ex_imprime_nota_entrada_quilmaro", 1210, 1, "",
                      "A empresa 22", ""}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// Two workstations print producer notes at the same moment: each has read
// its note before either takes the lock of the note sequences (a third
// session holds it until both wait for it).
class SimultaneousProducerPrints : public HostRun {
protected:
    void SetUp() override
    {
        loadDemoNotes();
        server.exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/062_entry_notes_producer.sql"));
    }

    // The number each print put on its form (line 3 from column 130).
    std::vector<std::string> printTogether(const std::vector<int>& keys)
    {
        PGconn* lock = server.connect();
        // The transaction stays open, and with it the lock. EXCLUSIVE mode still lets others read
        // the table plainly but holds back writers and row locks, so each host gets as far as
        // asking for its number and stops there.
        PQclear(PQexec(lock, "BEGIN; LOCK TABLE zorpa_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
        std::vector<FILE*> hosts;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The position is part of the file's name because both prints may be of the same note,
            // as in OneNoteGetsOneNumber, and must not write over each other.
            texts.push_back(::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-"
                            + std::to_string(i) + ".txt");
            // start() returns at once, so the hosts run together; run() would wait for the first,
            // which cannot end while the lock is held. The :: keeps std::quoted out, which would
            // be a better match for this non-const string wherever <iomanip> is included.
            hosts.push_back(start(hostCommand("ex_imprime_nota_entrada_lumbera " + std::to_string(keys[i]) + " --text "
                                              + ::quoted(texts.back()))));
        }
        // pg_locks covers the whole server and table identifiers are unique within one database,
        // so the query also asks for the current database. Tests running on other databases are
        // then not counted.
        const std::string waiting = "SELECT count(*) FROM pg_locks WHERE NOT granted "
                                    "AND relation = 'zorpa_mat.nota_saida_sequencia'::regclass AND database = "
                                    "(SELECT oid FROM pg_database WHERE datname = current_database())";
        // Looks every 10 ms, 3000 times at most, which is about 30 seconds plus the queries, and
        // goes on as soon as all the prints are waiting.
        for (int i = 0; i < 3000 && server.firstValue(waiting) != std::to_string(keys.size()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Checked again after the loop, which also ends when its time is up. It is not an ASSERT:
        // the lock has to be released and the hosts collected in either case.
        EXPECT_EQ(server.firstValue(waiting), std::to_string(keys.size())) << "every print waits for the lock";
        PQclear(PQexec(lock, "COMMIT"));
        PQfinish(lock);

        std::vector<std::string> numbers;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The hosts are collected in the order they were started, so numbers[i] belongs to
            // keys[i] whichever of them got the lock first.
            const ProgramRun result = finish(hosts[i]);
            EXPECT_EQ(result.status, 0) << result.output;
            std::istringstream text(readFile(texts[i]));
            std::string line;
            for (int n = 0; n < 3; ++n)
                std::getline(text, line);
            // Column 130 is index 129, and the number runs to the next blank: with the blank at
            // index 133 it is 4 characters long. A line too short to hold a number is returned
            // whole, so the failed comparison shows it.
            numbers.push_back(line.size() > 129 ? line.substr(129, line.find_first_of(' ', 129) - 129) : line);
        }
        return numbers;
    }
};

TEST_F(SimultaneousProducerPrints, OneNoteGetsOneNumber)
{
    EXPECT_EQ(printTogether({1201, 1201}), (std::vector<std::string>{"4712", "4712"}))
        << "the second print is a reprint of the first one's number";
    EXPECT_EQ(scalar("select concat_ws('|', nota_entrada, uso_interno) from zorpa_mat.nota_entrada"
                     " where sequencial_nota_entrada = 1201"),
              "4712|I");
    // The sequence moved once for two prints. Had the second print trusted what it read before
    // waiting, it would have taken 4713.
    EXPECT_EQ(scalar("select sequencia_nota from zorpa_mat.nota_saida_sequencia where codigo_empresa = 20"), "4712");
}

TEST_F(SimultaneousProducerPrints, TwoNotesAreNumberedOneAfterTheOther)
{
    std::vector<std::string> numbers = printTogether({1201, 1202});
    // Which host gets the lock first is not fixed, so the numbers are sorted before they are
    // compared. The query below orders by number for the same reason.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"4712", "4713"}));
    EXPECT_EQ(scalar("select string_agg(nota_entrada || '|' || uso_interno, ',' order by nota_entrada) from "
                     "zorpa_mat.nota_entrada where sequencial_nota_entrada in (1201, 1202)"),
              "4712|I,4713|I");
    EXPECT_EQ(scalar("select sequencia_nota from zorpa_mat.nota_saida_sequencia where codigo_empresa = 20"), "4713");
}

} // namespace
