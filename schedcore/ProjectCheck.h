// Checks a project against the numbered rules of docs/scheduling.md, and sums it up.
#pragma once

#include "basekit/Export.h"
#include "planstore/model/Handles.h"
#include "schedcore/CheckErrorNumber.h"
#include "schedcore/MessageCollector.h"

#include <array>
#include <cstddef>
#include <set>

class CIDB;
class ProjectCalculation;

// Covers the project's tasks; resource tasks and sprint reservations are left out. Work is in minutes.
struct ProjectStatistics {
    double totalWork = 0;
    double totalCost = 0;
    unsigned taskCount = 0;
    unsigned groupTaskCount = 0;  // with subtasks
    unsigned simpleTaskCount = 0; // without, milestones included
    unsigned milestoneCount = 0;
    unsigned finishedTaskCount = 0; // of the simple tasks
    double remainingWork = 0;
    double totalExternCost = 0;
    unsigned progress = 0;
    unsigned startTime = 0; // minute numbers, 0 without tasks
    unsigned endTime = 0;
};

// Nothing here modifies the project or drops its redo steps. An empty root or a null database is an empty project.
class SCHEDCORE_API ProjectCheck {
public:
    static constexpr std::size_t RuleCount = 32;
    // By ascending number. The last record has the number None and is no rule.
    static const std::array<CheckErrorStruct, RuleCount + 1> m_checkErrorArray;

    explicit ProjectCheck(MessageCollector* messages = nullptr) : m_messages(messages) {}

    // Sets CheckErrors and CheckState of all tasks and resources and ChildCheckState up to the two roots, and collects
    // a message for each finding. It judges the values stored in the model, whichever calculation wrote them.
    void check(const ProjectCalculation&, const CIRoot& root, unsigned referenceDay);
    // Counts the findings of the 9xxx rules, the damage that no edit can cause. Stores nothing.
    static int integrityCheck(CIDB* database, MessageCollector* messages = nullptr);

    ProjectStatistics getStatistic(const CIRoot& root) const;
    // Collects the statistic and each resource's booked work as lines of information.
    void showStatistic(CIDB*, const CIRoot& root);

    // A number that names no rule gives the last record of the table, whose text says so.
    static const CheckErrorStruct& getErrorInfo(CheckErrorNumber number);
    static const CheckErrorStruct& getErrorInfo(unsigned number) { return getErrorInfo(CheckErrorNumber{number}); }
    // "Info", "Warning" or "Error".
    static const wchar_t* getLevelString(eCheckState level);

    // The rules that every later check in this process leaves out.
    static void setDisabledChecks(const std::set<CheckErrorNumber>& numbers);
    // Removes the stored findings of disabled rules and updates the check states.
    static void clearDisabledErrors(const CIRoot& root);

private:
    MessageCollector* m_messages;
};
