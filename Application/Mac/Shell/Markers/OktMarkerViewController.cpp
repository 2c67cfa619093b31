/*
 * Drives the markers panel: builds a tree from the document's legend, shows it in the outline and
 * turns clicks, menu choices and edits into document commands. A click or action puts its row in
 * m_pseudoSelection for the length of the call, asks the binder whether the command is enabled,
 * and then runs it. ScheduleRefresh saves the tree state and queues one idle rebuild. Rebuilds
 * wait while a name is edited or a modal action runs, and are queued again afterwards. As a
 * rebuild replaces the nodes, a menu or rename keeps its root along with its item.
 */
#include "OktMarkerViewController.h"

#include "CCmdUI.h"
#include "CktAddFillColorMarkerCommand.h"
#include "CktAddIconMarkerCommand.h"
#include "CktAddTaskPercentageMarkerCommand.h"
#include "CktAddTaskPriorityMarkerCommand.h"
#include "CktAddTaskResourceMarkerCommand.h"
#include "CktAddTextColorMarkerCommand.h"
#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktAssignMapMarkersCommand.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktDynamicFillColorMarker.h"
#include "CktDynamicIconMarker.h"
#include "CktDynamicMarker.h"
#include "CktDynamicTaskPercentageMarker.h"
#include "CktDynamicTaskPriorityMarker.h"
#include "CktDynamicTaskResourceMarker.h"
#include "CktDynamicTextColorMarker.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktIconMarkerGroupOptionsCommand.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktMap.h"
#include "CktMapMarkersCommandBinder.h"
#include "CktMarker.h"
#include "CktMarkerGroupNameCommand.h"
#include "CktMarkerNameCommand.h"
#include "CktMarkerTreeState.h"
#include "CktMarkerUtilities.h"
#include "CktMarkerViewController.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktMessageBox.h"
#include "CktNameProperty.h"
#include "CktRemoveIconMarkerGroupCommand.h"
#include "CktRemoveMarkerCommand.h"
#include "CktRemoveTextLabelMarkerGroupCommand.h"
#include "CktSaveMarkersTemplateCommand.h"
#include "CktSortMarkerGroupCommand.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"
#include "CktTaskResourceMarker.h"
#include "CktTextLabelMarkerGroupOptionsCommand.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "OktMarkerData.h"
#include "OktResources.h"

#include <AppKit/TlFileDialog.h>
#include <AppKit/TlMenu.h>
#include <CoreFoundation/CFString.h>
#include <glib.h>

#include <map>

