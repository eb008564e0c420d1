#include "desktop/services/analytics_file.h"

#include <fmt/chrono.h>

namespace quobble {

void AnalyticsFile::start(const std::string& key) {
    if (!key.empty() && !file_.is_open())
        file_.open(device_.documentsDirectory() / "analytics.log", std::ios::app);
}

void AnalyticsFile::logEvent(const std::string& name) {
    if (file_.is_open())
        file_ << fmt::format("{:%FT%TZ} {}", fmt::gmtime(device_.now()), name) << std::endl;
}

} // namespace quobble
