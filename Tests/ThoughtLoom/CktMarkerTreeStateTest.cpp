// The memory of the markers tree: expanded and empty top-level groups and the scroll position,
// saved from a tree and restored onto a rebuilt one.
#include "CktMarkerTreeState.h"

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktIconMarkersSet.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace ThoughtLoomTest {

namespace {

// A one-level tree: each top-level item has a group object, a child count and an expanded flag.
struct MarkerTreeItem {
    CObject* group;
    int children;
    bool expanded;
};

struct MarkerTree {
    std::vector<MarkerTreeItem> items;
    CktFloatPoint scroll;
    int child = 0;  // the address handed out as a child item

    MarkerTreeItem* GetRootItem() { return items.empty() ? nullptr : &items.front(); }
    MarkerTreeItem* GetNextSiblingItem(MarkerTreeItem* item)
    {
        return item + 1 < items.data() + items.size() ? item + 1 : nullptr;
    }
    MarkerTreeItem* GetChildItem(MarkerTreeItem* item) { return item->children > 0 ? reinterpret_cast<MarkerTreeItem*>(&child) : nullptr; }
    CObject* GetItemData(MarkerTreeItem* item) { return item->group; }
    bool IsExpanded(MarkerTreeItem* item) { return item->expanded; }
    void Expand(MarkerTreeItem* item, int code) { item->expanded = code == 0; }
    CktFloatPoint GetScrollPosition() { return scroll; }
    void SetScrollPosition(const CktFloatPoint& point) { scroll = point; }
    std::vector<bool> Expanded() const
    {
        std::vector<bool> flags;
        for (const MarkerTreeItem& item : items)
            flags.push_back(item.expanded);
        return flags;
    }
};

}  // namespace

TEST(MarkerTreeStateTest, FirstShowingOpensOnlyPrioritiesAndCompletionThenTheUsersChoicesHold)
{
    CktStaticTaskPriorityMarkerGroup priorities;
    CktStaticTaskPercentageMarkerGroup percentages;
    CktStaticFillColorMarkerGroup fills;
    CktIconMarkersSet icons;
    CktMarkerTreeState state;
    MarkerTree tree{{{&priorities, 2, true}, {&percentages, 1, true}, {&fills, 1, true}, {&icons, 0, true}}, {}};
    state.Restore(tree);
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), tree.Expanded());

    // The user collapses the priorities and scrolls; a rebuild keeps that.
    tree.items[0].expanded = false;
    tree.scroll = CktFloatPoint(0, 40);
    state.Save(tree);
    EXPECT_TRUE(state.IsSaved());
    MarkerTree rebuilt{{{&priorities, 2, false}, {&percentages, 1, false}, {&fills, 1, false}, {&icons, 1, false}}, {}};
    state.Restore(rebuilt);
    // The empty icon group got its first marker: it opens by itself.
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), rebuilt.Expanded());
    EXPECT_EQ(40.0f, rebuilt.scroll.y);

    // A group made again is a new object: closed, as it was neither open nor empty before.
    CktIconMarkersSet again;
    MarkerTree other{{{&again, 1, true}}, {}};
    state.Restore(other);
    EXPECT_EQ((std::vector<bool>{false}), other.Expanded());
}

TEST(MarkerTreeStateTest, TwoStatesRestoreEachTheirOwnTree)
{
    CktStaticFillColorMarkerGroup fills;
    CktMarkerTreeState first;
    CktMarkerTreeState second;
    MarkerTree tree{{{&fills, 1, true}}, CktFloatPoint(0, 12)};
    first.Save(tree);
    MarkerTree shown{{{&fills, 1, false}}, {}};
    second.Restore(shown);
    EXPECT_EQ((std::vector<bool>{false}), shown.Expanded());
    first.Restore(shown);
    EXPECT_EQ((std::vector<bool>{true}), shown.Expanded());
    EXPECT_EQ(12.0f, shown.scroll.y);
}

}  // namespace ThoughtLoomTest
