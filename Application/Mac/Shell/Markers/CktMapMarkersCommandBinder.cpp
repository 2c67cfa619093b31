/*
 * Turns the panel's menu actions into work on the selected item or the active document. Assigning
 * or removing a topic's marker, modifying, and adding a marker or group build a short-lived
 * command for ProcessCommand; renaming, deleting, sorting and exclusivity go through m_pController
 * to the panel. The document is looked up afresh on each call, never stored, so it may be absent
 * or change between an update and an execute. m_pController may be null too: updates that need it
 * then disable their item, and executes that need it do nothing.
 */
#include "CktMapMarkersCommandBinder.h"

#include "CCmdUI.h"
#include "CktAddIconMarkerGroupCommand.h"
#include "CktAddTextLabelMarkerGroupCommand.h"
#include "CktApplication.h"
#include "CktDocument.h"
#include "CktDynamicMarker.h"
#include "CktIconMarkersSet.h"
#include "CktInsertLegendCommand.h"
#include "CktInteractiveNewMarkerCommand.h"
#include "CktMapMarkerCommand.h"
#include "CktMarker.h"
#include "CktMarkerUtilities.h"
#include "CktMarkerViewController.h"
#include "CktTextLabelMarkersSet.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMapMarkersCommandBinder, CktCommandBinder)

CktMapMarkersCommandBinder::CktMapMarkersCommandBinder(CktMarkerViewController* controller) : m_pController(controller) {}

CktMapMarkersCommandBinder::~CktMapMarkersCommandBinder()
{
    // The controller is not owned here, so the pointer is only dropped, not deleted.
    m_pController = nullptr;
}

CktDocument* CktMapMarkersCommandBinder::GetDocument() const
{
    CktApplication* application = CktApplication::GetApplication();
    return application != nullptr ? application->GetActiveDocument() : nullptr;
}

CktCommandProcessor* CktMapMarkersCommandBinder::GetCommandProcessor()
{
    CktDocument* document = GetDocument();
    return document != nullptr ? document->GetCommandProcessor() : nullptr;
}

bool CktMapMarkersCommandBinder::IsKindOk() const
{
    // Fetched once, so that the null test and the three kind tests concern the same document.
    CktDocument* document = GetDocument();
    return document != nullptr && (document->IsMapDocument() || document->IsMapTemplateDocument() || document->IsMarkersSetDocument());
}

void CktMapMarkersCommandBinder::OnUpdateDocumentKind(CCmdUI* ui)
{
    ui->Enable(IsKindOk());
}

namespace CktMapMarkersCommandBinderDetail {
// The map-marker command for the object: a legend marker or a record of a used value; none else.
std::unique_ptr<CktMapMarkerCommand> MapMarkerCommand(CktDocument* document, CObject* object, uint32_t mode)
{
    // Both casts also fail on a null object, so the result is null for no selection as well as for
    // other kinds. Callers test the result, not the object.
    std::unique_ptr<CktMapMarkerCommand> command;
    if (auto* marker = dynamic_cast<CktMarker*>(object))
        command = std::make_unique<CktMapMarkerCommand>(document, marker);
    else if (auto* record = dynamic_cast<CktDynamicMarker*>(object))
        command = std::make_unique<CktMapMarkerCommand>(document, record);
    if (command != nullptr)
        command->SetMode(mode);
    return command;
}
}  // namespace CktMapMarkersCommandBinderDetail

// Builds the same command that MapMarker would run, asks it whether it can execute and discards
// it, so the menu state follows the command's own test. The kind check comes first because it also
// rules out a null document.
void CktMapMarkersCommandBinder::UpdateMapMarker(CCmdUI* ui, uint32_t mode)
{
    CObject* object = m_pController != nullptr ? m_pController->GetSelectedMarker() : nullptr;
    if (object == nullptr || !IsKindOk()) {
        ui->Enable(false);
        return;
    }
    auto command = CktMapMarkersCommandBinderDetail::MapMarkerCommand(GetDocument(), object, mode);
    ui->Enable(command != nullptr && command->CanExecute());
}

void CktMapMarkersCommandBinder::MapMarker(uint32_t mode)
{
    CObject* object = m_pController != nullptr ? m_pController->GetSelectedMarker() : nullptr;
    // The unique_ptr keeps ownership, so the command is destroyed right after ProcessCommand
    // returns.
    if (auto command = CktMapMarkersCommandBinderDetail::MapMarkerCommand(GetDocument(), object, mode))
        ProcessCommand(command.get());
}

// Assigning and removing differ only in the mode passed down.
void CktMapMarkersCommandBinder::OnUpdateAddToTopic(CCmdUI* ui) { UpdateMapMarker(ui, CktMapMarkerCommand::kAssign); }
void CktMapMarkersCommandBinder::OnAddToTopic() { MapMarker(CktMapMarkerCommand::kAssign); }
void CktMapMarkersCommandBinder::OnUpdateRemoveFromTopic(CCmdUI* ui) { UpdateMapMarker(ui, CktMapMarkerCommand::kRemove); }
void CktMapMarkersCommandBinder::OnRemoveFromTopic() { MapMarker(CktMapMarkerCommand::kRemove); }

void CktMapMarkersCommandBinder::OnUpdateRename(CCmdUI* ui) { ui->Enable(m_pController != nullptr && m_pController->CanRenameItem()); }
void CktMapMarkersCommandBinder::OnRename()
{
    if (m_pController != nullptr)
        m_pController->RenameItem();
}

