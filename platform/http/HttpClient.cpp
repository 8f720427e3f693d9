/*
 * Sends HTTP requests through libcurl, delivers the reply as decoded text or into an open file,
 * and turns failures into errors with a localized message. Both Client::send and Client::download
 * take a fresh handle from newHandle, configure it in prepare, run it in perform and then judge
 * the status. libcurl keeps raw pointers to the body sink, the error buffer and the shared
 * certificate store, so these locals have to outlive perform. State shared between requests is the
 * one-time libcurl initialization and the mutex-guarded cache in trustedRoots. Addresses pass
 * through withoutCredentials before a message names their server.
 */
#include "platform/http/HttpClient.h"

#include "platform/files/ReadFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace orbelan::http {

namespace {

// TransportError::code() returns this for Refused and 0 for the other kinds.
constexpr int refusedSocketCode = 10061;
// The user text for Kind::Redirect spells this number out in three languages, so a change here
// needs a change there too.
constexpr int maxRedirects = 5;

// The four-iterator std::equal also compares lengths, so a prefix does not match. The characters
// are taken as unsigned because std::tolower is undefined for negative values.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The result is a view into the caller's text and lives no longer than it does. Text made of
// blanks alone gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The charset parameter of a Content-Type value, without quotes; empty when absent.
std::string charsetOf(std::string_view contentType)
{
    // In 'text/html; charset="ISO-8859-1"' the first ';' is at 9 and no other follows, so the
    // parameter is the rest of the text and the result is ISO-8859-1.
    size_t start = contentType.find(';');
    while (start != std::string_view::npos) {
        const size_t end = contentType.find(';', start + 1);
        // Without a further ';' the count passed is npos, which takes everything up to the end.
        std::string_view parameter = trimmed(contentType.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
        const size_t equals = parameter.find('=');
        if (equals != std::string_view::npos && equalsIgnoringCase(trimmed(parameter.substr(0, equals)), "charset")) {
            std::string_view value = trimmed(parameter.substr(equals + 1));
            // At least two characters are required, since a lone quote would otherwise count as
            // both the opening and the closing one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
        // The ';' that ended this parameter starts the next one; npos ends the loop.
        start = end;
    }
    return {};
}

struct CurlCodeKind {
    CURLcode code;
    TransportError::Kind kind;
};

// transportError looks codes up here, and a code that is not listed stays Kind::Other.
// CURLE_PEER_FAILED_VERIFICATION may still be refined to WrongHost there.
constexpr CurlCodeKind transportKinds[] = {
    {CURLE_COULDNT_CONNECT, TransportError::Kind::Refused},
    {CURLE_OPERATION_TIMEDOUT, TransportError::Kind::TimedOut},
    {CURLE_COULDNT_RESOLVE_HOST, TransportError::Kind::HostNotFound},
    {CURLE_SSL_CONNECT_ERROR, TransportError::Kind::Tls},
    {CURLE_PEER_FAILED_VERIFICATION, TransportError::Kind::Tls},
    {CURLE_SSL_CACERT_BADFILE, TransportError::Kind::Tls},
    {CURLE_SSL_CERTPROBLEM, TransportError::Kind::Tls},
    {CURLE_SSL_CIPHER, TransportError::Kind::Tls},
    {CURLE_SSL_ENGINE_NOTFOUND, TransportError::Kind::Tls},
    {CURLE_SSL_ENGINE_SETFAILED, TransportError::Kind::Tls},
    {CURLE_SSL_ENGINE_INITFAILED, TransportError::Kind::Tls},
    {CURLE_SSL_SHUTDOWN_FAILED, TransportError::Kind::Tls},
    {CURLE_SSL_CRL_BADFILE, TransportError::Kind::Tls},
    {CURLE_SSL_ISSUER_ERROR, TransportError::Kind::Tls},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, TransportError::Kind::Tls},
    {CURLE_SSL_INVALIDCERTSTATUS, TransportError::Kind::Tls},
    {CURLE_SSL_CLIENTCERT, TransportError::Kind::Tls},
};

// What the user reads of each kind: %1 the server's host, %2 its port.
struct KindText {
    TransportError::Kind kind;
    UserText text;
};

// textOf falls back to the last entry, so Kind::Other has to stay at the end.
constexpr KindText transportTexts[] = {
    {TransportError::Kind::Refused,
     {"Não foi possível conectar ao servidor %1 (porta %2): a conexão foi recusada. Verifique se o serviço está no "
      "ar e se o endereço configurado está certo; se o problema continuar, avise o administrador do sistema.",
      "No fue posible conectar con el servidor %1 (puerto %2): la conexión fue rechazada. Verifique que el servicio "
      "esté en funcionamiento y que la dirección configurada sea correcta; si el problema continúa, avise al "
      "administrador del sistema.",
      "Could not connect to the server %1 (port %2): the connection was refused. Check that the service is running "
      "and that the configured address is right; if the problem persists, tell the system administrator."}},
    {TransportError::Kind::TimedOut,
     {"O servidor %1 não respondeu a tempo. Verifique a conexão de rede e tente novamente; se o problema "
      "continuar, avise o administrador do sistema.",
      "El servidor %1 no respondió a tiempo. Verifique la conexión de red e intente nuevamente; si el problema "
      "continúa, avise al administrador del sistema.",
      "The server %1 did not answer in time. Check the network connection and try again; if the problem persists, "
      "tell the system administrator."}},
    {TransportError::Kind::HostNotFound,
     {"O servidor %1 não foi encontrado. Verifique se o endereço configurado está certo e se há conexão com a rede.",
      "No se encontró el servidor %1. Verifique que la dirección configurada sea correcta y que haya conexión de "
      "red.",
      "The server %1 was not found. Check that the configured address is right and that the network is "
      "connected."}},
    {TransportError::Kind::Tls,
     {"Não foi possível estabelecer uma conexão segura com o servidor %1: o certificado do servidor não pôde ser "
      "verificado. Avise o administrador do sistema.",
      "No fue posible establecer una conexión segura con el servidor %1: no se pudo verificar el certificado del "
      "servidor. Avise al administrador del sistema.",
      "Could not set up a secure connection to the server %1: the server's certificate could not be verified. "
      "Tell the system administrator."}},
    {TransportError::Kind::WrongHost,
     {"O certificado do servidor %1 foi emitido para outro endereço, por isso a conexão foi recusada. Verifique o "
      "endereço configurado ou avise o administrador do sistema.",
      "El certificado del servidor %1 fue emitido para otra dirección, por eso se rechazó la conexión. Verifique "
      "la dirección configurada o avise al administrador del sistema.",
      "The certificate of the server %1 was issued for another address, so the connection was refused. Check the "
      "configured address or tell the system administrator."}},
    {TransportError::Kind::Insecure,
     {"O endereço do servidor %1 não usa https: usuário e senha não são enviados sem criptografia. Corrija o "
      "endereço na configuração da integração.",
      "La dirección del servidor %1 no usa https: el usuario y la contraseña no se envían sin cifrado. Corrija la "
      "dirección en la configuración de la integración.",
      "The address of the server %1 does not use https: user name and password are not sent unencrypted. Correct "
      "the address in the integration's settings."}},
    {TransportError::Kind::TooLarge,
     {"A resposta do servidor %1 passa do tamanho permitido e foi recusada. Avise o administrador do sistema.",
      "La respuesta del servidor %1 supera el tamaño permitido y fue rechazada. Avise al administrador del sistema.",
      "The answer of the server %1 is larger than allowed and was refused. Tell the system administrator."}},
    {TransportError::Kind::Redirect,
     {"O servidor %1 redirecionou o pedido para um endereço que não é seguido (só http ou https, nunca de https "
      "para http, no máximo cinco vezes). Verifique o endereço configurado ou avise o administrador do sistema.",
      "El servidor %1 redirigió el pedido a una dirección que no se sigue (solo http o https, nunca de https a "
      "http, cinco veces como máximo). Verifique la dirección configurada o avise al administrador del sistema.",
      "The server %1 redirected the request to an address that is not followed (http or https only, never from "
      "https down to http, five times at most). Check the configured address or tell the system administrator."}},
    {TransportError::Kind::Other,
     {"A comunicação com o servidor %1 falhou. Tente novamente; se o problema continuar, avise o administrador do "
      "sistema.",
      "Falló la comunicación con el servidor %1. Intente nuevamente; si el problema continúa, avise al "
      "administrador del sistema.",
      "Communication with the server %1 failed. Try again; if the problem persists, tell the system "
      "administrator."}},
};

// 401 and 403 share this text, and %2 tells the two apart.
constexpr UserText accessRefused{
    "O servidor %1 recusou o acesso (HTTP %2). Verifique o usuário e a senha configurados.",
    "El servidor %1 rechazó el acceso (HTTP %2). Verifique el usuario y la contraseña configurados.",
    "The server %1 refused access (HTTP %2). Check the configured user name and password."};

// What the user reads of an error status, by its range: %1 the server's host, %2 the status.
struct StatusText {
    // Both bounds belong to the range.
    long lowest;
    long highest;
    UserText text;
};

// The first matching range wins, so 401, 403 and 404 must stand before 400 to 499: 404 finds its
// own text, while 410 falls through to the general one. The last entry is also the fallback of
// textOfStatus.
constexpr StatusText statusTexts[] = {
    {300, 399,
     {"O servidor %1 respondeu com um redirecionamento (HTTP %2), que não é seguido. Verifique o endereço "
      "configurado.",
      "El servidor %1 respondió con una redirección (HTTP %2), que no se sigue. Verifique la dirección "
      "configurada.",
      "The server %1 answered with a redirection (HTTP %2), which is not followed. Check the configured "
      "address."}},
    {401, 401, accessRefused},
    {403, 403, accessRefused},
    {404, 404,
     {"O servidor %1 não conhece o endereço pedido (HTTP %2). Verifique o endereço configurado.",
      "El servidor %1 no conoce la dirección pedida (HTTP %2). Verifique la dirección configurada.",
      "The server %1 does not know the requested address (HTTP %2). Check the configured address."}},
    {400, 499,
     {"O servidor %1 recusou o pedido (HTTP %2). Avise o administrador do sistema.",
      "El servidor %1 rechazó el pedido (HTTP %2). Avise al administrador del sistema.",
      "The server %1 refused the request (HTTP %2). Tell the system administrator."}},
    {500, 999,
     {"O servidor %1 está com problemas (HTTP %2). Tente novamente mais tarde; se o problema continuar, avise o "
      "administrador do sistema.",
      "El servidor %1 tiene problemas (HTTP %2). Intente nuevamente más tarde; si el problema continúa, avise al "
      "administrador del sistema.",
      "The server %1 has a problem (HTTP %2). Try again later; if the problem persists, tell the system "
      "administrator."}},
};

// The last '@' of address[start, end), npos when there is none.
size_t lastAt(std::string_view address, size_t start, size_t end)
{
    // An `end` of npos searches the whole address. An '@' found before `start` counts as none,
    // because it lies outside the range.
    const size_t at = address.substr(0, end).rfind('@');
    return at != std::string_view::npos && at >= start ? at : std::string_view::npos;
}

// The address with what lies between `start` and the '@' at `at` masked:
// "***:***" when it names a password, else "***".
std::string maskedUpTo(std::string_view address, size_t start, size_t at)
{
    if (at == std::string_view::npos)
        return std::string(address);
    const bool password = address.substr(start, at - start).find(':') != std::string_view::npos;
    return std::string(address.substr(0, start)) + (password ? "***:***" : "***") + std::string(address.substr(at));
}

// The host is checked too because QUrl also accepts addresses without one, such as relative paths,
// as valid.
bool parses(const std::string& address)
{
    const QUrl url(QString::fromStdString(address));
    return url.isValid() && !url.host().isEmpty();
}

// The host and port a request goes to; the address without credentials as
// it stands when it does not parse.
struct Server {
    std::string host;
    std::string port;
};

Server serverOf(const std::string& url)
{
    // Masking comes first because the address itself becomes the host text when it does not parse,
    // and would otherwise carry the password into the message.
    const std::string shown = withoutCredentials(url);
    const QUrl parsed(QString::fromStdString(shown));
    if (!parsed.isValid() || parsed.host().isEmpty())
        return {shown, {}};
    // A port written in the address wins. Without one, http gives 80 and every other scheme 443.
    const int port = parsed.port(parsed.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ? 80 : 443);
    return {parsed.host().toStdString(), std::to_string(port)};
}

// The reference points into a constant table, so it stays valid for the whole run.
const UserText& textOf(TransportError::Kind kind)
{
    for (const auto& entry : transportTexts)
        if (entry.kind == kind)
            return entry.text;
    return transportTexts[std::size(transportTexts) - 1].text;
}

// A status outside all ranges gets the text of the last one. StatusError is thrown here for 300
// and above only.
const UserText& textOfStatus(long status)
{
    for (const auto& entry : statusTexts)
        if (status >= entry.lowest && status <= entry.highest)
            return entry.text;
    return statusTexts[std::size(statusTexts) - 1].text;
}

std::string transportMessage(TransportError::Kind kind, const std::string& url)
{
    const Server server = serverOf(url);
    // Both values are passed for every kind, though only the Refused text uses the port as %2.
    return localized(textOf(kind), {server.host, server.port});
}

// Builds the error for a failed transfer: the kind comes from transportKinds, and the detail joins
// libcurl's general text for the code with the specific one from the error buffer.
TransportError transportError(CURLcode code, const char* detail, const std::string& url)
{
    auto kind = TransportError::Kind::Other;
    for (const auto& entry : transportKinds)
        if (entry.code == code)
            kind = entry.kind;
    std::string message = curl_easy_strerror(code);
    // libcurl may leave the error buffer empty, and then the general text stands alone.
    if (detail && *detail)
        message += ": " + std::string(trimmed(detail));
    // OpenSSL's verification names a certificate of another host this way.
    if (code == CURLE_PEER_FAILED_VERIFICATION && message.find("target host name") != std::string::npos)
        kind = TransportError::Kind::WrongHost;
    return TransportError(kind, url, message);
}

// The address serves only to name the server in the error.
void initializeCurl(const std::string& url)
{
    static std::once_flag once;
    // Concurrent first requests wait here until one has finished the initialization. If that one
    // throws, the flag stays unset and the next request tries again.
    std::call_once(once, [&url] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw TransportError(TransportError::Kind::Other, url, "libcurl cannot be initialized");
    });
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Where the reply body goes (into memory, or into a file), up to its limit;
// past it the transfer stops.
struct BodySink {
    // Filled only when `file` is null.
    std::string bytes;
    // Not owned; the caller of download keeps it open.
    QFile* file = nullptr;
    std::size_t limit = 0;
    std::size_t received = 0;
    // receiveBody stops the transfer by the same return value for both causes, so these two flags
    // tell perform which one it was.
    bool exceeded = false;
    bool unwritten = false;
};

// libcurl's write callback. A return value other than the length offered makes libcurl abort the
// transfer with CURLE_WRITE_ERROR.
size_t receiveBody(char* data, size_t size, size_t count, void* target)
{
    auto& sink = *static_cast<BodySink*>(target);
    const size_t length = size * count;
    // The check comes before anything is stored, so the limit is never passed: with a limit of 100
    // and 90 received, a chunk of 20 is refused whole, while a chunk of 10 still fits.
    if (sink.received + length > sink.limit) {
        sink.exceeded = true;
        return 0;
    }
    sink.received += length;
    if (!sink.file) {
        // A short write, as on a full disk, counts as a failure, since the file would otherwise
        // miss bytes in its middle.
        sink.bytes.append(data, length);
    } else if (sink.file->write(data, static_cast<qint64>(length)) != static_cast<qint64>(length)) {
        sink.unwritten = true;
        return 0;
    }
    return length;
}

bool hasScheme(std::string_view url, std::string_view scheme)
{
    return url.size() >= scheme.size()
        && std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Decides whether credentials may be sent, whether trusted roots are set up and whether a redirect
// is a downgrade.
bool isHttps(std::string_view url)
{
    return hasScheme(url, "https://");
}

// A redirect leads to http or https only, and never from https down to http.
void checkRedirect(const std::string& from, std::string_view to)
{
    if (!isHttps(to) && !hasScheme(to, "http://"))
        throw TransportError(TransportError::Kind::Redirect, from, "redirect to an address other than http or https");
    // The way up, from http to https, is allowed.
    if (isHttps(from) && !isHttps(to))
        throw TransportError(TransportError::Kind::Redirect, from, "redirect from https down to http");
}

// Collects the header lines of the final reply; an interim reply (100 Continue)
// starts over with its successor's status line.
size_t collectHeader(char* data, size_t size, size_t count, void* target)
{
    // The target is the headers member of the Reply in Client::send.
    auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(target);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        // The line is split at its first colon, so a value may hold colons of its own, as a time
        // of day does. The blank line that ends the headers has no colon and is skipped.
        headers.emplace_back(std::string(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1))));
    }
    // The full length is reported even for lines that are skipped, because a different count would
    // abort the transfer.
    return size * count;
}

