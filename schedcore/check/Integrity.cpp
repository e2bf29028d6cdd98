// The part of ProjectCheck that looks for damage in every object of a database.
#include "schedcore/ProjectCheck.h"

#include "objstore/CIDB.h"
#include "planstore/model/Model.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/check/Findings.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Visits every object reachable from the root once, breadth first, with m_pending as a queue that
// grows while run reads it.
class IntegrityWalk {
public:
    // The root counts as seen from the start, so a child list that leads back to it is reported
    // and the walk still ends.
    explicit IntegrityWalk(const CIObject& root) : m_seen{root}, m_pending{root} {}

    int run(MessageCollector* messages)
    {
        std::size_t count = 0;
        for (std::size_t next = 0; next < m_pending.size(); ++next) {
            // Copies the handle, since queueChildren appends to m_pending and may move its
            // elements.
            const CIObject object = m_pending[next];
            sched::Findings findings;
            // The argument is evaluated even if the rule is disabled, so the walk goes on to the
            // children in any case.
            findings.addIf(!queueChildren(object), CheckErrorNumber::StructureDamaged);
            findings.addIf(!object->checkReferences(false), CheckErrorNumber::ReferencesDamaged);
            findings.addIf(!hasReadableAllocations(object), CheckErrorNumber::AllocationsDamaged);
            if (messages) findings.report(*object, *messages);
            count += findings.size();
        }
        return static_cast<int>(count);
    }

private:
    // False when one of them does not resolve, names another parent or is held twice.
    bool queueChildren(const CIObject& parent)
    {
        bool sound = true;
        for (unsigned list = 0; list < parent->getChildListCount(); ++list) {
            for (unsigned index = 0; index < parent->getChildListSize(list); ++index) {
                CIObject child = parent->getChildListItem(list, index);
                const bool isNew = child && m_seen.insert(child).second;
                // A null child stops at isNew, before getParent is called. One that names another
                // parent is still queued, so its own subtree gets looked at.
                sound = sound && isNew && child->getParent() == parent;
                if (isNew) m_pending.push_back(std::move(child));
            }
        }
        return sound;
    }

    bool hasReadableAllocations(const CIObject& object)
    {
        const CITask task{object};
        const CIResourceAssignment assignment = task ? task->getAssignment() : nullptr;
        // Only whether the unpacking works matters. Objects that are no tasks and tasks without an
        // assignment pass.
        return !assignment || m_unpacked.unpackAllocations(assignment->getAllocations());
    }

    std::unordered_set<CIObject> m_seen;
    std::vector<CIObject> m_pending;
    DayNodeArray m_unpacked;
};

} // namespace

int ProjectCheck::integrityCheck(CIDB* database, MessageCollector* messages)
{
    const CIObject root = database ? database->getRoot() : nullptr;
    return root ? IntegrityWalk{root}.run(messages) : 0;
}
