/*
 * Keeps an attribute's names and value in members filled through CktXmlStrings::Copy, so that they
 * can be read after the parser has moved on. The getters hand out references to those members: a
 * caller that needs a text longer than the attribute lives must copy it.
 */
#include "CktXercesAttribute.h"

#include "CktXmlStrings.h"

CktXercesAttribute::CktXercesAttribute(const CString& localName, const CString& namespaceUri,
                                       const CString& qualifiedName, const CString& value)
    : m_localName(CktXmlStrings::Copy(localName))
    , m_namespaceUri(CktXmlStrings::Copy(namespaceUri))
    , m_qualifiedName(CktXmlStrings::Copy(qualifiedName))
    , m_value(CktXmlStrings::Copy(value))
{
}

CktXercesAttribute::~CktXercesAttribute() = default;

const CString& CktXercesAttribute::GetLocalName() const
{
    return m_localName;
}

const CString& CktXercesAttribute::GetNamespaceUri() const
{
    return m_namespaceUri;
}

const CString& CktXercesAttribute::GetQualifiedName() const
{
    return m_qualifiedName;
}

const CString& CktXercesAttribute::GetValue() const
{
    return m_value;
}
