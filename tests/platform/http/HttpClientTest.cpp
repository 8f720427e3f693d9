#include "platform/http/HttpClient.h"
#include "tests/support/HttpsTestServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>

using namespace orbelan::http;
using orbelan::testing::HttpsTestServer;
using orbelan::testing::ScriptedReply;
using namespace std::chrono_literals;

namespace {

ClientSettings trustingTestCa()
{
    ClientSettings settings;
    settings.caFile = HttpsTestServer::caFile();
    return settings;
}

Request postTo(const std::string& url)
{
    Request request;
    request.method = Method::Post;
    request.url = url;
    request.body = R"({"a":1})";
    return request;
}

struct MethodCase {
    const char* name;
    Method method;
    const char* expectedMethod;
    bool sendsBody;
};

class HttpClientMethod : public ::testing::TestWithParam<MethodCase> {};

TEST_P(HttpClientMethod, SendsMethodBodyHeadersAndPreemptiveBasicAuthentication)
{
    HttpsTestServer server;
    server.setReply({200, R"({"status":"OK"})", "application/json"});
    Request request;
    request.method = GetParam().method;
    request.url = server.url() + "/produtos";
    request.headers = {"Content-Type: application/json", "Content-Encoding: UTF-8", "User-Agent: test agent"};
    request.body = "{\"nome\":\"Pernil su\xC3\xADno\"}";
    request.user = "integrador";
    request.password = "s3cr:et";

    const Reply reply = Client(trustingTestCa()).send(request);

    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.text, QString(R"({"status":"OK"})"));
    EXPECT_EQ(reply.header("content-type"), "application/json");
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u) << "one request, credentials sent without a challenge";
    const auto& got = received.front();
    EXPECT_EQ(got.method, GetParam().expectedMethod);
    EXPECT_EQ(got.path, "/produtos");
    EXPECT_EQ(got.version, "HTTP/1.1");
    EXPECT_EQ(got.header("Authorization"), "Basic aW50ZWdyYWRvcjpzM2NyOmV0"); // integrador:s3cr:et
    EXPECT_EQ(got.header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(got.header("User-Agent"), "test agent");
    EXPECT_FALSE(got.hasHeader("Expect"));
    EXPECT_EQ(got.body, GetParam().sendsBody ? request.body : "");
}

