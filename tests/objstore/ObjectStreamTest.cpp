/*
 * Pins down the bytes that ObjectStream writes, reads them back and checks how it fails. Two
 * helpers serve the tests: bytesOf() turns values into bytes, and streamOf() turns raw bytes into
 * a stream that is read from the start. The round trip joins them and cuts the data at each
 * length, so a type passes only if short data sets the failed state and leaves an empty value.
 */
#include "objstore/ObjectStream.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const auto&... values)
{
    ObjectStream stream;
    (stream << ... << values);
    return {stream.getBytes().begin(), stream.getBytes().end()};
}

ObjectStream streamOf(const Bytes& bytes)
{
    ObjectStream stream;
    stream.writeBytes(bytes.data(), bytes.size());
    return stream;
}

// The value comes back from an odd position, replacing what the target held; any shorter data reads as empty.
template <class T>
void expectRoundTripAndSafeTruncation(const T& value)
{
    const Bytes whole = bytesOf(true, value);
    for (std::size_t size = 1; size <= whole.size(); ++size) {
        ObjectStream stream = streamOf({whole.begin(), whole.begin() + size});
        bool flag;
        // Starts out equal to the expected value, so a failed read that left the target alone
        // would show up in the comparison with T{}.
        T result = value;
        stream >> flag >> result;
        const bool complete = size == whole.size();
        ASSERT_EQ(stream.hasFailed(), !complete) << typeid(T).name() << size;
        ASSERT_TRUE(complete ? result == value && stream.isEof() : result == T{}) << typeid(T).name() << size;
    }
}

TEST(ObjectStream, WritesTheStoredEncodings)
{
    // One byte for the bool, four for the unsigned and eight for the double, low byte first and
    // without padding: 1.5 is 0x3FF8000000000000.
    EXPECT_EQ(bytesOf(true, 7U, 1.5), (Bytes{1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    EXPECT_EQ(bytesOf(L"abc"), (Bytes{'a', 0, 'b', 0, 'c', 0, 0, 0}));
    EXPECT_EQ(bytesOf(static_cast<const wchar_t*>(nullptr)), (Bytes{0, 0}));
    // The terminator is the only mark of the end, so a zero inside the string cuts it: "b" is not
    // written.
    EXPECT_EQ(bytesOf(std::wstring(L"a\0b", 3)), (Bytes{'a', 0, 0, 0}));
    EXPECT_EQ(bytesOf(std::set{2U, 1U}), (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(bytesOf(std::map<unsigned, unsigned>{{1, 2}}), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(bytesOf(RefArray()), Bytes{0});
    EXPECT_EQ(bytesOf(RefArray(127)).front(), 0x7F);

    // Up to 127 entries the count takes one byte. From 128 on, 0xFF announces a count of four
    // bytes, and 16 bytes follow for each reference.
    Bytes longList{0xFF, 0x80, 0, 0, 0};
    longList.resize(5 + 128 * 16);
    EXPECT_EQ(bytesOf(RefArray(128)), longList);
}

TEST(ObjectStream, ReadsWholeValuesBackAndFailsOnAnyLess)
{
    const DBUID id{{1, 2, 3, 4}};
    expectRoundTripAndSafeTruncation(short{-2});
    expectRoundTripAndSafeTruncation(2.5F);
    expectRoundTripAndSafeTruncation(DBRef{id});
    expectRoundTripAndSafeTruncation(std::wstring(L"a\u0100\u00e9"));
    expectRoundTripAndSafeTruncation(Bytes(200, 9));
    expectRoundTripAndSafeTruncation(std::vector{-1, 2});
    expectRoundTripAndSafeTruncation(RefArray{{id}, {}});
    expectRoundTripAndSafeTruncation(std::set{1U, 5U});
    expectRoundTripAndSafeTruncation(std::map<unsigned, unsigned>{{1, 2}, {3, 4}});
    expectRoundTripAndSafeTruncation(std::map<DBUID, unsigned>{{id, 2}, {DBUID::root(), 4}});
}

TEST(ObjectStream, AcceptsWhatOnlyOtherWritersProduce)
{
    // A bool stored as 2 must read as true. The count 200 stands in a single byte here, though
    // this stream itself would put 0xFF before it.
    Bytes stored{2, 200};
    stored.resize(202);
    ObjectStream stream = streamOf(stored);
    stream << static_cast<unsigned char>(2) << DBUID::root() << 5U << DBUID::root() << 7U;

    bool flag;
    Bytes list;
    std::map<DBUID, unsigned> counts;
    unsigned total;
    (stream >> flag >> list).readRefMap(counts, total);
    EXPECT_TRUE(flag);
    EXPECT_EQ(list.size(), 200U);
    // The id occurs twice: the later 7 replaces the 5 in the map, while the total adds up both.
    EXPECT_EQ(counts.at(DBUID::root()), 7U);
    EXPECT_EQ(total, 12U);
}

TEST(ObjectStream, RefusesImpossibleSizesUntilCleared)
{
    ObjectStream stream = streamOf({0xFF, 0, 0, 0, 0x10, 1}); // times 16 this count wraps to 0 in 32 bits
    RefArray list;
    EXPECT_TRUE((stream >> list).hasFailed());
    // The count is refused before memory is reserved for it.
    EXPECT_EQ(list.capacity(), 0U);

    stream.clear();
    EXPECT_TRUE(stream.allocBuffer(0x8000'0001).empty());
    EXPECT_TRUE(stream.hasFailed());
    // Until clear() is called, a failed stream also drops what is written to it.
    EXPECT_EQ((stream << 1).getSize(), 0U);

    stream.clear();
    EXPECT_EQ(stream.getCapacity(), 1024U);
    EXPECT_EQ(stream.allocBuffer(5000).size(), 5000U);
    // 1024 doubled until 5000 bytes fit: 2048, 4096, 8192.
    EXPECT_EQ(stream.getCapacity(), 8192U);
}

TEST(ObjectStream, AssignmentKeepsTheDataAndRewinds)
{
    ObjectStream stream = streamOf({1, 2});
    bool flag;
    // The operator returns the stream itself, so this is a self-assignment: it must keep both
    // bytes and move the read position from 1 back to 0.
    stream = stream >> flag;
    EXPECT_EQ(stream.getRemaining(), 2U);
    EXPECT_TRUE(stream == streamOf({1, 2}));
    EXPECT_TRUE(stream != streamOf({1, 3}));
    EXPECT_TRUE(stream != streamOf({1, 2, 0}));
}

} // namespace
