// A set of check rules. The table of all rules is in Findings.cpp.
#pragma once

#include "planstore/model/CIIItem.h"
#include "planstore/model/Enumerations.h"
#include "schedcore/CheckErrorNumber.h"
#include "schedcore/ProjectCheck.h"

#include <bitset>
#include <cstddef>

namespace sched {

// The rules that one object breaks. Disabled rules never get in.
class Findings {
public:
    void add(CheckErrorNumber number);
    void addIf(bool broken, CheckErrorNumber number)
    {
        if (broken) add(number);
    }

    std::size_t size() const { return m_rules.count(); }
    // That of the gravest.
    eCheckState state() const;
    CheckRuleSet numbers() const;
    // One message for each rule.
    void report(const CIIObject& object, MessageCollector& messages) const;

private:
    std::bitset<ProjectCheck::RuleCount> m_rules; // by position in the table
};

} // namespace sched
