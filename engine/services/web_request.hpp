#pragma once
// Web requests: HTTP(S) on worker threads, replies delivered on the game thread at a later frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {

class Runtime;

struct WebRequest {
    std::string method = "GET";          ///< GET, POST, PUT, DELETE, PATCH or HEAD
    std::string url = {};                ///< "http://host[:port]/path" or "https://..."
    std::string query = {};              ///< appended after "?" (already encoded)
    double timeoutMs = 30000;            ///< for connecting and for each read
    std::size_t maxBodyBytes = 1 << 20;  ///< a longer reply body is an error, not read further
};

struct WebReply {
    bool isError = false;       ///< no answer, or an HTTP status outside 200-299
    int status = 0;             ///< the HTTP status, 0 when there was no answer
    std::string response = {};  ///< the body
    std::string errorMessage = {};
};

class WebRequests {
public:
    explicit WebRequests(Runtime& runtime);
    /// Stops the requests still running and waits for their workers; their replies never arrive.
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Starts `request`; `done` runs on the game thread at a later frame, never inside this call.
    /// Cancelling the handle drops the reply.
    Handle request(WebRequest request, std::function<void(const WebReply&)> done);

private:
    struct Job;
    void reapFinished();

    Runtime& runtime_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> jobs_;
};

/// The JSON value of `text`, or nothing when it is not JSON or outside the bounds of outside JSON
/// (larger than 16 MB, nested deeper than 64 levels); `why` then says which. Never throws.
std::optional<nlohmann::json> decodeJson(const std::string& text, std::string* why = nullptr);

}  // namespace engine
