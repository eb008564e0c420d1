// Damages the game's own table of every level in every way of a family, one case at a time, and says for each case
// what the game's reading of it keeps beside SQLite's read of each row by its number and the leaves left whole:
//   quobble-damage-sweep FOLDER [PART PARTS] > cases.txt
// With PART and PARTS, only every PARTS-th case from the PART-th on (from 0), so that parts run side by side, each in a
// folder of its own.
// One line a case: its family, its name, the levels that SQLite reads, those of whole leaves, the levels kept of each,
// and those kept that neither gives. Built with any version of the game's reading, the lines of two compare case by
// case.
#include "core/results/readable_rows.h"
#include "support/damage_truth.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace {

using namespace quobble;
namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Levels of `rows` that the reading kept with those values, or with values that come of them and another's.
int keptOf(const LevelRows& read, const LevelRows& rows) {
    int kept = 0;
    for (const auto& [level, row] : rows) {
        const auto found = read.find(level);
        kept += found != read.end() && atLeastBoth(found->second, row) == found->second ? 1 : 0;
    }
    return kept;
}

/// Which cases this run measures.
struct Part {
    std::size_t index = 0;
    std::size_t count = 1;
};

void sweep(const fs::path& folder, int pageSize, const Part& part) {
    const fs::path original = folder / fmt::format("every-level-{}.db", pageSize);
    fs::remove(original);
    const Undamaged table = undamaged(original, pageSize);
    const Bytes& bytes = table.bytes;
    const auto size = static_cast<std::size_t>(pageSize);
    const fs::path file = folder / "data.db";

    std::size_t cases = 0;
    const auto measure = [&](const std::string& family, const std::string& name, const Bytes& damaged,
                             std::size_t page) {
        if (cases++ % part.count != part.index)
            return;
        writeBytes(file, damaged);
        const DamagedReading reading = readDamaged(table, file, page);
        std::printf("%s %s %zu %zu %d %d %d %zu\n", family.c_str(), name.c_str(), reading.bySqlite.size(),
                    reading.onWholeLeaves.size(), keptOf(reading.read, reading.bySqlite),
                    keptOf(reading.read, reading.onWholeLeaves), reading.comparison.foreign, reading.read.size());
    };

    const std::string flips = fmt::format("flip{}", pageSize);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            Bytes damaged = bytes;
            damaged[at] ^= static_cast<std::uint8_t>(1U << bit);
            measure(flips, fmt::format("{}.{}", at, bit), damaged, at / size + 1);
        }
    }
    std::mt19937 random(static_cast<unsigned>(pageSize));
    for (std::size_t page = 1; page <= bytes.size() / size; ++page) {
        Bytes damaged = bytes;
        for (std::size_t at = (page - 1) * size; at < page * size; ++at)
            damaged[at] = static_cast<std::uint8_t>(random());
        measure(fmt::format("junk{}", pageSize), std::to_string(page), damaged, page);
    }
}

} // namespace

int main(int argc, char** argv) {
    Part part;
    if (argc == 4) {
        part = {.index = std::stoul(argv[2]), .count = std::stoul(argv[3])};
    }
    if ((argc != 2 && argc != 4) || part.count == 0 || part.index >= part.count) {
        std::fprintf(stderr, "usage: %s FOLDER [PART PARTS]\n", argv[0]);
        return 2;
    }
    for (const int pageSize : {4096, 512})
        sweep(argv[1], pageSize, part);
    return 0;
}
