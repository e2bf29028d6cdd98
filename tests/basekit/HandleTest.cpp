/*
 * Checks three small value types: sptr, which counts references on a RefCounted object, the
 * UniqueHandle types, which close a Windows handle, and DBUID with its text form. Shape stands in
 * for a counted object and only records what sptr does to it, so the tests can read the count
 * afterwards.
 */
#include "basekit/DBUID.h"
#include "basekit/RefCounted.h"
#include "basekit/UniqueHandle.h"
#include "basekit/sptr.h"

#include <gtest/gtest.h>

namespace {

struct Shape : RefCounted {
    void addRef() override { ++references; }
    // Nothing is deleted at zero, so a Circle can live on the stack. The flag stays set once zero
    // was reached, even if the count rises again.
    void release() override { reachedZero |= --references == 0; }
    eCIObjectType getClassType() const override { return {}; }

    int references = 0;
    bool reachedZero = false;
};
struct Circle : Shape {};
struct Square : Shape {};

template <class T>
T* interfaceCast(Shape* shape)
{
    // Null for a shape of another class, such as a Circle asked for as a Square.
    return dynamic_cast<T*>(shape);
}

TEST(Handle, OwnsOneReferenceThroughCopiesMovesAndCasts)
{
    Circle circle;
    {
        sptr<Shape> shape = sptr<Circle>(&circle);
        // Assigns the pointer already held: releasing it before adding the new reference would
        // take the count from 1 to 0.
        shape = shape.get();
        EXPECT_FALSE(circle.reachedZero);

        const sptr<Circle> same{shape};
        EXPECT_EQ(same, shape);
        EXPECT_FALSE(sptr<Square>{shape});
        EXPECT_FALSE(sptr<Square>{same});

        const sptr<Shape> moved = std::move(shape);
        // One reference each for same and moved; shape gave its own away.
        EXPECT_EQ(circle.references, 2);
    }
    EXPECT_EQ(circle.references, 0);
}

TEST(UniqueHandle, ClosesOnceAndTakesAFailedOpenForEmpty)
{
    EXPECT_FALSE(UniqueFile(INVALID_HANDLE_VALUE));

    UniqueKernelHandle first(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE event = first.get();
    UniqueKernelHandle second = std::move(first);
    // The move emptied first, so this must not close the event, as the SetEvent after it shows.
    first.reset();
    EXPECT_TRUE(SetEvent(event));
    second.reset();
    EXPECT_FALSE(SetEvent(event));
}

TEST(DBUID, TextHasTheBytesInStoredOrderAndReadingSkipsForeignCharacters)
{
    const DBUID id{{0xAB01, 0, 0, 0}};
    // The low byte comes first: 0xAB01 gives 01 AB, and the other 14 bytes give 28 zeros.
    EXPECT_EQ(uidToHexString(id), L"01AB" + std::wstring(28, L'0'));
    EXPECT_EQ(uidToHexString({}), L"");
    // Braces, dash and space are skipped; the last 7 is half a byte and is dropped.
    EXPECT_EQ(hexStringToUid(L"{0-1 ab}7"), id);
    EXPECT_EQ(hexStringToUid(std::wstring(40, L'f')), DBUID::root());

    const DBUID fresh = DBUID::create();
    EXPECT_EQ(hexStringToUid(uidToHexString(fresh)), fresh);
    // Words are compared as numbers, the first one deciding: 1 < 0x100, though the stored bytes 01
    // 00 and 00 01 would sort the other way.
    EXPECT_LT((DBUID{{1, 9, 9, 9}}), (DBUID{{0x100, 0, 0, 0}}));
}

TEST(DBUID, IdsThatDifferInAnyOneWordAreDifferent)
{
    const DBUID id{{1, 2, 3, 4}};
    EXPECT_EQ(id, (DBUID{{1, 2, 3, 4}}));
    for (std::size_t word = 0; word < id.words.size(); ++word) {
        DBUID other = id;
        other.words[word] ^= 0x80000000U;
        EXPECT_NE(other, id) << "word " << word;
        EXPECT_NE(id, other) << "word " << word;
    }
    EXPECT_FALSE(DBUID::root().isNull());
    EXPECT_TRUE(DBUID{}.isNull());
}

} // namespace
