/*
 * Looks up functions in shared libraries at run time and checks what is reported when a library or
 * a function is missing. The first tests drive a LateLibrary by hand: find for each name, then
 * isComplete, which gives the verdict and writes the complaint to stderr. The next go through
 * lateFunctions, which takes a struct describing a library and gives a table of its functions or
 * null. The last reads the built programs as ELF files, to see that the optional libraries are not
 * loaded at startup.
 */
#include "desktop/late_library.h"
#include "support/files.h"
#include "support/process.h"

#include <elf.h>
#include <gmock/gmock.h>

#include <cstring>

namespace quobble {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(LateLibraryTest, FindsTheFunctionsOfALibraryByName) {
    LateLibrary library("libm.so.6");
    double (*cosine)(double) = nullptr;
    library.find(cosine, "cos");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(library.isComplete("the game does without"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0), 1);
}

TEST(LateLibraryTest, SaysInOneLineTheFirstThingThatIsMissing) {
    const std::vector<std::tuple<const char*, std::vector<const char*>, std::string>> cases{
        {"libquobble-none.so.0", {"cos"}, "libquobble-none.so.0"},
        {"libm.so.6", {"cos", "quobble_none", "quobble_neither"}, "quobble_none"},
        // The name of a version of the C library: a symbol whose value is null, of which the system says nothing.
        {"libm.so.6", {"cos", "GLIBC_2.2.5", "quobble_neither"}, "GLIBC_2.2.5 has no address"},
    };
    for (const auto& [soname, names, missing] : cases) {
        LateLibrary library(soname);
        double (*function)(double) = nullptr;
        // Every name goes into the same pointer, so a later success can overwrite an earlier
        // failure; only isComplete can tell that one was missing.
        for (const char* name : names)
            library.find(function, name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(library.isComplete("the game does without"));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, AllOf(StartsWith("quobble: the game does without: "), HasSubstr(missing)));
        // Only the first failure is named: quobble_neither comes after another missing name in its
        // lists.
        EXPECT_THAT(said, Not(HasSubstr("neither")));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    }
}

struct Absent {
    static constexpr const char* soname = "libquobble-none.so.0";
    static constexpr std::string_view without = "the game does without";
    // Looks nothing up, so the missing library alone must make the table null.
    void findIn(LateLibrary& /*library*/) {}
};

TEST(LateLibraryTest, AMissingLibraryIsSaidOnceHoweverOftenItIsAskedFor) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(lateFunctions<Absent>(), nullptr);
    EXPECT_EQ(lateFunctions<Absent>(), nullptr);
    EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1);
}

// Each pair is the table's member and the library's name for it: length calls strlen.
#define QUOBBLE_STRING_FUNCTIONS(X)                                                                                    \
    X(length, strlen)                                                                                                  \
    X(compare, strcmp)

struct StringFunctions {
    static constexpr const char* soname = "libc.so.6";
    static constexpr std::string_view without = "the game does without";
    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_STRING_FUNCTIONS)
};

TEST(LateLibraryTest, ATableCallsEachFunctionItListsThroughThatFunctionsOwnType) {
    const auto* functions = lateFunctions<StringFunctions>();
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(functions->length("quobble"), 7);
    EXPECT_LT(functions->compare("a", "b"), 0);
}

/// The libraries that the system loads with the program, from its dynamic section.
std::vector<std::string> neededLibraries(const std::filesystem::path& program) {
    const std::string image = readFile(program);
    // Copies an object out of the image, as its bytes there need not be aligned for T, and throws
    // where it would run past the end.
    const auto at = [&]<class T>(std::size_t offset, T& object) {
        if (offset + sizeof(T) > image.size())
            throw std::runtime_error("truncated: " + program.string());
        std::memcpy(&object, image.data() + offset, sizeof(T));
    };
    Elf64_Ehdr header{};
    at(0, header);
    const auto section = [&](std::size_t index) {
        Elf64_Shdr found{};
        at(header.e_shoff + index * header.e_shentsize, found);
        return found;
    };
    std::vector<std::string> needed;
    // A program without section headers gives an empty list, not an error.
    for (std::size_t index = 0; index < header.e_shnum; ++index) {
        const Elf64_Shdr dynamic = section(index);
        if (dynamic.sh_type != SHT_DYNAMIC)
            continue;
        // A dynamic section's sh_link is the index of the string table that holds its names.
        const Elf64_Shdr names = section(dynamic.sh_link);
        for (std::size_t offset = 0; offset < dynamic.sh_size; offset += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            at(dynamic.sh_offset + offset, entry);
            // For DT_NEEDED the value is an offset into that table: with names at 1000 and a value
            // of 33, the name starts at byte 1033. For other tags the sum may mean nothing, and
            // goes unused.
            const std::size_t start = names.sh_offset + entry.d_un.d_val;
            if (entry.d_tag == DT_NEEDED)
                needed.push_back(image.substr(start, image.find('\0', start) - start));
        }
    }
    return needed;
}

TEST(ProgramTest, LeavesTheLibrariesOfImagesSoundLetteringAndTransfersUntilTheyAreFirstNeeded) {
    for (const std::string name : {"quobble", "quobble-drive"}) {
        const std::vector<std::string> needed = neededLibraries(builtProgram(name));
        // Also keeps the checks below from passing on an empty list.
        EXPECT_THAT(needed, Contains(StartsWith("libSDL2-2.0.so"))) << name;
        for (const std::string late : {"libSDL2_image", "libSDL2_mixer", "libSDL2_ttf", "libcurl"})
            EXPECT_THAT(needed, Not(Contains(StartsWith(late)))) << name;
    }
}

} // namespace
} // namespace quobble
