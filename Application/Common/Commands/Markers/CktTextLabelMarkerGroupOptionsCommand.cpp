/*
 * Writes one option of a text-label group, comparing first so that an unchanged choice leaves the
 * property alone. The constructor copies the group's present value, so a command run without a
 * call to SetMutuallyExclusive writes nothing unless the group has changed meanwhile.
 */
#include "CktTextLabelMarkerGroupOptionsCommand.h"

#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktTextLabelMarkerGroupOptionsCommand, CktCommand)

CktTextLabelMarkerGroupOptionsCommand::CktTextLabelMarkerGroupOptionsCommand(CktDocument* document, CktTextLabelMarkersSet* group)
    : CktCommand(document), CktObjectModelCommand(this), m_pGroup(group)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_TEXT_MARKER_GROUP_OPTIONS"));
    // With no group the option keeps its initial false, and Execute skips the write.
    if (group != nullptr)
        m_mutuallyExclusive = group->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue();
}

CktTextLabelMarkerGroupOptionsCommand::~CktTextLabelMarkerGroupOptionsCommand() = default;

void CktTextLabelMarkerGroupOptionsCommand::Execute()
{
    if (m_pGroup != nullptr) {
        CktTextLabelMarkersSetOptionsProperty* options = m_pGroup->GetTextLabelMarkersSetOptionsProperty();
        if (options->m_mutuallyExclusive.GetValue() != m_mutuallyExclusive)
            options->m_mutuallyExclusive.SetValue(m_mutuallyExclusive);
    }
    m_firstFlag = true;
}
