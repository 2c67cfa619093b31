#include "CktXmlComment.h"

#include "CktXmlElement.h"
#include "CktXmlStrings.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlComment, CktXmlNode)

CktXmlComment::CktXmlComment() = default;

CktXmlComment::CktXmlComment(CktXmlContext* context)
{
    m_pContext = context;
}

CktXmlComment::~CktXmlComment() = default;

void CktXmlComment::ReadComment(const char16_t* text, CktXmlNodeReadingContext*)
{
    m_text = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlComment::WriteComment(CktXmlNodeWritingContext*)
{
    return m_text.GetUTF16Ptr();
}

// A comment deleted on its own leaves its parent's list, so that the list never holds a freed
// node.
void CktXmlComment::OnBeforeDelete()
{
    if (CktXmlElement* parent = m_pParentElement)
        parent->RemoveNodeInternal(this);
}

uint32_t CktXmlComment::GetNodeTypeFlags() const
{
    return CommentNodeKind;
}
