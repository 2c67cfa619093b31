/*
 * Reads and changes the selection of one view of a document. Attach finds the view and then the
 * selection kept for it on the map; if either is lacking, queries answer as for an empty selection
 * and changes do nothing. Changes are made at once, not in Execute. The methods that set or add
 * objects remember the last one, and Execute scrolls the view to it.
 */
#include "CktSelectionCommand.h"

#include "CktBoundary.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectCollectionUtilities.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSelectionCommand, CktCommand)

CktSelectionCommand::CktSelectionCommand(CktDocument* document) : CktCommand(document), CktObjectModelCommand(this)
{
    Attach(-1);
}

CktSelectionCommand::CktSelectionCommand(CktDocument* document, int32_t viewIndex)
    : CktCommand(document), CktObjectModelCommand(this)
{
    Attach(viewIndex);
}

CktSelectionCommand::~CktSelectionCommand() = default;

void CktSelectionCommand::Attach(int32_t viewIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SELECT"));
    if (m_pDocument == nullptr)
        return;
    // The view is set even when no map is found, so the command may have a view but no selection.
    m_pView = viewIndex < 0 ? m_pDocument->GetActiveView() : m_pDocument->GetView(static_cast<uint32_t>(viewIndex));
    CktMap* map = m_pDocument->GetMap();
    if (m_pView == nullptr || map == nullptr)
        return;
    // The map is asked by view index, so the view decides which selection the command works on.
    if (CktMapViewGroupProperty* group = map->GetViewGroupProperty(m_pView->GetViewIndex(), true))
        m_pSelection = group->GetSelectionProperty();
}

// Runs one yes-or-no query of the utilities class, given as a member pointer, over the selected
// objects. The collection is fetched anew for each call and freed on return, so nothing is cached
// between calls. Without a selection property the answer is false.
template <class TQuery>
bool CktSelectionCommand::AskSelected(TQuery query)
{
    if (m_pSelection == nullptr)
        return false;
    std::unique_ptr<CktDataModelObjectCollection> selected(m_pSelection->CreateDataModelObjectCollection());
    CktDataModelObjectCollectionUtilities utilities(selected.get());
    return (utilities.*query)();
}

// The remembered object is kept, so clearing does not cancel a scroll that an earlier call set up.
void CktSelectionCommand::ClearSelection()
{
    if (m_pSelection != nullptr)
        m_pSelection->RemoveAllDataModelObjects();
}

bool CktSelectionCommand::IsSelected(CktDataModelObject* object)
{
    return m_pSelection != nullptr && m_pSelection->HasDataModelObject(object);
}

bool CktSelectionCommand::HasTopic() { return AskSelected(&CktDataModelObjectCollectionUtilities::HasTopic); }
bool CktSelectionCommand::HasFloatingTopic() { return AskSelected(&CktDataModelObjectCollectionUtilities::HasFloatingTopic); }
bool CktSelectionCommand::HasNonRootTopic() { return AskSelected(&CktDataModelObjectCollectionUtilities::HasNotRootTopic); }
bool CktSelectionCommand::HasNonFloatingTopic()
{
    return AskSelected(&CktDataModelObjectCollectionUtilities::HasNotFloatingTopic);
}
bool CktSelectionCommand::HasRelationship() { return AskSelected(&CktDataModelObjectCollectionUtilities::HasRelationship); }
bool CktSelectionCommand::HasBoundary() { return AskSelected(&CktDataModelObjectCollectionUtilities::HasBoundary); }

// A missing selection counts as empty, so a true answer does not prove that objects can be added.
bool CktSelectionCommand::IsSelectionEmpty() { return m_pSelection == nullptr || m_pSelection->IsEmpty(); }

CktDataModelObject* CktSelectionCommand::GetPrimaryObject()
{
    return m_pSelection != nullptr ? m_pSelection->GetPrimaryDataModelObject() : nullptr;
}

CktDataModelObject* CktSelectionCommand::GetPrimaryTopic()
{
    return m_pSelection != nullptr ? m_pSelection->GetPrimaryDataModelObjectOfType(CktTopic::GetThisSchemaTypeMap()) : nullptr;
}

CktDataModelObject* CktSelectionCommand::GetPrimaryRelationship()
{
    return m_pSelection != nullptr ? m_pSelection->GetPrimaryDataModelObjectOfType(CktRelationship::GetThisSchemaTypeMap())
                                   : nullptr;
}

CktDataModelObject* CktSelectionCommand::GetPrimaryBoundary()
{
    return m_pSelection != nullptr ? m_pSelection->GetPrimaryDataModelObjectOfType(CktBoundary::GetThisSchemaTypeMap())
                                   : nullptr;
}

void CktSelectionCommand::SelectTopic(CktDataModelObject* object)
{
    // Returning here also keeps the object from being remembered, so Execute does not scroll to
    // something that was never selected.
    if (m_pSelection == nullptr)
        return;
    m_pSelection->SetDataModelObject(object);
    m_pLastObject = object;
}

void CktSelectionCommand::AddToSelection(CktDataModelObject* object)
{
    if (m_pSelection == nullptr)
        return;
    m_pSelection->AddDataModelObject(object);
    m_pLastObject = object;
}

void CktSelectionCommand::AddAllToSelection(CktDataModelObjectCollection* objects)
{
    // An empty collection is turned away because GetTail() below needs at least one object.
    if (m_pSelection == nullptr || objects == nullptr || objects->IsEmpty())
        return;
    m_pSelection->AddDataModelObjects(objects);
    // After adding A, B and C the view scrolls to C.
    m_pLastObject = objects->GetTail();
}

void CktSelectionCommand::RemoveFromSelection(CktDataModelObject* object)
{
    if (m_pSelection != nullptr)
        m_pSelection->RemoveDataModelObject(object);
}

uint32_t CktSelectionCommand::GetSelectionCount()
{
    return m_pSelection != nullptr ? m_pSelection->GetDataModelObjectCount() : 0;
}

CktDataModelObject* CktSelectionCommand::GetSelectedObjectAt(uint32_t index)
{
    return m_pSelection != nullptr ? m_pSelection->GetDataModelObjectAt(index) : nullptr;
}

void CktSelectionCommand::Execute()
{
    // The object is null when only queries, clearing or removals were made, and then the view
    // stays where it is.
    if (m_pLastObject != nullptr && m_pView != nullptr)
        m_pView->ScrollToObject(m_pLastObject);
}
