#include "sqlite_format/table_walk.h"

#include "sqlite_format/table_records.h"

#include <algorithm>
#include <array>

namespace quobble {

namespace {

/// Page 1 begins with the file's header.
constexpr std::size_t firstPageStart = 100;
constexpr std::uint8_t interiorType = 5;
constexpr std::uint8_t leafType = 13;
constexpr std::size_t interiorHeaderLength = 12;
constexpr std::size_t leafHeaderLength = 8;
constexpr std::size_t pointerLength = 2;
constexpr std::size_t pageNumberLength = 4;
/// The most pages on the way from the root to a leaf, as SQLite reads no deeper tree: a deeper one is damaged, and
/// walking it would take memory for every page on the way.
constexpr std::size_t mostDepth = 20;
constexpr std::size_t bitsAWord = 64;

bool holds(const TableReading::LostSpan& span, std::int64_t rowid) {
    return (!span.after || rowid > *span.after) && (!span.upTo || rowid <= *span.upTo);
}

std::uint32_t pageNumberAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bigEndian(bytes.subspan(at, pageNumberLength), pageNumberLength);
}

/// Where the pointer at `at` of the page says that its cell lies. SQLite reads the pointer within the page's size, as a
/// page is a power of two long, so that a pointer with a high bit flipped still leads it to its cell: so does the game.
std::size_t cellPointerAt(std::span<const std::uint8_t> page, std::size_t at) {
    return bigEndian(page.subspan(at, pointerLength), pointerLength) & (page.size() - 1);
}

} // namespace

TableWalk::TableWalk(PageSource& source, const FileHeader& header, const ReadingBounds& bounds,
                     const std::function<bool(const StoredRow&)>& row)
    : source_(source), header_(header), bounds_(bounds), row_(row), fileSize_(source.size()), levels_(mostDepth) {}

TableReading TableWalk::walk(std::uint32_t root) {
    if (prepare())
        walkFrom(root);
    return std::move(reading_);
}

bool TableWalk::prepare() {
    // A header that `readHeader` can't have given has no pages that the walk could lay out.
    const std::uint32_t pageSize = header_.pageSize;
    if (!isPageLayout(pageSize, header_.usableSize)) {
        lose({});
        return false;
    }
    const std::uint64_t tracked = std::min(
        {std::uint64_t{header_.pageCount}, (fileSize_ + pageSize - 1) / pageSize, std::uint64_t{bounds_.mostPages}});
    visited_.assign(tracked / bitsAWord + 1, 0);
    page_.resize(pageSize);
    return true;
}

void TableWalk::walkFrom(std::uint32_t root) {
    levels_[0].children.assign(1, Child{.page = root});
    levels_[0].next = 0;
    std::size_t depth = 0;
    while (!stopped_) {
        Level& level = levels_[depth];
        if (level.next == level.children.size()) {
            if (depth == 0)
                break;
            --depth;
            continue;
        }
        const Child child = level.children[level.next++];
        if (child.lost)
            lose(child.span);
        else if (enter(child, depth))
            ++depth;
    }
}

TableReading TableWalk::walkWithStrays(std::uint32_t root, std::span<const std::uint32_t> otherRoots) {
    if (!prepare())
        return std::move(reading_);
    walkFrom(root);
    if (reading_.lostSpans.empty() || stopped_)
        return std::move(reading_);
    // Every page that another tree, or the list of free pages, leads to is another's, or holds what was deleted.
    const TableReading walked = reading_;
    handsOver_ = false;
    for (const std::uint32_t other : otherRoots) {
        if (other != root) {
            last_.reset();
            walkFrom(other);
        }
    }
    handsOver_ = true;
    // Where a cut took part of that list, what it led to can't be told from a leaf that a cut or junk orphaned: the
    // leaf is taken, as SQLite here clears every page that it frees.
    markFreePages();
    const bool outOfTime = reading_.outOfTime;
    const bool outOfMemory = reading_.outOfMemory;
    reading_ = walked;
    reading_.outOfTime = outOfTime;
    reading_.outOfMemory = outOfMemory;
    if (stopped_)
        return std::move(reading_);
    const std::vector<Span> lost = reading_.lostSpans;
    const std::uint64_t filePages = (fileSize_ + header_.pageSize - 1) / header_.pageSize;
    const auto lastPage = static_cast<std::uint32_t>(std::min<std::uint64_t>(header_.pageCount, filePages));
    for (std::uint32_t page = 2; page <= lastPage && !stopped_; ++page) {
        if (page > bounds_.mostPages || std::chrono::steady_clock::now() >= bounds_.until) {
            (page > bounds_.mostPages ? reading_.outOfMemory : reading_.outOfTime) = true;
            break;
        }
        if (isVisited(page))
            continue;
        // Only a leaf is taken: another page may yet be read as the overflow of a leaf's cell further on.
        const std::size_t present = readPage(page);
        if (present == 0 || page_[0] != leafType || claim(page) != Claim::Granted)
            continue;
        last_.reset();
        readStrayLeaf(present, lost);
    }
    return std::move(reading_);
}

