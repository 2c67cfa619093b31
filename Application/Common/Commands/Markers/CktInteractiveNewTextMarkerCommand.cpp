/*
 * Runs a modal dialog and turns its answer into up to three nested commands: make a group, add the
 * label to it, insert the label on the selected topics. The dialog's side can list groups and
 * check for labels through the query methods, and SetResult stores the answer that Apply reads.
 * Groups are known by their position in the map's collection, so an index holds only while that
 * collection keeps its order.
 */
#include "CktInteractiveNewTextMarkerCommand.h"

#include "CktAddTextLabelMarkerCommand.h"
#include "CktAddTextLabelMarkerGroupCommand.h"
#include "CktDialogData.h"
#include "CktDocument.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveNewTextMarkerCommand, CktCommand)

const char16_t CktInteractiveNewTextMarkerCommand::DialogControllerName[] = u"OktNewTextMarkerController";

CktInteractiveNewTextMarkerCommand::CktInteractiveNewTextMarkerCommand(CktDocument* document)
    : CktCommand(document), m_pWrapper(std::make_unique<CktMacDialogWrapper>(CString(DialogControllerName)))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MAP_MARKER"));
}

CktInteractiveNewTextMarkerCommand::~CktInteractiveNewTextMarkerCommand() = default;

CktTextLabelMarkersSet* CktInteractiveNewTextMarkerCommand::GroupAt(int32_t index) const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    // The property's presence is checked before it is fetched, so asking for a group of a map
    // without one ends here.
    if (index < 0 || map == nullptr || !map->HasMarkersSetGroupProperty())
        return nullptr;
    CktTextLabelMarkersSetCollection* groups = map->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets();
    int32_t at = 0;
    for (POSITION position = groups->GetHeadPosition(); position != nullptr; ++at) {
        CktTextLabelMarkersSet* group = groups->GetNext(position);
        if (at == index)
            return group;
    }
    return nullptr;
}

std::vector<CString> CktInteractiveNewTextMarkerCommand::GetGroupNames() const
{
    std::vector<CString> names;
    // GroupAt returns null one past the last group, which ends the loop; with 3 groups, index 3
    // stops it.
    for (int32_t index = 0; CktTextLabelMarkersSet* group = GroupAt(index); ++index)
        names.push_back(group->GetNameProperty()->m_name.GetValue());
    return names;
}

bool CktInteractiveNewTextMarkerCommand::GroupHasLabel(int32_t groupIndex, const CString& name) const
{
    CktTextLabelMarkersSet* group = GroupAt(groupIndex);
    if (group == nullptr)
        return false;
    CktTextLabelMarkerCollection* labels = group->GetTextLabelMarkers();
    for (POSITION position = labels->GetHeadPosition(); position != nullptr;)
        if (labels->GetNext(position)->GetNameProperty()->m_name.GetValue() == name)
            return true;
    return false;
}

void CktInteractiveNewTextMarkerCommand::SetResult(int32_t groupIndex, const CString& newGroupName, const CString& markerName)
{
    m_groupIndex = groupIndex;
    m_newGroupName = newGroupName;
    m_markerName = markerName;
}

void CktInteractiveNewTextMarkerCommand::Apply()
{
    if (m_markerName.IsEmpty())
        return;
    CktTextLabelMarkersSet* group = GroupAt(m_groupIndex);
    // Only -1 with a typed name makes a group. An index past the end, such as 5 with 3 groups,
    // also finds none, but then no group is made even if a name was typed.
    if (group == nullptr && m_groupIndex == -1 && !m_newGroupName.IsEmpty()) {
        CktAddTextLabelMarkerGroupCommand add(m_pDocument, m_newGroupName);
        CktCommand::Process(&add);
        group = add.GetGroup();
    }
    // Without a group the label is still put on the topics below; it just joins no group.
    if (group != nullptr) {
        CktAddTextLabelMarkerCommand add(m_pDocument, group, m_markerName);
        CktCommand::Process(&add);
    }
    // The cast gives 0xFFFFFFFF, the value of kNoGroup, so the label is appended.
    CktInsertTextLabelCommand insert(m_pDocument, m_markerName, static_cast<uint32_t>(-1));
    if (insert.CanExecute())
        CktCommand::Process(&insert);
}

void CktInteractiveNewTextMarkerCommand::Execute()
{
    if (m_pWrapper == nullptr || !m_pWrapper->HasController())
        return;
    // The command has to be in the dialog data before the first UpdateData and DoModal.
    m_pWrapper->GetData().m_pCommand = this;
    m_pWrapper->UpdateData(false);
    if (m_pWrapper->DoModal() != 1)
        return;
    // Apply has to come after this call, once the dialog's data has been taken over.
    m_pWrapper->UpdateData(true);
    Apply();
}
