/*
 * Selects the topics, boundaries and relationships that were not selected and drops those that
 * were. The constructor records the selection and Execute compares the document's objects with
 * that record. All changes go into one selection command, processed once at the end.
 */
#include "CktReverseSelectionCommand.h"

#include "CktBoundary.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktReverseSelectionCommand, CktCommand)

CktReverseSelectionCommand::CktReverseSelectionCommand(CktDocument* document)
    : CktCommand(document), m_pSelected(std::make_unique<CktDataModelObjectCollection>())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REVERSE_SELECT"));
    if (document == nullptr)
        return;
    // The selection is recorded at construction, so changes made between then and Execute do not
    // alter what is reversed.
    CktSelectionCommand selection(document);
    m_pSelection = selection.GetSelectionProperty();
    for (uint32_t index = 0; index < selection.GetSelectionCount(); ++index)
        m_pSelected->AddTail(selection.GetSelectedObjectAt(index));
}

CktReverseSelectionCommand::~CktReverseSelectionCommand() = default;

void CktReverseSelectionCommand::Execute()
{
    if (m_pDocument == nullptr)
        return;
    CktView* view = m_pDocument->GetActiveView();
    CktSelectionCommand selection(m_pDocument);
    // Clearing first is possible because the old selection lives on in m_pSelected.
    selection.ClearSelection();
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pDocument->CreateDataModelObjectCollection());
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object == nullptr
            || !(object->IsKindOf(&CktTopic::classCktTopic) || object->IsKindOf(&CktBoundary::classCktBoundary)
                 || object->IsKindOf(&CktRelationship::classCktRelationship)))
            continue;
        // Objects hidden in the active view stay unselected; without a view, visibility is not
        // asked for.
        if ((view == nullptr || view->IsObjectVisible(object, false)) && m_pSelected->Find(object) == nullptr)
            selection.AddToSelection(object);
    }
    CktCommand::Process(&selection);
}
