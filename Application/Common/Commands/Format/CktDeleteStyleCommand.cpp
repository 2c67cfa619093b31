/*
 * Deletes the defaults group that a kind and a level select in the style of the document's map.
 * The group is looked up when Execute runs, not when the command is built.
 */
#include "CktDeleteStyleCommand.h"

#include "CktDefaultsGroupProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleDefaultsUtilities.h"
#include "CktStyleGroupProperty.h"
#include "CktStyleSheetUndo.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDeleteStyleCommand, CktCommand)

CktDeleteStyleCommand::CktDeleteStyleCommand(CktDocument* document, EktStyleDefaults styleDefaults, uint32_t level)
    : CktCommand(document), m_styleDefaults(styleDefaults), m_level(level)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DELETE_STYLE"));
    // Works on the members, not the parameters, so Execute looks up the pair as this call leaves
    // it.
    CktStyleDefaultsUtilities::MakeEditable(m_styleDefaults, m_level);
}

CktDeleteStyleCommand::~CktDeleteStyleCommand() = default;

void CktDeleteStyleCommand::Execute()
{
    CktStyleGroupProperty* style = m_pDocument != nullptr && m_pDocument->GetMap() != nullptr ? m_pDocument->GetMap()->GetStyleGroupProperty() : nullptr;
    if (style == nullptr)
        return;
    if (CktDefaultsGroupProperty* group = style->GetDefaultsGroupProperty(m_styleDefaults, m_level)) {
        // Made only once a group is found, and before the delete, so that its lifetime spans the
        // change.
        const CktStyleSheetUndo undo(m_pDocument);
        group->Delete();
    }
}
