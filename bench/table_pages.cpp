#include "sqlite_format/table_pages.h"
#include "core/results/level_table.h"
#include "desktop/documents.h"
#include "figures.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <map>

// The method. A table of the game's columns with 3 million rows, some 100 MB in pages of 4096 bytes, is read whole
// from the page cache: by the game's own reading of its pages, and beside it by SQLite, which steps through a select of
// every row and takes each column's value. Each way runs 7 times over, in turns, and its median is the figure.

namespace quobble {
namespace {

constexpr int rowCount = 3'000'000;
constexpr auto mostTime = std::chrono::seconds(1);

/// Of the game's columns, with numbers of as many bytes as long play leaves in them.
void makeTable(const std::filesystem::path& file) {
    SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA page_size = 4096");
    db.exec(createLevelTable());
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO levelInfo (levelNo, totalRetry, levelScore, levelTime, levelBestTime, "
                                 "totalStar, GameMode) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (std::int64_t row = 0; row < rowCount; ++row) {
        insert.reset();
        insert.bind(1, row % 120 + 1);
        insert.bind(2, row % 5000);
        insert.bind(3, 10'000'000 + row * 7 % 90'000'000);
        insert.bind(4, row * 13 % 20'000'000);
        insert.bind(5, row % 1'000'000);
        insert.bind(6, row % 4);
        insert.bind(7, row % 4);
        insert.exec();
    }
    transaction.commit();
}

struct Walked {
    std::int64_t rows = 0;
    std::int64_t sum = 0;
};

Walked walkPages(const std::filesystem::path& file) {
    FilePages pages(file);
    const std::optional<FileHeader> header = readHeader(pages);
    if (!header)
        throw std::runtime_error("the bench's table has no header");
    Walked walked;
    const TableReading reading =
        readTable(pages, *header, 2, {.until = std::chrono::steady_clock::now() + std::chrono::minutes(1)},
                  [&walked](const StoredRow& row) {
                      ++walked.rows;
                      for (const StoredValue& value : row.values)
                          walked.sum += value.integer;
                      return true;
                  });
    if (reading.damaged() || reading.outOfTime || reading.outOfMemory)
        throw std::runtime_error("the bench's table read as damaged");
    return walked;
}

Walked selectAll(const std::filesystem::path& file) {
    const SQLite::Database db(file, SQLite::OPEN_READONLY);
    SQLite::Statement select(db, "SELECT * FROM levelInfo");
    Walked walked;
    while (select.executeStep()) {
        ++walked.rows;
        for (int column = 0; column < select.getColumnCount(); ++column)
            walked.sum += select.getColumn(column).getInt64();
    }
    return walked;
}

void benchmarkRead(benchmark::State& state, Walked (*read)(const std::filesystem::path&),
                   const std::filesystem::path* file) {
    for ([[maybe_unused]] const auto iteration : state) {
        const Walked walked = read(*file);
        if (walked.rows != rowCount)
            throw std::runtime_error("a reading of the bench's table missed rows");
        benchmark::DoNotOptimize(walked.sum);
    }
}

/// Keeps each way's median time, and prints nothing.
class Medians : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, double> seconds;

    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

Figures measureTablePages() {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    makeTable(file);
    const double mebibytes = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    // Whatever another measurement left registered.
    benchmark::ClearRegisteredBenchmarks();
    using Reading = Walked (*)(const std::filesystem::path&);
    for (const auto& [name, read] : {std::pair<const char*, Reading>{"pages", walkPages}, {"sqlite", selectAll}}) {
        benchmark::RegisterBenchmark(name, benchmarkRead, read, &file)
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    }
    Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::ClearRegisteredBenchmarks();
    const double own = medians.seconds.at("pages");
    const double sqlite = medians.seconds.at("sqlite");
    return {{.what = fmt::format("the table's {} rows ({:.0f} MiB) read by its pages", rowCount, mebibytes),
             .measured = fmt::format("{:.0f} ms (SQLite's select {:.0f} ms)", own * 1000, sqlite * 1000),
             .target = fmt::format("within {} s", mostTime.count()),
             .reached = own < std::chrono::duration<double>(mostTime).count()}};
}

} // namespace quobble
