/*
 * Scrolls a view so that the middle of an object lies at its centre. The order of the steps
 * matters: a nested command first makes the object visible, a pending layout then gives it a
 * place, and only after that are its bounds read.
 */
#include "CktCenterObjectInViewCommand.h"

#include "CktDocument.h"
#include "CktHostView.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMapViewController.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktCenterObjectInViewCommand, CktCommand)

CktCenterObjectInViewCommand::CktCenterObjectInViewCommand(CktDocument* document, CktDataModelObject* object, int32_t viewIndex)
    : CktCommand(document), CktObjectModelCommand(this), m_pObject(object)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CENTEROBJECT"));
    // A negative index chooses the view that is active now, at construction, not the one active
    // when the command runs.
    if (document != nullptr)
        m_pView = viewIndex < 0 ? document->GetActiveView() : document->GetView(static_cast<uint32_t>(viewIndex));
}

CktCenterObjectInViewCommand::~CktCenterObjectInViewCommand() = default;

bool CktCenterObjectInViewCommand::CanExecute()
{
    return m_pView != nullptr && m_pView->GetHostView() != nullptr && m_pObject != nullptr;
}

void CktCenterObjectInViewCommand::Execute()
{
    if (!CanExecute())
        return;
    // The index is asked of the view itself, because the constructor may have been given a
    // negative one.
    CktMakeDataModelObjectVisibleCommand visible(m_pDocument, static_cast<int32_t>(m_pView->GetViewIndex()), m_pObject);
    CktCommand::Process(&visible);
    // An object that was just expanded into view has no place before the layout.
    if (auto* controller = dynamic_cast<CktMapViewController*>(m_pView); controller != nullptr && controller->IsLayoutNeeded())
        controller->Layout();
    // The centre is the mean of opposite edges: 100 and 300 give 200.
    const CktFloatRect bounds = m_pView->GetObjectBounds(m_pObject);
    m_pView->GetHostView()->CenterOnPoint(
        CktFloatPoint{(bounds.GetMinX() + bounds.GetMaxX()) / 2, (bounds.GetMinY() + bounds.GetMaxY()) / 2}, 0);
}
