/*
 * Runs each HTTP request on a thread of its own and brings the reply back through Runtime::post().
 * request() checks the URL and method, starts the worker and keeps its Job in jobs_ until the
 * thread has been joined, by a later request or by the destructor. The `live` flag, shared by the
 * handle, the worker and the posted reply, decides whether the callback still runs. mutex_ guards
 * the job list, and each Job's clientMutex guards its client pointer and stop flag.
 */
#include "engine/services/web_request.hpp"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/json_input.hpp"
#include "engine/runtime.hpp"

namespace engine {

struct WebRequests::Job {
    std::thread worker;
    std::atomic<bool> finished{false};
    // Held separately from the Job because a handle or a posted reply can outlive it.
    std::shared_ptr<std::atomic<bool>> live = std::make_shared<std::atomic<bool>>(true);
    std::mutex clientMutex;
    httplib::Client* client = nullptr;  // set while the worker talks to the server
    bool stopping = false;
};

namespace {

struct Target {
    std::string schemeHostPort, path;
};

// Splits "scheme://host[:port]/path" and refuses what is not plain http(s) or holds spaces or
// control characters (they would end up in the request line).
std::optional<Target> parseUrl(const std::string& url, std::string& error) {
    // The byte is read as unsigned so that UTF-8 bytes from 0x80 up pass; as negative chars they
    // would count as below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) {
            error = "The URL holds spaces or control characters";
            return std::nullopt;
        }
    const std::size_t sep = url.find("://");
    const std::string scheme = sep == std::string::npos ? "" : url.substr(0, sep);
    if (scheme != "http" && scheme != "https") {
        error = "Only http and https URLs can be requested";
        return std::nullopt;
    }
    const std::size_t pathAt = url.find_first_of("/?#", sep + 3);
    Target t{url.substr(0, pathAt), pathAt == std::string::npos ? "/" : url.substr(pathAt)};
    if (t.schemeHostPort.size() <= sep + 3) {
        error = "The URL names no host";
        return std::nullopt;
    }
    if (const std::size_t hash = t.path.find('#'); hash != std::string::npos) t.path.erase(hash);
    if (t.path.empty() || t.path[0] == '?') t.path.insert(0, "/");
    return t;
}

// The match is exact, so "get" in lower case is refused.
bool knownMethod(const std::string& m) {
    for (const char* k : {"GET", "POST", "PUT", "DELETE", "PATCH", "HEAD"})
        if (m == k) return true;
    return false;
}

}  // namespace

WebRequests::WebRequests(Runtime& runtime) : runtime_(runtime) {}

WebRequests::~WebRequests() {
    std::vector<std::shared_ptr<Job>> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    // All jobs are told to stop before the first join, so their waits overlap instead of adding
    // up. Joining before the members go also keeps `this` valid for deliver(), which the workers
    // call.
    for (auto& job : jobs) {
        *job->live = false;
        std::lock_guard lock(job->clientMutex);
        job->stopping = true;
        if (job->client) job->client->stop();
    }
    for (auto& job : jobs) job->worker.join();
}

void WebRequests::reapFinished() {
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) {
        if (!job->finished) return false;
        // `finished` is the worker's last write, so this waits only for the thread to exit. A
        // thread must be joined before it is destroyed, or the program terminates.
        job->worker.join();
        return true;
    });
}

Handle WebRequests::request(WebRequest req, std::function<void(const WebReply&)> done) {
    reapFinished();
    auto job = std::make_shared<Job>();
    auto live = job->live;
    Handle handle = Handle::make([live] { *live = false; });

    auto deliver = [this, live, handle, done](WebReply reply) {
        // The flag is tested here to save a useless post, and again on the game thread because the
        // handle may be cancelled between the two. The posted function does not capture `this`, so
        // it may run after this object is gone.
        if (!*live) return;
        runtime_.post([live, handle, done, reply = std::move(reply)]() mutable {
            if (!*live) return;
            *live = false;
            handle.finish();
            if (done) done(reply);
        });
    };

    std::string error;
    std::optional<Target> target = parseUrl(req.url, error);
    if (target && !knownMethod(req.method)) error = "Unknown HTTP method \"" + req.method + "\"";
    if (!target || !error.empty()) {
        // A refused request takes the same path as a real reply, so its callback also runs later
        // and can be cancelled.
        deliver(WebReply{true, 0, {}, error});
        return handle;
    }

    // The worker gets a plain pointer: jobs_ owns the Job until the join. A shared one could leave
    // the worker as last owner, destroying its own thread object.
    Job* raw = job.get();
    job->worker = std::thread([raw, req = std::move(req), target = *target, deliver] {
        WebReply reply;
        httplib::Client client(target.schemeHostPort);
        const auto timeout = std::chrono::microseconds(static_cast<long long>(req.timeoutMs * 1000));
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        {
            std::lock_guard lock(raw->clientMutex);
            raw->client = &client;
        }

        httplib::Request hreq;
        hreq.method = req.method;
        hreq.path = target.path;
        if (!req.query.empty())
            hreq.path += (target.path.find('?') == std::string::npos ? "?" : "&") + req.query;
        std::string body;
        bool tooLarge = false;
        hreq.content_receiver = [&](const char* data, std::size_t n, std::uint64_t, std::uint64_t) {
            // A body of exactly maxBodyBytes is accepted. The test comes before the append, so
            // memory stays within the limit, and returning false ends the transfer.
            if (body.size() + n > req.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, n);
            return true;
        };
        bool stopping = false;
        {
            // If the destructor has already asked for a stop, the request is reported as cancelled
            // without connecting.
            std::lock_guard lock(raw->clientMutex);
            stopping = raw->stopping;
        }
        httplib::Result result =
            stopping ? httplib::Result(nullptr, httplib::Error::Canceled) : client.send(hreq);
        {
            // `client` is a local of this thread, so the pointer is cleared under the lock before
            // it dies.
            std::lock_guard lock(raw->clientMutex);
            raw->client = nullptr;
        }

        // Tested first, because the transfer we broke off would otherwise be reported as a general
        // request failure.
        if (tooLarge) {
            reply = {true,
                     result ? result->status : 0,
                     {},
                     "The reply is larger than " + std::to_string(req.maxBodyBytes) + " bytes"};
        } else if (!result) {
            reply = {true, 0, {}, "HTTP request failed: " + httplib::to_string(result.error())};
        } else {
            // An error status such as 404 still delivers the body along with the message.
            reply.status = result->status;
            reply.response = std::move(body);
            reply.isError = result->status < 200 || result->status > 299;
            if (reply.isError) reply.errorMessage = "HTTP status " + std::to_string(result->status);
        }
        deliver(std::move(reply));
        raw->finished = true;
    });
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    return handle;
}

std::optional<nlohmann::json> decodeJson(const std::string& text, std::string* why) {
    JsonInput in = parseJsonInput(text);
    // `why` is overwritten on success too, and is filled before the value is moved out of `in`.
    if (why) *why = in.why();
    return std::move(in.value);
}

}  // namespace engine
