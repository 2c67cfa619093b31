/*
 * Removes objects that a view no longer shows from that view's selection. Execute cleans the one
 * view chosen at construction, or walks all views of the document when none is set. Clean does the
 * work for one view through a selection command bound to its index.
 */
#include "CktUnselectHiddenObjectsCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktUnselectHiddenObjectsCommand, CktCommand)

CktUnselectHiddenObjectsCommand::CktUnselectHiddenObjectsCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STOP_TEXT_EDITING"));
}

CktUnselectHiddenObjectsCommand::CktUnselectHiddenObjectsCommand(CktDocument* document, uint32_t viewIndex)
    : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STOP_TEXT_EDITING"));
    if (document != nullptr)
        m_pView = document->GetView(viewIndex);
}

CktUnselectHiddenObjectsCommand::~CktUnselectHiddenObjectsCommand() = default;

void CktUnselectHiddenObjectsCommand::Execute()
{
    // A null m_pView stands for every view.
    if (m_pView != nullptr) {
        Clean(m_pView);
        return;
    }
    if (m_pDocument == nullptr)
        return;
    for (uint32_t index = 0; index < m_pDocument->GetViewsArraySize(); ++index) {
        if (CktView* view = m_pDocument->GetView(index))
            Clean(view);
    }
}

void CktUnselectHiddenObjectsCommand::Clean(CktView* view)
{
    CktSelectionCommand selection(m_pDocument, static_cast<int32_t>(view->GetViewIndex()));
    // Without a selection property there is nothing to clean in this view.
    if (selection.GetSelectionProperty() == nullptr)
        return;
    // The walk uses a separate collection, owned here, so removing objects from the selection does
    // not disturb it. GetNext also moves the position on before the object is removed.
    std::unique_ptr<CktDataModelObjectCollection> selected(selection.GetSelectionProperty()->CreateDataModelObjectCollection());
    for (POSITION pos = selected->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = selected->GetNext(pos);
        if (!view->IsObjectVisible(object, false))
            selection.RemoveFromSelection(object);
    }
    CktCommand::ProcessInDocument(&selection);
}
