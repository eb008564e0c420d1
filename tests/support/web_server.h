#pragma once

#include <future>
#include <optional>
#include <string>

namespace quobble {

/// A web server on this machine, with an address of its own, for as long as the object lives.
class WebServer {
public:
    /// Answers `requests` of them with this status, one after the other. Without a status it takes the first
    /// connection and says nothing.
    explicit WebServer(std::optional<int> status, int requests = 1);
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;
    ~WebServer();

    std::string address;
    /// All that it was sent, once it has answered every request or is closed.
    std::future<std::string> received;

private:
    std::string serve(int status, int requests) const;

    int socket_;
};

} // namespace quobble
