#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quobble {

/// Runs `work` in a child process, and kills it just before its `call`-th call that changes files, on any of its
/// threads: a write, a sync, a rename, a deletion or an open that may create one. `prepare` runs in the child first,
/// unwatched, and none of its calls count. The work ends once the writes that it asked for have ended. Returns false
/// if the work came to its end first, and throws if the child failed.
bool killBeforeCall(int call, const std::function<void()>& work, const std::function<void()>& prepare = {});
/// The same, and returns the file that the call was about, as the process named it, or a descriptor's target: nothing
/// where the work came to its end first.
std::optional<std::string> killBeforeCallOn(int call, const std::function<void()>& work,
                                            const std::function<void()>& prepare = {});

/// What ends the writes of the game under test, which the parent calls before the fork, so that no thread of its is
/// half way through a write, and the child after its work. Empty where no game runs.
void setWriteEnd(std::function<void()> end);

} // namespace quobble
