/*
 * Writes two flags of an icon group, after comparing the wanted values with the group's present
 * ones. Wanted values are read from the group on construction, so a flag the caller leaves alone
 * is written back unchanged, that is, not at all.
 */
#include "CktIconMarkerGroupOptionsCommand.h"

#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktIconMarkerGroupOptionsCommand, CktCommand)

CktIconMarkerGroupOptionsCommand::CktIconMarkerGroupOptionsCommand(CktDocument* document, CktIconMarkersSet* group)
    : CktCommand(document), CktObjectModelCommand(this), m_pGroup(group)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_ICON_MARKER_GROUP_OPTIONS"));
    if (group != nullptr) {
        m_mutuallyExclusive = group->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue();
        m_readOnly = group->GetIconMarkersSetOptionsProperty()->m_readOnly.GetValue();
    }
}

CktIconMarkerGroupOptionsCommand::~CktIconMarkerGroupOptionsCommand() = default;

bool CktIconMarkerGroupOptionsCommand::CanExecute()
{
    if (m_pGroup == nullptr)
        return false;
    CktIconMarkersSetOptionsProperty* options = m_pGroup->GetIconMarkersSetOptionsProperty();
    // Refused is only a change of exclusiveness on a read-only group that is to stay read-only.
    // With read-only set and exclusive off, asking for exclusive on is refused, but asking for it
    // together with read-only off passes.
    if (m_mutuallyExclusive == options->m_mutuallyExclusive.GetValue() || !m_readOnly)
        return true;
    return !options->m_readOnly.GetValue();
}

void CktIconMarkerGroupOptionsCommand::Execute()
{
    if (m_pGroup != nullptr) {
        CktIconMarkersSetOptionsProperty* options = m_pGroup->GetIconMarkersSetOptionsProperty();
        // Each flag is written only when it differs, so an unchanged option is not touched.
        if (options->m_mutuallyExclusive.GetValue() != m_mutuallyExclusive)
            options->m_mutuallyExclusive.SetValue(m_mutuallyExclusive);
        if (options->m_readOnly.GetValue() != m_readOnly)
            options->m_readOnly.SetValue(m_readOnly);
    }
    m_firstFlag = true;
}
