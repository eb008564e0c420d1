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
constexpr std::uint8_t indexInteriorType = 2;
constexpr std::uint8_t indexLeafType = 10;
constexpr std::size_t interiorHeaderLength = 12;
constexpr std::size_t leafHeaderLength = 8;
constexpr std::size_t pointerLength = 2;
constexpr std::size_t pageNumberLength = 4;
/// The most pages on the way from the root to a leaf, as SQLite reads no deeper tree: a deeper one is damaged, and
/// walking it would take memory for every page on the way.
constexpr std::size_t mostDepth = 20;
constexpr std::size_t bitsAWord = 64;
/// Most parts of the tree told apart as lost: those beyond are merged into the last, as the line counts them alone.
constexpr std::size_t mostLostSpans = 1024;
/// Steps of a loop that claims no page between two looks at the clock.
constexpr std::size_t stepsAClock = 4096;

/// The least span that holds both.
TableReading::LostSpan hull(const TableReading::LostSpan& one, const TableReading::LostSpan& other) {
    return {.after = one.after && other.after ? std::min(one.after, other.after) : std::nullopt,
            .upTo = one.upTo && other.upTo ? std::max(one.upTo, other.upTo) : std::nullopt};
}

/// Whether no row's number lies between the two.
bool meet(const TableReading::LostSpan& one, const TableReading::LostSpan& other) {
    return (!other.after || !one.upTo || *other.after <= *one.upTo) &&
           (!one.after || !other.upTo || *one.after <= *other.upTo);
}

/// How much of a payload of `payloadSize` bytes SQLite keeps in the page, and whether the rest goes to the overflow:
/// a table's leaf keeps more than an index's pages do.
std::pair<std::uint64_t, bool> localPayload(std::uint64_t payloadSize, std::uint64_t usable, bool tableLeaf) {
    const std::uint64_t maxLocal = tableLeaf ? usable - 35 : (usable - 12) * 64 / 255 - 23;
    const std::uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
    if (payloadSize <= maxLocal)
        return {payloadSize, false};
    const std::uint64_t fitted = minLocal + (payloadSize - minLocal) % (usable - 4);
    return {fitted <= maxLocal ? fitted : minLocal, true};
}

/// The pages that the overflow of `overflow` bytes takes.
std::uint64_t overflowPages(std::uint64_t overflow, std::uint64_t usable) {
    return overflow / (usable - 4) + (overflow % (usable - 4) == 0 ? 0 : 1);
}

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
    try {
        if (prepare())
            walkFrom(root);
    } catch (const std::bad_alloc&) {
        // However the file is made, the reading takes no more memory than there is.
        reading_.outOfMemory = true;
    }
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
    while (!stopped_ && inTime()) {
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
    try {
        if (!prepare())
            return std::move(reading_);
        keepsGiven_ = true;
        walkFrom(root);
        // A leaf that no tree leads to, as one whose parent junk covers, is this table's only where nothing else in the
        // file can have made it: every other tree, the schema's own among them, and the list of free pages, which
        // holds what was deleted, are read whole.
        bool sound = !stopped_ && markTree(1);
        for (const std::uint32_t other : otherRoots) {
            if (sound && other != root && other != 1)
                sound = markTree(other);
        }
        sound = sound && markFreePages();
        if (!stopped_)
            searchStrays(sound);
    } catch (const std::bad_alloc&) {
        reading_.outOfMemory = true;
    }
    return std::move(reading_);
}

