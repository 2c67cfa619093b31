/*
 * Creates comments with their text, time and author, and maps these to XML attributes. It sends no
 * modification notice of its own; CktCommentsProperty puts the bracket around creation and edits.
 */
#include "CktComment.h"

#include "CktXmlDateTimeAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktComment, ThoughtLoomApplicationNamespaceUri, CommentTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktComment, ThoughtLoomApplicationNamespaceUri, CommentElementName)

BEGIN_XML_DIRECT_NODES(CktComment)
    XML_DIRECT_NODE(m_text, ThoughtLoomApplicationNamespaceUri, CommentTextAttributeName)
    XML_DIRECT_NODE(m_dateTime, ThoughtLoomApplicationNamespaceUri, CommentDateTimeAttributeName)
    XML_DIRECT_NODE(m_authorName, ThoughtLoomApplicationNamespaceUri, CommentAuthorNameAttributeName)
    XML_DIRECT_NODE(m_authorEmail, ThoughtLoomApplicationNamespaceUri, CommentAuthorEmailAttributeName)
END_XML_DIRECT_NODES()

CktComment::CktComment() = default;

CktComment::~CktComment() = default;

CktComment* CktComment::New(CktXmlContext* context, const CString& text, const CTime& dateTime, const CString& authorName,
                            const CString& authorEmail)
{
    // The new comment is in no list yet; the caller has to place it, as AddComment does.
    CktComment* comment = New(context);
    comment->m_text.SetValue(text);
    comment->m_dateTime.SetValue(dateTime);
    comment->m_authorName.SetValue(authorName);
    comment->m_authorEmail.SetValue(authorEmail);
    return comment;
}

void CktComment::OnBeforeDelete()
{
    CktXmlTypedComplexElement::OnBeforeDelete();
    // The slot is cleared after the base class has run. Since 0 is also the first slot, it cannot
    // be used to tell whether a comment is still in a list.
    m_arrayIndex = 0;
}
