/*
 * Sets one ignore range, chosen by the caller, on either the topic's own text or the active
 * editor's working copy of it. The topic's cache is told to keep its spelling state before the
 * text changes, and the stored result at that position is removed only when the topic isn't being
 * edited.
 */
#include "CktIgnoreOnceCommand.h"

#include "CktDocument.h"
#include "CktInlineEditor.h"
#include "CktMapViewController.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktIgnoreOnceCommand, CktCommand)

CktIgnoreOnceCommand::CktIgnoreOnceCommand(CktDocument* document, CktTopic* topic, int32_t start, int32_t length)
    : CktCommand(document), m_pTopic(topic), m_start(start), m_length(length)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SPELLING_IGNORE"));
}

CktIgnoreOnceCommand::~CktIgnoreOnceCommand() = default;

void CktIgnoreOnceCommand::Execute()
{
    // The length must be at least 1 because the range end below is start + length - 1: start 0
    // with length 0 would turn into a huge unsigned value.
    if (m_pTopic == nullptr || m_pDocument == nullptr || m_length <= 0 || m_start < 0)
        return;
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    const bool editing = editor != nullptr && editor->IsActive() && editor->GetTopic() == m_pTopic && editor->GetTextProperty() != nullptr;
    CktTextProperty* text = editing ? editor->GetTextProperty() : m_pTopic->GetTextProperty();
    if (CktTopicCache* cache = m_pDocument->GetTopicCache(m_pTopic)) {
        if (!editing)
            cache->RemoveSpellingResultsAt(m_start);
        cache->SetKeepSpellingStateOnce(true);
    }
    text->SetIgnoreSpelling(static_cast<uint32_t>(m_start), static_cast<uint32_t>(m_start + m_length - 1));
}