using Store = std::shared_ptr<X509_STORE>;

// The system's roots from the hashed certificate folder that libcurl would
// use (looked up as needed) or else its bundle file.
bool loadSystemRoots(X509_STORE* store, CURL* curl)
{
    // libcurl owns the strings it hands out here and below; they must not be freed.
    char* folder = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CAPATH, &folder) == CURLE_OK && folder && *folder)
        return X509_STORE_load_path(store, folder) == 1;
    char* bundle = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &bundle) == CURLE_OK && bundle && *bundle)
        return X509_STORE_load_file(store, bundle) == 1;
    // With neither a folder nor a bundle known, the store gets no system roots and this is not an
    // error; a configured CA file can still fill it.
    return true;
}

// A bundle of every public root is some 200 KB.
constexpr qint64 caFileLimit = 4 * 1024 * 1024;

// Adds the certificates and revocation lists of the PEM file `caFile`, read
// within its limit, to the store; at least one is needed.
void addCaFile(X509_STORE* store, const std::string& caFile, const std::string& url)
{
    QByteArray pem;
    try {
        pem = files::readFile(QString::fromStdString(caFile), caFileLimit);
    } catch (const files::ReadError& error) {
        throw TransportError(TransportError::Kind::Tls, url, "The CA file cannot be used: " + error.detail());
    }
    // The BIO reads straight from the bytes of `pem` without copying them, so `pem` is declared
    // first and outlives it. caFileLimit keeps the size well within an int.
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                        &BIO_free);
    // Reads certificates and revocation lists mixed in one file, in any order; null means that
    // nothing could be parsed.
    STACK_OF(X509_INFO)* entries = bio ? PEM_X509_INFO_read_bio(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    int added = 0;
    for (int i = 0; entries && i < sk_X509_INFO_num(entries); ++i) {
        const X509_INFO* entry = sk_X509_INFO_value(entries, i);
        // Each successful addition counts one: two certificates and one revocation list give 3.
        added += entry->x509 && X509_STORE_add_cert(store, entry->x509) == 1;
        added += entry->crl && X509_STORE_add_crl(store, entry->crl) == 1;
    }
    // Frees the entries with their certificates and lists. The store holds references of its own,
    // so what was added remains.
    sk_X509_INFO_pop_free(entries, X509_INFO_free);
    // Failed parsing or adding leaves entries in this thread's OpenSSL error queue, where a later
    // TLS call could take them for its own.
    ERR_clear_error();
    if (added == 0)
        throw TransportError(TransportError::Kind::Tls, url, "The CA file " + caFile + " holds no certificate");
}

