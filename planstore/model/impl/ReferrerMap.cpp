/*
 * Counts how often each referrer refers to an object, in the order of their ids, along with the
 * total of all counts. Access by position uses a flat index, built when first needed and cleared
 * by each change. Only the counts are written; reading adds up the total again.
 */
#include "planstore/model/impl/ReferrerMap.h"

#include "objstore/ObjectStream.h"

unsigned ReferrerMap::countOf(const DBUID& referrer) const
{
    const auto entry = m_counts.find(referrer);
    return entry != m_counts.end() ? entry->second : 0;
}

DBUID ReferrerMap::at(unsigned index) const
{
    if (index >= m_total) return {};
    if (m_index.empty()) {
        m_index.reserve(m_total);
        // Counts of 2 for A and 1 for B give A, A, B, so position 1 is A again.
        for (const auto& [referrer, count] : m_counts)
            m_index.insert(m_index.end(), count, referrer);
    }
    return m_index[index];
}

void ReferrerMap::add(const DBUID& referrer)
{
    // Referrers that come in ascending order, as they do at an open, are appended.
    if (m_counts.empty() || m_counts.rbegin()->first < referrer)
        m_counts.emplace_hint(m_counts.end(), referrer, 1);
    else
        ++m_counts[referrer];
    ++m_total;
    m_index.clear();
}

bool ReferrerMap::remove(const DBUID& referrer)
{
    const auto entry = m_counts.find(referrer);
    if (entry == m_counts.end()) return false;
    if (--entry->second == 0) m_counts.erase(entry);
    --m_total;
    m_index.clear();
    return true;
}

void ReferrerMap::write(ObjectStream& stream) const
{
    stream << m_counts;
}

ReferrerMap ReferrerMap::read(ObjectStream& stream)
{
    ReferrerMap referrers;
    stream >> referrers.m_counts;
    for (const auto& [referrer, count] : referrers.m_counts) {
        // Subtracting from the limit keeps a huge count from overflowing the total. Zero is
        // refused because remove never leaves such an entry.
        if (count == 0 || count > MaxStoredTotal - referrers.m_total) {
            stream.setFailed();
            return {};
        }
        referrers.m_total += count;
    }
    return referrers;
}
