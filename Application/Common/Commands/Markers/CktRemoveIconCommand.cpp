/*
 * Removes one icon from a topic by its index, with CanExecute as the range check both for callers
 * and for Execute itself.
 */
#include "CktRemoveIconCommand.h"

#include "CktIconsProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveIconCommand, CktCommand)

CktRemoveIconCommand::CktRemoveIconCommand(CktDocument* document, CktTopic* topic, int32_t index)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(topic), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ICON"));
}

CktRemoveIconCommand::~CktRemoveIconCommand() = default;

bool CktRemoveIconCommand::CanExecute()
{
    CktIconsProperty* icons = m_pTopic != nullptr ? m_pTopic->FindIconsProperty() : nullptr;
    // With three icons, index 2 passes while 3 and -1 are refused; the sign is tested before the
    // cast to unsigned.
    return icons != nullptr && m_index >= 0 && static_cast<uint32_t>(m_index) < icons->GetIconsCount();
}

void CktRemoveIconCommand::Execute()
{
    // An index the topic does not have removes nothing.
    if (CanExecute())
        m_pTopic->FindIconsProperty()->RemoveIconAt(static_cast<uint32_t>(m_index));
    // Set whether or not an icon was removed.
    m_firstFlag = true;
}
