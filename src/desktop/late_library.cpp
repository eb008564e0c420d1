#include "desktop/late_library.h"

#include "engine/log.h"

#include <dlfcn.h>

namespace quobble {

LateLibrary::LateLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_)
        missing_ = dlerror();
}

void* LateLibrary::address(const char* name) {
    if (!handle_)
        return nullptr;
    // An error left from before would be taken for this one's.
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found && !missing_) {
        // A symbol that is there but worth nothing is no error to the system, which then says nothing.
        const char* error = dlerror();
        missing_ = error ? std::string(error) : std::string(name) + " has no address";
    }
    return found;
}

bool LateLibrary::isComplete(std::string_view without) const {
    if (missing_)
        reportProblem(std::string(without) + ": " + *missing_);
    return !missing_;
}

} // namespace quobble