// What a store was built from: a CA file that changes on disk is read again.
struct StoreSource {
    std::string caFile;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;

    // Path, modification time and size must all agree for a built store to be used again.
    bool operator==(const StoreSource&) const = default;
};

StoreSource sourceOf(const std::string& caFile)
{
    StoreSource source{caFile, {}, 0};
    // With an error code the file queries do not throw. A file that cannot be examined still gives
    // a comparable source, and readFile reports the actual fault when the store is built.
    std::error_code error;
    if (!caFile.empty()) {
        source.modified = std::filesystem::last_write_time(caFile, error);
        source.size = std::filesystem::file_size(caFile, error);
    }
    return source;
}

// The trusted roots (the system's plus the configured CA file), built once
// per process and CA file and shared by every connection rather than read
// again for each request. Only trust anchors are shared: every connection
// does its own full handshake and verifies its peer.
Store trustedRoots(CURL* curl, const std::string& caFile, const std::string& url)
{
    // Guards `built`, which all threads share.
    static std::mutex mutex;
    static std::vector<std::pair<StoreSource, Store>> built;
    // Taken before the file is read. If the file changes in between, the store is filed under the
    // old time and size, so the next request sees a difference and builds it again.
    const StoreSource source = sourceOf(caFile);
    // Held while a store is built too, so threads that need the same roots at once build them only
    // once.
    const std::lock_guard lock(mutex);
    for (const auto& [from, store] : built)
        if (from == source)
            return store;
    Store store(X509_STORE_new(), &X509_STORE_free);
    // A throw here or in addCaFile happens before `built` is touched, so no half-filled store is
    // ever shared.
    if (!store || !loadSystemRoots(store.get(), curl))
        throw TransportError(TransportError::Kind::Tls, url, "The system's trusted certificates cannot be read");
    if (!caFile.empty())
        addCaFile(store.get(), caFile, url);
    // Drops the store of an earlier state of the same file, leaving one per path. Requests still
    // running with it keep it alive through their own shared pointer.
    std::erase_if(built, [&](const auto& entry) { return entry.first.caFile == caFile; });
    built.emplace_back(source, store);
    return store;
}

