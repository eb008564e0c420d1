#pragma once

#include <functional>

namespace quobble {

/// Runs `work` in a child process, and kills it just before its `call`-th call that changes files: a write, a sync, a
/// rename, a deletion or an open that may create one. `prepare` runs in the child first, unwatched, and none of its
/// calls count. Returns false if the work came to its end first, and throws if the child failed.
bool killBeforeCall(int call, const std::function<void()>& work, const std::function<void()>& prepare = {});

} // namespace quobble
