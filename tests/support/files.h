#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace quobble {

// Both throw when they can't.
std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view content);
/// Each name in the folder with what stands there: a file's size and a digest of its bytes, or what else it is.
std::map<std::string, std::string> folderContent(const std::filesystem::path& folder);

/// Sets or clears the flag by which not even root may delete, rename or change a file, and says whether it could. Not
/// every file system has the flag, and setting it takes a right that a container may lack.
bool setImmutable(const std::filesystem::path& file, bool immutable);

/// A file that is immutable while this lasts.
class Immutable {
public:
    explicit Immutable(std::filesystem::path file) : file_(std::move(file)), isSet_(setImmutable(file_, true)) {}
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    ~Immutable() {
        if (isSet_)
            setImmutable(file_, false);
    }

    bool isSet() const { return isSet_; }

private:
    std::filesystem::path file_;
    bool isSet_;
};

/// Makes a pipe in the place of the file, which nobody writes to.
void makePipe(const std::filesystem::path& file);
/// Whether `read` waits for someone to write to the pipe. If it does, it is given an empty pipe after 10 s, so that it
/// ends all the same.
bool waitsForAWriter(const std::filesystem::path& pipe, const std::function<void()>& read);

} // namespace quobble
