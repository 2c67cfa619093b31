// What a document remembers of its markers tree between rebuilds and between visits: which
// top-level groups were expanded, which were empty, and how far the tree was scrolled. A group is
// known by the identity of its group object. Never saved with the document.
//
// The tree is any tree control that answers GetRootItem, GetNextSiblingItem, GetChildItem,
// GetItemData, IsExpanded, Expand (0 expands, 1 collapses), GetScrollPosition and
// SetScrollPosition.
#pragma once

#include "CktFloatPoint.h"

#include <vector>

class CObject;

class CktMarkerTreeState {
public:
    CktMarkerTreeState();
    ~CktMarkerTreeState();

    void Clear();
    bool IsSaved() const { return m_saved; }
    const CktFloatPoint& GetScrollPosition() const { return m_scrollPosition; }
    bool IsExpanded(const CObject* group) const;
    bool WasEmpty(const CObject* group) const;

    // Records the tree's top-level groups and scroll position.
    template <class TTree>
    void Save(TTree& tree)
    {
        Clear();
        for (auto* item = tree.GetRootItem(); item != nullptr; item = tree.GetNextSiblingItem(item)) {
            const CObject* group = tree.GetItemData(item);
            if (tree.GetChildItem(item) == nullptr)
                m_emptyGroups.push_back(group);
            if (tree.IsExpanded(item))
                m_expandedGroups.push_back(group);
        }
        m_scrollPosition = tree.GetScrollPosition();
        m_saved = true;
    }

    // Expands what was expanded, and a group that was empty and has a marker now; before the
    // first save only the priority and completion groups. Then scrolls back.
    template <class TTree>
    void Restore(TTree& tree) const
    {
        for (auto* item = tree.GetRootItem(); item != nullptr; item = tree.GetNextSiblingItem(item)) {
            const CObject* group = tree.GetItemData(item);
            const bool expand = IsExpanded(group) || (WasEmpty(group) && tree.GetChildItem(item) != nullptr)
                                || (group != nullptr && !m_saved && IsOpenAtFirst(group));
            tree.Expand(item, expand ? 0 : 1);
        }
        tree.SetScrollPosition(m_scrollPosition);
    }

    // Whether the group is the priority or the completion group of the legend's fixed lists.
    static bool IsOpenAtFirst(const CObject* group);

private:
    std::vector<const CObject*> m_expandedGroups;
    std::vector<const CObject*> m_emptyGroups;
    CktFloatPoint m_scrollPosition;
    bool m_saved = false;
};