void TableWalk::markFreePages() {
    constexpr std::size_t firstTrunkAt = 32;
    std::array<std::uint8_t, firstPageStart> start{};
    if (source_.read(start, 0) < start.size())
        return;
    // Each page of the list, once: a loop, or a page that the tree already led to, ends it.
    std::uint32_t trunk = pageNumberAt(start, firstTrunkAt);
    while (trunk != 0 && claim(trunk) == Claim::Granted && readPage(trunk) >= 2 * pageNumberLength) {
        const std::span<const std::uint8_t> page(page_);
        const std::uint32_t next = pageNumberAt(page, 0);
        const std::uint32_t leaves = std::min(pageNumberAt(page, pageNumberLength),
                                              static_cast<std::uint32_t>(header_.usableSize / pageNumberLength - 2));
        for (std::uint32_t leaf = 0; leaf < leaves && !stopped_; ++leaf)
            claim(pageNumberAt(page, (2 + leaf) * pageNumberLength));
        trunk = next;
    }
}

void TableWalk::readStrayLeaf(std::size_t present, std::span<const Span> lost) {
    const std::span<const std::uint8_t> page(page_);
    if (leafHeaderLength > present)
        return;
    const std::size_t count = bigEndian(page.subspan(3), 2);
    const std::size_t arrayEnd = leafHeaderLength + count * pointerLength;
    const std::size_t limit = std::min<std::size_t>(present, header_.usableSize);
    if (arrayEnd > limit)
        return;
    for (std::size_t cell = 0; cell < count && !stopped_; ++cell) {
        const std::size_t at = cellPointerAt(page, leafHeaderLength + cell * pointerLength);
        if (at < arrayEnd || at >= limit)
            continue;
        const std::span<const std::uint8_t> bytes = page.subspan(at, limit - at);
        const std::optional<CellLayout> layout = layoutOf(bytes);
        if (!layout)
            continue;
        const auto span = std::ranges::find_if(lost, [&](const Span& each) { return holds(each, layout->rowid); });
        // A row of no part that was lost is none of this table's, or one that it holds already.
        if (span != lost.end())
            readCell(bytes, *span);
    }
}

bool TableWalk::isVisited(std::uint32_t page) const {
    return (visited_[page / bitsAWord] & (std::uint64_t{1} << (page % bitsAWord))) != 0;
}

TableWalk::Claim TableWalk::claim(std::uint32_t page) {
    if (page == 0 || page > header_.pageCount || std::uint64_t{page - 1} * header_.pageSize >= fileSize_)
        return Claim::Lost;
    if (page > bounds_.mostPages) {
        reading_.outOfMemory = true;
        stopped_ = true;
        return Claim::Stop;
    }
    if (isVisited(page))
        return Claim::Lost;
    if (std::chrono::steady_clock::now() >= bounds_.until) {
        reading_.outOfTime = true;
        stopped_ = true;
        return Claim::Stop;
    }
    visited_[page / bitsAWord] |= std::uint64_t{1} << (page % bitsAWord);
    return Claim::Granted;
}

std::size_t TableWalk::readPage(std::uint32_t page) {
    // What a read returns is all that the page holds: the rest of the buffer is another page's.
    return source_.read(page_, std::uint64_t{page - 1} * header_.pageSize);
}

bool TableWalk::enter(const Child& child, std::size_t depth) {
    const Claim claimed = claim(child.page);
    if (claimed != Claim::Granted) {
        if (claimed == Claim::Lost)
            lose(child.span);
        return false;
    }
    const std::size_t present = readPage(child.page);
    const std::size_t start = child.page == 1 ? firstPageStart : 0;
    if (present <= start) {
        lose(child.span);
        return false;
    }
    if (page_[start] == leafType) {
        readLeaf(present, start, child.span);
        return false;
    }
    if (page_[start] == interiorType && depth + 1 < mostDepth &&
        listChildren(present, start, child.span, levels_[depth + 1]))
        return true;
    // Junk, a page of another kind, or a tree deeper than any that SQLite reads.
    lose(child.span);
    return false;
}

