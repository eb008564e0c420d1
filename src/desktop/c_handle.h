#pragma once

#include <memory>

namespace quobble {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

/// Owns an object of a C library, and ends it with that library's own function.
template <class T, auto release>
using CHandle = std::unique_ptr<T, Releaser<release>>;

} // namespace quobble