// Gives the connection's TLS context the shared trusted roots.
CURLcode useTrustedRoots(CURL*, void* sslContext, void* store)
{
    // The set1 form takes a reference of its own, so freeing the context does not free the shared
    // store.
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

EasyHandle newHandle(const std::string& url)
{
    // The global initialization has to come before the first handle is created.
    initializeCurl(url);
    EasyHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw TransportError(TransportError::Kind::Other, url, "libcurl cannot create a request");
    return curl;
}

// What every transfer sets: the address, HTTP/1.1, redirects left to the
// caller, time-outs, the body into `sink` and, over https, the shared
// trusted roots, which the returned store keeps alive.
Store prepare(CURL* handle, const std::string& url, const ClientSettings& settings, BodySink& sink, char* errorText)
{
    // libcurl copies string options such as this one, unlike the pointers to the sink, the error
    // buffer and the store set further down.
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // download checks each redirect itself before following it, and send reports it as a
    // StatusError.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 0L);
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host of the address.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl loads no roots of its own: the connection gets the shared ones.
    Store roots;
    // For plain http the returned store stays null.
    if (isHttps(url)) {
        roots = trustedRoots(handle, settings.caFile, url);
        curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &useTrustedRoots);
        // A raw pointer that adds no reference: the caller must hold the returned store until the
        // transfer is over.
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, roots.get());
    }
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    // Covers the whole transfer, connecting and the body included, so a long download has to fit
    // into it. To libcurl, 0 means no limit.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.requestTimeout.count()));
    // receiveBody applies the same limit to what really arrives, which also covers replies that
    // announce no length.
    sink.limit = settings.maxReplyBytes;
    // A length announced beyond the cap stops the transfer before its body.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxReplyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &receiveBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // The buffer must hold CURL_ERROR_SIZE bytes and live as long as the transfer.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    return roots;
}

