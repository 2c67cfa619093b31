/*
 * Keeps the comments of a topic as an indexed list and carries out every edit on it, including
 * edits to a single comment's fields. Each edit looks up its comment first, then opens the
 * modification bracket, changes the element and closes the bracket. DeleteAllComments is the
 * exception: it has no bracket and relies on RemoveAllComments or SetFrom to hold one.
 */
#include "CktCommentsProperty.h"

#include "CktComment.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCommentsProperty, ThoughtLoomApplicationNamespaceUri, CommentsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCommentsProperty, ThoughtLoomApplicationNamespaceUri, CommentsElementName)

BEGIN_XML_DIRECT_NODES(CktCommentsProperty)
    XML_DIRECT_NODE(m_comments, ThoughtLoomApplicationNamespaceUri, CommentElementName)
END_XML_DIRECT_NODES()

CktCommentsProperty::CktCommentsProperty() = default;

CktCommentsProperty::~CktCommentsProperty() = default;

uint32_t CktCommentsProperty::GetCommentsCount() const
{
    return m_comments.GetCount();
}

CktComment* CktCommentsProperty::GetCommentAt(uint32_t index) const
{
    // The bound is checked here, so the editing methods need only test for null.
    return index < m_comments.GetCount() ? m_comments.GetTypedElementAt(index) : nullptr;
}

uint32_t CktCommentsProperty::AddComment(const CString& text, const CTime& dateTime, const CString& authorName,
                                         const CString& authorEmail)
{
    BeforeValuePropertyModified();
    // The count before the append is the new comment's index: with 2 comments present, the third
    // gets 2.
    const uint32_t index = m_comments.GetCount();
    CktComment* comment = CktComment::New(CktMapModelNewNodeContext(GetHost(), GetContext()), text, dateTime, authorName, authorEmail);
    m_comments.SetTypedElementAt(index, comment);
    AfterValuePropertyModified();
    return index;
}

void CktCommentsProperty::SetCommentTextAt(uint32_t index, const CString& text)
{
    CktComment* comment = GetCommentAt(index);
    // Leaves before the bracket opens, so an ignored index is not reported as a change.
    if (comment == nullptr)
        return;
    BeforeValuePropertyModified();
    comment->m_text.SetValue(text);
    AfterValuePropertyModified();
}

void CktCommentsProperty::SetAuthorNameAt(uint32_t index, const CString& name)
{
    CktComment* comment = GetCommentAt(index);
    if (comment == nullptr)
        return;
    BeforeValuePropertyModified();
    comment->m_authorName.SetValue(name);
    AfterValuePropertyModified();
}

void CktCommentsProperty::SetDateTimeAt(uint32_t index, const CTime& dateTime)
{
    CktComment* comment = GetCommentAt(index);
    if (comment == nullptr)
        return;
    BeforeValuePropertyModified();
    comment->m_dateTime.SetValue(dateTime);
    AfterValuePropertyModified();
}

void CktCommentsProperty::RemoveCommentAt(uint32_t index)
{
    CktComment* comment = GetCommentAt(index);
    if (comment == nullptr)
        return;
    BeforeValuePropertyModified();
    m_comments.RemoveAt(index);
    // Deletion comes after removal from the array, through the pointer fetched earlier; by now the
    // index may belong to the next comment.
    comment->Delete();
    AfterValuePropertyModified();
}

void CktCommentsProperty::DeleteAllComments()
{
    // Removal moves the next comment into the same slot, so the index steps back to visit it. At
    // index 0 the unsigned value wraps to its maximum and the loop's increment brings it back to
    // 0, which is well defined. Slots without a comment are passed over.
    for (uint32_t index = 0; index < m_comments.GetCount(); ++index) {
        if (CktComment* comment = m_comments.GetTypedElementAt(index)) {
            m_comments.RemoveAt(index);
            comment->Delete();
            --index;
        }
    }
    // Clears whatever slots the loop passed over because they gave no comment.
    m_comments.RemoveAll();
}

void CktCommentsProperty::RemoveAllComments()
{
    BeforeValuePropertyModified();
    DeleteAllComments();
    AfterValuePropertyModified();
}

void CktCommentsProperty::SetFrom(CktDataModelValueProperty* other)
{
    auto* source = static_cast<CktCommentsProperty*>(other);
    // One bracket spans both the deletion and the copying, so listeners see a single replacement
    // and not an emptied list first.
    BeforeValuePropertyModified();
    DeleteAllComments();
    for (uint32_t index = 0; index < source->m_comments.GetCount(); ++index) {
        CktComment* comment = source->m_comments.GetTypedElementAt(index);
        if (comment == nullptr)
            continue;
        auto* copy = static_cast<CktComment*>(comment->Clone());
        // Copies are added at this list's own count, not at the source index. If source slot 1 is
        // empty, the comment from slot 2 lands at 1.
        m_comments.SetTypedElementAt(m_comments.GetCount(), copy);
    }
    AfterValuePropertyModified();
}