bool TableWalk::markTree(std::uint32_t root) {
    std::optional<bool> ofTable;
    marking_.assign(1, {root, 0});
    while (!marking_.empty()) {
        const auto [number, depth] = marking_.back();
        marking_.pop_back();
        if (depth >= mostDepth || claim(number) != Claim::Granted || readPage(number) < page_.size())
            return false;
        const std::span<const std::uint8_t> page(page_);
        const std::size_t start = number == 1 ? firstPageStart : 0;
        const std::uint8_t type = page[start];
        const bool interior = type == interiorType || type == indexInteriorType;
        const bool table = type == interiorType || type == leafType;
        if ((!interior && type != leafType && type != indexLeafType) || ofTable.value_or(table) != table)
            return false;
        ofTable = table;
        const std::size_t headerLength = interior ? interiorHeaderLength : leafHeaderLength;
        const std::size_t count = bigEndian(page.subspan(start + 3), 2);
        const std::size_t arrayEnd = start + headerLength + count * pointerLength;
        if (arrayEnd > header_.usableSize)
            return false;
        if (interior)
            marking_.emplace_back(pageNumberAt(page, start + 8), depth + 1);
        for (std::size_t cell = 0; cell < count; ++cell) {
            const std::size_t at = cellPointerAt(page, start + headerLength + cell * pointerLength);
            if (at < arrayEnd || !markCell(type, at, depth))
                return false;
        }
    }
    return true;
}

bool TableWalk::markCell(std::uint8_t type, std::size_t at, std::size_t depth) {
    const std::size_t usable = header_.usableSize;
    if (at + pageNumberLength > page_.size())
        return false;
    const std::span<const std::uint8_t> cell = std::span<const std::uint8_t>(page_).subspan(at);
    const bool interior = type == interiorType || type == indexInteriorType;
    if (interior)
        marking_.emplace_back(pageNumberAt(cell, 0), depth + 1);
    if (type == interiorType)
        return true;
    // A table's leaf's cell holds its row's number after the payload's size; an index's cells hold a payload alone.
    std::size_t payloadAt = interior ? pageNumberLength : 0;
    std::uint64_t payloadSize = 0;
    std::uint64_t rowid = 0;
    const std::size_t sizeLength = readVarint(cell.subspan(payloadAt), payloadSize);
    const std::size_t rowidLength =
        type == leafType && sizeLength != 0 ? readVarint(cell.subspan(payloadAt + sizeLength), rowid) : 0;
    if (sizeLength == 0 || (type == leafType && rowidLength == 0))
        return false;
    payloadAt += sizeLength + rowidLength;
    const auto [local, overflows] = localPayload(payloadSize, usable, type == leafType);
    if (payloadAt + local + (overflows ? pageNumberLength : 0) > cell.size())
        return false;
    return !overflows || markOverflow(cell, payloadAt + local, payloadSize, local);
}

bool TableWalk::markOverflow(std::span<const std::uint8_t> page, std::size_t firstAt, std::uint64_t payloadSize,
                             std::uint64_t localSize) {
    const std::uint64_t pages = overflowPages(payloadSize - localSize, header_.usableSize);
    if (pages > header_.pageCount)
        return false;
    std::uint32_t next = pageNumberAt(page, firstAt);
    for (std::uint64_t each = 0; each < pages; ++each) {
        std::array<std::uint8_t, pageNumberLength> number{};
        if (claim(next) != Claim::Granted ||
            source_.read(number, std::uint64_t{next - 1} * header_.pageSize) < number.size())
            return false;
        next = pageNumberAt(number, 0);
    }
    return true;
}

bool TableWalk::markFreePages() {
    constexpr std::size_t firstTrunkAt = 32;
    constexpr std::size_t freeCountAt = 36;
    std::array<std::uint8_t, firstPageStart> start{};
    if (source_.read(start, 0) < start.size())
        return false;
    // Each page of the list once, and as many as the header counts: a loop, a page that a tree leads to, or a trunk
    // that a cut or junk took, leaves pages that may hold deleted rows unknown.
    const std::uint32_t counted = pageNumberAt(start, freeCountAt);
    std::uint64_t found = 0;
    for (std::uint32_t trunk = pageNumberAt(start, firstTrunkAt); trunk != 0;) {
        if (claim(trunk) != Claim::Granted || readPage(trunk) < page_.size())
            return false;
        const std::span<const std::uint8_t> page(page_);
        const std::uint32_t next = pageNumberAt(page, 0);
        const std::uint32_t leaves = pageNumberAt(page, pageNumberLength);
        if (leaves > header_.usableSize / pageNumberLength - 2)
            return false;
        for (std::uint32_t leaf = 0; leaf < leaves; ++leaf) {
            if (claim(pageNumberAt(page, (2 + leaf) * pageNumberLength)) != Claim::Granted)
                return false;
        }
        found += 1 + std::uint64_t{leaves};
        trunk = next;
    }
    return found == counted;
}

