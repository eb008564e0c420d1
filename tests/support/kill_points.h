#pragma once

#include <functional>

namespace quobble {

/// Runs `work` in a child process, and kills it just before its `call`-th call that changes files: a write, a sync, a
/// rename, a deletion or an open that may create one. Returns false if the work came to its end first.
bool killBeforeCall(int call, const std::function<void()>& work);

} // namespace quobble
