#pragma once

#include "platform/messages/UserError.h"

#include <QString>

class QFile;

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbelan::http {

struct ClientSettings {
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
    // The whole exchange: connect, send, wait and read the reply.
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(30)};
    // PEM file of certificates trusted besides the system's roots; empty for
    // none. Read with the roots once per process, again when it changes.
    std::string caFile;
    // A longer reply body is refused with an error.
    std::size_t maxReplyBytes = 16 * 1024 * 1024;
};

enum class Method { Get, Post, Put, Delete };

struct Request {
    Method method = Method::Get;
    std::string url;
    // Header lines "Name: value", sent as given.
    std::vector<std::string> headers;
    // Bytes sent as the body by POST, PUT and DELETE.
    std::string body;
    // Basic credentials, sent with the first request when user is not empty,
    // and only over https.
    std::string user;
    std::string password;
};

struct Reply {
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    // The body decoded with the charset that Content-Type names (UTF-8 when it names none).
    QString text;

    // The first header of that name (letter case ignored), empty when absent.
    std::string header(std::string_view name) const;
};

// what() tells the user what happened and what to do, in the session's
// language; detail() is what libcurl, OpenSSL or the server reported.
class Error : public UserError {
public:
    using UserError::UserError;
};

// The server answered, with a status of 300 or above (redirects are not followed).
class StatusError : public Error {
public:
    // `url`: the address of the request.
    StatusError(Reply reply, const std::string& url);
    const Reply& reply() const { return reply_; }
    long status() const { return reply_.status; }

private:
    Reply reply_;
};

// No reply: refused connection, time-out, TLS failure, name resolution and the like.
class TransportError : public Error {
public:
    enum class Kind {
        Refused,
        TimedOut,
        HostNotFound,
        Tls,        // no secure connection: the certificate is not trusted, the handshake failed
        WrongHost,  // the certificate names another host
        Insecure,   // credentials to an address without TLS
        TooLarge,   // a body past the cap
        Redirect,   // a redirect that is not followed, or too many
        Other,
    };
    // `url`: the address of the request; `detail`: what libcurl or OpenSSL reported.
    TransportError(Kind kind, const std::string& url, std::string detail);
    Kind kind() const { return kind_; }
    // Socket error number of a refused connection (10061), 0 for the other kinds.
    int code() const;

private:
    Kind kind_;
};

// Synchronous HTTP/1.1 client on libcurl over OpenSSL. The peer's certificate
// chain and host name are always verified; credentials never travel without
// TLS; the reply's size is capped (TransportError::Kind::TooLarge).
class Client {
public:
    explicit Client(ClientSettings settings = {});

    // The reply of a status below 300; throws StatusError or TransportError.
    // Redirects are not followed.
    Reply send(const Request& request) const;
    // Writes the body of a GET of `url` into `target` (open for writing,
    // emptied first). Follows up to five redirects, to http or https only
    // and never from https down to http (else Kind::Redirect); throws
    // StatusError for a status of 400 and above, and TransportError.
    void download(const std::string& url, QFile& target) const;

private:
    ClientSettings settings_;
};

// Decodes bytes with the charset named by a Content-Type value.
QString decodeBody(const std::string& bytes, std::string_view contentType);

// The address with the user and password it names masked ("***"), fit for
// any message or log.
std::string withoutCredentials(std::string_view address);

} // namespace orbelan::http
