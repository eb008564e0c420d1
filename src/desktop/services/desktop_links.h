#pragma once

#include "desktop/child_process.h"
#include "engine/platform.h"

namespace quobble {

/// Starts the desktop's handler with the address as its one argument, and tells the player when that fails.
class DesktopLinks : public Links {
public:
    explicit DesktopLinks(Dialogs& dialogs, std::string handler = "xdg-open")
        : dialogs_(dialogs), handler_(std::move(handler)) {}

    bool open(const std::string& address) override;
    bool composeMail(const Mail& mail) override;

private:
    bool handOver(const std::string& address);

    Dialogs& dialogs_;
    std::string handler_;
    /// Handlers that were still running when last seen. Some run for as long as the browser does.
    std::vector<ChildProcess> running_;
};

} // namespace quobble
