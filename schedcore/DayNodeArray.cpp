/*
 * Unpacks Allocations bytes into one flat list of pieces in day order, and packs such a list
 * again. Unpacking picks a reader by the first byte; the readers pass their days to setDay, which
 * checks the limits and keeps the order that lookups by day rely on. The keyed encodings store a
 * dictionary of day contents and then a key for each day, so that a repeated day can cost no more
 * than its key. Packing builds the same structure, and its writes must follow the order of the
 * reads in readKeyed.
 */
#include "schedcore/DayNodeArray.h"

#include "basekit/Calendar.h"
#include "schedcore/NibbleStream.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory_resource>
#include <ranges>

namespace {

using Bytes = std::span<const unsigned char>;
using Node = std::span<const DayPiece>;

// The first byte of the Allocations. Only Nodes is written.
enum class Encoding : unsigned char {
    // The position is the stored number, from 0 for Amounts to 5 for Nodes, so reordering would
    // make existing bytes unreadable.
    Amounts,      // 16 bits a day, from the reference day
    Records,      // 8 bytes a day: day number, amount, 2 unused
    GapsAndKeys,  // a dictionary of amounts, and for each day the distance from the last one and a key
    Keys,         // a dictionary of amounts, and a key for each day
    PlacedPieces, // the same with an amount and a start in each entry
    Nodes,        // the same with any number of pieces in each entry
};

constexpr std::size_t AmountSize = 2;
constexpr std::size_t DayNumberSize = 4;
constexpr std::size_t RecordSize = 8;

constexpr unsigned MaxDays = 120'000;
constexpr unsigned MaxEntries = 120'000;
constexpr unsigned MaxPiecesPerDay = MinutesPerDay;
// Within the limits above, a few kilobytes could still unpack to more than a gigabyte.
constexpr std::size_t MaxPieces = 2'000'000;
// The end of this day, as a minute number, still fits 32 bits.
constexpr unsigned LastWholeDay = UINT32_MAX / MinutesPerDay - 1;

// A run packs or unpacks thousands of short arrays, whose working lists fit on the stack.
class Scratch {
public:
    std::pmr::memory_resource* memory() { return &m_memory; }

private:
    // Lists that outgrow the buffer continue on the heap. Nothing is freed before the Scratch
    // goes, so it must outlive its lists.
    std::array<std::byte, 2048> m_buffer;
    std::pmr::monotonic_buffer_resource m_memory{m_buffer.data(), m_buffer.size()};
};

std::uint32_t littleEndian(Bytes bytes)
{
    std::uint32_t number = 0;
    for (const unsigned char byte : bytes | std::views::reverse)
        number = number << 8 | byte;
    return number;
}

// Serves a single unpacking. It appends straight to the caller's vector, which after a failure
// holds a partial result that the caller has to clear.
class Unpacker {
public:
    explicit Unpacker(std::vector<DayPiece>& pieces) : m_pieces(pieces) {}

    unsigned firstDay() const { return m_firstDay; }
    unsigned dayCount() const { return m_dayCount; }

    [[nodiscard]] bool read(Encoding encoding, Bytes payload, unsigned referenceDay)
    {
        switch (encoding) {
        case Encoding::Amounts: return readAmounts(payload, referenceDay);
        case Encoding::Records: return readRecords(payload);
        case Encoding::GapsAndKeys:
        case Encoding::Keys:
        case Encoding::PlacedPieces:
        case Encoding::Nodes: return readKeyed(encoding, NibbleStream{payload});
        }
        return false;
    }

private:
    bool readAmounts(Bytes payload, unsigned referenceDay)
    {
        m_firstDay = referenceDay;
        // With reference day 100, the amounts 480, 0 and 240 give pieces on days 100 and 102 but a
        // day count of 3. A single byte left over is ignored.
        for (std::uint64_t day = referenceDay; payload.size() >= AmountSize; payload = payload.subspan(AmountSize))
            if (!setDay(day++, littleEndian(payload.first(AmountSize)))) return false;
        return true;
    }

