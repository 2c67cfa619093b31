// A tree control over an outline view of tree nodes, through which platform-neutral code walks
// and expands an outline. Selection and check marks are not kept.
#pragma once

#include "CktFloatPoint.h"

class CObject;
class OktOutlineView;
class OktTreeNode;

class CTreeCtrl {
public:
    enum { kExpand = 0, kCollapse = 1 };

    CTreeCtrl() = default;
    virtual ~CTreeCtrl() = default;

    virtual OktOutlineView* GetOutlineView() = 0;
    virtual OktTreeNode* GetRootItem() = 0;
    virtual CObject* GetItemData(OktTreeNode* item) = 0;

    // Null when the item has no parent or is the last child.
    OktTreeNode* GetNextSiblingItem(OktTreeNode* item);
    OktTreeNode* GetChildItem(OktTreeNode* item);
    OktTreeNode* GetSelectedItem() { return nullptr; }
    bool IsExpanded(OktTreeNode* item);
    bool GetCheck(OktTreeNode*) { return false; }
    void SelectItem(OktTreeNode*) {}
    void SetCheck(OktTreeNode*, bool) {}
    // kExpand or kCollapse; any other code does nothing.
    void Expand(OktTreeNode* item, int code);
    CktFloatPoint GetScrollPosition();
    void SetScrollPosition(const CktFloatPoint& point);
};
