#pragma once

#include "platform/messages/UserError.h"

#include <QByteArray>
#include <QString>

namespace orbelan::files {

// Why a file was not read.
enum class ReadFault {
    Missing,         // no such file
    Folder,          // a folder
    NotARegularFile, // a FIFO, a device, a socket
    Unreadable,      // no permission, an input/output error
    TooLarge,        // more bytes than the limit
};

// A file not read: what() in the session's language, detail() what the
// system reported.
class ReadError : public UserError {
public:
    ReadError(ReadFault fault, const QString& path, qint64 limit, std::string detail);
    ReadFault fault() const noexcept { return fault_; }

private:
    ReadFault fault_;
};

// The bytes of the regular file at `path` (symbolic links followed) when it
// holds at most `limit` of them; throws ReadError otherwise. Refused while it
// is read, as soon as it passes the limit (never more than the limit and one
// 64 KiB chunk read), whatever size the file reports (the files of /proc
// report 0) and however it grows meanwhile; a FIFO or a device is refused
// without waiting on it.
QByteArray readFile(const QString& path, qint64 limit);

// The first `count` bytes of the regular file at `path`, fewer when it is
// shorter; refused as readFile refuses, but never as too large.
QByteArray readFileStart(const QString& path, qint64 count);

} // namespace orbelan::files
