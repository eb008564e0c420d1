/*
 * Reads a script line by line, cuts each into a command and its arguments, and calls the driver.
 * `Line` does the parsing: a command takes what it needs from the left and complains about
 * anything left over, before the driver is called. Most commands come from a table of plain
 * functions, while `dump` is handled apart because it alone writes to the output. Every error is
 * an exception, to which `runScript` adds the line's number before it ends the script.
 */
#include "drive/script.h"

#include "drive/dump.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <utility>

namespace quobble {
namespace {

// The carriage return counts as blank, so a script with CRLF line ends works: `getline` leaves it
// at the end of the line.
constexpr std::string_view blanks = " \t\r";

template <class... Values>
[[noreturn]] void fail(fmt::format_string<Values...> reason, Values&&... values) {
    throw std::runtime_error(fmt::format(reason, std::forward<Values>(values)...));
}

// For a text of blanks only, the first search finds nothing and `min` turns npos into the whole
// size. The text is then empty, the second search gives npos too, and npos + 1 wraps to 0, a valid
// empty result.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(blanks)));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// A comment starts at a # that begins a word, so that a file's name may hold one.
std::string_view withoutComment(std::string_view line) {
    // In `open a#b # note` the first # follows a letter and is passed over; the second follows a
    // blank, so `open a#b ` remains.
    for (auto mark = line.find('#'); mark != std::string_view::npos; mark = line.find('#', mark + 1)) {
        if (mark == 0 || blanks.find(line[mark - 1]) != std::string_view::npos)
            return line.substr(0, mark);
    }
    return line;
}

/// One line of a script, read from left to right. `what` names the expected thing for the error message.
class Line {
public:
    // Keeps a view and not a copy, so the text must outlive the line. `rest_` stays trimmed at
    // both ends, which is why being empty means the end and why a word starts at its first
    // character.
    explicit Line(std::string_view text) : rest_(trimmed(withoutComment(text))) {}

    bool atEnd() const { return rest_.empty(); }

    void end() const {
        if (!atEnd())
            fail("unexpected \"{}\"", rest_);
    }

    std::string_view word(std::string_view what) {
        if (atEnd())
            fail("expected {}", what);
        // With no blank left the search gives npos, and the word is all of the rest.
        const std::string_view word = rest_.substr(0, rest_.find_first_of(blanks));
        rest_ = trimmed(rest_.substr(word.size()));
        return word;
    }

    // Each of these reads to the end of the line.

    /// It may have blanks in it.
    std::string name(std::string_view what) {
        if (atEnd())
            fail("expected {}", what);
        return std::string(std::exchange(rest_, {}));
    }

    // Takes exactly two numbers: for `10 20 30` it reads 10 and 20 and then fails on the
    // unexpected `30`.
    Vec2 position() {
        const auto x = number<float>("a position X Y");
        return {x, lastNumber<float>("a position X Y")};
    }

    template <class T>
    T lastNumber(std::string_view what) {
        const T value = number<T>(what);
        end();
        return value;
    }

private:
    template <class T>
    T number(std::string_view what) {
        const std::string_view digits = word(what);
        T value{};
        // The whole word must be a number: `12px` stops short of the end and is refused. For
        // floats `from_chars` also accepts `inf` and `nan`, hence the test for finite values.
        const auto [stop, error] = std::from_chars(digits.begin(), digits.end(), value);
        if (error != std::errc{} || stop != digits.end() || !std::isfinite(value))
            fail("expected {}, not \"{}\"", what, digits);
        return value;
    }

    std::string_view rest_;
};

void wait(Driver& driver, Line& line) {
    constexpr std::string_view what = "a time in milliseconds";
    constexpr double longest = 1e12;
    const auto time = line.lastNumber<double>(what);
    if (time < 0 || time > longest)
        fail("expected {}, not {}", what, time);
    // Fractions of a millisecond are allowed in the script and go to the nearest tick of
    // `Duration`.
    driver.wait(std::chrono::round<Duration>(std::chrono::duration<double, std::milli>(time)));
}

void expect(Driver& driver, Line& line) {
    const std::string_view subject = line.word(R"("scene" or "picture")");
    const std::string& scene = driver.stage().sceneName();
    if (subject == "scene") {
        if (const std::string name = line.name("a scene"); name != scene)
            fail("expected the scene {}, but it is {}", name, scene);
    } else if (subject == "picture") {
        const std::string name = line.name("a picture");
        const auto showsIt = [&](const Node* node) { return pictureOf(*node) && *pictureOf(*node) == name; };
        // The nodes include hidden ones and those of the pop-up, so a picture counts even while it
        // isn't visible.
        if (std::ranges::none_of(driver.nodes(), showsIt))
            fail("expected the picture {}, but it is not in the scene {}", name, scene);
    } else {
        fail(R"(expected "scene" or "picture", not "{}")", subject);
    }
}

// The method is a template argument, so each instance is a plain function that fits in the table
// of commands.
template <void (Driver::*act)(Vec2)>
void withPosition(Driver& driver, Line& line) {
    (driver.*act)(line.position());
}

template <void (Driver::*act)()>
void withNothing(Driver& driver, Line& line) {
    // Checked first, so that a line such as `back now` fails without touching the game.
    line.end();
    (driver.*act)();
}

void run(Driver& driver, Line line, std::ostream& output) {
    static const std::map<std::string_view, void (*)(Driver&, Line&)> commands{
        {"open", [](Driver& game, Line& rest) { game.open(rest.name("a scene")); }},
        {"popup", [](Driver& game, Line& rest) { game.popUp(rest.name("a scene")); }},
        {"wait", wait},
        {"down", withPosition<&Driver::down>},
        {"move", withPosition<&Driver::move>},
        {"up", withPosition<&Driver::up>},
        {"tap", withPosition<&Driver::tap>},
        {"back", withNothing<&Driver::back>},
        {"suspend", withNothing<&Driver::suspend>},
        {"resume", withNothing<&Driver::resume>},
        {"answer", [](Driver& game, Line& rest) { game.answer(rest.lastNumber<int>("a button's number")); }},
        {"screenshot", [](Driver& game, Line& rest) { game.screenshot(rest.name("a file")); }},
        {"expect", expect},
    };

    // Blank lines and lines with only a comment end up here; they do nothing, but still count in
    // the line numbers.
    if (line.atEnd())
        return;
    const std::string_view name = line.word("a command");
    if (name == "dump") {
        line.end();
        // `endl` flushes, so a program that talks to this one through a pipe gets its answer
        // before it sends the next command.
        output << dump(driver) << std::endl;
    } else if (const auto command = commands.find(name); command != commands.end()) {
        command->second(driver, line);
    } else {
        fail("unknown command \"{}\"", name);
    }
}

} // namespace

void runScript(Driver& driver, std::istream& script, std::ostream& output) {
    int number = 1;
    for (std::string text; std::getline(script, text); ++number) {
        try {
            // `text` lives until the next turn of the loop, longer than the view that `Line` holds
            // on it.
            run(driver, Line(text), output);
        } catch (const std::exception& error) {
            fail("line {}: {}", number, error.what());
        }
    }
}

} // namespace quobble