namespace OktMarkerViewControllerDetail {

using Update = void (CktMapMarkersCommandBinder::*)(CCmdUI*);
using Execute = void (CktMapMarkersCommandBinder::*)();

// Ties an action name to the binder methods that enable it and run it, as member pointers called
// on m_binder.
struct Action {
    Update update;
    // The guard of the action when it differs from the menu's update.
    Update guard;
    // Null for the two file actions, which PerformAction recognises by name and runs itself before
    // it would reach this pointer.
    Execute execute;
    // Set when the action must run between BeginModalState and EndModalState, so that idle work in
    // a dialog's loop cannot replace the tree under it.
    bool modal;
};

const std::map<std::string, Action>& Actions()
{
    using B = CktMapMarkersCommandBinder;
    // For newMarker the menu entry follows OnUpdateNewMarker, but running it depends on
    // OnUpdateDocumentKind alone, so it can be performed where the menu would show it disabled.
    static const std::map<std::string, Action> actions = {
        {"addToTopic", {&B::OnUpdateAddToTopic, nullptr, &B::OnAddToTopic, false}},
        {"removeFromTopic", {&B::OnUpdateRemoveFromTopic, nullptr, &B::OnRemoveFromTopic, false}},
        {"rename", {&B::OnUpdateRename, nullptr, &B::OnRename, false}},
        {"renameMarkerGroup", {&B::OnUpdateRenameMarkerGroup, nullptr, &B::OnRenameMarkerGroup, false}},
        {"modify", {&B::OnUpdateModify, nullptr, &B::OnModify, true}},
        {"delete", {&B::OnUpdateDelete, nullptr, &B::OnDelete, false}},
        {"deleteMarkerGroup", {&B::OnUpdateDeleteMarkerGroup, nullptr, &B::OnDeleteMarkerGroup, true}},
        {"sortMarkerGroup", {&B::OnUpdateSortMarkerGroup, nullptr, &B::OnSortMarkerGroup, false}},
        {"mutuallyExclusiveMarkerGroup", {&B::OnUpdateMutuallyExclusive, nullptr, &B::OnMutuallyExclusive, false}},
        {"mutuallyNonExclusiveMarkerGroup", {&B::OnUpdateMutuallyNonExclusive, nullptr, &B::OnMutuallyNonExclusive, false}},
        {"newMarker", {&B::OnUpdateNewMarker, &B::OnUpdateDocumentKind, &B::OnNewMarker, true}},
        {"newTextLabelMarkerGroup", {&B::OnUpdateNewTextLabelMarkerGroup, nullptr, &B::OnNewTextLabelMarkerGroup, false}},
        {"newIconMarkerGroup", {&B::OnUpdateNewIconMarkerGroup, nullptr, &B::OnNewIconMarkerGroup, false}},
        {"assignMarkersFromFile", {&B::OnUpdateDocumentKind, nullptr, nullptr, false}},
        {"saveMarkersToFile", {&B::OnUpdateDocumentKind, nullptr, nullptr, false}},
    };
    return actions;
}

// "markers.modify" names the action "modify".
std::string ActionName(const std::string& detailed)
{
    // Cuts at the first dot only: "a.b.c" gives "b.c", and a name without a dot comes back whole.
    const size_t dot = detailed.find('.');
    return dot == std::string::npos ? detailed : detailed.substr(dot + 1);
}

// Null for a null node and for node data of another type. The pointer is borrowed from the node,
// so it must not be kept longer than the node.
OktMarkerData* DataOf(OktTreeNode* node)
{
    return node != nullptr ? dynamic_cast<OktMarkerData*>(node->GetNodeData().get()) : nullptr;
}

CString Text(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString());
}

TlMenu LoadMenu(const char* id)
{
    TlMenu menu;
    TlMenu::Load(OktResources::Path("MarkersPanel", "ui", "UI"), id, menu);
    return menu;
}

// Gives an empty string when no file was chosen, which AssignMarkersFromFile takes as a reason to
// stop.
std::string RunOpenPanel()
{
    const std::vector<std::string> paths =
        TlFileDialog::RunOpen(nullptr, Text("IDS_MARKERS_OPEN_LIST").GetUTF8(), {{Text("IDS_MARKERS_LIST_FORMAT").GetUTF8(), {"tlms"}}}, false);
    return paths.empty() ? std::string() : paths.front();
}

std::string RunSavePanel(const std::string& name)
{
    // RunSave needs somewhere to report the chosen format; with a single format offered, the
    // result is not looked at.
    size_t format = 0;
    return TlFileDialog::RunSave(nullptr, Text("IDS_MARKERS_SAVE_LIST").GetUTF8(), std::string(), name,
                                 {{Text("IDS_MARKERS_LIST_FORMAT").GetUTF8(), {"tlms"}}}, format);
}

}  // namespace OktMarkerViewControllerDetail

// The dialogs are called through these static pointers, so another function of the same signature
// can stand in for them. They are shared by all controllers, and an empty path means that nothing
// is to be done.
std::string (*OktMarkerViewController::s_runOpenPanel)() = &OktMarkerViewControllerDetail::RunOpenPanel;
std::string (*OktMarkerViewController::s_runSavePanel)(const std::string&) = &OktMarkerViewControllerDetail::RunSavePanel;

// The binder is built on the raw pointer of m_cppController. Members are initialised in the order
// of their declaration, so m_cppController has to be declared before m_binder.
OktMarkerViewController::OktMarkerViewController()
    : m_cppController(std::make_unique<CktMarkerViewController>(this)),
      m_binder(std::make_unique<CktMapMarkersCommandBinder>(m_cppController.get()))
{
}

// The idle source holds a plain pointer to this controller, so it must be removed before the
// members go, or GLib would call into a destroyed object.
OktMarkerViewController::~OktMarkerViewController()
{
    if (m_idleSource != 0)
        g_source_remove(m_idleSource);
    m_cppController->SetDocument(nullptr);
    m_root.reset();
}

