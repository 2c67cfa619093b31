/*
 * Checks the doubly linked list through the positions it hands out: adding, inserting, removing,
 * searching, reordering and joining lists. Most results go through a helper that walks the list in
 * both directions, so a wrong link in either one shows up. Positions saved from earlier calls are
 * used again after other edits, which requires a node to keep its place in memory while it is in
 * the list. The last test switches to the counting element type and follows the number of live
 * objects step by step.
 */
#include "AtlTestElement.h"
#include "CAtlList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using AtlTest::Counted;
using IntList = CAtlList<int>;

// The elements head to tail; checks that the backward links and the count agree.
std::vector<int> ListContents(const IntList& list)
{
    std::vector<int> forward, backward;
    // GetNext returns the element at pos and moves pos on; it becomes null after the tail, which
    // ends the loop.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        forward.push_back(list.GetNext(pos));
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backward.push_back(list.GetPrev(pos));
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.size(), list.GetCount());
    return forward;
}

TEST(AtlListTest, AddInsertAndRemove)
{
    IntList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    // This position and the one of 4 are used again after further insertions around them.
    POSITION two = list.AddTail(2);
    list.AddHead(1);
    POSITION four = list.AddTail(4);
    list.InsertBefore(four, 3);
    list.InsertAfter(four, 5);
    list.InsertBefore(nullptr, 0);  // null: at the head
    list.InsertAfter(nullptr, 6);   // null: at the tail
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), ListContents(list));
    EXPECT_EQ(0, list.GetHead());
    EXPECT_EQ(6, list.GetTail());
    EXPECT_EQ(2, list.GetAt(two));
    list.SetAt(two, 20);

    // From {0, 1, 20, 3, 4, 5, 6} the two calls that return a value take 0 and 6, the two that do
    // not take 1 and 5, and the saved position takes 4.
    EXPECT_EQ(0, list.RemoveHead());
    EXPECT_EQ(6, list.RemoveTail());
    list.RemoveHeadNoReturn();
    list.RemoveTailNoReturn();
    list.RemoveAt(four);
    EXPECT_EQ((std::vector<int>{20, 3}), ListContents(list));
    // The second of these removals hits a sole node that is head and tail at once, so both ends
    // must become null.
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetTailPosition());

    // Usable again after it emptied (its node blocks were released).
    list.AddTail(7);
    EXPECT_EQ((std::vector<int>{7}), ListContents(list));
    list.RemoveAll();
    EXPECT_EQ(std::vector<int>{}, ListContents(list));

    EXPECT_THROW(list.GetHead(), CAtlException);
    EXPECT_THROW(list.RemoveTail(), CAtlException);
    EXPECT_THROW(list.RemoveHeadNoReturn(), CAtlException);
}

TEST(AtlListTest, FindAndFindIndex)
{
    IntList list;
    for (int value : {5, 7, 5, 9, 5})
        list.AddTail(value);
    POSITION first = list.Find(5);
    EXPECT_EQ(list.GetHeadPosition(), first);
    // The search begins after the given position; if it included that position, it would return
    // first again.
    POSITION second = list.Find(5, first);
    EXPECT_EQ(list.FindIndex(2), second);
    EXPECT_EQ(list.GetTailPosition(), list.Find(5, second));
    EXPECT_EQ(nullptr, list.Find(5, list.GetTailPosition()));
    EXPECT_EQ(nullptr, list.Find(8));
    EXPECT_EQ(9, list.GetAt(list.FindIndex(3)));
    // Five elements have the indexes 0 to 4, so 5 gives null.
    EXPECT_EQ(nullptr, list.FindIndex(5));
}