// Runs a prepared transfer; its status.
long perform(CURL* handle, const std::string& url, const BodySink& sink, const char* errorText)
{
    const CURLcode result = curl_easy_perform(handle);
    // The flags are looked at before the result, because a stop by receiveBody reaches libcurl's
    // result only as a general write error.
    if (sink.exceeded || result == CURLE_FILESIZE_EXCEEDED)
        throw TransportError(TransportError::Kind::TooLarge, url,
                             "The reply is longer than " + std::to_string(sink.limit) + " bytes");
    if (sink.unwritten)
        throw TransportError(TransportError::Kind::Other, url,
                             "The reply cannot be written into " + sink.file->fileName().toStdString());
    if (result != CURLE_OK)
        throw transportError(result, errorText, url);
    // An error status such as 404 is still a completed transfer for libcurl; the callers decide
    // what it means.
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

void applyMethod(CURL* curl, const Request& request)
{
    if (request.method == Method::Get) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        return;
    }
    // PUT and DELETE are also sent as a POST with a body, and only the method name is replaced
    // below. libcurl adds a form Content-Type unless the request's headers set one.
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The explicit size lets the body contain zero bytes; without it libcurl would measure the
    // body up to the first one.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // libcurl does not copy the body, so the request must stay unchanged until perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    if (request.method == Method::Put)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    else if (request.method == Method::Delete)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
}

} // namespace