bool TableWalk::listChildren(std::size_t present, std::size_t start, const Span& span, Level& level) const {
    if (start + interiorHeaderLength > present)
        return false;
    const std::span<const std::uint8_t> page(page_);
    const std::size_t count = bigEndian(page.subspan(start + 3), 2);
    const std::size_t arrayEnd = start + interiorHeaderLength + count * pointerLength;
    if (arrayEnd > header_.usableSize)
        return false;
    const std::size_t limit = std::min<std::size_t>(present, header_.usableSize);
    level.children.clear();
    level.next = 0;
    // Each child holds the rows above the key to its left, up to its own key. A cell that can't be read, or whose key
    // doesn't rise within the parent's bounds, takes its child with it, and leaves the next one the looser bounds.
    std::optional<std::int64_t> lower = span.after;
    bool gap = false;
    for (std::size_t cell = 0; cell < count; ++cell) {
        std::uint32_t child = 0;
        const std::optional<std::int64_t> key =
            childAt(start + interiorHeaderLength + cell * pointerLength, arrayEnd, limit, child);
        if (!key || (lower && *key <= *lower) || (span.upTo && *key > *span.upTo)) {
            gap = true;
            continue;
        }
        if (gap)
            level.children.push_back({.span = {lower, key}, .lost = true});
        gap = false;
        level.children.push_back({.page = child, .span = {lower, key}});
        lower = key;
    }
    if (gap)
        level.children.push_back({.span = {lower, span.upTo}, .lost = true});
    level.children.push_back({.page = pageNumberAt(page, start + 8), .span = {lower, span.upTo}});
    return true;
}

std::optional<std::int64_t> TableWalk::childAt(std::size_t pointerAt, std::size_t arrayEnd, std::size_t limit,
                                               std::uint32_t& child) const {
    const std::span<const std::uint8_t> page(page_);
    if (pointerAt + pointerLength > limit)
        return std::nullopt;
    const std::size_t cell = cellPointerAt(page, pointerAt);
    if (cell < arrayEnd || cell + pageNumberLength > limit)
        return std::nullopt;
    child = pageNumberAt(page, cell);
    std::uint64_t key = 0;
    if (readVarint(page.subspan(cell + pageNumberLength, limit - cell - pageNumberLength), key) == 0)
        return std::nullopt;
    return static_cast<std::int64_t>(key);
}

void TableWalk::readLeaf(std::size_t present, std::size_t start, const Span& span) {
    const std::span<const std::uint8_t> page(page_);
    if (start + leafHeaderLength > present) {
        lose(span);
        return;
    }
    const std::size_t count = bigEndian(page.subspan(start + 3), 2);
    const std::size_t arrayEnd = start + leafHeaderLength + count * pointerLength;
    if (arrayEnd > header_.usableSize) {
        lose(span);
        return;
    }
    const std::size_t limit = std::min<std::size_t>(present, header_.usableSize);
    bool outside = false;
    for (std::size_t cell = 0; cell < count && !stopped_; ++cell) {
        const std::size_t pointerAt = start + leafHeaderLength + cell * pointerLength;
        if (pointerAt + pointerLength > limit) {
            reading_.cellsLost += static_cast<std::int64_t>(count - cell);
            break;
        }
        const std::size_t at = cellPointerAt(page, pointerAt);
        const Cell read = at < arrayEnd || at >= limit ? Cell::Lost : readCell(page.subspan(at, limit - at), span);
        outside = outside || read == Cell::Outside;
        if (read == Cell::Lost || read == Cell::Outside)
            ++reading_.cellsLost;
    }
    // A leaf that holds rows of other numbers than its parents give may be another table's, which a damaged pointer
    // leads to in the place of this one's: the rows that the parents meant are lost with it.
    if (outside)
        lose(span);
}

