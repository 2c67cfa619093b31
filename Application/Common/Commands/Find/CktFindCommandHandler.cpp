/*
 * Sets the enabled state of menu items. Update takes the item's id from commandUi and, for the
 * selection-based item, asks GetPrimaryTopic, which reads the document's selection anew on each
 * call.
 */
#include "CktFindCommandHandler.h"

#include "CCmdUI.h"
#include "CktDocument.h"
#include "CktSelectionCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktFindCommandHandler, CktUiCommandHandler)

CktFindCommandHandler::CktFindCommandHandler(CktDocument* document) : CktUiCommandHandler(document) {}

CktFindCommandHandler::~CktFindCommandHandler() = default;

CktTopic* CktFindCommandHandler::GetPrimaryTopic() const
{
    if (m_pDocument == nullptr)
        return nullptr;
    CktSelectionCommand selection(m_pDocument);
    return dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
}

void CktFindCommandHandler::Update(CCmdUI* commandUi)
{
    const int32_t id = commandUi->m_nID;
    if (id == kIdUseSelectionForFind) {
        CktTopic* topic = GetPrimaryTopic();
        commandUi->Enable(topic != nullptr && !topic->GetTextProperty()->GetPlainText().IsEmpty());
        return;
    }
    // 36045 has returned above, so the other ids from 36042 to 36046 are disabled here; one
    // outside, such as 36047, is enabled.
    commandUi->Enable(id < kIdFindFirst || id > kIdFindLast);
}