// The first header of that name wins. An absent header and one with an empty value both give an
// empty string.
std::string Reply::header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name))
            return value;
    return {};
}

// The base class is initialized before reply_, so the status is read before the reply is moved
// away.
StatusError::StatusError(Reply reply, const std::string& url)
    : Error(textOfStatus(reply.status), {serverOf(url).host, std::to_string(reply.status)},
            "HTTP/1.1 " + std::to_string(reply.status))
    , reply_(std::move(reply))
{
}

TransportError::TransportError(Kind kind, const std::string& url, std::string detail)
    : Error(transportMessage(kind, url), std::move(detail))
    , kind_(kind)
{
}

int TransportError::code() const
{
    return kind_ == Kind::Refused ? refusedSocketCode : 0;
}

QString decodeBody(const std::string& bytes, std::string_view contentType)
{
    const std::string charset = charsetOf(contentType);
    QStringDecoder decoder(charset.empty() ? "UTF-8" : charset.c_str());
    // A charset name that Qt does not know leaves the decoder invalid; the body is then read as
    // UTF-8 rather than refused.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

Client::Client(ClientSettings settings)
    : settings_(std::move(settings))
{
}

Reply Client::send(const Request& request) const
{
    // Checked before a handle exists, so nothing has been sent when this throws. A password
    // without a user name is never sent.
    if (!request.user.empty() && !isHttps(request.url))
        throw TransportError(TransportError::Kind::Insecure, request.url, "Credentials are sent only over https");
    EasyHandle curl = newHandle(request.url);
    CURL* handle = curl.get();

    // "Expect:" keeps libcurl from waiting for 100 Continue before a large body.
    HeaderList headers(curl_slist_append(nullptr, "Expect:"), &curl_slist_free_all);
    // curl_slist_append returns the head of the list, so ownership is released for the call and
    // taken again from its result.
    for (const auto& line : request.headers)
        headers.reset(curl_slist_append(headers.release(), line.c_str()));

    char errorText[CURL_ERROR_SIZE] = {};
    BodySink body;
    Reply reply;
    // Not read again, but it keeps the store alive that the handle points to.
    const Store roots = prepare(handle, request.url, settings_, body, errorText);
    if (!request.user.empty()) {
        curl_easy_setopt(handle, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(handle, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, request.password.c_str());
    }
    // libcurl uses the list without copying it, so `headers` has to live until the transfer ends.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    applyMethod(handle, request);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &collectHeader);
    // libcurl keeps this address, so `reply` must not be moved before perform returns.
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &reply.headers);

    reply.status = perform(handle, request.url, body, errorText);
    // Decoded before the status is judged, so that a StatusError carries the server's text as
    // well.
    reply.text = decodeBody(body.bytes, reply.header("Content-Type"));
    // 204 is returned as a reply, while 302 throws, since redirects are not followed here.
    if (reply.status >= 300)
        throw StatusError(std::move(reply), request.url);
    return reply;
}

// Each round requests one address with a new handle and either finishes, throws or goes on to the
// redirect's target. The caller opens `target` for writing beforehand. When perform throws, the
// part already received stays in the file.
void Client::download(const std::string& url, QFile& target) const
{
    std::string address = url;
    for (int redirects = 0;; ++redirects) {
        EasyHandle curl = newHandle(address);
        CURL* handle = curl.get();
        char errorText[CURL_ERROR_SIZE] = {};
        BodySink body;
        body.file = &target;
        // Each round starts with an empty file at position 0, whatever it held before.
        target.resize(0);
        target.seek(0);
        const Store roots = prepare(handle, address, settings_, body, errorText);
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        Reply reply;
        reply.status = perform(handle, address, body, errorText);
        if (reply.status < 300)
            return;
        // The body of a redirect or an error page has been written into the file as well and must
        // not pass for the download.
        target.resize(0);
        char* location = nullptr;
        // libcurl gives the redirect's target as an absolute address, even when the server sent a
        // relative one. A 304 without a location ends here as a StatusError, whose reply holds the
        // status alone.
        if (reply.status >= 400 || curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            throw StatusError(std::move(reply), address);
        // The count starts at 0, so five redirects are followed and the sixth throws.
        if (redirects == maxRedirects)
            throw TransportError(TransportError::Kind::Redirect, address,
                                 "more than " + std::to_string(maxRedirects) + " redirects");
        checkRedirect(address, location);
        // Copies the text, which belongs to the handle and goes away with it at the end of this
        // round.
        address = location;
    }
}

std::string withoutCredentials(std::string_view address)
{
    const size_t scheme = address.find("://");
    // Without "://" there is no known place for credentials, so the text is returned unchanged.
    if (scheme == std::string_view::npos)
        return std::string(address);
    const size_t start = scheme + 3;
    // A password may hold any character: its end is the last '@' before the
    // path ('@', '#' and '?' stand in it), and in an address that does not
    // parse so (a '/' in the password) the last '@' of all.
    std::string masked = maskedUpTo(address, start, lastAt(address, start, address.find('/', start)));
    if (!parses(masked))
        masked = maskedUpTo(address, start, lastAt(address, start, std::string_view::npos));
    return masked;
}

} // namespace orbelan::http
