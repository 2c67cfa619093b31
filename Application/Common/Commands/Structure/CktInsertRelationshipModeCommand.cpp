/*
 * Switches the active map view into drawing a relationship, leaving the relationship itself to the
 * view's editor. CanExecute asks whether drawing makes sense, Execute starts the mode, and
 * IsModeActive reads the state back from the editor, so nothing about the mode is stored here.
 */
#include "CktInsertRelationshipModeCommand.h"

#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktTopic.h"
#include "CktView.h"
#include "CktVisibilityCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertRelationshipModeCommand, CktCommand)

CktInsertRelationshipModeCommand::CktInsertRelationshipModeCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERTRELATIONSHIP"));
}

CktInsertRelationshipModeCommand::~CktInsertRelationshipModeCommand() = default;

bool CktInsertRelationshipModeCommand::CanExecute()
{
    if (m_pDocument == nullptr)
        return false;
    CktVisibilityCommand visibility(m_pDocument);
    // While relationships are hidden, a newly drawn one could not be seen.
    if (CktVisibilityCommand::IsRelationshipsHidden(&visibility))
        return false;
    CktView* view = m_pDocument->GetActiveView();
    if (view == nullptr)
        return true;
    // Two shown topics are enough: the walk of the registry ends at the second.
    int32_t shown = 0;
    // The callback returns true to go on. With topics shown, hidden, shown it returns true, true,
    // false, and shown ends at 2; a single shown topic leaves it at 1, too few to join.
    m_pDocument->ForEachDataModelObjectOfTypeWhile(CktTopic::GetThisSchemaTypeMap(), [&](CktDataModelObject* topic) {
        if (!view->IsTopicHiddenInView(static_cast<CktTopic*>(topic)))
            ++shown;
        return shown < 2;
    });
    return shown > 1;
}

void CktInsertRelationshipModeCommand::Execute()
{
    // Does nothing when the active view is not a map view, although CanExecute does not test for
    // that.
    if (auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr; controller != nullptr)
        controller->StartRelationshipMode();
}

bool CktInsertRelationshipModeCommand::IsModeActive()
{
    auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr;
    if (controller == nullptr || controller->GetInteractionManagers() == nullptr)
        return false;
    return controller->GetInteractionManagers()->GetRelationshipEditor()->IsCreating();
}
