#include "core/saves/json_grammar.h"

#include <vector>

namespace quobble {
namespace {

bool isDigit(unsigned char character) {
    return character >= '0' && character <= '9';
}

bool isHexDigit(unsigned char character) {
    return isDigit(character) || (character >= 'a' && character <= 'f') || (character >= 'A' && character <= 'F');
}

/// Reads a text from its start, and stops at its first fault.
class GrammarCheck {
public:
    explicit GrammarCheck(std::string_view text) : text_(text) {}

    bool isJson();

private:
    /// 0 past the end, which is a fault wherever it stands.
    unsigned char peek() const { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : 0; }
    bool take(char expected) {
        const bool there = peek() == static_cast<unsigned char>(expected);
        at_ += there;
        return there;
    }

    void skipBlanks() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')
            ++at_;
    }

    enum class Step { Fault, Opened, Whole };
    /// A whole value, or the start of a list or object that holds one, up to that value.
    Step value();
    enum class Next { Fault, Value, End };
    /// After a whole value: the ends of what it ends, and then a comma and what comes before the next value, or the
    /// end of the text.
    Next afterValue();
    bool scalar();
    bool literal(std::string_view word);
    bool number();
    /// One or more.
    bool digits();
    bool string();
    /// What follows a backslash.
    bool escape();
    /// A character of two bytes or more, as UTF-8 writes it: no longer than it needs, and neither past U+10FFFF nor
    /// half of a pair of UTF-16.
    bool longCharacter();
    /// A key with the colon after it.
    bool key();

    std::string_view text_;
    std::size_t at_ = 0;
    /// Whether each list or object that is open is an object, outermost first.
    std::vector<bool> open_;
};

bool GrammarCheck::isJson() {
    if (text_.starts_with(utf8Mark))
        at_ = utf8Mark.size();
    for (;;) {
        const Step step = value();
        if (step == Step::Fault)
            return false;
        if (step == Step::Whole) {
            const Next next = afterValue();
            if (next != Next::Value)
                return next == Next::End;
        }
    }
}

GrammarCheck::Step GrammarCheck::value() {
    skipBlanks();
    const unsigned char first = peek();
    if (first != '[' && first != '{')
        return scalar() ? Step::Whole : Step::Fault;
    ++at_;
    skipBlanks();
    const bool isObject = first == '{';
    if (take(isObject ? '}' : ']'))
        return Step::Whole;
    open_.push_back(isObject);
    return !isObject || key() ? Step::Opened : Step::Fault;
}

GrammarCheck::Next GrammarCheck::afterValue() {
    for (;;) {
        skipBlanks();
        if (open_.empty())
            return at_ == text_.size() ? Next::End : Next::Fault;
        if (take(','))
            return !open_.back() || key() ? Next::Value : Next::Fault;
        if (!take(open_.back() ? '}' : ']'))
            return Next::Fault;
        open_.pop_back();
    }
}

bool GrammarCheck::scalar() {
    switch (peek()) {
    case '"': return string();
    case 't': return literal("true");
    case 'f': return literal("false");
    case 'n': return literal("null");
    default: return number();
    }
}

bool GrammarCheck::literal(std::string_view word) {
    if (!text_.substr(at_).starts_with(word))
        return false;
    at_ += word.size();
    return true;
}

bool GrammarCheck::number() {
    take('-');
    // A leading 0 stands alone: what follows it is a fault where the number ends.
    if (!take('0') && !digits())
        return false;
    if (take('.') && !digits())
        return false;
    if (take('e') || take('E')) {
        if (!take('+'))
            take('-');
        return digits();
    }
    return true;
}

bool GrammarCheck::digits() {
    const std::size_t start = at_;
    while (isDigit(peek()))
        ++at_;
    return at_ > start;
}

bool GrammarCheck::string() {
    if (!take('"'))
        return false;
    for (;;) {
        const unsigned char character = peek();
        if (character == '"') {
            ++at_;
            return true;
        }
        // A control character, or the end of the text.
        if (character < 0x20)
            return false;
        if (character >= 0x80) {
            if (!longCharacter())
                return false;
            continue;
        }
        ++at_;
        if (character == '\\' && !escape())
            return false;
    }
}

bool GrammarCheck::escape() {
    if (take('u')) {
        for (int digit = 0; digit < 4; ++digit) {
            if (!isHexDigit(peek()))
                return false;
            ++at_;
        }
        return true;
    }
    constexpr std::string_view escaped = "\"\\/bfnrt";
    if (escaped.find(static_cast<char>(peek())) == std::string_view::npos)
        return false;
    ++at_;
    return true;
}

bool GrammarCheck::longCharacter() {
    const unsigned char lead = peek();
    // How many bytes follow the first, and the range of the second; those after it are each 0x80 to 0xBF.
    int following = 0;
    unsigned char least = 0x80;
    unsigned char most = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        least = lead == 0xE0 ? 0xA0 : least;
        most = lead == 0xED ? 0x9F : most;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        least = lead == 0xF0 ? 0x90 : least;
        most = lead == 0xF4 ? 0x8F : most;
    } else {
        return false;
    }
    ++at_;
    for (int byte = 0; byte < following; ++byte) {
        if (peek() < least || peek() > most)
            return false;
        ++at_;
        least = 0x80;
        most = 0xBF;
    }
    return true;
}

bool GrammarCheck::key() {
    skipBlanks();
    if (!string())
        return false;
    skipBlanks();
    return take(':');
}

} // namespace

bool isJson(std::string_view text) {
    return GrammarCheck(text).isJson();
}

} // namespace quobble
