#include "CktModifyIconMarkerCommand.h"

#include "CktAddIconMarkerCommand.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkersSet.h"
#include "CktMarkerUtilities.h"
#include "CktNameProperty.h"
#include "CktRemoveMarkerCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktModifyIconMarkerCommand, CktCommand)

CktModifyIconMarkerCommand::CktModifyIconMarkerCommand(CktDocument* document, CktIconMarkersSet* group, CktIconMarker* marker,
                                                       CktGraphicsImage* picture, const CString& name)
    : CktCommand(document), m_newName(name), m_pPicture(picture), m_pMarker(marker), m_pGroup(group)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
    if (marker != nullptr) {
        if (m_pPicture == nullptr)
            m_pPicture = dynamic_cast<CktGraphicsImage*>(marker->GetImageObject());
        m_formerName = marker->GetNameProperty()->m_name.GetValue();
    }
    if (m_newName.IsEmpty())
        m_newName = m_formerName;
}

CktModifyIconMarkerCommand::~CktModifyIconMarkerCommand() = default;

bool CktModifyIconMarkerCommand::CanExecute()
{
    if (m_pMarker == nullptr || m_pPicture == nullptr || m_newName.IsEmpty())
        return false;
    return !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pMarker) && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pGroup);
}

void CktModifyIconMarkerCommand::Execute()
{
    if (m_pMarker == nullptr || m_pPicture == nullptr)
        return;
    // The new marker goes in just before the old one, which goes afterwards: a custom picture
    // belongs to the old marker and must be copied before that one is deleted.
    CktAddIconMarkerCommand add(m_pDocument, m_pGroup, m_newName, m_pPicture, m_pMarker);
    CktCommand::Process(&add);
    CktRemoveMarkerCommand remove(m_pDocument, m_pMarker);
    CktCommand::Process(&remove);
    m_pNewMarker = add.GetMarker();
    m_made = m_pNewMarker != nullptr;
}
