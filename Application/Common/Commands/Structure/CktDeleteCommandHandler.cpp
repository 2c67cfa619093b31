/*
 * The Delete item is titled, enabled and run from one shared test: whether the active map view is
 * editing in place. While it is, the item stays enabled under the plain title and running it hands
 * the deletion to the view. Otherwise a temporary CktDeleteCommand on the document answers whether
 * the item is enabled, and a second one, built the same way, does the work.
 */
#include "CktDeleteCommandHandler.h"

#include "CCmdUI.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktSelectionCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktDeleteCommandHandler, CktUiCommandHandler)

CktDeleteCommandHandler::CktDeleteCommandHandler(CktDocument* document) : CktUiCommandHandler(document) {}

CktDeleteCommandHandler::~CktDeleteCommandHandler() = default;

bool CktDeleteCommandHandler::IsEditing() const
{
    // A null document, no active view and a view of another kind all end in a null controller,
    // which counts as not editing.
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr);
    if (controller == nullptr)
        return false;
    const CktMapViewInteractionManagers* managers = controller->GetInteractionManagers();
    return controller->IsInlineEditing() || (managers != nullptr && managers->GetImageEditor()->IsActive());
}

// Two or more kinds give the mixed title whatever the count. With one kind the count picks the
// form: topics alone with count 1 give IDS_DELETE_TOPIC, with 3 IDS_DELETE_TOPICS.
const char16_t* CktDeleteCommandHandler::GetTitleKey(uint32_t count, bool topics, bool boundaries, bool relationships)
{
    const int kinds = (topics ? 1 : 0) + (boundaries ? 1 : 0) + (relationships ? 1 : 0);
    if (kinds >= 2)
        return u"IDS_DELETE_MULTIPY";
    if (topics)
        return count == 1 ? u"IDS_DELETE_TOPIC" : u"IDS_DELETE_TOPICS";
    if (boundaries)
        return count == 1 ? u"IDS_DELETE_BOUNDARY" : u"IDS_DELETE_BOUNDARIES";
    if (relationships)
        return count == 1 ? u"IDS_DELETE_RELATIONSHIP" : u"IDS_DELETE_RELATIONSHIPS";
    return u"IDS_DELETE";
}

void CktDeleteCommandHandler::Update(CCmdUI* commandUi)
{
    const char16_t* key = u"IDS_DELETE";
    bool enabled = true;
    if (!IsEditing()) {
        CktDeleteCommand command(m_pDocument, true);
        enabled = command.CanExecute();
        if (enabled) {
            CktSelectionCommand selection(m_pDocument);
            key = GetTitleKey(selection.GetSelectionCount(), selection.HasNonRootTopic(), selection.HasBoundary(),
                              selection.HasRelationship());
        }
    }
    const CString title = CString::StringFromResource(CString(key).GetNativeString());
    commandUi->SetText(title.GetUTF16Ptr());
    commandUi->Enable(enabled);
}

void CktDeleteCommandHandler::Execute()
{
    // While text or a picture is edited in place, Delete goes to the view's editor.
    if (IsEditing()) {
        // The static cast holds because IsEditing is true only after its dynamic_cast found this
        // controller.
        static_cast<CktMapViewController*>(m_pDocument->GetActiveView())->DeleteSelection();
        return;
    }
    CktDeleteCommand command(m_pDocument, true);
    ProcessCommand(&command);
}
