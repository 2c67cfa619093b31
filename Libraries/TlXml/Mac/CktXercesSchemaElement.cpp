#include "CktXercesSchemaElement.h"

#include "CktXercesNativeSchemaType.h"

CktXercesSchemaElement::CktXercesSchemaElement(const CString& localName, const CString& namespaceUri,
                                               CktXercesNativeSchemaType* type, CktTypeMapCache* cache)
    : m_localName(localName), m_namespaceUri(namespaceUri), m_pType(type), m_pCache(cache)
{
}

CktXercesSchemaElement::~CktXercesSchemaElement()
{
    delete m_pType;
}

void CktXercesSchemaElement::getLocalName(CString& localName) const
{
    localName = m_localName;
}

void CktXercesSchemaElement::getNamespaceUri(CString& namespaceUri) const
{
    namespaceUri = m_namespaceUri;
}

CktXmlNativeSchemaType* CktXercesSchemaElement::getType() const
{
    return m_pType;
}

bool CktXercesSchemaElement::LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const
{
    const xercesc::XSTypeDefinition* definition = m_pType != nullptr ? m_pType->GetNativeSchemaType() : nullptr;
    if (m_pCache == nullptr || definition == nullptr)
        return CktXmlSchemaElement::LookupElementTypeMap(map);
    const auto found = m_pCache->find(definition);
    if (found != m_pCache->end()) {
        map = found->second;
        return map != nullptr;
    }
    CktXmlSchemaElement::LookupElementTypeMap(map);
    m_pCache->emplace(definition, map);
    return map != nullptr;
}
