// Holds for good every read and seek of a file of a program that preloads it, as a disk that never answers does, where
// the file's name is the one that QUOBBLE_HELD_READS gives. The library leans on the C library alone, and on no
// sanitizer, so that it can go ahead of the program's own.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool isHeld(std::FILE* stream) {
    const char* name = std::getenv("QUOBBLE_HELD_READS");
    if (name == nullptr || stream == nullptr)
        return false;
    std::array<char, 64> link{};
    std::snprintf(link.data(), link.size(), "/proc/self/fd/%d", fileno(stream));
    std::array<char, 4096> path{};
    const ssize_t length = readlink(link.data(), path.data(), path.size() - 1);
    const std::size_t nameLength = std::strlen(name);
    return length > static_cast<ssize_t>(nameLength) && path[length - nameLength - 1] == '/' &&
           std::strcmp(path.data() + length - nameLength, name) == 0;
}

void holdIf(std::FILE* stream) {
    if (!isHeld(stream))
        return;
    for (;;) {
        const timespec wait{.tv_sec = 3600, .tv_nsec = 0};
        nanosleep(&wait, nullptr);
    }
}

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The parameters are named as the C library's declarations name them.
extern "C" std::size_t fread(void* ptr, std::size_t size, std::size_t n, std::FILE* stream) {
    holdIf(stream);
    static auto* const real = next<std::size_t(void*, std::size_t, std::size_t, std::FILE*)>("fread");
    return real(ptr, size, n, stream);
}

extern "C" int fseeko64(std::FILE* stream, off64_t off, int whence) {
    holdIf(stream);
    static auto* const real = next<int(std::FILE*, off64_t, int)>("fseeko64");
    return real(stream, off, whence);
}

extern "C" int fseek(std::FILE* stream, long off, int whence) {
    holdIf(stream);
    static auto* const real = next<int(std::FILE*, long, int)>("fseek");
    return real(stream, off, whence);
}
