// One attribute of a start tag: its names and value, held in strings of its own.
#pragma once

#include "CObject.h"
#include "CString.h"

class CktXercesAttribute : public CObject {
public:
    // Copies the four texts.
    CktXercesAttribute(const CString& localName, const CString& namespaceUri, const CString& qualifiedName,
                       const CString& value);
    ~CktXercesAttribute() override;

    virtual const CString& GetLocalName() const;
    virtual const CString& GetNamespaceUri() const;
    virtual const CString& GetQualifiedName() const;
    virtual const CString& GetValue() const;

private:
    CString m_localName;
    CString m_namespaceUri;
    CString m_qualifiedName;
    CString m_value;
};