// Switches the panel to another document, or to none with null. The call is ignored for the
// document already shown and during a modal action.
void OktMarkerViewController::SetDocument(CktDocument* document)
{
    if (document == m_document || m_inModalState)
        return;
    // The outline refers to the old tree's nodes until it has been reloaded.
    const OktTreeNode::Pointer shown = m_root;
    // The order matters: the state is saved while m_root still exists, and only then are the tree
    // and the items held for a menu or a rename let go, as they belong to the old document.
    if (m_document != nullptr) {
        m_cppController->SetDocument(nullptr);
        if (m_root != nullptr && m_document->GetDocumentCache() != nullptr)
            m_document->GetDocumentCache()->GetMarkerTreeState()->Save(*m_cppController);
        m_root.reset();
        m_pseudoSelection.reset();
        m_menuItem.reset();
        m_menuRoot.reset();
        m_itemInRename.reset();
        m_renameRoot.reset();
    }
    // By now m_root is null, so the PreserveTreeState call inside the refresh returns at once and
    // cannot save the old tree's state under the new document.
    m_document = document;
    RefreshForDocument(document);
    if (m_document != nullptr)
        m_cppController->SetDocument(m_document);
}

// Asks for a rebuild in idle time. Several calls before the idle runs lead to one rebuild: the
// first sets m_updateScheduled and the others return early.
void OktMarkerViewController::ScheduleRefresh()
{
    // Saved now rather than in the idle callback, because the document may change further before
    // the rebuild takes place.
    PreserveTreeState();
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    m_idleSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &OktMarkerViewController::OnIdleRefresh, this, nullptr);
}

int OktMarkerViewController::OnIdleRefresh(void* self)
{
    auto* controller = static_cast<OktMarkerViewController*>(self);
    // Cleared before the work, because returning G_SOURCE_REMOVE already ends this source. With
    // the id left in place, RefreshForDocument would try to remove the source that is running.
    controller->m_idleSource = 0;
    controller->DelayedRefresh();
    return G_SOURCE_REMOVE;
}

void OktMarkerViewController::DelayedRefresh()
{
    // A rebuild would take away the row being edited. Clearing the flag lets the ScheduleRefresh
    // call in EndRename or CancelRename queue the rebuild again.
    if (m_itemInRename != nullptr) {
        m_updateScheduled = false;
        return;
    }
    RefreshForDocument(m_document);
}

// Rebuilds the tree at once: save the state, build, reload the outline, restore the state. In a
// modal action it merely notes that a refresh is owed, and EndModalState schedules it.
void OktMarkerViewController::RefreshForDocument(CktDocument* document)
{
    if (m_inModalState) {
        // Idle work runs inside a dialog's own loop: the rebuild waits until the dialog is over.
        m_droppedRefresh = true;
    } else {
        PreserveTreeState();
        m_pseudoSelection.reset();
        // The outline refers to the old tree's nodes until it has been reloaded.
        const OktTreeNode::Pointer shown = m_root;
        // The controller passes itself as the supplier, so the fixed groups get the same record
        // objects in the new tree as in the old one.
        m_root = OktMarkerData::MarkerSetFromDocument(document, this);
        ++m_rebuilds;
        if (m_outline != nullptr)
            m_outline->ReloadData();
        // Restored after the reload, when the outline already shows the new tree. There is nothing
        // to restore without a tree or a document cache.
        if (m_root != nullptr && document != nullptr && document->GetDocumentCache() != nullptr)
            document->GetDocumentCache()->GetMarkerTreeState()->Restore(*m_cppController);
        // The saved state has been used, so the next request for a refresh must save afresh.
        m_treeStatePreserved = false;
    }
    m_updateScheduled = false;
    // A direct call, such as the one from AddAndRename, also settles a refresh that was still
    // queued. Left in place, the idle source would rebuild the tree a second time.
    if (m_idleSource != 0) {
        g_source_remove(m_idleSource);
        m_idleSource = 0;
    }
}

// Saves the tree state at most once between two rebuilds. If ScheduleRefresh is called three
// times, the first call saves and the other two find m_treeStatePreserved set.
void OktMarkerViewController::PreserveTreeState()
{
    if (m_root == nullptr || m_treeStatePreserved || m_document == nullptr || m_document->GetDocumentCache() == nullptr)
        return;
    m_document->GetDocumentCache()->GetMarkerTreeState()->Save(*m_cppController);
    m_treeStatePreserved = true;
}

