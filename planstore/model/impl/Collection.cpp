/*
 * Keeps model objects in a vector in the order they were added, and lets callers read, append,
 * sort and remove them by index through a reference-counted interface.
 */
#include "planstore/model/CIICollection.h"

#include "planstore/model/CIINamedItem.h"
#include "planstore/model/impl/Counted.h"

#include <algorithm>
#include <vector>

namespace {

class CXCollectionIntern final : public Counted<CIICollection> {
public:
    eCIObjectType getClassType() const override { return eCIObjectType::Collection; }
    void addObject(const CIObject& object) override { m_objects.push_back(object); }
    unsigned getCount() const override { return static_cast<unsigned>(m_objects.size()); }
    CIObject getObject(unsigned index) const override { return index < getCount() ? m_objects[index] : CIObject{}; }

    // The count is read once before the loop, so appending a collection to itself doubles it
    // instead of running on. A null `other` adds nothing.
    void append(const CICollection& other) override
    {
        const unsigned count = other ? other->getCount() : 0;
        for (unsigned index = 0; index < count; ++index)
            addObject(other->getObject(index));
    }

    void sort() override
    {
        // Objects that are not named items go last. Two of them compare as equal, and the stable
        // sort then keeps their order.
        std::ranges::stable_sort(m_objects, [](const CIObject& left, const CIObject& right) {
            const CINamedItem first{left};
            const CINamedItem second{right};
            return first && (!second || first->getName() < second->getName());
        });
    }

    void removeAt(unsigned index) override
    {
        if (index < getCount()) m_objects.erase(m_objects.begin() + index);
    }

private:
    std::vector<CIObject> m_objects;
};

} // namespace

CICollection createCollection()
{
    return makeCounted<CXCollectionIntern>();
}
