#pragma once

#include "engine/platform.h"
#include "engine/regular_file.h"

namespace quobble {

/// Once started with a key, appends each event to a file, after its time in UTC. The key is written nowhere.
class AnalyticsFile : public Analytics {
public:
    explicit AnalyticsFile(const Device& device) : device_(device) {}

    void start(const std::string& key) override;
    void logEvent(const std::string& name) override;

private:
    const Device& device_;
    FileDescriptor log_;
};

} // namespace quobble