// Returns false when a modal action is already running, so such actions do not nest. EndModalState
// must be called only after this returned true.
bool OktMarkerViewController::BeginModalState()
{
    if (m_inModalState)
        return false;
    m_inModalState = true;
    return true;
}

void OktMarkerViewController::EndModalState()
{
    m_inModalState = false;
    // The request is cleared before scheduling, so one dropped refresh, or several, lead to a
    // single new one.
    if (m_droppedRefresh) {
        m_droppedRefresh = false;
        ScheduleRefresh();
    }
}

// Null outside a click, a menu update or an action, as m_pseudoSelection is set just for those
// calls. A rebuild in the middle of an action clears it too.
CObject* OktMarkerViewController::GetSelectedMarker() const
{
    OktMarkerData* data = OktMarkerViewControllerDetail::DataOf(m_pseudoSelection.get());
    return data != nullptr ? data->GetMarker() : nullptr;
}

// The object of the group or root above the row; null for the root itself, which has no parent.
CObject* OktMarkerViewController::GetSelectedMarkerParent() const
{
    OktTreeNode* parent = m_pseudoSelection != nullptr ? m_pseudoSelection->GetNodeParent() : nullptr;
    OktMarkerData* data = OktMarkerViewControllerDetail::DataOf(parent);
    return data != nullptr ? data->GetMarker() : nullptr;
}

// Turns a raw node from the outline into an owning pointer. The node must already be owned by a
// shared_ptr, as shared_from_this requires.
OktTreeNode::Pointer OktMarkerViewController::Share(OktTreeNode* item) const
{
    return item != nullptr ? item->shared_from_this() : nullptr;
}


// Works as a toggle: the marker is added to the topics when adding is enabled, and otherwise
// removed when removing is enabled. A row that stands for neither a marker nor a used value does
// nothing.
void OktMarkerViewController::ClickItem(const OktTreeNode::Pointer& item)
{
    m_pseudoSelection = item;
    CObject* marker = GetSelectedMarker();
    if (dynamic_cast<CktMarker*>(marker) != nullptr || dynamic_cast<CktDynamicMarker*>(marker) != nullptr) {
        CCmdUI add;
        m_binder->OnUpdateAddToTopic(&add);
        if (add.IsEnabled()) {
            m_binder->OnAddToTopic();
        } else {
            // A fresh CCmdUI, so that the disabled state left by the first question cannot affect
            // the second.
            CCmdUI remove;
            m_binder->OnUpdateRemoveFromTopic(&remove);
            if (remove.IsEnabled())
                m_binder->OnRemoveFromTopic();
        }
    }
    m_pseudoSelection.reset();
}

// Returns false for an unknown name and leaves ui untouched. The binder methods take no row, so
// the caller sets m_pseudoSelection first, as MenuForItem does.
bool OktMarkerViewController::UpdateAction(const std::string& action, CCmdUI* ui)
{
    const auto& actions = OktMarkerViewControllerDetail::Actions();
    const auto found = actions.find(OktMarkerViewControllerDetail::ActionName(action));
    if (found == actions.end())
        return false;
    (m_binder.get()->*found->second.update)(ui);
    return true;
}

void OktMarkerViewController::PerformAction(const std::string& action, const OktTreeNode::Pointer& item)
{
    const std::string name = OktMarkerViewControllerDetail::ActionName(action);
    const auto& actions = OktMarkerViewControllerDetail::Actions();
    const auto found = actions.find(name);
    if (found == actions.end())
        return;
    // The binder's methods have no parameter for the row, so it is handed over through this member
    // until the end of the call.
    m_pseudoSelection = item;
    // Asked again even when the menu showed the entry enabled, since the document may have changed
    // while the menu was open.
    CCmdUI ui;
    (m_binder.get()->*(found->second.guard != nullptr ? found->second.guard : found->second.update))(&ui);
    if (ui.IsEnabled()) {
        // These two must be tested before the branches below, because their execute pointer is
        // null.
        if (name == "assignMarkersFromFile") {
            AssignMarkersFromFile();
        } else if (name == "saveMarkersToFile") {
            SaveMarkersToFile();
        } else if (!found->second.modal) {
            (m_binder.get()->*found->second.execute)();
        } else if (BeginModalState()) {
            (m_binder.get()->*found->second.execute)();
            EndModalState();
        }
    }
    m_pseudoSelection.reset();
}

