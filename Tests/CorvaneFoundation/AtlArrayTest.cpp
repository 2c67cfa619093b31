/*
 * Checks the growable array by running edits on it and comparing the contents with literal
 * vectors, or with a std::vector given the same edits in the long mixed run. The elements carry
 * static counters of live objects and of faults, shared by the whole program. The fixture clears
 * these before a test body and reads them after it, when the arrays local to the body are already
 * gone. The two helpers refill an array to a known state and copy it out for comparison.
 */
#include "AtlTestElement.h"
#include "CAtlArray.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using AtlTest::Counted;
using CountedArray = CAtlArray<Counted>;

std::vector<int> ArrayContents(const CountedArray& array)
{
    std::vector<int> values;
    for (size_t i = 0; i < array.GetCount(); ++i)
        values.push_back(array[i].Value());
    return values;
}

// Empties the array first, so a used array ends up with exactly these values.
void FillArray(CountedArray& array, std::initializer_list<int> values)
{
    array.RemoveAll();
    for (int value : values)
        array.Add(value);
}

// Every test checks that each element was destroyed exactly once and never used when dead.
class AtlArrayTest : public ::testing::Test {
protected:
    void SetUp() override { Counted::Reset(); }
    void TearDown() override
    {
        // Runs after the test body has returned and its locals are destroyed, so a count other
        // than zero means constructions and destructions did not balance.
        EXPECT_EQ(0, Counted::s_live);
        EXPECT_EQ(0, Counted::s_faults);
    }
};

TEST_F(AtlArrayTest, InsertAndRemove)
{
    struct Case {
        size_t index, count;
        std::vector<int> expected;
    };
    // Each case starts from {1, 2, 3, 4}. For {3, 4} the gap covers slots 3 to 6: slot 3 held a
    // live element, while 4 to 6 lie beyond the old count. For {6, 1} slots 4 and 5 become 0.
    const Case inserts[] = {
        {0, 1, {9, 1, 2, 3, 4}},
        {2, 1, {1, 2, 9, 3, 4}},
        {2, 3, {1, 2, 9, 9, 9, 3, 4}},
        {3, 4, {1, 2, 3, 9, 9, 9, 9, 4}},  // the gap reaches past the old end
        {4, 2, {1, 2, 3, 4, 9, 9}},         // at the end
        {6, 1, {1, 2, 3, 4, 0, 0, 9}},      // past the end: value-initialised up to it
        {1, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : inserts) {
        CountedArray array;
        FillArray(array, {1, 2, 3, 4});
        // The temporary dies at the end of this statement, so the live count below covers the
        // array's elements alone.
        array.InsertAt(c.index, Counted(9), c.count);
        EXPECT_EQ(c.expected, ArrayContents(array)) << c.index << "+" << c.count;
        EXPECT_EQ(static_cast<int>(c.expected.size()), Counted::s_live);
    }

    const Case removals[] = {
        {0, 1, {2, 3, 4, 5}},
        {1, 3, {1, 5}},
        {3, 2, {1, 2, 3}},
        {0, 5, {}},
        {2, 0, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : removals) {
        CountedArray array;
        FillArray(array, {1, 2, 3, 4, 5});
        array.RemoveAt(c.index, c.count);
        EXPECT_EQ(c.expected, ArrayContents(array)) << c.index << "-" << c.count;
        EXPECT_EQ(static_cast<int>(c.expected.size()), Counted::s_live);
    }

    CountedArray array;
    FillArray(array, {1, 2, 3});
    // The start is inside the array, but 2 + 2 = 4 runs past the count of 3. The last check of
    // this test shows that the refused calls changed nothing.
    EXPECT_THROW(array.RemoveAt(2, 2), CAtlException);
    EXPECT_THROW(array.RemoveAt(4), CAtlException);
    EXPECT_THROW(array.GetAt(3), CAtlException);
    EXPECT_THROW(array[3], CAtlException);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ArrayContents(array));
}

TEST_F(AtlArrayTest, ElementsOfTheArrayItselfAsArguments)
{
    // Each of these may reallocate while its argument lives in the array.
    CountedArray array;
    array.Add(7);
    for (int i = 0; i < 6; ++i)
        array.Add(array[0]);
    EXPECT_EQ(std::vector<int>(7, 7), ArrayContents(array));
    // Dropping the spare room makes the next insertion need a new buffer while its argument still
    // refers to an element of the old one.
    array.FreeExtra();
    array.InsertAt(1, array[6], 2);
    EXPECT_EQ(9u, array.GetCount());
    array.FreeExtra();
    // Index 12 is past the count of 9, so 9 to 11 are filled with 0 and the count becomes 13.
    array.SetAtGrow(12, array[0]);
    EXPECT_EQ((std::vector<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 0, 0, 0, 7}), ArrayContents(array));

    FillArray(array, {1, 2});
    array.FreeExtra();
    EXPECT_EQ(2u, array.Append(array));
    // The array is {1, 2, 1, 2} here; its four old elements go in after the first one, unaffected
    // by the shift they cause.
    array.InsertArrayAt(1, &array);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 1, 2, 2, 1, 2}), ArrayContents(array));
}

