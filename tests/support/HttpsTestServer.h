#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::testing {

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Time the endpoint waits before it answers (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    // Further header lines of the reply (Location of a redirect).
    std::vector<std::pair<std::string, std::string>> headers{};
};

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First header of that name, letter case ignored; empty when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

// An HTTPS endpoint on 127.0.0.1 for tests: answers every request with the
// scripted reply and records what it received. Its certificate is signed by a
// CA made with the openssl command when the first server starts.
class HttpsTestServer {
public:
    enum class Certificate {
        Localhost, // names localhost and 127.0.0.1
        OtherHost, // names another host only
        None,      // plain http, no TLS
    };

    explicit HttpsTestServer(Certificate certificate = Certificate::Localhost);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    int port() const;
    // "https://localhost:<port>" ("http://" without TLS)
    std::string url() const;
    void setReply(ScriptedReply reply);
    std::vector<ReceivedRequest> received() const;

    // PEM file of the test CA, which signed every test server's certificate.
    static std::string caFile();
    // A loopback port where nothing listens.
    static int closedPort();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The library's configuration of a test that sends change notices to these
// servers: their CA trusted, and the role password of the second connection.
std::string noticeConfiguration();

} // namespace orbelan::testing