    // Records come in any order, and the last one of a day holds.
    bool readRecords(Bytes payload)
    {
        if (payload.size() >= RecordSize) m_firstDay = littleEndian(payload.first(DayNumberSize));
        std::vector<std::uint32_t> amounts;
        for (; payload.size() >= RecordSize; payload = payload.subspan(RecordSize)) {
            const std::uint32_t day = littleEndian(payload.first(DayNumberSize));
            if (!reach(day)) return false;
            // The count never falls, so resizing loses no amount, and skipped days start at 0. The
            // days are set only after all records are read, because setDay needs them ascending.
            amounts.resize(m_dayCount);
            amounts[day - m_firstDay] = littleEndian(payload.subspan(DayNumberSize, AmountSize));
        }
        unsigned day = m_firstDay;
        return std::ranges::all_of(amounts, [&](std::uint32_t amount) { return setDay(day++, amount); });
    }

    bool readKeyed(Encoding encoding, NibbleStream stream)
    {
        const std::uint32_t keyCount = stream.readVarInt();
        // A failed read also returns 0, so the stream decides whether this is a valid empty array.
        if (keyCount == 0) return !stream.failed();
        m_firstDay = stream.readVarInt();
        if (keyCount > MaxDays || !readDictionary(encoding, stream)) return false;

        std::uint64_t day = m_firstDay;
        for (unsigned index = 0; index < keyCount; ++index) {
            // Without gaps the step is 0 for the first key and 1 for the others. From day 200, the
            // gaps 0, 3 and 1 give days 200, 203 and 204; plain keys give 200, 201 and 202.
            day += encoding == Encoding::GapsAndKeys ? stream.readVarInt() : std::min(index, 1U);
            if (!setDay(day, entry(stream.readVarInt()))) return false;
        }
        // After a failure the stream delivers only zeros, which end the nodes and let the counted
        // loops run out, so one test at the end is enough.
        return !stream.failed();
    }

    bool readDictionary(Encoding encoding, NibbleStream& stream)
    {
        const std::uint32_t entryCount = stream.readVarInt();
        if (entryCount > MaxEntries) return false;
        for (unsigned key = 0; key < entryCount; ++key) {
            if (encoding == Encoding::Nodes) {
                if (!readNode(stream)) return false;
            } else {
                // Read in a statement of its own, because the order in which function arguments
                // are evaluated is not fixed.
                const std::uint32_t amount = stream.readVarInt();
                m_entryPieces.push_back(piece(amount, encoding == Encoding::PlacedPieces ? stream.readVarInt() : 0));
            }
            m_entryEnds.push_back(m_entryPieces.size());
        }
        return true;
    }

    bool readNode(NibbleStream& stream)
    {
        for (unsigned count = 1; const std::uint32_t amount = stream.readVarInt(); ++count) {
            if (count > MaxPiecesPerDay) return false;
            m_entryPieces.push_back(piece(amount, stream.readVarInt()));
        }
        return true;
    }

    // The format keeps the low 16 bits of both numbers.
    static DayPiece piece(std::uint32_t amount, std::uint32_t start)
    {
        return {.start = static_cast<std::uint16_t>(start), .amount = static_cast<std::uint16_t>(amount)};
    }

    Node entry(std::uint32_t key) const
    {
        // An unknown key means a day without pieces. With the ends 2, 2 and 5, key 0 covers pieces
        // 0 and 1, key 1 none, and key 2 pieces 2 to 4.
        if (key >= m_entryEnds.size()) return {};
        return Node{m_entryPieces}.first(m_entryEnds[key]).subspan(key == 0 ? 0 : m_entryEnds[key - 1]);
    }

    bool reach(std::uint64_t day)
    {
        // The lower bound is tested first, since the subtraction would wrap for an earlier day.
        if (day < m_firstDay || day > LastWholeDay || day - m_firstDay >= MaxDays) return false;
        m_dayCount = std::max(m_dayCount, static_cast<unsigned>(day - m_firstDay) + 1);
        return true;
    }

    bool setDay(std::uint64_t day, std::uint32_t amount) { return setDay(day, std::array{piece(amount, 0)}); }

    // Days come in ascending order, but a gap of 0 sets the last one again.
    bool setDay(std::uint64_t day, Node node)
    {
        if (!reach(day) || m_pieces.size() + node.size() > MaxPieces) return false;
        // As days ascend, the pieces of a day that is set again are the last ones in the list.
        while (!m_pieces.empty() && m_pieces.back().day == day)
            m_pieces.pop_back();
        for (const DayPiece& piece : node)
            if (piece.amount > 0) m_pieces.push_back({static_cast<std::uint32_t>(day), piece.start, piece.amount});
        return true;
    }