TEST(AtlListTest, MoveAndSwapKeepPositionsWithTheirElements)
{
    struct Case {
        int first, second;  // indexes of the swapped elements in 0..4
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, 2, {0, 2, 1, 3, 4}},  // neighbours
        {2, 1, {0, 2, 1, 3, 4}},  // neighbours, given backwards
        {0, 4, {4, 1, 2, 3, 0}},  // head and tail
        {0, 1, {1, 0, 2, 3, 4}},  // head and its neighbour
        {3, 4, {0, 1, 2, 4, 3}},  // tail and its neighbour
        {1, 3, {0, 3, 2, 1, 4}},  // apart
        {4, 0, {4, 1, 2, 3, 0}},  // head and tail, given backwards
        {2, 2, {0, 1, 2, 3, 4}},  // itself
    };
    for (const Case& c : cases) {
        IntList list;
        std::vector<POSITION> positions;
        for (int i = 0; i < 5; ++i)
            positions.push_back(list.AddTail(i));
        // Neighbours need care because each node's links name the other one, and the ends because
        // the list's own head or tail changes.
        list.SwapElements(positions[c.first], positions[c.second]);
        EXPECT_EQ(c.expected, ListContents(list)) << c.first << " <-> " << c.second;
        // Exchanging the two values would give the right order too, but would fail here: position
        // i must still lead to value i.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(i, list.GetAt(positions[i]));
    }

    IntList list;
    std::vector<POSITION> positions;
    for (int i = 0; i < 4; ++i)
        positions.push_back(list.AddTail(i));
    list.MoveToHead(positions[2]);
    EXPECT_EQ((std::vector<int>{2, 0, 1, 3}), ListContents(list));
    list.MoveToHead(positions[2]);  // already first
    list.MoveToTail(positions[0]);
    EXPECT_EQ((std::vector<int>{2, 1, 3, 0}), ListContents(list));
    list.MoveToTail(positions[0]);  // already last
    // From {2, 1, 3, 0} this gives {1, 3, 0, 2}, and moving 3 to the front gives {3, 1, 0, 2}.
    list.MoveToTail(positions[2]);
    list.MoveToHead(positions[3]);
    EXPECT_EQ((std::vector<int>{3, 1, 0, 2}), ListContents(list));
    EXPECT_EQ(positions[3], list.GetHeadPosition());
    EXPECT_EQ(positions[2], list.GetTailPosition());
}

TEST(AtlListTest, AddingWholeLists)
{
    IntList list, other;
    list.AddTail(1);
    list.AddTail(2);
    other.AddTail(8);
    other.AddTail(9);
    // The added elements keep their order, 8 before 9, instead of being reversed by repeated
    // insertion at the head.
    list.AddHeadList(&other);
    list.AddTailList(&other);
    EXPECT_EQ((std::vector<int>{8, 9, 1, 2, 8, 9}), ListContents(list));

    IntList self;
    self.AddTail(1);
    self.AddTail(2);
    // The walk has to stop at the tail from before the call, since each copy extends the same
    // list. The count goes from 2 to 4, then to 8.
    self.AddTailList(&self);
    self.AddHeadList(&self);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}), ListContents(self));
    EXPECT_THROW(self.AddTailList(nullptr), CAtlException);
}

TEST(AtlListTest, ElementsAreConstructedAndDestroyedOnce)
{
    // This test has no fixture, so it clears the shared counters itself.
    Counted::Reset();
    {
        CAtlList<Counted> list(3);  // small blocks: several blocks, reused slots
        for (int i = 0; i < 20; ++i)
            list.AddTail(i);
        EXPECT_EQ(20, Counted::s_live);
        // The returned element is a temporary that dies with the statement, so two removals leave
        // 18 of the 20 alive.
        EXPECT_EQ(0, list.RemoveHead().Value());
        EXPECT_EQ(19, list.RemoveTail().Value());
        EXPECT_EQ(18, Counted::s_live);
        // The list holds 1 to 18, and each removal brings the next element to index 3, so 4 to 8
        // go and 13 remain.
        for (int i = 0; i < 5; ++i)
            list.RemoveAt(list.FindIndex(3));
        EXPECT_EQ(13, Counted::s_live);
        // Of the next three calls only this one creates an element; the swap and the move relink
        // nodes, hence 14.
        list.InsertAfter(list.FindIndex(1), 100);
        list.SwapElements(list.GetHeadPosition(), list.GetTailPosition());
        list.MoveToHead(list.Find(100));
        EXPECT_EQ(100, list.GetHead().Value());
        EXPECT_EQ(14, Counted::s_live);
        while (!list.IsEmpty())
            list.RemoveTailNoReturn();
        EXPECT_EQ(0, Counted::s_live);
        // Leaves seven elements for the list's destructor, which runs at the closing brace before
        // the final counts are read.
        for (int i = 0; i < 7; ++i)
            list.AddHead(i);
    }
    EXPECT_EQ(0, Counted::s_live);
    EXPECT_EQ(0, Counted::s_faults);
}

}  // namespace