// Loaded on first use and then shared. MenuForItem edits a copy, so the labels and states of one
// row never get into the template.
const TlMenu& OktMarkerViewController::GroupMenuTemplate()
{
    static const TlMenu menu = OktMarkerViewControllerDetail::LoadMenu("groupMenu");
    return menu;
}

const TlMenu& OktMarkerViewController::ItemMenuTemplate()
{
    static const TlMenu menu = OktMarkerViewControllerDetail::LoadMenu("itemMenu");
    return menu;
}

// Fills menu for the row and returns false when no entries are left, in which case the item
// remembered for PerformMenuAction stays as it was. A null item gets the group menu.
bool OktMarkerViewController::MenuForItem(const OktTreeNode::Pointer& item, TlMenu& menu)
{
    OktMarkerData* data = OktMarkerViewControllerDetail::DataOf(item.get());
    menu = data != nullptr && data->IsLeaf() ? ItemMenuTemplate() : GroupMenuTemplate();
    m_pseudoSelection = item;
    menu.ForEach([this](TlMenuItem& entry) {
        if (entry.kind != TlMenuItem::kItem)
            return;
        CCmdUI ui;
        // UpdateAction has to run first, as it fills ui; an entry whose action is not in the table
        // ends up disabled.
        entry.enabled = UpdateAction(entry.action, &ui) && ui.IsEnabled();
        // The binder may supply a label that depends on the row; without one the template's label
        // stays.
        if (ui.HasText() && !ui.GetText().IsEmpty())
            entry.label = ui.GetText().GetUTF8();
    });
    m_pseudoSelection.reset();
    menu.RemoveAdjacentSeparatorsAndEmptySubmenus();
    if (menu.items.empty())
        return false;
    // The menu's item is kept here, never written into the menu, with the tree it belongs to, so
    // that its parents stay valid.
    m_menuItem = item;
    m_menuRoot = m_root;
    return true;
}

void OktMarkerViewController::PerformMenuAction(const std::string& action)
{
    // A copy, so the node outlives the action even if m_menuItem is reset while the action runs.
    OktTreeNode::Pointer item = m_menuItem;
    // A tree rebuilt while the menu was open may have let the item's object go, so the object is
    // not looked at: only a row of the panel's own group records, which live on, is found again.
    if (item != nullptr && m_menuRoot != m_root) {
        OktMarkerData* data = OktMarkerViewControllerDetail::DataOf(item.get());
        CObject* marker = data != nullptr ? data->GetMarker() : nullptr;
        // IsGroupRecord compares addresses and never follows the pointer, so a stale one does no
        // harm here. After a rebuild, an action on the fill colour group goes to its new row,
        // while one on a single marker is dropped.
        OktTreeNode* again = IsGroupRecord(marker) ? OktMarkerData::TreeNodeForMarker(marker, m_root.get()) : nullptr;
        if (again == nullptr)
            return;
        item = Share(again);
    }
    PerformAction(action, item);
}

void OktMarkerViewController::RenameItem(OktTreeNode* item)
{
    RenameItem(Share(item));
}

void OktMarkerViewController::RenameItem(const OktTreeNode::Pointer& item)
{
    if (item == nullptr)
        return;
    // Set before editing starts: from here on DelayedRefresh holds rebuilds back. The root is kept
    // so that EndRename can tell whether the tree was replaced meanwhile.
    m_itemInRename = item;
    m_renameRoot = m_root;
    if (m_outline != nullptr)
        m_outline->EditItem(item.get());
}

// Takes the edited name and then schedules a refresh in any case, since one may have been held
// back during the edit.
void OktMarkerViewController::EndRename(OktTreeNode* item, const CString& name)
{
    // Holds the node through the command. The members are cleared before it runs, so a second
    // EndRename arriving meanwhile finds no rename in progress and does not apply the name twice.
    OktTreeNode::Pointer kept = m_itemInRename;
    const bool sameTree = m_renameRoot == m_root;
    m_itemInRename.reset();
    m_renameRoot.reset();
    // The name is applied only to the row whose edit was started, and only if a direct rebuild has
    // not replaced the tree since.
    if (kept != nullptr && kept.get() == item && sameTree)
        RenameItemWithString(item, name);
    // A flag without a queued source would make ScheduleRefresh return early and no rebuild would
    // come, so it is cleared first.
    if (m_updateScheduled && m_idleSource == 0)
        m_updateScheduled = false;
    ScheduleRefresh();
}

