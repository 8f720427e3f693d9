// Feeds the translator generated and mutated statements for a bounded time:
// every text must give a translation or a TranslationError, within a second.
//
//   fuzz_translator [SECONDS] [SEED]
//
// Exits non-zero, printing the statement (escaped), at the first other
// outcome; run under AddressSanitizer and UBSan by scripts/sanitized.sh.

#include "platform/db/Translator.h"
#include "tests/platform/db/EntryNoteQueries.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Starting points for mutated(). Adjacent literals join into one string, so a seed ends at its
// comma and not at the end of its line; a comma lost between two seeds would silently merge them.
const std::vector<std::string> seeds{
    orbelan::testing::entryNoteHeaderQuery,
    orbelan::testing::entryNoteItemsQuery,
    "SELECT NVL(A.X, 0) + DECODE(:P, 'T', 1, NULL, 2, :Q) / 3 FROM ZORPA.T A, ZORPA.U B "
    "WHERE A.K = B.K(+) AND B.Y(+) = 'S' AND (A.Z IS NULL OR A.Z = :Z) AND ROWNUM = 1",
    "SELECT LEVEL, ID FROM (SELECT * FROM T WHERE F = :F) START WITH PAI IS NULL "
    "CONNECT BY PRIOR ID = PAI ORDER BY LEVEL",
    "BEGIN ZORPA.PKG_ZORPA.GRAVA(:A, :B); DELETE ZORPA.CLAUSULA_IN WHERE CHAVE = 2; COMMIT; END;",
    "UPDATE ZORPA_MAT.MATERIAL M SET M.NOME = M.NOME || '!' , (M.A, M.B) = (SELECT 1, 2 FROM DUAL) WHERE CURRENT_X = 1",
    "INSERT INTO T (A, B) SELECT S.NEXTVAL, SYSDATE + 1/24 FROM DUAL",
    "SELECT CASE WHEN A > 1 THEN 'x' || B ELSE TO_CHAR(SYSDATE - D, 'DD/MM') END X, COUNT(*) OVER (PARTITION BY C "
    "ORDER BY D ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM T GROUP BY GROUPING SETS ((A), ()) "
    "ORDER BY 1 NULLS FIRST",
    "SELECT LISTAGG(N, ';') WITHIN GROUP (ORDER BY N) FROM T MINUS SELECT 'a' FROM DUAL UNION ALL SELECT 'b' FROM DUAL",
    "SELECT * FROM (SELECT A \"Código\" FROM T) /* Clausula WHERE */ WHERE Upper(\"Código\") LIKE :V -- fim\n",
    "SET ROLE ZORPA_USER IDENTIFIED BY segredo",
    "LOCK TABLE ZORPA.T IN ROW EXCLUSIVE MODE NOWAIT",
    "SELECT -1 || '', 'v=' || - - A * 2, CONCAT(0.5, N'x'), REGEXP_REPLACE(B, 'a'), TO_CHAR(C, 'FML9G999D99'), "
    "TO_CHAR(D, 'fmDD/MM/YYYY fmHH24'), TO_NUMBER('1,5'), TO_NUMBER(E, '9G999D9'), DECODE(F, 'a', 1, 'x') FROM T",
};

