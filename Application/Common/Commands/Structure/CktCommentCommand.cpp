/*
 * Adds a comment to one topic or edits an existing one, depending on m_add. The topic is fixed at
 * construction, and the setters supply the index, text, author and time before Execute passes them
 * to the topic's comments property.
 */
#include "CktCommentCommand.h"

#include "CktComment.h"
#include "CktCommentsProperty.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktCommentCommand, CktCommand)

CktCommentCommand::CktCommentCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(TopicOrPrimarySelected(document, topic))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADDCOMMENT"));
}

CktCommentCommand::~CktCommentCommand() = default;

CktTopic* CktCommentCommand::TopicOrPrimarySelected(CktDocument* document, CktTopic* topic)
{
    // A given topic wins over the selection. Without a document there is no selection to ask, so
    // the result is null.
    if (topic != nullptr || document == nullptr)
        return topic;
    CktSelectionCommand selection(document);
    return selection.HasTopic() ? static_cast<CktTopic*>(selection.GetPrimaryTopic()) : nullptr;
}

CktCommentsProperty* CktCommentCommand::GetCommentsProperty() const
{
    return m_pTopic != nullptr ? m_pTopic->GetCommentsProperty() : nullptr;
}

bool CktCommentCommand::CanExecute()
{
    return m_pTopic != nullptr && m_pDocument != nullptr;
}

void CktCommentCommand::Execute()
{
    CktCommentsProperty* comments = GetCommentsProperty();
    if (comments == nullptr)
        return;
    if (m_add) {
        comments->AddComment(m_text, m_time, m_authorName, CString());
        return;
    }
    // The index matters only when editing; if it matches no comment, nothing changes.
    CktComment* comment = comments->GetCommentAt(m_index);
    if (comment == nullptr)
        return;
    // Each field is compared on its own, so correcting just the text calls SetCommentTextAt and
    // leaves author and time unwritten.
    if (comment->m_text.GetValue() != m_text)
        comments->SetCommentTextAt(m_index, m_text);
    if (comment->m_authorName.GetValue() != m_authorName)
        comments->SetAuthorNameAt(m_index, m_authorName);
    if (comment->m_dateTime.GetValue() != m_time)
        comments->SetDateTimeAt(m_index, m_time);
}
