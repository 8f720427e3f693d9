// Files read whole, up to a limit that holds whatever size they report,
// and never waiting on what is not a regular file.
#include "platform/files/ReadFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <optional>

using namespace orbelan::files;

namespace {

struct ReadCase {
    const char* name;
    // Makes the file in `folder` and gives its path.
    std::function<QString(const QTemporaryDir& folder)> make;
    qint64 limit;
    std::optional<ReadFault> fault; // none: read whole
    QByteArray bytes;               // when read
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

QString written(const QTemporaryDir& folder, const QByteArray& bytes)
{
    QFile file(folder.filePath("file.pdf"));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QString linkTo(const QTemporaryDir& folder, const QString& target)
{
    const QString link = folder.filePath("x.pdf");
    QFile::link(target, link);
    return link;
}

QString fifo(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("fifo.pdf");
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

class ReadFileHostile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFileHostile, ReadsWholeWithinTheLimitOrRefuses)
{
    const ReadCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = c.make(folder);
    const auto started = std::chrono::steady_clock::now();
    try {
        const QByteArray bytes = readFile(path, c.limit);
        EXPECT_FALSE(c.fault) << "read " << bytes.size() << " bytes";
        EXPECT_EQ(bytes, c.bytes);
    } catch (const ReadError& error) {
        ASSERT_TRUE(c.fault) << error.what();
        EXPECT_EQ(error.fault(), *c.fault) << error.what();
        EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
    }
    // Refused from what was read up to the limit, not after reading all there is.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

const qint64 mib = 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileHostile,
    ::testing::Values(
        ReadCase{"Empty", [](const auto& f) { return written(f, {}); }, 10, std::nullopt, {}},
        ReadCase{"AtTheLimit", [](const auto& f) { return written(f, "%PDF-1.4 x"); }, 10, std::nullopt, "%PDF-1.4 x"},
        ReadCase{"OnePastTheLimit", [](const auto& f) { return written(f, "%PDF-1.4 xy"); }, 10, ReadFault::TooLarge, {}},
        // Reports size 0 and holds some kilobytes.
        ReadCase{"ProcFileOfSizeZero", [](const auto&) { return QStringLiteral("/proc/self/maps"); }, 1024,
                 ReadFault::TooLarge, {}},
        // Reports size 0 and holds about 256 GiB.
        ReadCase{"PageMap", [](const auto&) { return QStringLiteral("/proc/self/pagemap"); }, mib,
                 ReadFault::TooLarge, {}},
        ReadCase{"LinkToThePageMap", [](const auto& f) { return linkTo(f, "/proc/self/pagemap"); }, mib,
                 ReadFault::TooLarge, {}},
        ReadCase{"LinkToAFile", [](const auto& f) { return linkTo(f, written(f, "%PDF-1.4")); }, mib, std::nullopt,
                 "%PDF-1.4"},
        ReadCase{"DanglingLink", [](const auto& f) { return linkTo(f, f.filePath("gone.pdf")); }, mib,
                 ReadFault::Missing, {}},
        ReadCase{"EndlessDevice", [](const auto&) { return QStringLiteral("/dev/zero"); }, mib,
                 ReadFault::NotARegularFile, {}},
        ReadCase{"LinkToAnEndlessDevice", [](const auto& f) { return linkTo(f, "/dev/urandom"); }, mib,
                 ReadFault::NotARegularFile, {}},
        ReadCase{"FifoWithoutWriter", [](const auto& f) { return fifo(f); }, mib, ReadFault::NotARegularFile, {}},
        ReadCase{"Folder", [](const auto& f) { return f.path(); }, mib, ReadFault::Folder, {}},
        ReadCase{"Missing", [](const auto& f) { return f.filePath("missing.pdf"); }, mib, ReadFault::Missing, {}},
        ReadCase{"UnderAFile", [](const auto& f) { return written(f, "x") + "/a.pdf"; }, mib, ReadFault::Missing, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The start of a file: as much of it as asked for, from regular files only.
class ReadFileStartHostile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFileStartHostile, ReadsTheStartOrRefuses)
{
    const ReadCase& c = GetParam();
    QTemporaryDir folder;
    try {
        EXPECT_EQ(readFileStart(c.make(folder), c.limit), c.bytes);
        EXPECT_FALSE(c.fault);
    } catch (const ReadError& error) {
        ASSERT_TRUE(c.fault) << error.what();
        EXPECT_EQ(error.fault(), *c.fault) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileStartHostile,
    ::testing::Values(
        ReadCase{"Shorter", [](const auto& f) { return written(f, "\x89PNG"); }, 14, std::nullopt, "\x89PNG"},
        ReadCase{"Longer", [](const auto& f) { return written(f, "%PDF-1.4 x"); }, 5, std::nullopt, "%PDF-"},
        ReadCase{"LinkToAFile", [](const auto& f) { return linkTo(f, written(f, "BM6")); }, 14, std::nullopt, "BM6"},
        ReadCase{"LinkToAnEndlessDevice", [](const auto& f) { return linkTo(f, "/dev/zero"); }, 14,
                 ReadFault::NotARegularFile, {}},
        ReadCase{"FifoWithoutWriter", [](const auto& f) { return fifo(f); }, 14, ReadFault::NotARegularFile, {}},
        ReadCase{"Folder", [](const auto& f) { return f.path(); }, 14, ReadFault::Folder, {}},
        ReadCase{"Missing", [](const auto& f) { return f.filePath("missing.png"); }, 14, ReadFault::Missing, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFile, NamesTheFileAndTheLimitInTheSessionsLanguage)
{
    QTemporaryDir folder;
    const QString path = written(folder, "0123456789");
    try {
        readFile(path, 9);
        FAIL() << "no error";
    } catch (const ReadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "O arquivo " + path.toStdString() + " passa de 9 bytes, o tamanho permitido, e não foi lido.");
        EXPECT_EQ(error.detail(), path.toStdString() + ": more than 9 bytes");
    }
}

} // namespace