INSTANTIATE_TEST_SUITE_P(Methods, HttpClientMethod,
                         ::testing::Values(MethodCase{"Get", Method::Get, "GET", false},
                                           MethodCase{"Post", Method::Post, "POST", true},
                                           MethodCase{"Put", Method::Put, "PUT", true},
                                           MethodCase{"Delete", Method::Delete, "DELETE", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, SendsNoAuthorizationWithoutUser)
{
    HttpsTestServer server;
    server.setReply({200, "{}"});
    Client(trustingTestCa()).send(postTo(server.url()));
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_FALSE(server.received().front().hasHeader("Authorization"));
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    const char* contentType;
    QString expected;
};

class HttpBodyDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(HttpBodyDecoding, UsesTheCharsetOfTheContentType)
{
    EXPECT_EQ(decodeBody(GetParam().bytes, GetParam().contentType), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Charsets, HttpBodyDecoding,
    ::testing::Values(DecodeCase{"Latin1", "A\xE7\xE3o", "application/json; charset=ISO-8859-1", QString::fromUtf8("Ação")},
                      DecodeCase{"QuotedAndUpperCase", "A\xE7\xE3o", "text/html; CHARSET=\"windows-1252\"", QString::fromUtf8("Ação")},
                      DecodeCase{"CharsetAfterOtherParameter", "A\xE7\xE3o", "text/plain; format=flowed; charset=latin1", QString::fromUtf8("Ação")},
                      DecodeCase{"Utf8Named", "A\xC3\xA7\xC3\xA3o", "application/json;charset=utf-8", QString::fromUtf8("Ação")},
                      DecodeCase{"NoCharsetIsUtf8", "A\xC3\xA7\xC3\xA3o", "application/json", QString::fromUtf8("Ação")},
                      DecodeCase{"UnknownCharsetIsUtf8", "A\xC3\xA7\xC3\xA3o", "text/plain; charset=no-such-set", QString::fromUtf8("Ação")},
                      DecodeCase{"NoContentType", "", "", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, DecodesTheReplyOnTheWire)
{
    HttpsTestServer server;
    server.setReply({200, "{\"message\":\"n\xE3o\"}", "application/json; charset=ISO-8859-1"});
    EXPECT_EQ(Client(trustingTestCa()).send(postTo(server.url())).text, QString::fromUtf8("{\"message\":\"não\"}"));
}

struct StatusCase {
    const char* name;
    int status;
    std::string body;
};

class HttpClientErrorStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(HttpClientErrorStatus, RaisesStatusErrorWithTheReply)
{
    HttpsTestServer server;
    server.setReply({GetParam().status, GetParam().body, "text/plain"});
    try {
        Client(trustingTestCa()).send(postTo(server.url() + "/x"));
        FAIL() << "no error for status " << GetParam().status;
    } catch (const StatusError& error) {
        EXPECT_EQ(error.status(), GetParam().status);
        EXPECT_EQ(error.reply().text, QString::fromStdString(GetParam().body));
    }
    EXPECT_EQ(server.received().size(), 1u) << "a redirect is not followed";
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpClientErrorStatus,
                         ::testing::Values(StatusCase{"Redirect", 302, ""}, StatusCase{"ForbiddenEmpty", 403, ""},
                                           StatusCase{"ServerError", 500, "boom"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TransportCase {
    const char* name;
    HttpsTestServer::Certificate certificate;
    bool serverRunning;
    bool trustTestCa;
    std::string caFile;
    std::chrono::milliseconds delay;
    TransportError::Kind expected;
    int expectedCode;
};

class HttpClientTransport : public ::testing::TestWithParam<TransportCase> {};

TEST_P(HttpClientTransport, RaisesTransportErrorOfItsKind)
{
    const auto& param = GetParam();
    std::optional<HttpsTestServer> server;
    std::string url = "https://localhost:" + std::to_string(HttpsTestServer::closedPort());
    if (param.serverRunning) {
        server.emplace(param.certificate);
        server->setReply({200, "{}", "application/json", param.delay});
        url = server->url();
    }
    ClientSettings settings;
    settings.caFile = param.trustTestCa ? HttpsTestServer::caFile() : param.caFile;
    if (param.delay > 0ms)
        settings.requestTimeout = 500ms;
    try {
        Client(settings).send(postTo(url));
        FAIL() << "no transport error";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.kind(), param.expected) << error.what();
        EXPECT_EQ(error.code(), param.expectedCode);
    }
}

using Kind = TransportError::Kind;
using Cert = HttpsTestServer::Certificate;
INSTANTIATE_TEST_SUITE_P(
    Failures, HttpClientTransport,
    ::testing::Values(TransportCase{"Refused", Cert::Localhost, false, true, "", 0ms, Kind::Refused, 10061},
                      TransportCase{"CertificateForAnotherHost", Cert::OtherHost, true, true, "", 0ms, Kind::WrongHost, 0},
                      TransportCase{"UntrustedCa", Cert::Localhost, true, false, "", 0ms, Kind::Tls, 0},
                      TransportCase{"MissingCaFile", Cert::Localhost, true, false, "/nonexistent/ca.pem", 0ms, Kind::Tls, 0},
                      TransportCase{"NoReplyInTime", Cert::Localhost, true, true, "", 10s, Kind::TimedOut, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The trusted roots are read once per process and CA file; each request
// still verifies its peer against them, whatever went before.
TEST(HttpClient, VerifiesEveryPeerWithTheSharedRoots)
{
    struct Step {
        const char* what;
        Cert certificate;
        bool trustTestCa;
        bool accepted;
        Kind refusal = Kind::Tls;
    };
    const Step steps[] = {
        {"trusted server", Cert::Localhost, true, true},
        {"the same again", Cert::Localhost, true, true},
        {"certificate for another host", Cert::OtherHost, true, false, Kind::WrongHost},
        {"trusted server after a refusal", Cert::Localhost, true, true},
        {"test CA not configured", Cert::Localhost, false, false},
        {"test CA configured again", Cert::Localhost, true, true},
    };
    for (const Step& step : steps) {
        HttpsTestServer server(step.certificate);
        server.setReply({200, "{}"});
        ClientSettings settings;
        if (step.trustTestCa)
            settings.caFile = HttpsTestServer::caFile();
        try {
            Client(settings).send(postTo(server.url()));
            EXPECT_TRUE(step.accepted) << step.what << ": sent";
        } catch (const TransportError& error) {
            EXPECT_FALSE(step.accepted) << step.what << ": " << error.what();
            EXPECT_EQ(error.kind(), step.refusal) << step.what << ": " << error.detail();
        }
        EXPECT_EQ(server.received().size(), step.accepted ? 1u : 0u) << step.what;
    }
}

// A CA file changed on disk is read again by the next request.
TEST(HttpClient, ReadsAChangedCaFileAgain)
{
    QTemporaryDir dir;
    const std::string caFile = dir.filePath("ca.pem").toStdString();
    std::filesystem::copy_file(HttpsTestServer::caFile(), caFile);
    HttpsTestServer server;
    server.setReply({200, "{}"});
    ClientSettings settings;
    settings.caFile = caFile;
    EXPECT_NO_THROW(Client(settings).send(postTo(server.url())));

    std::ofstream(caFile, std::ios::trunc) << "not a certificate\n";
    try {
        Client(settings).send(postTo(server.url()));
        FAIL() << "sent with a CA file that holds no certificate";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.kind(), Kind::Tls) << error.what();
    }
    EXPECT_EQ(server.received().size(), 1u);
}

// The CA file is read up to its limit, whatever size it reports, and only
// when it is a regular file: no request is sent trusting anything else, and
// none waits on it.
TEST(HttpClient, RefusesACaFileItCannotReadWithinItsLimit)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.pem");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    const QString large = dir.filePath("large.pem");
    {
        std::filesystem::copy_file(HttpsTestServer::caFile(), large.toStdString());
        std::ofstream(large.toStdString(), std::ios::app) << std::string(4 * 1024 * 1024, '\n');
    }
    const QString pageMap = dir.filePath("pagemap.pem");
    QFile::link("/proc/self/pagemap", pageMap);
    const std::pair<const char*, QString> cases[] = {
        {"Missing", dir.filePath("missing.pem")},
        {"Folder", dir.path()},
        {"FifoWithoutWriter", fifo},
        {"EndlessDevice", "/dev/zero"},
        {"PastTheLimit", large},
        {"LinkToThePageMap", pageMap},
    };
    HttpsTestServer server;
    server.setReply({200, "{}"});
    for (const auto& [name, caFile] : cases) {
        ClientSettings settings;
        settings.caFile = caFile.toStdString();
        try {
            Client(settings).send(postTo(server.url()));
            ADD_FAILURE() << name << ": sent";
        } catch (const TransportError& error) {
            EXPECT_EQ(error.kind(), Kind::Tls) << name << ": " << error.what();
            EXPECT_NE(error.detail().find(settings.caFile), std::string::npos) << name << ": " << error.detail();
        }
    }
    EXPECT_EQ(server.received().size(), 0u);
}

TEST(HttpClient, RefusesAddressesOtherThanHttp)
{
    Request request = postTo("file:///etc/passwd");
    EXPECT_THROW(Client().send(request), TransportError);
}

// Basic credentials never travel in the clear, whoever calls the client.
TEST(HttpClient, RefusesCredentialsWithoutTls)
{
    for (const std::string url : {"http://localhost:1/produtos", "HTTP://localhost:1/produtos", "localhost:1/produtos"}) {
        Request request = postTo(url);
        request.user = "integrador";
        request.password = "segredo";
        try {
            Client().send(request);
            ADD_FAILURE() << url << ": sent";
        } catch (const TransportError& error) {
            EXPECT_EQ(error.kind(), Kind::Insecure) << url << ": " << error.detail();
        }
    }
}

// A reply past the cap is an error that says so, not memory without end.
TEST(HttpClient, CapsTheReplyBody)
{
    HttpsTestServer server;
    server.setReply({200, std::string(4096, 'x'), "text/plain"});
    ClientSettings settings = trustingTestCa();
    settings.maxReplyBytes = 4096;
    EXPECT_EQ(Client(settings).send(postTo(server.url())).text.size(), 4096);
    settings.maxReplyBytes = 4095;
    try {
        Client(settings).send(postTo(server.url()));
        FAIL() << "no error";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.kind(), Kind::TooLarge);
        EXPECT_NE(error.detail().find("longer than 4095 bytes"), std::string::npos) << error.detail();
    }
}

// A file fetched from an address: its body written into a file, redirects
// followed only where they stay on http or https and never leave https.
class HttpDownload : public ::testing::Test {
protected:
    // The file's content after the download; `failure` holds the error's
    // technical text when it fails.
    std::string fetch(const std::string& url, const ClientSettings& settings = trustingTestCa())
    {
        QFile file(dir.filePath("download"));
        file.open(QIODevice::WriteOnly);
        file.write("left over from before");
        try {
            Client(settings).download(url, file);
        } catch (const TransportError& error) {
            failure = error.detail();
            kind = error.kind();
        } catch (const StatusError& error) {
            failure = error.detail();
        }
        file.close();
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

    QTemporaryDir dir;
    std::string failure;
    std::optional<Kind> kind;
};

TEST_F(HttpDownload, FollowsRedirectsToHttpsAndFromHttpToHttps)
{
    HttpsTestServer documents;
    documents.setReply({200, "%PDF-1.4 ficha", "application/pdf"});
    HttpsTestServer secure;
    secure.setReply({302, "", "text/html", 0ms, {{"Location", documents.url() + "/docs/ficha.pdf"}}});
    HttpsTestServer plain(Cert::None);
    plain.setReply({301, "", "text/html", 0ms, {{"Location", secure.url() + "/ficha.pdf"}}});

    EXPECT_EQ(fetch(plain.url() + "/ficha.pdf"), "%PDF-1.4 ficha") << failure;
    ASSERT_EQ(documents.received().size(), 1u);
    EXPECT_EQ(documents.received()[0].method, "GET");
    EXPECT_EQ(documents.received()[0].path, "/docs/ficha.pdf");
}

struct RedirectCase {
    const char* name;
    std::string location; // "plain": the plain http server's address
    const char* refusal;
};

class HttpDownloadRedirect : public HttpDownload, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(HttpDownloadRedirect, IsRefusedAndNothingIsFetchedFromIt)
{
    HttpsTestServer plain(Cert::None);
    plain.setReply({200, "%PDF-1.4 sem criptografia", "application/pdf"});
    HttpsTestServer secure;
    const std::string location = GetParam().location == "plain" ? plain.url() + "/ficha.pdf" : GetParam().location;
    secure.setReply({302, "<html>302 Found</html>", "text/html", 0ms, {{"Location", location}}});

    EXPECT_EQ(fetch(secure.url() + "/ficha.pdf"), "");
    EXPECT_EQ(kind, Kind::Redirect);
    EXPECT_EQ(failure, GetParam().refusal);
    EXPECT_TRUE(plain.received().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Redirects, HttpDownloadRedirect,
    ::testing::Values(RedirectCase{"HttpsToHttp", "plain", "redirect from https down to http"},
                      RedirectCase{"HttpsToHttpInCapitals", "HTTP://localhost:1/ficha.pdf",
                                   "redirect from https down to http"},
                      RedirectCase{"ToFtp", "ftp://localhost/ficha.pdf", "redirect to an address other than http or https"},
                      RedirectCase{"ToAFile", "file:///etc/passwd", "redirect to an address other than http or https"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpDownload, StopsAfterFiveRedirects)
{
    HttpsTestServer loop;
    loop.setReply({302, "", "text/html", 0ms, {{"Location", loop.url() + "/outra-vez"}}});
    EXPECT_EQ(fetch(loop.url()), "");
    EXPECT_EQ(failure, "more than 5 redirects");
    EXPECT_EQ(loop.received().size(), 6u);
}

TEST_F(HttpDownload, CapsTheFile)
{
    HttpsTestServer server;
    server.setReply({200, std::string(4096, 'x'), "application/pdf"});
    ClientSettings settings = trustingTestCa();
    settings.maxReplyBytes = 4096;
    EXPECT_EQ(fetch(server.url(), settings), std::string(4096, 'x'));
    settings.maxReplyBytes = 4095;
    fetch(server.url(), settings);
    EXPECT_EQ(kind, Kind::TooLarge) << failure;
}

TEST_F(HttpDownload, ErrorStatusLeavesTheFileEmpty)
{
    HttpsTestServer server;
    server.setReply({404, "<html>404 Not Found</html>", "text/html"});
    EXPECT_EQ(fetch(server.url() + "/falta.pdf"), "");
    EXPECT_EQ(failure, "HTTP/1.1 404");
}

// Whatever the user and password hold, everything between "://" and the
// last '@' before the host is masked.
TEST(HttpAddress, WithoutCredentialsMasksTheUserAndPassword)
{
    const std::pair<std::string, std::string> cases[] = {
        {"http://user:s3cret@docs.example/fichas/a.pdf", "http://***:***@docs.example/fichas/a.pdf"},
        {"https://user@docs.example:8443/a.pdf", "https://***@docs.example:8443/a.pdf"},
        {"https://user:p@ss@docs.example/", "https://***:***@docs.example/"},
        {"https://user:s3cret@docs.example", "https://***:***@docs.example"},
        {"http://user:pa#ss@127.0.0.1:18080/x.pdf", "http://***:***@127.0.0.1:18080/x.pdf"},
        {"http://user:pa?ss@127.0.0.1:18080/x.pdf", "http://***:***@127.0.0.1:18080/x.pdf"},
        {"http://us@er:pw@127.0.0.1:18080/nope", "http://***:***@127.0.0.1:18080/nope"},
        {"http://user:s3cret@[::1:18080/x", "http://***:***@[::1:18080/x"},
        {"http://user:pa/ss@127.0.0.1:18080/x.pdf", "http://***:***@127.0.0.1:18080/x.pdf"},
        {"HTTP://user:s3cret@docs.example/", "HTTP://***:***@docs.example/"},
        {"https://docs.example/a@b.pdf", "https://docs.example/a@b.pdf"},
        // With no path, what follows '?' could be part of a password.
        {"http://docs.example?de=a@b", "http://***@b"},
        {"/srv/docs/a@b.pdf", "/srv/docs/a@b.pdf"},
        {"", ""},
    };
    for (const auto& [address, masked] : cases)
        EXPECT_EQ(withoutCredentials(address), masked) << address;
}

// The server a failed request names is read from the address with its
// credentials masked; an address that does not parse is shown only masked.
TEST(HttpAddress, FailuresNeverShowTheCredentials)
{
    const std::string port = std::to_string(HttpsTestServer::closedPort());
    struct Case {
        const char* name;
        std::string address;
        std::string server; // as the message names it
    };
    const Case cases[] = {
        {"HashInPassword", "http://user:pa#ss@127.0.0.1:" + port + "/x.pdf", "servidor 127.0.0.1 "},
        {"AtInUser", "http://us@er:pw@127.0.0.1:" + port + "/nope", "servidor 127.0.0.1 "},
        {"SlashInPassword", "http://user:pa/ss@127.0.0.1:" + port + "/x.pdf", "servidor 127.0.0.1 "},
        {"UnclosedIpv6", "http://user:s3cret@[::1:" + port + "/x", "servidor http://***:***@[::1:" + port + "/x "},
        {"Refused", "https://user:s3cret@127.0.0.1:" + port + "/x", "servidor 127.0.0.1 (porta " + port + ")"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const bool download : {true, false}) {
            try {
                if (download) {
                    QTemporaryDir dir;
                    QFile file(dir.filePath("x.pdf"));
                    file.open(QIODevice::WriteOnly);
                    Client(trustingTestCa()).download(c.address, file);
                } else {
                    Client(trustingTestCa()).send({Method::Get, c.address, {}, {}, {}, {}});
                }
                ADD_FAILURE() << c.name << ": no error";
            } catch (const orbelan::UserError& error) {
                shown = std::string(error.what()) + " | " + error.detail();
            }
            EXPECT_NE(shown.find(c.server), std::string::npos) << c.name << ": " << shown;
            for (const char* secret : {"pa#ss", "pa/ss", "s3cret", "pw", "us@er", "user"})
                EXPECT_EQ(shown.find(secret), std::string::npos) << c.name << " shows " << secret << ": " << shown;
        }
    }
}

} // namespace

namespace {

enum class Failure { Refused, HostNotFound, WrongHost, Forbidden, ServerError };

struct UserMessageCase {
    const char* name;
    orbelan::Language language;
    Failure failure;
    std::string expected; // PORT stands for the server's port
    const char* detail;   // part of what libcurl or the server reported
};

class HttpClientUserMessage : public ::testing::TestWithParam<UserMessageCase> {
protected:
    void TearDown() override { orbelan::setSessionLanguage(orbelan::Language::Portuguese); }
};

// What a clerk reads says what happened and what to do, in the session's
// language; libcurl's text stays as the detail.
TEST_P(HttpClientUserMessage, SaysWhatHappenedAndWhatToDoInTheSessionsLanguage)
{
    const auto& param = GetParam();
    std::optional<HttpsTestServer> server;
    std::string url;
    int port = 0;
    switch (param.failure) {
    case Failure::Refused:
        port = HttpsTestServer::closedPort();
        url = "https://localhost:" + std::to_string(port) + "/produtos";
        break;
    case Failure::HostNotFound:
        url = "https://no-such-host.invalid/produtos";
        break;
    case Failure::WrongHost:
    case Failure::Forbidden:
    case Failure::ServerError:
        server.emplace(param.failure == Failure::WrongHost ? Cert::OtherHost : Cert::Localhost);
        server->setReply({param.failure == Failure::Forbidden ? 403 : 500, "", "text/plain"});
        port = server->port();
        url = server->url() + "/produtos";
        break;
    }
    std::string expected = param.expected;
    if (const auto at = expected.find("PORT"); at != std::string::npos)
        expected.replace(at, 4, std::to_string(port));

    orbelan::setSessionLanguage(param.language);
    try {
        Client(trustingTestCa()).send(postTo(url));
        FAIL() << "sent";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), expected);
        EXPECT_NE(error.detail().find(param.detail), std::string::npos) << error.detail();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HttpClientUserMessage,
    ::testing::Values(
        UserMessageCase{"RefusedPortuguese", orbelan::Language::Portuguese, Failure::Refused,
                        "Não foi possível conectar ao servidor localhost (porta PORT): a conexão foi recusada. "
                        "Verifique se o serviço está no ar e se o endereço configurado está certo; se o problema "
                        "continuar, avise o administrador do sistema.",
                        "Couldn't connect to server"},
        UserMessageCase{"RefusedEnglish", orbelan::Language::English, Failure::Refused,
                        "Could not connect to the server localhost (port PORT): the connection was refused. Check "
                        "that the service is running and that the configured address is right; if the problem "
                        "persists, tell the system administrator.",
                        "Couldn't connect to server"},
        UserMessageCase{"HostNotFoundSpanish", orbelan::Language::Spanish, Failure::HostNotFound,
                        "No se encontró el servidor no-such-host.invalid. Verifique que la dirección configurada sea "
                        "correcta y que haya conexión de red.",
                        "Couldn't resolve host name"},
        UserMessageCase{"CertificateOfAnotherHostPortuguese", orbelan::Language::Portuguese, Failure::WrongHost,
                        "O certificado do servidor localhost foi emitido para outro endereço, por isso a conexão foi "
                        "recusada. Verifique o endereço configurado ou avise o administrador do sistema.",
                        "SSL peer certificate"},
        UserMessageCase{"ForbiddenSpanish", orbelan::Language::Spanish, Failure::Forbidden,
                        "El servidor localhost rechazó el acceso (HTTP 403). Verifique el usuario y la contraseña "
                        "configurados.",
                        "HTTP/1.1 403"},
        UserMessageCase{"ServerErrorEnglish", orbelan::Language::English, Failure::ServerError,
                        "The server localhost has a problem (HTTP 500). Try again later; if the problem persists, "
                        "tell the system administrator.",
                        "HTTP/1.1 500"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
