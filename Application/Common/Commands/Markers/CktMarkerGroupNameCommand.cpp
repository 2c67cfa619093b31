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

CktMarkerGroupNameCommand::CktMarkerGroupNameCommand(CktDocument* document, uint32_t listKind, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this)
{
    CktMarkersSetGroupProperty* legend = document != nullptr && document->GetMap() != nullptr
                                             ? document->GetMap()->GetMarkersSetGroupProperty()
                                             : nullptr;
    if (legend != nullptr) {
        switch (listKind) {
        case 0: m_pNameProperty = legend->GetTextColorMarkersNameProperty(); break;
        case 1: m_pNameProperty = legend->GetFillColorMarkersNameProperty(); break;
        case 2: m_pNameProperty = legend->GetTaskPercentageMarkersNameProperty(); break;
        case 3: m_pNameProperty = legend->GetTaskPriorityMarkersNameProperty(); break;
        case 4: m_pNameProperty = legend->GetTaskResourceMarkersNameProperty(); break;
        case 5: m_pNameProperty = legend->GetTaskCategoryMarkersNameProperty(); break;
        case 6: m_pNameProperty = legend->GetIconMarkersNameProperty(); break;
        default: break;
        }
    }
    TakeName(name);
}

CktMarkerGroupNameCommand::CktMarkerGroupNameCommand(CktDocument* document, CktIconMarkersSet* group, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_pNameProperty(group != nullptr ? group->GetNameProperty() : nullptr),
      m_pIconGroup(group)
{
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
    if (m_newName.IsEmpty() && m_pNameProperty != nullptr)
        m_newName = m_pNameProperty->m_name.GetValue();
}

bool CktMarkerGroupNameCommand::CanExecute()
{
    return m_pNameProperty != nullptr && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pIconGroup);
}

void CktMarkerGroupNameCommand::Execute()
{
    if (m_pNameProperty != nullptr && m_pNameProperty->m_name.GetValue() != m_newName)
        m_pNameProperty->m_name.SetValue(m_newName);
    m_firstFlag = true;
}
