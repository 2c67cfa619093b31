/*
 * Forwards tree operations to the outline view and tree nodes that a subclass supplies. The view
 * is asked for on each call and may be null: queries then give false or a zero-argument point, and
 * changes do nothing. Nodes are handed out as plain pointers that give the caller no ownership.
 */
#include "CTreeCtrl.h"

#include "OktOutlineView.h"
#include "OktTreeNode.h"

OktTreeNode* CTreeCtrl::GetNextSiblingItem(OktTreeNode* item)
{
    OktTreeNode* parent = item != nullptr ? item->GetNodeParent() : nullptr;
    if (parent == nullptr)
        return nullptr;
    // The position is looked up by identity, not by equal content, so a sibling that looks the
    // same is not mistaken for the item. The search makes each step cost time in proportion to the
    // number of siblings.
    const size_t index = parent->IndexOfChildIdenticalTo(*item);
    if (index == OktTreeNode::kNotFound)
        return nullptr;
    return parent->ChildAtIndex(index + 1).get();
}

OktTreeNode* CTreeCtrl::GetChildItem(OktTreeNode* item)
{
    return item != nullptr ? item->FirstChild().get() : nullptr;
}

bool CTreeCtrl::IsExpanded(OktTreeNode* item)
{
    OktOutlineView* view = GetOutlineView();
    return view != nullptr && view->IsItemExpanded(item);
}

void CTreeCtrl::Expand(OktTreeNode* item, int code)
{
    OktOutlineView* view = GetOutlineView();
    if (view == nullptr)
        return;
    if (code == kExpand)
        view->ExpandItem(item);
    else if (code == kCollapse)
        view->CollapseItem(item);
}

CktFloatPoint CTreeCtrl::GetScrollPosition()
{
    OktOutlineView* view = GetOutlineView();
    return view != nullptr ? view->GetDocumentVisibleOrigin() : CktFloatPoint();
}

void CTreeCtrl::SetScrollPosition(const CktFloatPoint& point)
{
    if (OktOutlineView* view = GetOutlineView())
        view->ScrollPoint(point);
}
