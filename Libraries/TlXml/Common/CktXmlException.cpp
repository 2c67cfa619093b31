/*
 * Builds the message text of an exception. Initialize only appends, so calling it on an exception
 * that already has a message extends that message instead of replacing it.
 */
#include "CktXmlException.h"

#include "CAtlList.h"

namespace {
const char16_t CktXmlExceptionParagraphEnd[] = u"\r\n\r\n";
}

CktXmlException::CktXmlException(const CString& text)
{
    Initialize(text, nullptr);
}

CktXmlException::CktXmlException(const CktXmlException& other) : m_message(other.m_message) {}

CktXmlException& CktXmlException::operator=(const CktXmlException& other)
{
    m_message = other.m_message;
    return *this;
}

CktXmlException::~CktXmlException() = default;

void CktXmlException::Initialize(const CString& text, const CAtlList<CString, CElementTraits<CString>>* details)
{
    if (!text.IsEmpty()) {
        m_message += text;
        m_message += CString(CktXmlExceptionParagraphEnd);
    }
    // A null or empty list adds nothing, not even a paragraph end. Text "A" with details "b" and
    // "c" gives "A", a paragraph end, "bc" and a second paragraph end.
    if (details != nullptr && !details->IsEmpty()) {
        for (POSITION pos = details->GetHeadPosition(); pos != nullptr;)
            m_message += details->GetNext(pos);
        m_message += CString(CktXmlExceptionParagraphEnd);
    }
}
