/*
 * Builds one JSON object from the stage, the alert and the host's notes of sounds and events.
 * Every leaf node becomes an entry, measured in the frame and not in its parent, so a reader needs
 * no knowledge of the groups. Absent things are written as null, which keeps the same keys in
 * every dump. Taking the sounds and events empties the host's lists, so dumping twice in a row
 * gives different lines.
 */
#include "drive/dump.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace quobble {
namespace {

using Json = nlohmann::ordered_json;

/// To four decimals, so that a friction of 0.2 doesn't read 0.20000000298, and whole numbers without any.
Json number(float value) {
    // A float 0.2 widens to about 0.200000003; times 1e4 it rounds to 2000, and the division gives
    // 0.2.
    constexpr double precision = 1e4;
    const double rounded = std::round(value * precision) / precision;
    // As an integer 12 prints as 12, where a double would print as 12.0.
    return rounded == std::trunc(rounded) ? Json(std::llround(rounded)) : Json(rounded);
}

Json orNull(const std::string* text) {
    return text ? Json(*text) : Json();
}

Json nullIfEmpty(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

const char* nameOf(BodyType type) {
    switch (type) {
    case BodyType::Static: return "static";
    case BodyType::Kinematic: return "kinematic";
    case BodyType::Dynamic: break;
    }
    // Dynamic leaves the switch to end here, so every path returns a name without a default case.
    return "dynamic";
}

Json describe(const Body& body) {
    return {{"type", nameOf(body.type())},
            {"density", number(body.material().density)},
            {"friction", number(body.material().friction)},
            {"bounce", number(body.material().bounce)}};
}

// Adds up the node's own turn and those of all groups around it. The sum isn't brought back within
// one turn: 270 in a group at 180 gives 450.
float rotationInFrame(const Node& node) {
    return node.rotation() + (node.parent() ? rotationInFrame(*node.parent()) : 0);
}

Json describe(const Node& node) {
    const Placement placement = node.placement();
    // Width and height are scaled by the length of the frame's axes: a width of 40 with an x axis
    // of length 0.5 gives 20.
    return {{"picture", orNull(pictureOf(node))},
            {"text", orNull(textOf(node))},
            {"name", nullIfEmpty(node.name)},
            {"x", number(placement.toFrame.origin.x)},
            {"y", number(placement.toFrame.origin.y)},
            {"w", number(placement.size.width * length(placement.toFrame.xAxis))},
            {"h", number(placement.size.height * length(placement.toFrame.yAxis))},
            {"rotation", number(rotationInFrame(node))},
            {"visible", isVisible(node)},
            {"body", node.body() ? describe(*node.body()) : Json()}};
}

Json describe(const Alert& alert) {
    return {{"title", alert.title}, {"message", alert.message}, {"buttons", alert.buttons}};
}

} // namespace

std::string dump(Driver& driver) {
    Json nodes = Json::array();
    for (const Node* node : driver.nodes())
        nodes.push_back(describe(*node));

    HeadlessHost& host = driver.host();
    const Alert* alert = host.alerts().current();
    return Json{
        {"scene", nullIfEmpty(driver.stage().sceneName())},   {"popup", nullIfEmpty(driver.stage().popUpName())},
        {"alert", alert ? describe(*alert) : Json()},         {"sounds", std::exchange(host.audio.played, {})},
        {"events", std::exchange(host.analytics.events, {})}, {"nodes", nodes}}
        .dump();
}

} // namespace quobble
