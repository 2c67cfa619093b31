/*
 * Creates a missing defaults group in the style of the document's map. CanExecute checks that the
 * group for the stored kind and level is absent, and Execute repeats that check itself before it
 * creates the group and fills it.
 */
#include "CktAddStyleCommand.h"

#include "CktDefaultsGroupProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleDefaultsUtilities.h"
#include "CktStyleGroupProperty.h"

#include <CoreFoundation/CFString.h>

CktAddStyleCommand::CktAddStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktCommand(document), m_kind(kind), m_level(level)
{
    CktStyleDefaultsUtilities::MakeEditable(m_kind, m_level);
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_STYLE"));
}

CktAddStyleCommand::~CktAddStyleCommand() = default;

bool CktAddStyleCommand::CanExecute()
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return style != nullptr && style->GetDefaultsGroupProperty(m_kind, m_level) == nullptr;
}

void CktAddStyleCommand::Execute()
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    // A group that already exists is left alone, because the reset below would overwrite the
    // values it holds.
    if (style == nullptr || style->GetDefaultsGroupProperty(m_kind, m_level) != nullptr)
        return;
    CktDefaultsGroupProperty* group = style->CreateOrGetDefaultsGroupProperty(m_kind, m_level);
    if (group == nullptr)
        return;
    // Level 0 and level 0xFFFFFFFF are filled from the defaults. Level 2, for example, takes the
    // other branch and starts from the values of its super level.
    if (m_level == 0 || m_level == 0xFFFFFFFF)
        group->ResetDefaultsGroupProperty();
    else
        group->ResetDefaultsGroupPropertyToSuperLevel();
}
