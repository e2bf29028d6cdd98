// Counts, for one object, the references that other objects hold on it.
#pragma once

#include "basekit/DBUID.h"

#include <map>
#include <vector>

class ObjectStream;

class ReferrerMap {
public:
    // Keeps a damaged record from asking for an index of gigabytes.
    static constexpr unsigned MaxStoredTotal = 16'777'216;

    unsigned total() const { return m_total; }
    unsigned countOf(const DBUID& referrer) const;
    // The ids in ascending order, each as often as it refers; the null id past the end.
    DBUID at(unsigned index) const;

    void add(const DBUID& referrer);
    // False when the id is not a referrer.
    bool remove(const DBUID& referrer);

    void write(ObjectStream& stream) const;
    static ReferrerMap read(ObjectStream& stream);

private:
    std::map<DBUID, unsigned> m_counts;
    unsigned m_total = 0;
    mutable std::vector<DBUID> m_index; // emptied by every change, and rebuilt on demand
};
