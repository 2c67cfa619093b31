/*
 * Collects boundaries from the active view's selection at construction and later hands them to a
 * CktDeleteCommand. Selection changes made after construction therefore do not alter what is
 * deleted.
 */
#include "CktDeleteBoundaryCommand.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDeleteBoundaryCommand, CktCommand)

CktDeleteBoundaryCommand::CktDeleteBoundaryCommand(CktDocument* document)
    : CktCommand(document), m_pBoundaries(new CktDataModelObjectCollection())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DELETE_BOUNDARY"));
    CktSelectionProperty* selection = document != nullptr ? document->GetActiveViewSelectionProperty() : nullptr;
    if (selection == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> selected(selection->CreateDataModelObjectCollection());
    // Selecting a topic together with its own boundary offers that boundary twice, but it is added
    // once. Null is skipped, which covers topics without a boundary.
    auto addOnce = [this](CktDataModelObject* boundary) {
        if (boundary != nullptr && m_pBoundaries->Find(boundary) == nullptr)
            m_pBoundaries->AddTail(boundary);
    };
    for (POSITION pos = selected->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = selected->GetNext(pos);
        if (object == nullptr)
            continue;
        if (object->IsKindOf(&CktBoundary::classCktBoundary))
            addOnce(object);
        else if (object->IsKindOf(&CktTopic::classCktTopic))
            addOnce(static_cast<CktTopic*>(object)->GetBoundaryProperty()->GetBoundary());
    }
}

CktDeleteBoundaryCommand::~CktDeleteBoundaryCommand()
{
    delete m_pBoundaries;
}

bool CktDeleteBoundaryCommand::CanExecute()
{
    return !m_pBoundaries->IsEmpty();
}

void CktDeleteBoundaryCommand::Execute()
{
    if (m_pBoundaries->IsEmpty())
        return;
    // The last argument asks for a new selection afterwards: the nearest surviving ancestor, if
    // there is one, of the last boundary collected.
    CktDeleteCommand remove(m_pDocument, m_pBoundaries, true);
    CktCommand::Process(&remove);
}
