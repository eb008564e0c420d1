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
    void* found = dlsym(handle_, name);
    if (!found && !missing_)
        missing_ = dlerror();
    return found;
}

bool LateLibrary::isComplete(std::string_view without) const {
    if (missing_)
        reportProblem(std::string(without) + ": " + *missing_);
    return !missing_;
}

} // namespace quobble