std::optional<TableWalk::CellLayout> TableWalk::layoutOf(std::span<const std::uint8_t> cell) const {
    CellLayout layout;
    const std::size_t sizeLength = readVarint(cell, layout.payloadSize);
    std::uint64_t rowid = 0;
    const std::size_t rowidLength = sizeLength == 0 ? 0 : readVarint(cell.subspan(sizeLength), rowid);
    if (rowidLength == 0)
        return std::nullopt;
    layout.rowid = static_cast<std::int64_t>(rowid);
    layout.payloadAt = sizeLength + rowidLength;
    // As much of the payload as SQLite keeps in the page; the rest goes to the overflow, in whole pages but the last.
    const std::uint64_t usable = header_.usableSize;
    const std::uint64_t maxLocal = usable - 35;
    const std::uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
    std::uint64_t local = layout.payloadSize;
    if (local > maxLocal) {
        const std::uint64_t fitted = minLocal + (layout.payloadSize - minLocal) % (usable - 4);
        local = fitted <= maxLocal ? fitted : minLocal;
        layout.overflows = true;
        // More overflow than the file has pages is no cell.
        const std::uint64_t overflow = layout.payloadSize - local;
        const std::uint64_t overflowPages = overflow / (usable - 4) + (overflow % (usable - 4) == 0 ? 0 : 1);
        if (overflowPages > header_.pageCount)
            return std::nullopt;
    }
    layout.localSize = static_cast<std::size_t>(local);
    const std::size_t end = layout.payloadAt + layout.localSize + (layout.overflows ? pageNumberLength : 0);
    if (end > cell.size())
        return std::nullopt;
    return layout;
}

TableWalk::Cell TableWalk::readCell(std::span<const std::uint8_t> cell, const Span& span) {
    const std::optional<CellLayout> layout = layoutOf(cell);
    // A row outside the bounds that its parents give may be of a page of another table that a damaged pointer leads
    // to; one that comes before the last is no row of this walk either.
    if (!layout)
        return Cell::Lost;
    if (!holds(span, layout->rowid) || (last_ && layout->rowid <= *last_))
        return Cell::Outside;
    std::span<const std::uint8_t> payload = cell.subspan(layout->payloadAt, layout->localSize);
    // Of a record whose overflow is lost, or too long to take, what lies in the cell itself is still read.
    bool whole = layout->payloadSize <= bounds_.longestRecord;
    if (!whole)
        ++reading_.tooLong;
    if (whole && layout->overflows) {
        const Cell assembled =
            assemble(payload, pageNumberAt(cell, layout->payloadAt + layout->localSize), layout->payloadSize);
        if (assembled == Cell::Stop)
            return assembled;
        whole = assembled == Cell::Read;
        if (whole)
            payload = record_;
    }
    // A record whose later values don't fit its payload, as where a byte of its header is damaged, still gives the
    // values before them, as SQLite reads a row's leading columns without looking further.
    if (whole && !decodeRecord(payload, stored_.values)) {
        whole = false;
        payload = payload.first(std::min<std::size_t>(payload.size(), layout->payloadSize));
    }
    stored_.cut = !whole;
    if (!whole && !decodeRecordStart(payload, layout->payloadSize, stored_.values))
        return Cell::Lost;
    stored_.rowid = layout->rowid;
    last_ = layout->rowid;
    ++reading_.rowsRead;
    if (handsOver_ && !row_(stored_))
        stopped_ = true;
    return Cell::Read;
}

TableWalk::Cell TableWalk::assemble(std::span<const std::uint8_t> local, std::uint32_t first,
                                    std::uint64_t payloadSize) {
    record_.assign(local.begin(), local.end());
    const std::size_t perPage = header_.usableSize - pageNumberLength;
    std::uint32_t page = first;
    while (record_.size() < payloadSize) {
        const Claim claimed = claim(page);
        if (claimed != Claim::Granted)
            return claimed == Claim::Lost ? Cell::Lost : Cell::Stop;
        const std::uint64_t offset = std::uint64_t{page - 1} * header_.pageSize;
        std::array<std::uint8_t, pageNumberLength> next{};
        if (source_.read(next, offset) < next.size())
            return Cell::Lost;
        const std::size_t filled = record_.size();
        const std::size_t taken = std::min<std::size_t>(perPage, payloadSize - filled);
        record_.resize(filled + taken);
        if (source_.read(std::span(record_).subspan(filled), offset + pageNumberLength) < taken)
            return Cell::Lost;
        page = pageNumberAt(next, 0);
    }
    return Cell::Read;
}

void TableWalk::lose(const Span& span) {
    reading_.lostSpans.push_back(span);
}

} // namespace quobble
