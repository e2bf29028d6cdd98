// The minutes that a task has booked, day by day, and their packed form in an assignment's Allocations.
#pragma once

#include "basekit/Export.h"

#include <cstdint>
#include <span>
#include <vector>

// An unbroken run of minutes on one day. `start` counts the working minutes of that day, from 0.
struct DayPiece {
    std::uint32_t day = 0;
    std::uint16_t start = 0;
    std::uint16_t amount = 0;

    bool operator==(const DayPiece&) const = default;
};

// Covers getDayCount() days from getFirstDay(); the node of a day is the sequence of its pieces, often empty.
class SCHEDCORE_API DayNodeArray {
public:
    DayNodeArray() = default;
    // Empty when the bytes are damaged.
    explicit DayNodeArray(std::span<const unsigned char> packed, unsigned referenceDay = 0);

    // Replaces the content. Damaged bytes give false and an empty array. Only the oldest encoding, which stores no
    // first day, counts from `referenceDay`.
    [[nodiscard]] bool unpackAllocations(std::span<const unsigned char> packed, unsigned referenceDay = 0);

    bool empty() const { return m_dayCount == 0; }
    // 0 for an empty array.
    unsigned getFirstDay() const { return m_firstDay; }
    unsigned getDayCount() const { return m_dayCount; }
    // The minute number at which the first day's first piece starts; 0 for an empty array.
    unsigned getStartMinute() const;

    // All pieces, by day. None has an amount of 0, but stored ones need not lie within the day's working time.
    std::span<const DayPiece> getPieces() const { return m_pieces; }
    std::span<const DayPiece> getPiecesOn(unsigned day) const;
    std::span<const DayPiece> getNode(unsigned index) const { return getPiecesOn(m_firstDay + index); }
    std::int64_t getTotal() const;

private:
    unsigned m_firstDay = 0;
    unsigned m_dayCount = 0;
    std::vector<DayPiece> m_pieces;
};

// The sum of the amounts.
SCHEDCORE_API std::int64_t totalMinutes(std::span<const DayPiece> pieces);

// Replaces `packed` by the Allocations bytes of pieces that are ordered by day. No pieces give no bytes.
SCHEDCORE_API void packAllocations(std::span<const DayPiece> pieces, std::vector<unsigned char>& packed);