    std::vector<DayPiece>& m_pieces;
    unsigned m_firstDay = 0;
    unsigned m_dayCount = 0;
    Scratch m_scratch;
    std::pmr::vector<DayPiece> m_entryPieces{m_scratch.memory()};
    std::pmr::vector<std::size_t> m_entryEnds{m_scratch.memory()};
};

bool haveSameMinutes(Node first, Node second)
{
    // The day is left out, unlike in the == of DayPiece, since equal entries come from different
    // days.
    return std::ranges::equal(first, second, [](const DayPiece& left, const DayPiece& right) {
        return left.start == right.start && left.amount == right.amount;
    });
}

// Only the latest entries are searched: an entry that occurs twice does no harm, a quadratic search would.
std::size_t findOrAdd(std::pmr::vector<Node>& dictionary, Node node)
{
    constexpr std::size_t SearchedEntries = 32;
    for (std::size_t key = dictionary.size() - std::min(dictionary.size(), SearchedEntries); key < dictionary.size();
         ++key)
        if (haveSameMinutes(dictionary[key], node)) return key;
    dictionary.push_back(node);
    return dictionary.size() - 1;
}

} // namespace

DayNodeArray::DayNodeArray(Bytes packed, unsigned referenceDay)
{
    static_cast<void>(unpackAllocations(packed, referenceDay));
}

bool DayNodeArray::unpackAllocations(Bytes packed, unsigned referenceDay)
{
    m_firstDay = m_dayCount = 0;
    m_pieces.clear();
    if (packed.empty()) return true;

    Unpacker unpacker{m_pieces};
    if (!unpacker.read(Encoding{packed.front()}, packed.subspan(1), referenceDay)) {
        m_pieces.clear();
        return false;
    }
    m_dayCount = unpacker.dayCount();
    // A reader may have set a first day without finding any days; an empty array keeps 0.
    if (m_dayCount > 0) m_firstDay = unpacker.firstDay();
    return true;
}

unsigned DayNodeArray::getStartMinute() const
{
    const Node first = getNode(0);
    return m_firstDay * MinutesPerDay + (first.empty() ? 0 : first.front().start);
}

Node DayNodeArray::getPiecesOn(unsigned day) const
{
    return std::ranges::equal_range(m_pieces, day, {}, &DayPiece::day);
}

std::int64_t DayNodeArray::getTotal() const
{
    return totalMinutes(m_pieces);
}

std::int64_t totalMinutes(std::span<const DayPiece> pieces)
{
    // Needs 64 bits: 2,000,000 pieces of up to 65,535 minutes far exceed 32.
    std::int64_t total = 0;
    for (const DayPiece& piece : pieces)
        total += piece.amount;
    return total;
}

void packAllocations(std::span<const DayPiece> pieces, std::vector<unsigned char>& packed)
{
    packed.clear();
    if (pieces.empty()) return;

    const unsigned firstDay = pieces.front().day;
    Scratch scratch;
    std::pmr::vector<Node> dictionary{scratch.memory()};
    std::pmr::vector<std::size_t> keys{scratch.memory()};
    keys.reserve(pieces.back().day - firstDay + 1);
    for (unsigned day = firstDay; !pieces.empty(); ++day) {
        // Takes all pieces of this day, which may be none. Pieces on days 10, 10 and 12 give nodes
        // of two, no and one pieces, and thus three keys. The nodes point into the caller's
        // pieces, so nothing is copied.
        const Node node{pieces.begin(), std::ranges::find_if(pieces, [day](auto& piece) { return piece.day > day; })};
        keys.push_back(findOrAdd(dictionary, node));
        pieces = pieces.subspan(node.size());
    }

    packed.push_back(static_cast<unsigned char>(Encoding::Nodes));
    NibbleWriter writer{packed};
    writer.writeVarInt(keys.size());
    writer.writeVarInt(firstDay);
    writer.writeVarInt(dictionary.size());
    for (const Node node : dictionary) {
        for (const DayPiece& piece : node) {
            writer.writeVarInt(piece.amount);
            writer.writeVarInt(piece.start);
        }
        // The reader stops a node at an amount of 0, so the pieces passed in must not contain one.
        writer.writeVarInt(0);
    }
    for (const std::size_t key : keys)
        writer.writeVarInt(key);
}