void TableWalk::searchStrays(bool sound) {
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
        if (present == 0 || page_[0] != leafType)
            continue;
        if (!sound) {
            // Whose the leaf is can't be told: its rows that the tree didn't give count as lost.
            readLeaf(present, 0, {}, Leaf::Unproven);
            continue;
        }
        if (claim(page) != Claim::Granted)
            continue;
        const std::size_t before = given_.size();
        readLeaf(present, 0, {}, Leaf::Stray);
        std::inplace_merge(given_.begin(), given_.begin() + static_cast<std::ptrdiff_t>(before), given_.end());
    }
}

bool TableWalk::given(std::int64_t rowid) const {
    return std::ranges::binary_search(given_, rowid);
}

bool TableWalk::isVisited(std::uint32_t page) const {
    return (visited_[page / bitsAWord] & (std::uint64_t{1} << (page % bitsAWord))) != 0;
}

bool TableWalk::inTime() {
    if (++steps_ % stepsAClock != 0)
        return true;
    if (std::chrono::steady_clock::now() < bounds_.until)
        return true;
    reading_.outOfTime = true;
    stopped_ = true;
    return false;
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
        readLeaf(present, start, child.span, Leaf::OfTree);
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
    // A cell may lie up to the page's end, as SQLite reads it, whatever the header says is reserved there.
    const std::size_t limit = present;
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

void TableWalk::readLeaf(std::size_t present, std::size_t start, const Span& span, Leaf leaf) {
    const std::span<const std::uint8_t> page(page_);
    const std::size_t count = start + leafHeaderLength > present ? 0 : bigEndian(page.subspan(start + 3), 2);
    const std::size_t arrayEnd = start + leafHeaderLength + count * pointerLength;
    if (start + leafHeaderLength > present || arrayEnd > header_.usableSize) {
        if (leaf == Leaf::OfTree)
            lose(span);
        return;
    }
    // A cell may lie up to the page's end, as SQLite reads it, whatever the header says is reserved there.
    const std::size_t limit = present;
    const bool outside = gatherCells(start, count, limit, span, leaf);
    reading_.cellsLost += static_cast<std::int64_t>(keepRisingRun());
    if (leaf == Leaf::Unproven) {
        reading_.cellsLost += std::ssize(candidates_);
        return;
    }
    for (const Candidate& candidate : candidates_) {
        if (stopped_)
            break;
        if (readCell(page.subspan(candidate.at, limit - candidate.at), candidate.layout) == Cell::Lost)
            ++reading_.cellsLost;
    }
    // A leaf that holds rows of other numbers than its parents give may be another table's, which a damaged pointer
    // leads to in the place of this one's: the rows that the parents meant are lost with it.
    if (outside && leaf == Leaf::OfTree)
        lose(span);
}

bool TableWalk::gatherCells(std::size_t start, std::size_t count, std::size_t limit, const Span& span, Leaf leaf) {
    const std::span<const std::uint8_t> page(page_);
    const std::size_t arrayEnd = start + leafHeaderLength + count * pointerLength;
    const bool stray = leaf != Leaf::OfTree;
    bool outside = false;
    candidates_.clear();
    for (std::size_t cell = 0; cell < count; ++cell) {
        const std::size_t pointerAt = start + leafHeaderLength + cell * pointerLength;
        if (pointerAt + pointerLength > limit) {
            reading_.cellsLost += static_cast<std::int64_t>(count - cell);
            break;
        }
        const std::size_t at = cellPointerAt(page, pointerAt);
        const std::optional<CellLayout> layout =
            at < arrayEnd || at >= limit ? std::nullopt : layoutOf(page.subspan(at, limit - at));
        // A row outside the bounds that its parents give may be of a page of another table that a damaged pointer
        // leads to; one that the tree gave is no stray's. The parents' bounds rise from leaf to leaf, so that no number
        // is handed over twice.
        const bool inSpan = layout && holds(span, layout->rowid);
        outside = outside || (layout && !inSpan);
        if (inSpan && (!stray || !given(layout->rowid)))
            candidates_.push_back({.at = at, .layout = *layout});
        else if (!stray || !layout || !given(layout->rowid))
            ++reading_.cellsLost;
    }
    return outside;
}

std::size_t TableWalk::keepRisingRun() {
    if (std::ranges::adjacent_find(candidates_, std::greater_equal{}, &Candidate::rowid) == candidates_.end())
        return 0;
    // Where the order breaks, a damaged pointer may lead into the middle of a cell, whose bytes may read as another
    // row's number: only cells whose record reads, or spills beyond the cell, may take a place in the run.
    const std::span<const std::uint8_t> page(page_);
    const std::size_t unread = std::erase_if(candidates_, [&](const Candidate& candidate) {
        const CellLayout& layout = candidate.layout;
        return !layout.overflows &&
               !decodeRecord(page.subspan(candidate.at + layout.payloadAt, layout.localSize), stored_.values);
    });
    // The longest strictly rising run of the rows' numbers, in the order of the cells: each length's run that ends at
    // the least number, found by halving.
    runEnds_.clear();
    before_.assign(candidates_.size(), candidates_.size());
    for (std::size_t each = 0; each < candidates_.size(); ++each) {
        const auto place = std::ranges::lower_bound(runEnds_, candidates_[each].rowid(), std::less{},
                                                    [this](std::size_t end) { return candidates_[end].rowid(); });
        if (place != runEnds_.begin())
            before_[each] = *(place - 1);
        if (place == runEnds_.end())
            runEnds_.push_back(each);
        else
            *place = each;
    }
    const std::size_t dropped = unread + candidates_.size() - runEnds_.size();
    std::vector<Candidate> kept(runEnds_.size());
    std::size_t at = runEnds_.empty() ? candidates_.size() : runEnds_.back();
    for (std::size_t place = kept.size(); place > 0; at = before_[at])
        kept[--place] = candidates_[at];
    candidates_ = std::move(kept);
    return dropped;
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
    const auto [local, overflows] = localPayload(layout.payloadSize, header_.usableSize, true);
    // A payload that says it spills onto more pages than the file has still gives what lies in the cell, as SQLite
    // gives it: its overflow is lost on the way, where the file's pages end.
    layout.localSize = static_cast<std::size_t>(local);
    layout.overflows = overflows;
    const std::size_t end = layout.payloadAt + layout.localSize + (layout.overflows ? pageNumberLength : 0);
    if (end > cell.size())
        return std::nullopt;
    return layout;
}

TableWalk::Cell TableWalk::readCell(std::span<const std::uint8_t> cell, const CellLayout& layout) {
    std::span<const std::uint8_t> payload = cell.subspan(layout.payloadAt, layout.localSize);
    // Of a record whose overflow is lost, or too long to take, what lies in the cell itself is still read.
    bool whole = layout.payloadSize <= bounds_.longestRecord;
    if (!whole)
        ++reading_.tooLong;
    if (whole && layout.overflows) {
        const Cell assembled =
            assemble(payload, pageNumberAt(cell, layout.payloadAt + layout.localSize), layout.payloadSize);
        if (assembled == Cell::Stop)
            return assembled;
        whole = assembled == Cell::Read;
        if (whole)
            payload = record_;
    }
    stored_.cut = !whole;
    // A whole record whose values don't fill its payload exactly is damaged, as SQLite finds it: none of its values
    // can be trusted.
    if (whole ? !decodeRecord(payload, stored_.values)
              : !decodeRecordStart(payload, layout.payloadSize, stored_.values))
        return Cell::Lost;
    stored_.rowid = layout.rowid;
    ++reading_.rowsRead;
    if (keepsGiven_)
        given_.push_back(layout.rowid);
    if (!row_(stored_))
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
    // Parts lost side by side are one, as the walk meets them in the order of their rows; past the most that are
    // told apart, each joins the last, which then counts the rows between them as lost too.
    std::vector<Span>& lost = reading_.lostSpans;
    if (!lost.empty() && (meet(lost.back(), span) || lost.size() >= mostLostSpans)) {
        lost.back() = hull(lost.back(), span);
        return;
    }
    lost.push_back(span);
}

} // namespace quobble
