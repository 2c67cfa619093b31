// The one exception of the XML layer: a message text; thrown by value, caught by reference.
#pragma once

#include "CString.h"

template <typename E, class ETraits>
class CAtlList;
template <typename T>
class CElementTraits;

class CktXmlException {
public:
    explicit CktXmlException(const CString& text);
    CktXmlException(const CktXmlException& other);
    CktXmlException& operator=(const CktXmlException& other);
    virtual ~CktXmlException();

    // Appends the text and then the details (no separator), each part followed by two CR LF.
    void Initialize(const CString& text, const CAtlList<CString, CElementTraits<CString>>* details);

    const CString& GetMessage() const { return m_message; }

private:
    CString m_message;
};