// The group actions share the item's handlers, because the selected node itself answers whether it
// can be renamed or deleted.
void CktMapMarkersCommandBinder::OnUpdateRenameMarkerGroup(CCmdUI* ui) { OnUpdateRename(ui); }
void CktMapMarkersCommandBinder::OnRenameMarkerGroup() { OnRename(); }

void CktMapMarkersCommandBinder::OnUpdateModify(CCmdUI* ui) { ui->Enable(m_pController != nullptr && m_pController->CanModifyItem()); }
void CktMapMarkersCommandBinder::OnModify()
{
    CktDocument* document = GetDocument();
    if (document == nullptr || m_pController == nullptr)
        return;
    CktInteractiveModifyMarkerCommand command(document, m_pController);
    ProcessCommand(&command);
}

void CktMapMarkersCommandBinder::OnUpdateDelete(CCmdUI* ui) { ui->Enable(m_pController != nullptr && m_pController->CanDeleteItem()); }
void CktMapMarkersCommandBinder::OnDelete()
{
    if (m_pController != nullptr)
        m_pController->DeleteItem();
}

void CktMapMarkersCommandBinder::OnUpdateDeleteMarkerGroup(CCmdUI* ui) { OnUpdateDelete(ui); }
void CktMapMarkersCommandBinder::OnDeleteMarkerGroup() { OnDelete(); }

void CktMapMarkersCommandBinder::OnUpdateSortMarkerGroup(CCmdUI* ui) { ui->Enable(m_pController != nullptr && m_pController->CanSortItem()); }
void CktMapMarkersCommandBinder::OnSortMarkerGroup()
{
    if (m_pController != nullptr)
        m_pController->SortItem();
}

// Enabled only while the group is not exclusive, and its counterpart only while it is. The execute
// merely toggles, so these two opposite tests are what make each menu item end in the state it
// names: a non-exclusive group offers only this one, and toggling makes it exclusive.
void CktMapMarkersCommandBinder::OnUpdateMutuallyExclusive(CCmdUI* ui)
{
    ui->Enable(m_pController != nullptr && m_pController->CanChangeExclusivityItem() && !m_pController->IsExclusiveItem());
}

void CktMapMarkersCommandBinder::OnMutuallyExclusive()
{
    if (m_pController != nullptr)
        m_pController->ToggleExclusivityItem();
}

void CktMapMarkersCommandBinder::OnUpdateMutuallyNonExclusive(CCmdUI* ui)
{
    ui->Enable(m_pController != nullptr && m_pController->CanChangeExclusivityItem() && m_pController->IsExclusiveItem());
}

// The same toggle serves both directions; the update above keeps it from being offered on a
// non-exclusive group.
void CktMapMarkersCommandBinder::OnMutuallyNonExclusive() { OnMutuallyExclusive(); }

void CktMapMarkersCommandBinder::OnUpdateNewMarker(CCmdUI* ui)
{
    CObject* object = m_pController != nullptr ? m_pController->GetSelectedMarker() : nullptr;
    if (!IsKindOk() || object == nullptr) {
        ui->Enable(false);
        return;
    }
    // The title must stay a local until SetText returns, since GetUTF16Ptr points into it.
    const CString title = CktMarkerUtilities::GetNewMarkerDefaultName(object);
    ui->SetText(title.GetUTF16Ptr());
    // The text is set even when the item ends up disabled, here because the set is read-only or a
    // static group is already complete.
    ui->Enable(!CktMarkerUtilities::IsIconMarkersSetReadOnly(object) && !CktMarkerUtilities::IsStaticMarkerGroupComplete(GetDocument(), object));
}

void CktMapMarkersCommandBinder::OnNewMarker()
{
    CktDocument* document = GetDocument();
    if (document == nullptr || m_pController == nullptr)
        return;
    CktInteractiveNewMarkerCommand command(document, m_pController);
    ProcessCommand(&command);
}

void CktMapMarkersCommandBinder::OnUpdateNewTextLabelMarkerGroup(CCmdUI* ui) { ui->Enable(IsKindOk()); }

void CktMapMarkersCommandBinder::OnNewTextLabelMarkerGroup()
{
    if (!IsKindOk())
        return;
    CString name;
    name.LoadString(CFSTR("IDS_MAP_MARKERS_ICONS_GROUP_NAME"));
    CktAddTextLabelMarkerGroupCommand command(GetDocument(), name);
    ProcessCommand(&command);
    // Asked only after the command has run. Without a group there is nothing to rename, and
    // without a controller the group is added but no rename starts.
    if (command.GetGroup() != nullptr && m_pController != nullptr)
        m_pController->AddAndRename(command.GetGroup());
}

void CktMapMarkersCommandBinder::OnUpdateNewIconMarkerGroup(CCmdUI* ui) { ui->Enable(IsKindOk()); }

void CktMapMarkersCommandBinder::OnNewIconMarkerGroup()
{
    if (!IsKindOk())
        return;
    CString name;
    name.LoadString(CFSTR("IDS_MAP_MARKERS_ICONS_GROUP_NAME"));
    CktAddIconMarkerGroupCommand command(GetDocument(), name);
    ProcessCommand(&command);
    if (command.GetGroup() != nullptr && m_pController != nullptr)
        m_pController->AddAndRename(command.GetGroup());
}

void CktMapMarkersCommandBinder::OnUpdateInsertLegend(CCmdUI* ui)
{
    if (!IsKindOk()) {
        ui->Enable(false);
        return;
    }
    // Built only to be asked; this command is never run here.
    CktInsertLegendCommand command(GetDocument());
    ui->Enable(command.CanExecute());
}
