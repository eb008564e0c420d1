#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quobble {

/// A shared library that the program doesn't name among those it needs, so that the system doesn't map and relocate
/// it, with every library that it brings, before the game can show its first frame. It is opened by its soname when the
/// game first needs it, and stays open to the end.
class LateLibrary {
public:
    explicit LateLibrary(const char* soname);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    /// Points `function` at the library's function of that name, or at nothing.
    template <class Function>
    void find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(address(name));
    }

    /// Whether the library opened and had every function asked for. If not, it says so in one line, after what the game
    /// does without it.
    bool isComplete(std::string_view without) const;

private:
    void* address(const char* name);

    void* handle_;
    /// Of the first thing that was missing.
    std::optional<std::string> missing_;
};

/// In a struct of a late library's functions, whose list is `LIST(X)` with an `X(member, function)` for each: a member
/// of the function's own type, and `findIn`, which looks each up by the function's name. As the name is written once,
/// the game always calls a function through its own type.
#define QUOBBLE_LATE_FUNCTIONS(LIST)                                                                                   \
    LIST(QUOBBLE_LATE_MEMBER)                                                                                          \
    void findIn(::quobble::LateLibrary& library) {                                                                     \
        LIST(QUOBBLE_LATE_LOOKUP)                                                                                      \
    }
// The member is a name that it declares, not an expression.
#define QUOBBLE_LATE_MEMBER(member, function)                                                                          \
    decltype(&::function) member = nullptr; // NOLINT(bugprone-macro-parentheses)
#define QUOBBLE_LATE_LOOKUP(member, function) library.find(member, #function);

/// The functions of a late library, found on the first call only. Nothing when the library or any of them is missing,
/// which is said once. `Functions` names its library as `soname`, what the game does without it as `without`, and finds
/// its functions in `findIn`.
template <class Functions>
const Functions* lateFunctions() {
    static const std::optional<Functions> loaded = []() -> std::optional<Functions> {
        LateLibrary library(Functions::soname);
        Functions functions;
        functions.findIn(library);
        return library.isComplete(Functions::without) ? std::optional(functions) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

} // namespace quobble
