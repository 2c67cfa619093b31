/*
 * Sets one automatic routing value on the relationships of a collection. Construction reads the
 * starting value from the active view's selection, a caller may replace it with SetAutoRoute, and
 * ExecuteOnObject writes it to an object.
 */
#include "CktRelationshipAutoRoutingCommand.h"

#include "CktDocument.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRelationshipAutoRoutingCommand, CktCommand)

CktRelationshipAutoRoutingCommand::CktRelationshipAutoRoutingCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    ReadState();
}

CktRelationshipAutoRoutingCommand::CktRelationshipAutoRoutingCommand(CktDocument* document, CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, false, false, false)
{
    ReadState();
}

CktRelationshipAutoRoutingCommand::~CktRelationshipAutoRoutingCommand() = default;

// Takes the value as it stands and does not flip it, so a switch needs SetAutoRoute before the
// command runs. Without a document, a selection or a selected relationship it is false. The
// selection is consulted even when the caller supplied a collection.
void CktRelationshipAutoRoutingCommand::ReadState()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_RELATIONSHIP"));
    CktSelectionProperty* selection = m_pDocument != nullptr ? m_pDocument->GetActiveViewSelectionProperty() : nullptr;
    auto* relationship = selection != nullptr ? dynamic_cast<CktRelationship*>(selection->GetPrimaryDataModelObjectOfType(
                                                    CktRelationship::GetThisSchemaTypeMap()))
                                              : nullptr;
    m_autoRoute = relationship != nullptr && relationship->GetAutoRoute();
}

bool CktRelationshipAutoRoutingCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    // The second argument is left untouched, so the caller's value for it stands.
    return object != nullptr && object->IsKindOf(&CktRelationship::classCktRelationship);
}

void CktRelationshipAutoRoutingCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        relationship->SetAutoRoute(m_autoRoute);
}
