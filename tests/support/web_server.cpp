/*
 * Listens on a loopback port that the system picks and, when given a status, answers connections
 * on a background thread. What clients send ends up in the `received` future. The destructor ends
 * that thread before it closes the socket.
 */
#include "support/web_server.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>

namespace quobble {

WebServer::WebServer(std::optional<int> status, int requests) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    setenv("no_proxy", "127.0.0.1", 1);
    // The port stays zero, which asks for a free one; getsockname then reads it back.
    sockaddr_in place{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof place;
    if (bind(socket_, reinterpret_cast<sockaddr*>(&place), size) != 0 || listen(socket_, requests) != 0)
        throw std::runtime_error("cannot start a web server");
    getsockname(socket_, reinterpret_cast<sockaddr*>(&place), &size);
    address = "http://127.0.0.1:" + std::to_string(ntohs(place.sin_port));
    if (status)
        received = std::async(std::launch::async, [this, status, requests] { return serve(*status, requests); });
}

WebServer::~WebServer() {
    // Wakes a thread blocked in accept, whose error ends the loop in `serve`.
    shutdown(socket_, SHUT_RDWR);
    if (received.valid())
        received.wait();
    close(socket_);
}

// One request a connection: the client closes it once it has the answer.
std::string WebServer::serve(int status, int requests) const {
    std::string received;
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " So\r\nContent-Length: 0\r\n\r\n";
    for (int count = 0; count < requests; ++count) {
        const int connection = accept(socket_, nullptr, nullptr);
        if (connection < 0)
            break;
        bool answered = false;
        std::array<char, 1024> buffer{};
        // The answer goes out after the first bytes, but reading goes on until the client closes,
        // so later parts of the request are kept too.
        for (ssize_t read = 0; (read = ::read(connection, buffer.data(), buffer.size())) > 0;) {
            if (!std::exchange(answered, true))
                send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            received.append(buffer.data(), static_cast<std::size_t>(read));
        }
        close(connection);
    }
    return received;
}

} // namespace quobble
