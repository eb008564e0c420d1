#include "desktop/documents.h"
#include "desktop/window/sdl_start.h"
#include "engine/log.h"
#include "support/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace quobble {
namespace {

/// Points stderr at a file while it lives.
class StderrToFile {
public:
    explicit StderrToFile(const std::filesystem::path& file) : saved_(dup(STDERR_FILENO)) {
        const int opened = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(opened, STDERR_FILENO);
        close(opened);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;
    ~StderrToFile() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

// Another thread, such as one that decodes a picture, may find a library missing while SDL starts; the line that says
// so is said only once.
TEST(Hush, WhatTheGameSaysMeanwhileOnAnyThreadIsSaidOnceTheLastOfThemEnds) {
    const TemporaryDirectory directory;
    const std::filesystem::path errors = directory.path() / "stderr";
    {
        const StderrToFile redirect(errors);
        // As the window opens on this thread, and the sound card on another.
        std::optional<Hush> first(std::in_place);
        std::thread([] { reportProblem("from another thread"); }).join();
        std::optional<Hush> second(std::in_place);
        reportProblem("from this one");
        first.reset();
        EXPECT_EQ(write(STDERR_FILENO, "unheard\n", 8), 8);
        second.reset();
        reportProblem("after");
    }
    EXPECT_EQ(readFile(errors), "quobble: from another thread\nquobble: from this one\nquobble: after\n");
}

} // namespace
} // namespace quobble
