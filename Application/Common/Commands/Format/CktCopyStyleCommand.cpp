/*
 * Replaces the target document's style group with a copy of the source document's. A temporary
 * style is built from the source group in the source's context and cloned into the target's
 * context; the group is then detached from the clone and handed to the target. If this changes the
 * growth direction, a further command is processed for the structure.
 */
#include "CktCopyStyleCommand.h"

#include "CktApplyStructureGrowthCommand.h"
#include "CktAssignStyleCommand.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyle.h"
#include "CktStyleGroupProperty.h"
#include "CktStyleSheetUndo.h"
#include "CktXmlException.h"
#include "CktXmlNodeOwner.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktCopyStyleCommand, CktCommand)

CktCopyStyleCommand::CktCopyStyleCommand(CktDocument* target, CktDocument* source)
    : CktCommand(target), m_sourceDocument(source)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STORE_DOCUMENT"));
}

CktCopyStyleCommand::~CktCopyStyleCommand() = default;

void CktCopyStyleCommand::Execute()
{
    CktMap* source = m_sourceDocument != nullptr ? m_sourceDocument->GetMap() : nullptr;
    if (m_pDocument == nullptr || source == nullptr || source->GetStyleGroupProperty() == nullptr)
        return;
    // Must be read before the style group is replaced, as it is the value the later comparison
    // needs.
    const int32_t growth = CktAssignStyleCommand::GetGrowthDirection(m_pDocument);
    try {
        const CktStyleSheetUndo undo(m_pDocument);
        CktXmlNodeOwner<CktStyle> first(CktStyle::New(m_sourceDocument->GetContext(), source->GetStyleGroupProperty()));
        CktXmlNodeOwner<CktXmlElement> copy(first->CloneToContext(m_pDocument->GetContext()));
        first.reset();
        auto* style = dynamic_cast<CktStyle*>(copy.get());
        if (style == nullptr)
            return;
        m_pDocument->SetStyleGroupProperty(style->DetachStyleGroupProperty());
    } catch (const CktXmlException&) {
        // The target keeps its sheet.
        return;
    }
    // Reached only after the new group was set, since the early exits and the handler above
    // return.
    if (CktAssignStyleCommand::GetGrowthDirection(m_pDocument) != growth) {
        CktApplyStructureGrowthCommand structure(m_pDocument);
        CktCommand::ProcessInDocument(&structure);
    }
}
