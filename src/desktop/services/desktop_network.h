#pragma once

#include "engine/platform.h"

namespace quobble {

/// Online means that the probe address answers or, without one, that the machine is connected to some network.
class DesktopNetwork : public Network {
public:
    explicit DesktopNetwork(std::string probeAddress) : probeAddress_(std::move(probeAddress)) {}

    void check(const std::function<void(bool online)>& answer) override;

private:
    std::string probeAddress_;
};

} // namespace quobble
