/*
 * Checks that an object embedded in another borrows its identity: it takes the id of its host, and
 * its changes reach the host's database. Part gives neutral answers to the interface, so the
 * behaviour under test comes from the base class.
 */
#include "planstore/model/CIObjectInlineImpl.h"
#include "tests/support/Plan.h"

#include <gtest/gtest.h>

namespace {

// The least that a class must add.
class Part final : public CIObjectInlineImpl {
    // The part has no name, so it shows up in the log under this class type, as Item.
    eCIObjectType getClassType() const override { return eCIObjectType::Item; }
    bool isKindOf(eCIObjectType) const override { return false; }
    bool isNamedItem() const override { return false; }
    bool isPersistent() const override { return true; }
    bool writeXml(XMLStream&, bool, bool) const override { return true; }
    unsigned getAuxiliaryListCount() const override { return 0; }
    unsigned getChildListCount() const override { return 0; }
    eCIObjectType getChildListType(unsigned) const override { return {}; }
    const wchar_t* getChildListName(unsigned) const override { return L""; }
    unsigned getChildListSize(unsigned) const override { return 0; }
    CIObject getChildListItem(unsigned, unsigned) const override { return {}; }
    bool canAddChild(CIIObject*) const override { return false; }
    bool addChild(CIIObject*) override { return false; }
    void detachChild(CIIObject*) override {}
    void clearChildLists() override {}
    bool validate(bool) const override { return true; }
    void refresh() override {}
    unsigned getAttributeCount() const override { return 0; }
    const wchar_t* getAttributeName(unsigned) const override { return L""; }
    std::wstring getAttributeValue(unsigned) const override { return {}; }
    void remapReferences(const IdMap&, bool) override {}
    void releaseReferences() override {}
};

TEST(InlineObject, BorrowsItsHostsIdentityAndIsStoredThroughIt)
{
    const test::Plan plan;
    const CITask host = plan.task(L"Host");
    plan.commit();
    plan.db->enableUndo(true);
    test::ChangeRecorder events{plan.db};

    // Declared after host, so it is destroyed while the host it points at still exists.
    Part part;
    EXPECT_TRUE(part.getUID().isNull());
    part.setInlineHost(host.get());
    EXPECT_EQ(part.getUID(), host->getUID());
    part.notifyChange(eChangeType::TaskWork);
    EXPECT_TRUE(plan.db->isModified());

    part.addReferrer(DBUID::root());
    // Takes back the referrer added just before. The log below covers the notification and both of
    // these calls together, with entries for the part as well as for its host.
    part.removeReferrer(DBUID::root());
    EXPECT_EQ(events.take(), L"Item:41 Host:0 Item:0");
}

} // namespace
