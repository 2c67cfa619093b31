// The markers panel's controller: owns the tree of the document's legend, the group records, the
// command binder and the platform-neutral controller, and performs every action of the panel.
// Rows are not selected by the user: the item the commands act on is the one clicked or the one
// whose context menu is open. Document events mark a refresh as pending; the tree is rebuilt
// once, when the main loop is idle and no dialog of the panel is running.
#pragma once

#include "CString.h"
#include "OktMarkerGroupRecords.h"
#include "OktTreeNode.h"

#include <memory>
#include <string>

class CCmdUI;
class CObject;
class CktDocument;
class CktMapMarkersCommandBinder;
class CktMarkerViewController;
class OktOutlineView;
class TlMenu;

// What the panel asks of its outline view; the panel works without one (tests).
class OktMarkerOutline {
public:
    virtual ~OktMarkerOutline() = default;
    virtual OktOutlineView* GetOutlineView() = 0;
    // The tree was rebuilt: show it.
    virtual void ReloadData() = 0;
    // Starts editing the item's name in place.
    virtual void EditItem(OktTreeNode* item) = 0;
};

class OktMarkerViewController : public OktMarkerGroupRecords {
public:
    OktMarkerViewController();
    ~OktMarkerViewController() override;

    void SetOutline(OktMarkerOutline* outline) { m_outline = outline; }
    OktOutlineView* GetOutlineView() { return m_outline != nullptr ? m_outline->GetOutlineView() : nullptr; }
    CktMapMarkersCommandBinder* GetBinder() const { return m_binder.get(); }
    CktMarkerViewController* GetCppController() const { return m_cppController.get(); }

    // The document of the tree; switching saves the old document's tree state, builds the new
    // one's tree and listens to it. Ignored while a dialog of the panel runs.
    CktDocument* GetDocument() const { return m_document; }
    void SetDocument(CktDocument* document);
    OktTreeNode* GetRoot() const { return m_root.get(); }

    void ScheduleRefresh();
    bool IsUpdateScheduled() const { return m_updateScheduled; }
    void DelayedRefresh();
    void RefreshForDocument(CktDocument* document);
    void PreserveTreeState();
    int GetRebuildCount() const { return m_rebuilds; }

    bool BeginModalState();
    void EndModalState();
    bool InModalState() const { return m_inModalState; }

    // The item the commands act on.
    OktTreeNode::Pointer GetSelection() const { return m_pseudoSelection; }
    CObject* GetSelectedMarker() const;
    CObject* GetSelectedMarkerParent() const;
    void SetPseudoSelection(OktTreeNode::Pointer item) { m_pseudoSelection = std::move(item); }

    // A single click on a row: a marker goes onto the selected topics, or off them when all
    // carry it. A group row changes nothing.
    void ClickItem(const OktTreeNode::Pointer& item);

    // The names of the panel's actions ("modify", "newIconMarkerGroup", ...); true when the
    // binder knows the action. The update may give a title.
    bool UpdateAction(const std::string& action, CCmdUI* ui);
    // Runs the action on the item (null: none) as its menu does.
    void PerformAction(const std::string& action, const OktTreeNode::Pointer& item);
    // The context menu of the item (null: the area below the rows), its items enabled by the
    // binder for the item and the disabled ones removed; false when none is left. The menu's
    // item is kept until the next menu: PerformMenuAction acts on it.
    bool MenuForItem(const OktTreeNode::Pointer& item, TlMenu& menu);
    void PerformMenuAction(const std::string& action);
    const OktTreeNode::Pointer& GetMenuItem() const { return m_menuItem; }

    // Renaming in place.
    void RenameItem(const OktTreeNode::Pointer& item);
    void RenameItem(OktTreeNode* item);
    OktTreeNode* GetItemInRename() const { return m_itemInRename.get(); }
    // The name typed in place arrived, or the editing was cancelled.
    void EndRename(OktTreeNode* item, const CString& name);
    void CancelRename();
    // Builds and runs the command that gives the item the name.
    void RenameItemWithString(OktTreeNode* item, const CString& name);
    void AddAndRename(CObject* marker);
    void DeleteItem(const OktTreeNode::Pointer& item);
    void SortItem(const OktTreeNode::Pointer& item);
    void ToggleExclusivityItem(const OktTreeNode::Pointer& item);
    // A removed legend object: its node leaves the tree now.
    void ForgetObject(CObject* object);

    // Marker lists: the open and save panels (tests replace them; an empty answer cancels).
    void AssignMarkersFromFile();
    void SaveMarkersToFile();
    static std::string (*s_runOpenPanel)();
    static std::string (*s_runSavePanel)(const std::string& suggestedName);

    // The templates of the context menus, read once.
    static const TlMenu& GroupMenuTemplate();
    static const TlMenu& ItemMenuTemplate();

private:
    static int OnIdleRefresh(void* self);
    OktTreeNode::Pointer Share(OktTreeNode* item) const;

    std::unique_ptr<CktMarkerViewController> m_cppController;
    std::unique_ptr<CktMapMarkersCommandBinder> m_binder;
    OktMarkerOutline* m_outline = nullptr;
    CktDocument* m_document = nullptr;
    OktTreeNode::Pointer m_root;
    OktTreeNode::Pointer m_pseudoSelection;
    OktTreeNode::Pointer m_itemInRename;
    OktTreeNode::Pointer m_renameRoot;
    OktTreeNode::Pointer m_menuItem;
    OktTreeNode::Pointer m_menuRoot;
    bool m_updateScheduled = false;
    bool m_inModalState = false;
    bool m_droppedRefresh = false;
    bool m_treeStatePreserved = false;
    unsigned m_idleSource = 0;
    int m_rebuilds = 0;
};
