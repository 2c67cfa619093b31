// What the tree control asks of the outline view that shows its items.
#pragma once

#include "CktFloatPoint.h"

class OktTreeNode;

class OktOutlineView {
public:
    virtual ~OktOutlineView() = default;
    virtual bool IsItemExpanded(OktTreeNode* item) = 0;
    virtual void ExpandItem(OktTreeNode* item) = 0;
    virtual void CollapseItem(OktTreeNode* item) = 0;
    // Origin of the visible part of the outline in its scroll view.
    virtual CktFloatPoint GetDocumentVisibleOrigin() = 0;
    virtual void ScrollPoint(const CktFloatPoint& point) = 0;
};
