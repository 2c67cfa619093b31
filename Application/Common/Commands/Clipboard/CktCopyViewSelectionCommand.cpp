/*
 * Replaces the selection of a destination view with that of a source view. The constructor looks
 * for a default source, SetSourceView can override it, and Execute checks the pair again before
 * touching either selection.
 */
#include "CktCopyViewSelectionCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktCopyViewSelectionCommand, CktCommand)

CktCopyViewSelectionCommand::CktCopyViewSelectionCommand(CktDocument* document, CktView* destination)
    : CktCommand(document), m_pDestination(destination)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SELECT"));
    if (document == nullptr)
        return;
    // The loop stops at the first map view; without one the source stays null and CanExecute is
    // false until SetSourceView supplies a view.
    for (uint32_t index = 0; index < document->GetViewsArraySize() && m_pSource == nullptr; ++index) {
        CktView* view = document->GetView(index);
        if (view != nullptr && view->IsKindOf(&CktMapViewController::classCktMapViewController))
            m_pSource = view;
    }
}

CktCopyViewSelectionCommand::~CktCopyViewSelectionCommand() = default;

bool CktCopyViewSelectionCommand::CanExecute()
{
    return m_pSource != nullptr && m_pDestination != nullptr && m_pSource != m_pDestination;
}

void CktCopyViewSelectionCommand::Execute()
{
    if (!CanExecute())
        return;
    CktMapViewGroupProperty* from = m_pSource->GetMapViewGroupProperty();
    CktMapViewGroupProperty* to = m_pDestination->GetMapViewGroupProperty();
    if (from == nullptr || to == nullptr)
        return;
    // The source's objects are collected before the destination is emptied, and the collection is
    // freed when Execute returns.
    std::unique_ptr<CktDataModelObjectCollection> snapshot(from->GetSelectionProperty()->CreateDataModelObjectCollection());
    CktSelectionProperty* selection = to->GetSelectionProperty();
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObjects(snapshot.get());
}