void OktMarkerViewController::CancelRename()
{
    if (m_itemInRename == nullptr)
        return;
    m_itemInRename.reset();
    m_renameRoot.reset();
    // Makes up for a rebuild that DelayedRefresh may have skipped during the edit.
    ScheduleRefresh();
}

// Chooses a command by the kind of object in the row. Groups and listed markers are renamed; a
// record of a used value other than a text label has no legend marker yet, so naming it adds one
// with that value. An empty name changes nothing.
void OktMarkerViewController::RenameItemWithString(OktTreeNode* item, const CString& name)
{
    using namespace OktMarkerViewControllerDetail;
    OktMarkerData* data = DataOf(item);
    CObject* object = data != nullptr ? data->GetMarker() : nullptr;
    // Taken from the root of the tree, so the command goes to the document this row was built
    // from.
    auto* document = m_root != nullptr ? dynamic_cast<CktDocument*>(DataOf(m_root.get())->GetMarker()) : nullptr;
    if (object == nullptr || document == nullptr || name.IsEmpty())
        return;
    std::unique_ptr<CktCommand> command;
    const auto isA = [object](const CRuntimeClass* runtimeClass) { return object->IsKindOf(runtimeClass); };
    if (auto* icons = dynamic_cast<CktIconMarkersSet*>(object)) {
        command = std::make_unique<CktMarkerGroupNameCommand>(document, icons, name);
    } else if (auto* labels = dynamic_cast<CktTextLabelMarkersSet*>(object)) {
        command = std::make_unique<CktMarkerGroupNameCommand>(document, labels, name);
    } else if (isA(CktStaticFillColorMarkerGroup::GetThisClass())) {
        // The fixed groups are identified to the command by a number instead of a set object, so
        // number and class must stay paired as they are here.
        command = std::make_unique<CktMarkerGroupNameCommand>(document, 1, name);
    } else if (isA(CktStaticTextColorMarkerGroup::GetThisClass())) {
        command = std::make_unique<CktMarkerGroupNameCommand>(document, 0, name);
    } else if (isA(CktStaticTaskPriorityMarkerGroup::GetThisClass())) {
        command = std::make_unique<CktMarkerGroupNameCommand>(document, 3, name);
    } else if (isA(CktStaticTaskPercentageMarkerGroup::GetThisClass())) {
        command = std::make_unique<CktMarkerGroupNameCommand>(document, 2, name);
    } else if (isA(CktStaticTaskResourceMarkerGroup::GetThisClass())) {
        command = std::make_unique<CktMarkerGroupNameCommand>(document, 4, name);
    } else if (isA(CktStaticIconMarkerGroup::GetThisClass())) {
        command = std::make_unique<CktMarkerGroupNameCommand>(document, 6, name);
    } else if (auto* resource = dynamic_cast<CktTaskResourceMarker*>(object)) {
        // An unchanged name ends here; otherwise the search for duplicates below could meet this
        // very marker and report an error.
        if (name == resource->GetNameProperty()->m_name.GetValue())
            return;
        // Resource names must be unique, both among the listed markers and among resources used on
        // topics without being listed. On a clash the user is told and the old name stays.
        if (CktMarkerUtilities::FindTaskResourceMarker(document, name, nullptr)
            || CktMarkerUtilities::IsUnlistedTaskResourceUsed(document, name, true)) {
            CktMessageBox::Show(Text("IDS_ERROR_RESOURCE_MARKER"), static_cast<uint32_t>(CktMessageBox::kOk) | CktMessageBox::kIconStop);
            return;
        }
        command = std::make_unique<CktMarkerNameCommand>(document, resource, name);
    } else if (auto* marker = dynamic_cast<CktMarker*>(object)) {
        command = std::make_unique<CktMarkerNameCommand>(document, marker, name);
    } else if (dynamic_cast<CktDynamicMarker*>(object) != nullptr && dynamic_cast<CktDynamicTaskResourceMarker*>(object) == nullptr
               && name == Text("IDS_MAP_MARKER_DEFAULT_ICON_MARKER_NAME")) {
        // Leaving the default name in place does not count as naming the value, so no marker is
        // added. Resource records are exempt from this test, as their name is their own.
        return;
    } else if (auto* icon = dynamic_cast<CktDynamicIconMarker*>(object)) {
        command = std::make_unique<CktAddIconMarkerCommand>(document, nullptr, name, icon->GetValue(), nullptr);
    } else if (auto* fill = dynamic_cast<CktDynamicFillColorMarker*>(object)) {
        command = std::make_unique<CktAddFillColorMarkerCommand>(document, name, fill->GetValue());
    } else if (auto* text = dynamic_cast<CktDynamicTextColorMarker*>(object)) {
        command = std::make_unique<CktAddTextColorMarkerCommand>(document, name, text->GetValue());
    } else if (auto* priority = dynamic_cast<CktDynamicTaskPriorityMarker*>(object)) {
        command = std::make_unique<CktAddTaskPriorityMarkerCommand>(document, name, priority->GetValue());
    } else if (auto* percentage = dynamic_cast<CktDynamicTaskPercentageMarker*>(object)) {
        // The record holds a task percentage value while the command is given a percent, hence the
        // conversion.
        command = std::make_unique<CktAddTaskPercentageMarkerCommand>(
            document, name, CktAppDataModelUtilities::TaskPercentageToPercent(percentage->GetValue()));
    } else if (auto* resourceRecord = dynamic_cast<CktDynamicTaskResourceMarker*>(object)) {
        command = std::make_unique<CktAddTaskResourceMarkerCommand>(document, name, resourceRecord->GetValue());
    } else if (auto* label = dynamic_cast<CktDynamicTextLabelMarker*>(object)) {
        command = std::make_unique<CktMarkerNameCommand>(document, label, name);
    }
    // Null when no branch matched the object. The command remains owned here and is destroyed on
    // return.
    if (command != nullptr && command->CanExecute())
        document->GetCommandProcessor()->ProcessCommand(command.get());
}

