/*
 * Runs WebRequests against a real HTTP server inside the test process and checks which outcomes
 * reach the callback and in what form. LocalServer answers on threads of its own, while the test
 * thread starts a request and then steps the Runtime until the callback has filled an optional
 * reply. That optional has no lock, so the tests rely on callbacks running on the thread that
 * steps. The server is declared before the service in each test, so the service is destroyed first
 * and its requests never outlive the server.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "engine/runtime.hpp"
#include "engine/services/web_request.hpp"

using namespace engine;

namespace {

// A server on an ephemeral port of 127.0.0.1, for the life of one test.
struct LocalServer {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Guards release, lastMethod and lastQuery, which the handlers and the test thread share.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string lastMethod, lastQuery;

    LocalServer() {
        server.Post("/json", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            lastMethod = req.method;
            lastQuery = req.get_param_value("fields");
            res.set_content(R"({"countryCode":"BR","status":"success"})", "application/json");
        });
        server.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
            // The body breaks off after a comma but the exchange itself succeeds, so only decoding
            // can fail.
            res.set_content(R"({"countryCode": "BR", )", "application/json");
        });
        server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 4 << 20 is 4,194,304 bytes, four times the 1 << 20 limit set by the "huge body"
            // case.
            res.set_content(std::string(4 << 20, 'x'), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Waiting gives up the mutex, so the destructor can take it to set release. The 20
            // seconds outlast both the 3 second request time-out and the 15 second bound of
            // stepUntil, so the client has to give up by itself.
            released.wait_for(lock, std::chrono::seconds(20), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        // Bound before the thread starts, so port is final before anything else can read it.
        // listen_after_bind blocks until stop(), hence the thread.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        {
            // A handler waiting in /slow must be let go before stop() and join(), or it could hold
            // them up for the rest of its 20 seconds. Setting the flag under the mutex keeps the
            // wake-up from falling between the handler's check and its sleep.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};

// A port of 127.0.0.1 that was free a moment ago and has no listener.
int unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Steps frames until `reply` is set, bounded so that a lost reply fails instead of hanging.
void stepUntil(Runtime& rt, const std::optional<WebReply>& reply,
               std::chrono::seconds bound = std::chrono::seconds(15)) {
    // The steady clock ignores changes of the wall clock. Running out of time returns quietly, so
    // callers must check reply themselves.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!reply && std::chrono::steady_clock::now() < deadline) {
        rt.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

TEST(WebRequests, GoodReplyArrivesOnALaterFrameAndDecodes) {
    LocalServer server;
    Runtime rt;
    WebRequests web(rt);
    std::optional<WebReply> reply;
    web.request({.method = "POST",
                 .url = server.url("/json"),
                 .query = "fields=countryCode,status",
                 .timeoutMs = 3000},
                [&](const WebReply& r) { reply = r; });
    EXPECT_FALSE(reply);  // never inside the call
    stepUntil(rt, reply);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->isError) << reply->errorMessage;
    EXPECT_EQ(reply->status, 200);
    auto json = decodeJson(reply->response);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["countryCode"], "BR");
    // The handler wrote these fields on another thread.
    std::lock_guard lock(server.mutex);
    EXPECT_EQ(server.lastMethod, "POST");
    EXPECT_EQ(server.lastQuery, "countryCode,status");
}

TEST(WebRequests, FailuresAreReportedAsErrors) {
    LocalServer server;
    Runtime rt;
    WebRequests web(rt);

    // A port nobody listens on: refused at once.
    const int closedPort = unusedPort();
    struct Case {
        const char* what;
        WebRequest request;
    };
    const Case cases[] = {
        {"refused", {.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/json", .timeoutMs = 3000}},
        {"time-out", {.url = server.url("/slow"), .timeoutMs = 3000}},
        {"huge body", {.url = server.url("/huge"), .timeoutMs = 3000, .maxBodyBytes = 1 << 20}},
        {"HTTP 404", {.url = server.url("/missing"), .timeoutMs = 3000}},
        {"not http", {.url = "file:///etc/passwd"}},
        {"request line injection", {.url = server.url("/json HTTP/1.1\r\nX-Evil: 1")}},
        {"bad method", {.method = "GET /x", .url = server.url("/json")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<WebReply> reply;
        web.request(c.request, [&](const WebReply& r) { reply = r; });
        // Holds for the malformed requests too: even a request that cannot be sent is answered on
        // a later step.
        EXPECT_FALSE(reply);
        stepUntil(rt, reply);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->isError);
        EXPECT_FALSE(reply->errorMessage.empty());
        EXPECT_LE(reply->response.size(), 1u << 20);
    }
}

TEST(WebRequests, MalformedJsonIsAnErrorNotACrash) {
    LocalServer server;
    Runtime rt;
    WebRequests web(rt);
    std::optional<WebReply> reply;
    web.request({.url = server.url("/bad"), .timeoutMs = 3000}, [&](const WebReply& r) { reply = r; });
    stepUntil(rt, reply);
    ASSERT_TRUE(reply);
    // Transport and decoding are separate: a broken body still counts as a good reply.
    EXPECT_FALSE(reply->isError);
    EXPECT_FALSE(decodeJson(reply->response));
    for (const char* text : {"", "nul", "{\"a\":}", "\xff\xfe"}) EXPECT_FALSE(decodeJson(text)) << text;
    EXPECT_EQ(*decodeJson("[1, 2]"), nlohmann::json({1, 2}));
}

TEST(WebRequests, CancelledOrAbandonedRequestsNeverAnswer) {
    LocalServer server;
    Runtime rt;
    // Declared outside the block because the callbacks refer to them and must not outlive them.
    std::optional<WebReply> cancelled, abandoned;
    {
        WebRequests web(rt);
        Handle h = web.request({.url = server.url("/json"), .timeoutMs = 3000},
                               [&](const WebReply& r) { cancelled = r; });
        h.cancel();
        // Still running when the service goes: it is stopped, its worker joined, its reply dropped.
        web.request({.url = server.url("/slow"), .timeoutMs = 3000},
                    [&](const WebReply& r) { abandoned = r; });
        // Gives the second request time to reach /slow, so the service is destroyed with it in
        // flight.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A reply still queued after the service has gone would show up in these frames.
    rt.stepFrames(5);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(abandoned);
}
