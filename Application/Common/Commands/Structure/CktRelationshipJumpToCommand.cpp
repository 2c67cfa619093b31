/*
 * Resolves one end of the relationship that was primary in the selection at construction to a
 * topic, and makes that topic the selection. GetTarget does the resolving, and both GetMenuTitle
 * and Execute go through it, so the title names the topic that Execute would select. The
 * relationship is captured once, so later changes of the selection do not alter the target.
 */
#include "CktRelationshipJumpToCommand.h"

#include "CktBoundary.h"
#include "CktRelationship.h"
#include "CktRelationshipConnectionCommand.h"
#include "CktSelectionCommand.h"
#include "CktStringUtilities.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRelationshipJumpToCommand, CktCommand)

CktRelationshipJumpToCommand::CktRelationshipJumpToCommand(CktDocument* document, bool firstEnd)
    : CktCommand(document), m_firstEnd(firstEnd)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RELATIONSHIP_JUMP_TO"));
    if (document != nullptr) {
        CktSelectionCommand selection(document);
        m_pRelationship = selection.GetPrimaryRelationship();
    }
}

CktRelationshipJumpToCommand::~CktRelationshipJumpToCommand() = default;

CktTopic* CktRelationshipJumpToCommand::GetTarget() const
{
    // The member is kept as a plain data model object, so its type is tested here before the
    // downcast; null covers a missing document or selection.
    if (m_pRelationship == nullptr || !m_pRelationship->IsKindOf(&CktRelationship::classCktRelationship))
        return nullptr;
    CktRelationshipConnectionCommand connection(m_pDocument, static_cast<CktRelationship*>(m_pRelationship));
    CktDataModelObject* end = m_firstEnd ? connection.GetFirstConnectionObject() : connection.GetSecondConnectionObject();
    if (end == nullptr)
        return nullptr;
    if (end->IsKindOf(&CktTopic::classCktTopic))
        return static_cast<CktTopic*>(end);
    if (end->IsKindOf(&CktBoundary::classCktBoundary))
        return static_cast<CktBoundary*>(end)->GetContainingTopic();
    return nullptr;
}

CString CktRelationshipJumpToCommand::GetMenuTitle() const
{
    CString title;
    title.LoadString(CFSTR("IDS_RELATIONSHIP_JUMP_TO_PREFIX"));
    if (CktTopic* target = GetTarget()) {
        const CString text = target->GetTextProperty()->GetPlainText();
        // Line breaks are dropped, not replaced by a space: "Sales", a newline and "Plan" add
        // "SalesPlan". Without a target the title is the prefix alone.
        for (int index = 0; index < text.GetLength(); ++index) {
            const char16_t c = text.GetAt(index);
            if (c != u'\n' && c != u'\r' && c != u'\u2028')
                title += c;
        }
    }
    return CktStringUtilities::ShortenString(title, 48);
}

void CktRelationshipJumpToCommand::Execute()
{
    CktSelectionCommand selection(m_pDocument);
    if (CktTopic* target = GetTarget())
        selection.SelectTopic(target);
    CktCommand::Process(&selection);
}
