/*
 * Composes the texts for the feed post, the status link and the mail from the title and the
 * addresses in the settings. `getGameInfo` fills all three at once, so a caller can keep the
 * result and use whichever it needs.
 */
#include "screens/sharing/share_texts.h"

#include "engine/address.h"

namespace quobble {
namespace {

// Makes the text fit for a double-quoted HTML attribute: `a?b=1&c=2` becomes `a?b=1&amp;c=2`,
// which an HTML reader turns back into the plain address.
std::string escapeAttribute(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        switch (letter) {
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += letter;
        }
    }
    return escaped;
}

} // namespace

GameInfo getGameInfo(const Settings& settings) {
    const std::string title = "Quobble";
    // Ends in a space because a link or another sentence is joined straight on.
    const std::string pitch = title + " is an addictive and fun physics game! Get it now from the Android App Store! ";
    return {
        .post = {{"message", title + " is an addictive and fun FREE physics game! "
                                     "Get it now from the iTunes & Android App Store! Download Today!"},
                 {"name", title},
                 {"caption", " "},
                 {"description", " "},
                 {"link", settings.appPage},
                 {"picture", settings.postPicture}},
        .statusLink = withQuery(settings.statusPage, "status", pitch + settings.shortLink),
        .mail = {.subject = title + " - Thought You Would Like It!",
                 .body = pitch + "Test your skills with its challenging physics game play!<br>" +
                         "Download today by clicking <a href=\"" + escapeAttribute(settings.appPage) + "\">here</a>"},
    };
}

} // namespace quobble