// Pieces that insertions and random texts are built from, many of them deliberately incomplete:
// open calls, lone quotes, half comments. "\xc3\xa7" is a whole UTF-8 character, while "\xc3"
// alone and "\xff" are not valid UTF-8. The NUL needs the count constructor, because the literal
// "\0" would convert to an empty string.
const std::vector<std::string> fragments{
    "(", ")", "((", "))", ",", ";", ";;", "'", "\"", "''", "(+)", "||", "/", "*", "-", "+", "=", "<", ">", "< >", ":", ":A",
    ":1", ".", "..", "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "CASE", "WHEN", "THEN", "ELSE", "END", "NVL(",
    "DECODE(", "SYSDATE", "LEVEL", "PRIOR", "ROWNUM", "ROWID", "CONNECT BY", "START WITH", "BEGIN", "COMMIT",
    "UNION", "MINUS", "INTERVAL '1' DAY", "DATE", "KEEP", "MODEL", "OVER (", "NULLS FIRST", "25f", "0.5d", "1e",
    "--", "/*", "*/", "\n", "\t", " ", "NULL", "IS", "IN", "EXISTS", "WITH", "AS", "X.Y.Z.W", "\xc3\xa7", "\xc3",
    "\xff", std::string(1, '\0'), "SET ROLE", "IDENTIFIED BY", "WITHIN GROUP (", "CAST(", "AS NUMBER", "JOIN", "ON",
    "$", "$$", "TRIM(", "BOTH", "REPLACE(", "GREATEST(", "SUBSTR(", "'1.5' *", "CONNECT BY LEVEL <=", "AT TIME ZONE",
    "N'", "n''", "- -", "|| -", "CONCAT(", "REGEXP_REPLACE(", "TO_CHAR(", "TO_NUMBER(", "'L9G999D99'", "'999L'",
    "'9G9.9'", "'fm'", "'FMDD/fmMM'",
};

// Produces the statements. Every choice draws from the one generator, so with the same build a
// seed gives the same sequence of texts; adding or reordering a draw changes all the texts after
// it.
class Fuzzer {
public:
    explicit Fuzzer(unsigned long seed) : random_(seed) {}

    std::string next()
    {
        // Of six equally likely draws, one gives deep nesting, one a random run of fragments, and
        // the remaining four an edited seed.
        switch (pick(6)) {
        case 0:
            return nested();
        case 1:
            return randomFragments();
        default:
            return mutated(seeds[pick(seeds.size())]);
        }
    }

private:
    // Uniform over 0 to n - 1, both included. n must be at least 1: for 0 the subtraction wraps to
    // the largest size_t.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    const std::string& fragment() { return fragments[pick(fragments.size())]; }

    std::string mutated(std::string text)
    {
        // Makes one to eight edits but stops once the text is empty, which also keeps
        // pick(text.size()) below from being called with 0. The result itself may be empty.
        for (std::size_t edits = 1 + pick(8); edits > 0 && !text.empty(); --edits) {
            // The position may equal the size: insert then appends, erase removes nothing and
            // resize keeps the whole text.
            const std::size_t at = pick(text.size() + 1);
            switch (pick(5)) {
            case 0: // insert a fragment
                text.insert(at, " " + fragment() + " ");
                break;
            case 1: // delete a stretch
                text.erase(at, pick(20));
                break;
            case 2: // duplicate a stretch
                // substr returns a copy, so the stretch may overlap the place it is inserted at.
                // Its start is inside the text, and a length running past the end is shortened.
                text.insert(at, text.substr(pick(text.size()), pick(60)));
                break;
            case 3: // flip a byte
                // At the end position there is no byte to change, so this edit does nothing. The
                // new byte can be any value, NUL included.
                if (at < text.size())
                    text[at] = static_cast<char>(pick(256));
                break;
            default: // cut
                text.resize(at);
                break;
            }
        }
        return text;
    }

    // Constructs nested around the parser's limit.
    std::string nested()
    {
        // Opening and closing halves of one level; prefix operators such as NOT have nothing to
        // close.
        static const std::vector<std::pair<std::string, std::string>> shells{
            {"(", ")"}, {"NVL(", ", 0)"}, {"DECODE(", ", 1, 2, 3, 4)"}, {"DECODE(A, 1, ", ", 2)"},
            {"CASE WHEN A = 1 THEN ", " END"}, {"(SELECT ", " FROM DUAL)"}, {"A || (", ")"}, {"- ", ""},
            {"A IN (SELECT B FROM T WHERE ", ")"}, {"NOT ", ""}};
        const auto& shell = shells[pick(shells.size())];
        // Half of the draws stay near the limit of 256 levels (200 to 319), where an off-by-one
        // would show; the others range from 0 to 4999.
        const std::size_t levels = pick(2) ? 200 + pick(120) : pick(5000);
        std::string text = "SELECT ";
        for (std::size_t i = 0; i < levels; ++i)
            text += shell.first;
        text += "1";
        for (std::size_t i = 0; i < levels; ++i)
            text += shell.second;
        // The edits can unbalance the nesting or cut it off in the middle.
        return mutated(text + " FROM DUAL");
    }

    std::string randomFragments()
    {
        std::string text;
        // Joins 0 to 59 fragments, so the text can be empty. One time in three no space follows,
        // which lets neighbours fuse into other tokens: "-" and "-" become the start of a comment.
        for (std::size_t n = pick(60); n > 0; --n)
            text += fragment() + (pick(3) ? " " : "");
        return text;
    }

    std::mt19937_64 random_;
};

std::string escaped(const std::string& text)
{
    std::string out;
    // Read as unsigned char, so that bytes from 0x80 up are not negative and print as two hex
    // digits. The backslash is escaped too, which keeps a literal \x41 distinct from an escaped
    // byte.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Backslash, x, two digits and the terminating NUL.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20240305;
    Fuzzer fuzzer(seed);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long statements = 0, translated = 0;
    // The clock is read between statements only, so the last one may finish after the end.
    while (Clock::now() < end) {
        const std::string sql = fuzzer.next();
        const auto start = Clock::now();
        // A TranslationError is a valid outcome, so its handler is empty and comes before the
        // general one, which would report it as a failure. The timing below therefore covers
        // refused statements as well.
        try {
            // The uncached entry point: the cache would keep every text.
            orbelan::db::translateUncached(sql);
            ++translated;
        } catch (const orbelan::db::TranslationError&) {
        } catch (const std::exception& e) {
            std::printf("fuzz_translator: %s on: %s\n", e.what(), escaped(sql).c_str());
            return 1;
        }
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        if (took > 1.0) {
            std::printf("fuzz_translator: %.2f s on: %s\n", took, escaped(sql).c_str());
            return 1;
        }
        ++statements;
    }
    std::printf("fuzz_translator: %ld statements (seed %lu), %ld translated, none crashed or took a second\n",
                statements, seed, translated);
    return 0;
}