// Refreshes at once, because a new marker has no row to edit until the tree is rebuilt. During a
// modal action the rebuild is put off, so the old tree is searched and no edit starts if the
// marker is not in it.
void OktMarkerViewController::AddAndRename(CObject* marker)
{
    RefreshForDocument(m_document);
    if (OktTreeNode* node = OktMarkerData::TreeNodeForMarker(marker, m_root.get()))
        RenameItem(node);
}

// Deletes a marker straight away but asks before deleting a group. The command is made for the
// tree's document and run by the active document's command processor, so both must exist.
void OktMarkerViewController::DeleteItem(const OktTreeNode::Pointer& item)
{
    OktMarkerData* data = OktMarkerViewControllerDetail::DataOf(item.get());
    CktApplication* application = CktApplication::GetApplication();
    CktDocument* active = application != nullptr ? application->GetActiveDocument() : nullptr;
    auto* document = m_root != nullptr ? dynamic_cast<CktDocument*>(OktMarkerViewControllerDetail::DataOf(m_root.get())->GetMarker()) : nullptr;
    if (data == nullptr || !data->CanDelete() || active == nullptr || document == nullptr)
        return;
    CObject* object = data->GetMarker();
    if (auto* marker = dynamic_cast<CktMarker*>(object)) {
        CktRemoveMarkerCommand command(document, marker);
        active->GetCommandProcessor()->ProcessCommand(&command);
        return;
    }
    CString message;
    message.Format(OktMarkerViewControllerDetail::Text("IDS_MAP_MARKER_GROUP_DELETE_CONFIRMATION"), data->GetName().GetNativeString());
    const CString cancel = OktMarkerViewControllerDetail::Text("IDS_CANCEL_BUTTON");
    const CString remove = OktMarkerViewControllerDetail::Text("IDS_DELETE_BUTTON");
    // The captions are given in the order Cancel, Delete for an OK/Cancel box, so the button that
    // reads Delete answers kAnswerCancel. That is why this answer goes on to delete and the others
    // return.
    if (CktMessageBox::Show(message, static_cast<uint32_t>(CktMessageBox::kOkCancel) | CktMessageBox::kIconQuestion, 0, cancel.GetUTF16Ptr(), remove.GetUTF16Ptr())
        != CktMessageBox::kAnswerCancel)
        return;
    if (auto* icons = dynamic_cast<CktIconMarkersSet*>(object)) {
        CktRemoveIconMarkerGroupCommand command(document, icons);
        active->GetCommandProcessor()->ProcessCommand(&command);
    } else if (auto* labels = dynamic_cast<CktTextLabelMarkersSet*>(object)) {
        CktRemoveTextLabelMarkerGroupCommand command(document, labels);
        active->GetCommandProcessor()->ProcessCommand(&command);
    }
}

