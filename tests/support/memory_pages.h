#pragma once

#include "sqlite_format/table_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

// A table's file held in memory, as a test or the fuzzer gives it to the reading of pages: cut, changed or made up.
namespace quobble {

class MemoryPages final : public PageSource {
public:
    explicit MemoryPages(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() override { return bytes_.size(); }

    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override {
        if (offset >= bytes_.size())
            return 0;
        const std::size_t length = std::min<std::uint64_t>(into.size(), bytes_.size() - offset);
        std::memcpy(into.data(), bytes_.data() + offset, length);
        return length;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace quobble
