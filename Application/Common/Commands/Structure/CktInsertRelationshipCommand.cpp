/*
 * Joins two objects by a relationship and then finishes it in a fixed order: its offsets are
 * arranged, then a callout is inserted if wanted, then the result is selected. The command keeps
 * the two ends as given at construction and remembers the new relationship and callout for its
 * getters.
 */
#include "CktInsertRelationshipCommand.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktArrangeOffsetCommand.h"
#include "CktDocument.h"
#include "CktInsertTopicCommand.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertRelationshipCommand, CktCommand)

CktInsertRelationshipCommand::CktInsertRelationshipCommand(CktDocument* document, CktDataModelObject* from, CktDataModelObject* to)
    : CktCommand(document), CktObjectModelCommand(this), m_pFrom(from), m_pTo(to)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERTRELATIONSHIP"));
    // Without application options the callout stays off; SetAddCallout can still change either
    // outcome before Execute.
    if (const CktApplicationOptions* options = CktApplication::GetOptions())
        m_addCallout = options->GetAutoInsertCalloutRelationships();
}

CktInsertRelationshipCommand::~CktInsertRelationshipCommand() = default;

bool CktInsertRelationshipCommand::CanExecute()
{
    return m_pDocument != nullptr && m_pDocument->GetMap() != nullptr && m_pFrom != nullptr && m_pTo != nullptr;
}

void CktInsertRelationshipCommand::Execute()
{
    if (!CanExecute())
        return;
    m_pNewRelationship = m_pDocument->GetMap()->AddRelationship(m_pFrom, m_pTo, nullptr);
    if (m_pNewRelationship == nullptr)
        return;
    CktArrangeOffsetCommand arrange(m_pDocument, m_pNewRelationship);
    CktCommand::Process(&arrange);
    if (m_addCallout) {
        CktInsertTopicCommand callout(m_pDocument, m_pNewRelationship);
        callout.m_mode = CktInsertTopicCommand::kCallout;
        // One flag steers both branches: with a callout the new callout topic takes the selection,
        // without one the relationship itself does.
        callout.SetSelectNewTopic(m_secondFlag);
        CktCommand::Process(&callout);
        // Null when the insert command declined, while the relationship stays in the map.
        m_pNewCalloutTopic = callout.GetNewTopic();
    } else if (m_secondFlag) {
        if (CktSelectionProperty* selection = m_pDocument->GetActiveViewSelectionProperty())
            selection->SetDataModelObject(m_pNewRelationship);
    }
}
