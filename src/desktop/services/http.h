#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quobble {

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// As a query or a form has them: `name=value&name=value`, percent-encoded.
std::string encodeForm(const FormFields& fields);

struct HttpRequest {
    std::string address;
    /// Makes it a POST.
    std::optional<std::string> form;
    std::chrono::milliseconds timeout;
};

/// Blocks until the request ends. Returns the response's status, or nothing when there was no response.
std::optional<long> send(const HttpRequest& request);

} // namespace quobble
