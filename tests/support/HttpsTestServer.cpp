/*
 * Runs an httplib server on a thread of its own and shares its script and its record of requests
 * with the test under one mutex. The constructor chooses plain HTTP or TLS, binds a port, starts
 * the thread and returns once the accept loop runs. A request then goes through State::answer,
 * which records it, waits out the scripted delay and fills in the reply. The certificates are made
 * with the openssl command on first need and shared by the servers of the process. The destructor
 * wakes waiting answers before it stops the server and joins the thread.
 */
#include "tests/support/HttpsTestServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace orbelan::testing {

namespace {

namespace fs = std::filesystem;

constexpr const char* opensslConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = Orbelan test
[ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[localhost]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost,IP:127.0.0.1
[otherhost]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:other-host.invalid
)";

// The command goes through the shell, so arguments must be escaped for it, as the spaces in the
// CA's subject are. Output is discarded; the exception carries the whole command, which can be run
// by hand to see the reason.
void openssl(const std::string& arguments)
{
    const std::string command = "openssl " + arguments + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("test certificates: failed: " + command);
}

// A CA and one certificate per Certificate kind, in a folder removed at exit.
class TestCertificates {
public:
    TestCertificates()
    {
        char pattern[] = "/tmp/orbelan-tls-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("test certificates: no temporary folder");
        dir_ = pattern;
        std::ofstream(dir_ / "openssl.cnf") << opensslConfig;
        const std::string config = " -config " + path("openssl.cnf");
        const std::string newKey = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // The CA comes first because the loop below signs both host certificates with its key.
        openssl("req -x509 -days 2" + newKey + " -keyout " + path("ca.key") + " -out " + path("ca.pem") +
                " -subj /CN=Orbelan\\ test\\ CA -extensions ca" + config);
        // Each name serves as file name, subject and section of openssl.cnf: "localhost" gives
        // localhost.key, localhost.csr and localhost.pem, with the extensions listed under
        // [localhost].
        for (const char* name : {"localhost", "otherhost"}) {
            const std::string base(name);
            openssl("req -new" + newKey + " -keyout " + path(base + ".key") + " -out " + path(base + ".csr") +
                    " -subj /CN=" + base + config);
            // Signing takes the extensions from -extfile, not from the request, so the
            // subjectAltName enters the certificate at this step.
            openssl("x509 -req -days 2 -in " + path(base + ".csr") + " -CA " + path("ca.pem") + " -CAkey " +
                    path("ca.key") + " -CAcreateserial -out " + path(base + ".pem") + " -extfile " +
                    path("openssl.cnf") + " -extensions " + base);
        }
    }
    ~TestCertificates()
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string path(const std::string& file) const { return (dir_ / file).string(); }

private:
    fs::path dir_;
};

const TestCertificates& certificates()
{
    // Built by the first call, once even when threads race for it; if the construction throws, the
    // next call tries again.
    static const TestCertificates made;
    return made;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // With both end iterators given, std::equal is false for unequal lengths, so a mere prefix
    // does not match. The unsigned char parameters keep std::tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::string ReceivedRequest::header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (equalsIgnoringCase(key, name))
            return value;
    return {};
}

// Tells an absent header from one sent with an empty value; header() returns an empty string for
// both.
bool ReceivedRequest::hasHeader(std::string_view name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return equalsIgnoringCase(h.first, name); });
}

// The mutex guards stopping, reply and received, which the test and the server's threads share.
// The server, port and tls are set before the thread starts.
struct HttpsTestServer::State {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool tls = true;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    ScriptedReply reply;
    std::vector<ReceivedRequest> received;

    void answer(const httplib::Request& request, httplib::Response& response)
    {
        std::unique_lock lock(mutex);
        // Recorded before the delay, so a test can find the request in received() while its answer
        // is still pending.
        received.push_back({request.method, request.path, request.version, {request.headers.begin(), request.headers.end()}, request.body});
        // A copy, because the wait below releases the mutex: a setReply() during the delay affects
        // later requests, not this one.
        const ScriptedReply script = reply;
        // Ends at the delay or as soon as stopping is set, whichever comes first; the predicate
        // sends a spurious wakeup back to waiting.
        stopped.wait_for(lock, script.delay, [this] { return stopping; });
        response.status = script.status;
        for (const auto& [name, value] : script.headers)
            response.set_header(name, value);
        response.set_content(script.body, script.contentType.c_str());
    }
};

HttpsTestServer::HttpsTestServer(Certificate certificate)
    : state_(std::make_unique<State>())
{
    if (certificate == Certificate::None) {
        state_->server = std::make_unique<httplib::Server>();
        state_->tls = false;
    } else {
        const std::string name = certificate == Certificate::Localhost ? "localhost" : "otherhost";
        const auto& files = certificates();
        state_->server =
            std::make_unique<httplib::SSLServer>(files.path(name + ".pem").c_str(), files.path(name + ".key").c_str());
    }
    if (!state_->server->is_valid())
        throw std::runtime_error("test server: certificate not accepted");
    auto& server = *state_->server;
    // The raw pointer stays valid because the destructor joins the server thread before state_ is
    // released.
    const auto handler = [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
        state->answer(request, response);
    };
    server.Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler).Patch(".*", handler);
    server.set_tcp_nodelay(true);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    // The system picks a free port, so servers of parallel tests do not collide. Binding before
    // the thread starts also makes the port known when the constructor returns.
    state_->port = server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0)
        throw std::runtime_error("test server: cannot bind 127.0.0.1");
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() before the accept loop runs would leave the loop running.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpsTestServer::~HttpsTestServer()
{
    {
        // Changed under the mutex so that an answer which has just tested stopping, but does not
        // sleep yet, cannot miss the notification.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    // Needed before the join: httplib waits for its running handlers, so a reply with a 30 second
    // delay would otherwise hold up the destructor that long.
    state_->stopped.notify_all();
    state_->server->stop();
    state_->thread.join();
}

int HttpsTestServer::port() const
{
    return state_->port;
}

std::string HttpsTestServer::url() const
{
    // An OtherHost server is also reached as localhost, and this mismatch with its certificate is
    // what a client's host name check has to notice.
    return (state_->tls ? "https://localhost:" : "http://localhost:") + std::to_string(state_->port);
}

void HttpsTestServer::setReply(ScriptedReply reply)
{
    std::lock_guard lock(state_->mutex);
    state_->reply = std::move(reply);
}

std::vector<ReceivedRequest> HttpsTestServer::received() const
{
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

// Makes the certificates if nothing has needed them yet, so it can be called before the first
// server exists.
std::string HttpsTestServer::caFile()
{
    return certificates().path("ca.pem");
}

std::string noticeConfiguration()
{
    return "[webhooks]\nca_file=" + HttpsTestServer::caFile() + "\n[database]\nrole_password=roleSecret7\n";
}

int HttpsTestServer::closedPort()
{
    // Port 0 in the zeroed address lets the system assign a free port, which getsockname then
    // reads back. The socket never listens, and the number is not reserved after the close, so it
    // is best used at once.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test server: no free loopback port");
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace orbelan::testing
