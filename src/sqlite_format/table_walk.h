#pragma once

#include "sqlite_format/table_pages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The walk of one table's b-tree for `readTable`, which holds one page at a time, and a record's payload as it is put
// together from its overflow.
namespace quobble {

class TableWalk {
public:
    TableWalk(PageSource& source, const FileHeader& header, const ReadingBounds& bounds,
              const std::function<bool(const StoredRow&)>& row);

    TableReading walk(std::uint32_t root);
    /// As `walk`, and where parts of the tree couldn't be read, the leaves that no tree leads to, as
    /// `readTableAndStrays` reads them.
    TableReading walkWithStrays(std::uint32_t root, std::span<const std::uint32_t> otherRoots);

private:
    /// The rows' numbers that a part of the tree may hold, as its parents bound it.
    using Span = TableReading::LostSpan;

    /// A part of the tree below an interior page: a child page, or cells of it that couldn't be read.
    struct Child {
        std::uint32_t page = 0;
        Span span;
        bool lost = false;
    };

    /// An interior page on the way down from the root, with the children that are still to be walked.
    struct Level {
        std::vector<Child> children;
        std::size_t next = 0;
    };

    enum class Claim { Granted, Lost, Stop };
    enum class Cell { Read, Lost, Stop };

    /// What a leaf's cell says of its row before its payload is read.
    struct CellLayout {
        std::int64_t rowid = 0;
        std::uint64_t payloadSize = 0;
        /// Of the cell's bytes, from its start.
        std::size_t payloadAt = 0;
        std::size_t localSize = 0;
        bool overflows = false;
    };

    /// A leaf's cell that may be read: where it lies in the page, and what it says of its row.
    struct Candidate {
        std::size_t at = 0;
        CellLayout layout;
        std::int64_t rowid() const { return layout.rowid; }
    };

    /// Sizes what the walk tracks for the file; false, with all lost, where its header lays out no pages.
    bool prepare();
    /// Walks the tree from `root` into `reading_`.
    void walkFrom(std::uint32_t root);
    /// Marks every page of the tree from `root`, of a table or an index, and of its cells' overflow as read; whether
    /// the tree is whole: each of its pages read once, of its kind, and all its overflow there.
    bool markTree(std::uint32_t root);
    /// Marks the child and overflow of the cell at `at` of the page in `page_`, of the type; whether they are there.
    bool markCell(std::uint8_t type, std::size_t at, std::size_t depth);
    /// Marks the overflow of the cell whose payload is `payloadSize` bytes, of which `localSize` lie in the cell before
    /// the number of its first page at `firstAt`; whether all of it is there.
    bool markOverflow(std::span<const std::uint8_t> page, std::size_t firstAt, std::uint64_t payloadSize,
                      std::uint64_t localSize);
    /// Marks the pages of the file's list of free pages as read; whether the list is whole and as long as the header
    /// counts it.
    bool markFreePages();
    /// Reads, or where `sound` is false counts as lost, the cells of the leaves that no tree leads to.
    void searchStrays(bool sound);
    /// A leaf of the tree, one that no tree leads to where nothing else can have made it, or one of which that can't
    /// be shown.
    enum class Leaf { OfTree, Stray, Unproven };
    /// Reads the leaf in `page_`, of which `present` bytes are in the file, and whose header is at `start`. Of a
    /// stray leaf, only rows that the tree didn't give are read; of an unproven one, they count as lost.
    void readLeaf(std::size_t present, std::size_t start, const Span& span, Leaf leaf);
    /// Puts the leaf's cells whose rows may be read in `candidates_`, counting the others lost; whether any holds a row
    /// outside the span.
    bool gatherCells(std::size_t start, std::size_t count, std::size_t limit, const Span& span, Leaf leaf);
    /// Keeps, of `candidates_`, the longest run whose rows' numbers rise: a cell whose number breaks the order is lost
    /// alone. How many were dropped.
    std::size_t keepRisingRun();
    /// Whether the row's number has been handed over.
    bool given(std::int64_t rowid) const;
    /// Whether the page has been read, of those that the reading tracks.
    bool isVisited(std::uint32_t page) const;
    /// Whether the page may be read: within the file and the count of its pages, within the pages that the reading
    /// tracks, never read before, and in time. Marks it read.
    Claim claim(std::uint32_t page);
    /// Whether the reading is still in time; read every so many steps of a long loop that claims no page.
    bool inTime();
    /// Reads the page into `page_`; how many of its bytes the file holds.
    std::size_t readPage(std::uint32_t page);
    /// Walks into the child; whether it was an interior page whose children now make the next level.
    bool enter(const Child& child, std::size_t depth);
    /// The children of the interior page in `page_`, of which `present` bytes are in the file, and whose header is at
    /// `start`; false where it can't be read at all.
    bool listChildren(std::size_t present, std::size_t start, const Span& span, Level& level) const;
    /// The child page and key of the interior cell whose pointer is at `pointerAt`, where both lie in `limit`.
    std::optional<std::int64_t> childAt(std::size_t pointerAt, std::size_t arrayEnd, std::size_t limit,
                                        std::uint32_t& child) const;
    std::optional<CellLayout> layoutOf(std::span<const std::uint8_t> cell) const;
    Cell readCell(std::span<const std::uint8_t> cell, const CellLayout& layout);
    /// Puts the payload together in `record_`: the local part and what the overflow from `first` holds.
    Cell assemble(std::span<const std::uint8_t> local, std::uint32_t first, std::uint64_t payloadSize);
    void lose(const Span& span);

    PageSource& source_;
    const FileHeader& header_;
    const ReadingBounds& bounds_;
    const std::function<bool(const StoredRow&)>& row_;
    std::uint64_t fileSize_;
    /// One bit for each page that the file holds, as far as `bounds_.mostPages`.
    std::vector<std::uint64_t> visited_;
    std::vector<std::uint8_t> page_;
    std::vector<std::uint8_t> record_;
    std::vector<Level> levels_;
    /// Handed over to `row_` again and again, so that each row's values reuse the last one's memory.
    StoredRow stored_;
    TableReading reading_;
    /// The numbers of the rows handed over, in order, where leaves that no page leads to are searched for.
    std::vector<std::int64_t> given_;
    bool keepsGiven_ = false;
    std::vector<Candidate> candidates_;
    /// Of the longest rising run: the candidate that ends each length's best run, and each one's predecessor.
    std::vector<std::size_t> runEnds_;
    std::vector<std::size_t> before_;
    /// Of the pages of other trees, still to be marked, with their depth.
    std::vector<std::pair<std::uint32_t, std::size_t>> marking_;
    std::size_t steps_ = 0;
    bool stopped_ = false;
};

} // namespace quobble