// Sorts in ascending order: a text label group by its own list, and whatever else CanSort allows
// by the map's list of resource markers.
void OktMarkerViewController::SortItem(const OktTreeNode::Pointer& item)
{
    OktMarkerData* data = OktMarkerViewControllerDetail::DataOf(item.get());
    CktDocument* document = m_document;
    if (data == nullptr || !data->CanSort() || document == nullptr || document->GetMap() == nullptr)
        return;
    std::unique_ptr<CktSortMarkerGroupCommand> command;
    if (auto* labels = dynamic_cast<CktTextLabelMarkersSet*>(data->GetMarker()))
        command = std::make_unique<CktSortMarkerGroupCommand>(document, labels->GetTextLabelMarkers());
    else
        command = std::make_unique<CktSortMarkerGroupCommand>(document, document->GetMap()->GetMarkersSetGroupProperty()->GetTaskResourceMarkers());
    command->SetAscending(true);
    CktCommand::ProcessInDocument(command.get());
}

// Sends the opposite of the current setting: a group that is mutually exclusive gets false, and
// the reverse.
void OktMarkerViewController::ToggleExclusivityItem(const OktTreeNode::Pointer& item)
{
    OktMarkerData* data = OktMarkerViewControllerDetail::DataOf(item.get());
    if (data == nullptr || !data->CanChangeExclusivity() || m_document == nullptr)
        return;
    if (auto* icons = dynamic_cast<CktIconMarkersSet*>(data->GetMarker())) {
        CktIconMarkerGroupOptionsCommand command(m_document, icons);
        command.SetMutuallyExclusive(!icons->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue());
        m_document->GetCommandProcessor()->ProcessCommand(&command);
    } else if (auto* labels = dynamic_cast<CktTextLabelMarkersSet*>(data->GetMarker())) {
        CktTextLabelMarkerGroupOptionsCommand command(m_document, labels);
        command.SetMutuallyExclusive(!labels->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue());
        m_document->GetCommandProcessor()->ProcessCommand(&command);
    }
}

// Takes the object's row out at once, without waiting for the idle rebuild, so that the outline no
// longer shows it. The root is left alone, as it stands for the whole document.
void OktMarkerViewController::ForgetObject(CObject* object)
{
    if (OktTreeNode* node = OktMarkerData::TreeNodeForMarker(object, m_root.get()); node != nullptr && node != m_root.get()) {
        // Keeps the removed node alive until the outline, which still refers to it, has been
        // reloaded.
        OktTreeNode::Pointer kept = Share(node);
        node->RemoveFromParent();
        if (m_outline != nullptr)
            m_outline->ReloadData();
    }
    // Comes after the removal, so the tree state is saved from a tree without the row.
    ScheduleRefresh();
}

void OktMarkerViewController::AssignMarkersFromFile()
{
    if (m_document == nullptr)
        return;
    const std::string path = s_runOpenPanel();
    if (path.empty())
        return;
    CktAssignMapMarkersCommand command(m_document, CString(path.c_str()));
    m_document->GetCommandProcessor()->ProcessCommand(&command);
}

void OktMarkerViewController::SaveMarkersToFile()
{
    if (m_document == nullptr)
        return;
    std::string name = m_document->GetTitle().GetUTF8();
    // Drops the title's last extension: "Plan.v2.doc" suggests "Plan.v2.tlms". A dot in first
    // place is kept, so ".plan" suggests ".plan.tlms".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    const std::string path = s_runSavePanel(name + ".tlms");
    if (path.empty())
        return;
    // The command takes folder and file apart: "/tmp/a.tlms" gives "/tmp" and "a.tlms", and a bare
    // "a.tlms" gets the current folder ".".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    CktSaveMarkersTemplateCommand command(m_document, CString(folder.c_str()), CString(file.c_str()));
    // The user chose the file in the save panel, which asked before replacing one.
    command.SetOverwriteAllowed(true);
    CktCommand::ProcessInDocument(&command);
}