TEST_F(AtlArrayTest, CountCopyAndAppend)
{
    CountedArray array;
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(nullptr, array.GetData());
    // Without an argument a value-initialised element is appended; the result is its index.
    EXPECT_EQ(0u, array.Add());
    array.SetCount(4);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), ArrayContents(array));
    array.SetAt(3, 30);
    array.GetData()[1] = 10;
    array.SetCount(2);
    EXPECT_EQ((std::vector<int>{0, 10}), ArrayContents(array));
    EXPECT_EQ(2, Counted::s_live);
    array.SetCount(0);
    EXPECT_TRUE(array.IsEmpty());

    // The grow-by setting only changes the room, never the elements.
    array.SetCount(3, 100);
    array.Add(5);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 5}), ArrayContents(array));

    CountedArray source;
    FillArray(source, {4, 5, 6, 7, 8, 9});
    array.Copy(source);
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7, 8, 9}), ArrayContents(array));
    FillArray(source, {1});
    // The first copy grew the target from four elements to six, this one shrinks it to one.
    array.Copy(source);
    EXPECT_EQ((std::vector<int>{1}), ArrayContents(array));
    array.Copy(array);
    EXPECT_EQ((std::vector<int>{1}), ArrayContents(array));
    FillArray(source, {2, 3});
    EXPECT_EQ(1u, array.Append(source));
    array.InsertArrayAt(0, &source);
    // The count is 5, so slots 5 to 8 are filled with 0 and the source lands at 9 and 10.
    array.InsertArrayAt(9, &source);
    EXPECT_EQ((std::vector<int>{2, 3, 1, 2, 3, 0, 0, 0, 0, 2, 3}), ArrayContents(array));
    EXPECT_THROW(array.InsertArrayAt(0, nullptr), CAtlException);
}

TEST_F(AtlArrayTest, ManyElements)
{
    CountedArray array;
    std::vector<int> oracle;
    for (int i = 0; i < 3000; ++i) {
        if (i % 5 == 4) {
            // Four insertions come before each removal, so the oracle is not empty when its size
            // is the divisor.
            const size_t at = static_cast<size_t>(i * 31) % oracle.size();
            array.RemoveAt(at);
            oracle.erase(oracle.begin() + static_cast<long>(at));
        } else {
            const size_t at = static_cast<size_t>(i * 17) % (oracle.size() + 1);
            array.InsertAt(at, i);
            oracle.insert(oracle.begin() + static_cast<long>(at), i);
        }
    }
    EXPECT_EQ(oracle, ArrayContents(array));
    EXPECT_EQ(static_cast<int>(oracle.size()), Counted::s_live);
    array.FreeExtra();
    EXPECT_EQ(oracle, ArrayContents(array));
}

}  // namespace
