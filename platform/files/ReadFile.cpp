/*
 * Reads a regular file into memory with a bound on its size, and reports failures as a ReadError
 * with a text in three languages. Both public functions use readRegular(): one refuses a file
 * beyond the bound, the other cuts it there. The file is opened first and examined through its
 * descriptor, so the checks and the reads concern the same file even if the path changes
 * meanwhile.
 */
#include "platform/files/ReadFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orbelan::files {

namespace {

// %1 the file's path, %2 the limit in bytes.
struct FaultText {
    ReadFault fault;
    UserText text;
};

// textOf() takes the matching entry without a check for none, so a fault that ReadError is built
// with must have its entry here.
constexpr FaultText faultTexts[] = {
    {ReadFault::Missing,
     {"O arquivo %1 não existe. Verifique o caminho informado.", "El archivo %1 no existe. Verifique la ruta indicada.",
      "The file %1 does not exist. Check the path given."}},
    {ReadFault::Folder,
     {"%1 é uma pasta, não um arquivo. Escolha um arquivo.", "%1 es una carpeta, no un archivo. Elija un archivo.",
      "%1 is a folder, not a file. Choose a file."}},
    {ReadFault::NotARegularFile,
     {"%1 não é um arquivo comum (é um dispositivo, um pipe ou um socket) e não foi lido. Escolha um arquivo comum.",
      "%1 no es un archivo común (es un dispositivo, una tubería o un socket) y no se leyó. Elija un archivo común.",
      "%1 is not a regular file (it is a device, a pipe or a socket) and was not read. Choose a regular file."}},
    {ReadFault::Unreadable,
     {"Não foi possível ler o arquivo %1. Verifique se você pode lê-lo.",
      "No fue posible leer el archivo %1. Verifique que usted pueda leerlo.",
      "Could not read the file %1. Check that you may read it."}},
    {ReadFault::TooLarge,
     {"O arquivo %1 passa de %2 bytes, o tamanho permitido, e não foi lido.",
      "El archivo %1 supera los %2 bytes, el tamaño permitido, y no se leyó.",
      "The file %1 is larger than %2 bytes, the size allowed, and was not read."}},
};

const UserText& textOf(ReadFault fault)
{
    return std::find_if(std::begin(faultTexts), std::end(faultTexts),
                        [fault](const FaultText& entry) { return entry.fault == fault; })
        ->text;
}

ReadError systemError(const QString& path, qint64 limit, int error)
{
    // ENOTDIR means that a part of the path before the last is not a folder, so the file cannot
    // exist there. Other errors, such as EACCES, count as unreadable.
    const ReadFault fault = error == ENOENT || error == ENOTDIR ? ReadFault::Missing : ReadFault::Unreadable;
    return ReadError(fault, path, limit, std::strerror(error));
}

// Owns an open descriptor and closes it on every way out of the scope, exceptions included.
// Copying is disabled because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The first `wanted` bytes of the regular file at `path`; with `refusePast`
// a file that holds more is refused. The reported size only sets the first
// allocation. Whole chunks are asked for (some files of /proc read in units
// of 8 bytes only), so no more than `wanted` and one chunk is ever read.
QByteArray readRegular(const QString& path, qint64 wanted, bool refusePast)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw systemError(path, wanted, errno);
    const Descriptor file(fd);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw systemError(path, wanted, errno);
    // Opening a folder for reading succeeds on POSIX systems, so it has to be recognised here
    // rather than by a failed open.
    if (S_ISDIR(status.st_mode))
        throw ReadError(ReadFault::Folder, path, wanted, "a folder");
    if (!S_ISREG(status.st_mode))
        throw ReadError(ReadFault::NotARegularFile, path, wanted, "not a regular file");

    QByteArray bytes;
    // The reported size may be 0 for files of /proc or far above the bound, so it is clamped;
    // `wanted` must not be negative.
    bytes.reserve(static_cast<qsizetype>(std::clamp<qint64>(status.st_size, 0, wanted)));
    char chunk[64 * 1024];
    // When larger files are refused, reading goes on after `wanted` bytes until the end of the
    // file, since only a further read shows whether more follows. With a limit of 10, a file of 10
    // bytes ends on a second read of 0, while one of 11 is refused.
    while (refusePast || bytes.size() < wanted) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        // A signal interrupted the read before it delivered data, so the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw systemError(path, wanted, errno);
        if (got == 0)
            break;
        // With 100000 bytes wanted and full chunks of 65536, the second pass has room for 34464
        // and the rest of that chunk is dropped.
        const qint64 room = wanted - bytes.size();
        if (got > room && refusePast)
            throw ReadError(ReadFault::TooLarge, path, wanted, "more than " + std::to_string(wanted) + " bytes");
        bytes.append(chunk, std::min<qint64>(got, room));
    }
    return bytes;
}

} // namespace

// The arguments follow the order of %1 and %2 in the texts. The detail, with the path before it,
// is not translated.
ReadError::ReadError(ReadFault fault, const QString& path, qint64 limit, std::string detail)
    : UserError(textOf(fault), {path.toStdString(), std::to_string(limit)},
                path.toStdString() + ": " + std::move(detail))
    , fault_(fault)
{
}

// The limit is inclusive: a file of exactly that many bytes is returned whole.
QByteArray readFile(const QString& path, qint64 limit)
{
    return readRegular(path, limit, true);
}

// A file shorter than `count` is returned whole. With a count of 0 nothing is read, but the file
// must still open and be a regular one.
QByteArray readFileStart(const QString& path, qint64 count)
{
    return readRegular(path, count, false);
}

} // namespace orbelan::files
