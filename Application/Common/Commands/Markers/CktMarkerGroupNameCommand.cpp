/*
 * Renames one legend group by writing its name property. A command built on an icon or text-label
 * group gets that property at construction; one built on a list number leaves it null and looks it
 * up from the map in Execute. That is why CanExecute tests the two cases differently. The name is
 * written only when it is not empty and differs from the stored one.
 */
#include "CktMarkerGroupNameCommand.h"

#include "CktDocument.h"
#include "CktIconMarkersSet.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTextLabelMarkersSet.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMarkerGroupNameCommand, CktCommand)

namespace CktMarkerGroupNameDetail {
CktNameProperty* NameOfList(CktMarkersSetGroupProperty* legend, uint32_t listKind)
{
    switch (listKind) {
    case 0: return legend->GetTextColorMarkersNameProperty();
    case 1: return legend->GetFillColorMarkersNameProperty();
    case 2: return legend->GetTaskPercentageMarkersNameProperty();
    case 3: return legend->GetTaskPriorityMarkersNameProperty();
    case 4: return legend->GetTaskResourceMarkersNameProperty();
    case 5: return legend->GetTaskCategoryMarkersNameProperty();
    case 6: return legend->GetIconMarkersNameProperty();
    default: return nullptr;
    }
}
}  // namespace CktMarkerGroupNameDetail

CktMarkerGroupNameCommand::CktMarkerGroupNameCommand(CktDocument* document, uint32_t listKind, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_listKind(listKind)
{
    // The list's name is made, when the legend has none yet, only while the command runs.
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RENAME_MARKERS_GROUP"));
    m_newName = name;
}

CktMarkerGroupNameCommand::CktMarkerGroupNameCommand(CktDocument* document, CktIconMarkersSet* group, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_pNameProperty(group != nullptr ? group->GetNameProperty() : nullptr),
      m_pIconGroup(group)
{
    // The name property is already set by the initialiser list here, and TakeName needs it to fall
    // back on.
    TakeName(name);
}

CktMarkerGroupNameCommand::CktMarkerGroupNameCommand(CktDocument* document, CktTextLabelMarkersSet* group, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_pNameProperty(group != nullptr ? group->GetNameProperty() : nullptr)
{
    TakeName(name);
}

CktMarkerGroupNameCommand::~CktMarkerGroupNameCommand() = default;

void CktMarkerGroupNameCommand::TakeName(const CString& name)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RENAME_MARKERS_GROUP"));
    m_newName = name;
    // An empty name turns into the present one, so Execute finds no difference and writes nothing.
    if (m_newName.IsEmpty() && m_pNameProperty != nullptr)
        m_newName = m_pNameProperty->m_name.GetValue();
}

bool CktMarkerGroupNameCommand::CanExecute()
{
    // A fixed list is judged by its number and the presence of a map alone; kind 7, for example,
    // is refused.
    if (m_listKind != kNoList)
        return m_listKind <= 6 && m_pDocument != nullptr && m_pDocument->GetMap() != nullptr;
    // For a text-label group m_pIconGroup is null, which the read-only test answers with false.
    return m_pNameProperty != nullptr && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pIconGroup);
}

using CktMarkerGroupNameDetail::NameOfList;

void CktMarkerGroupNameCommand::Execute()
{
    // kNoList is 0xFFFFFFFF and so fails this test too, which keeps the property that a group
    // constructor stored.
    if (m_listKind <= 6 && m_pDocument != nullptr && m_pDocument->GetMap() != nullptr)
        m_pNameProperty = NameOfList(m_pDocument->GetMap()->GetMarkersSetGroupProperty(), m_listKind);
    // An empty name keeps the current one.
    if (m_pNameProperty != nullptr && !m_newName.IsEmpty() && m_pNameProperty->m_name.GetValue() != m_newName)
        m_pNameProperty->m_name.SetValue(m_newName);
    m_firstFlag = true;
}
