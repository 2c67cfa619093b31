// The platform-neutral side of the markers panel: hears the events of the panel's document,
// answers the command binder and the marker dialogs about the item the commands act on, and
// passes the work back to the panel.
#pragma once

#include "CTreeCtrl.h"

class CObject;
class CktDocument;
class CktEvent;
class OktMarkerViewController;

class CktMarkerViewController : public CTreeCtrl {
public:
    explicit CktMarkerViewController(OktMarkerViewController* panel);
    ~CktMarkerViewController() override;
    CktMarkerViewController(const CktMarkerViewController&) = delete;
    CktMarkerViewController& operator=(const CktMarkerViewController&) = delete;

    // Stops listening to the previous document and listens to the new one (none: to nothing).
    void SetDocument(CktDocument* document);
    CktDocument* GetDocument() const { return m_pDocument; }
    OktMarkerViewController* GetPanel() const { return m_pPanel; }

    OktTreeNode* GetSelection();
    CObject* GetSelectedMarker();
    bool CanDeleteItem();
    bool CanModifyItem();
    bool CanRenameItem();
    bool CanSortItem();
    bool CanChangeExclusivityItem();
    bool IsExclusiveItem();
    void DeleteItem();
    void RenameItem();
    void SortItem();
    void ToggleExclusivityItem();
    void AddAndRename(CObject* marker);

    // CTreeCtrl
    OktOutlineView* GetOutlineView() override;
    OktTreeNode* GetRootItem() override;
    CObject* GetItemData(OktTreeNode* item) override;

    // Whether a modified value property is one that the tree shows.
    static bool IsMarkerRelatedProperty(CObject* object);

private:
    static void OnValuePropertyModified(CktEvent* event, void* context);
    static void OnObjectAdded(CktEvent* event, void* context);
    static void OnObjectRemoved(CktEvent* event, void* context);

    OktMarkerViewController* m_pPanel;
    CktDocument* m_pDocument = nullptr;
};
