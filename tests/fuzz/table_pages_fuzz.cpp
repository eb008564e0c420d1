// Feeds any bytes, as the table's file, to the reading of its pages: its header, its schema, and the tables whose roots
// are pages 1 and 2. Not built with the rest; with clang, from the top of the tree:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc -Itests \
//       tests/fuzz/table_pages_fuzz.cpp src/sqlite_format/*.cpp \
//       -o build/table-pages-fuzz
//   mkdir -p build/fuzz-corpus && cp SOME_TABLES_THAT_SQLITE_MADE build/fuzz-corpus/
//   build/table-pages-fuzz -max_len=65536 -timeout=5 -rss_limit_mb=2048 build/fuzz-corpus
//
// Tables of a few pages each make the best start: of pages of 512 bytes and more, each text encoding, rows that
// overflow, indexes, and rows deleted.
#include "sqlite_format/table_pages.h"
#include "support/memory_pages.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

// The fuzzer calls it by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quobble;
    MemoryPages pages({data, size});
    static_cast<void>(headerFault(pages));
    const std::optional<FileHeader> header = readHeader(pages);
    if (!header)
        return 0;
    // Far longer than any input takes: one that comes near it is a hang, which the fuzzer's own time-out reports.
    const ReadingBounds bounds{.until = std::chrono::steady_clock::now() + std::chrono::seconds(60)};
    const Schema schema = readSchema(pages, *header, bounds, 1000, 1U << 20U);
    static_cast<void>(schema);
    // And within bounds that a few pages reach: of the pages tracked and of a record's length.
    const ReadingBounds tight{.until = bounds.until, .longestRecord = 600, .mostPages = 8};
    for (const auto& [root, within] : {std::pair{1U, bounds}, std::pair{2U, bounds}, std::pair{2U, tight}}) {
        std::size_t texts = 0;
        readTable(pages, *header, root, within, [&](const StoredRow& row) {
            for (const StoredValue& value : row.values)
                texts += textOf(value, *header).size();
            return true;
        });
        static_cast<void>(texts);
    }
    return 0;
}
