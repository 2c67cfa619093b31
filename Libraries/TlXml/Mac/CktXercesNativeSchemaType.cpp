/*
 * Wraps a type definition of the parser for the registry. Names are copied from it on first
 * request unless the constructor was given them, while the base types are walked afresh at each
 * call. The wrapper only points to the definition, which must outlive it and the base type
 * wrappers made from it.
 */
#include "CktXercesNativeSchemaType.h"

#include <xercesc/framework/psvi/XSTypeDefinition.hpp>

namespace {

CString CktXercesNativeSchemaTypeText(const XMLCh* text)
{
    return text != nullptr ? CString(text) : CString();
}

}  // namespace

CktXercesNativeSchemaType::CktXercesNativeSchemaType(xercesc::XSTypeDefinition* definition)
    : m_namesTaken(false), m_pDefinition(definition)
{
}

CktXercesNativeSchemaType::CktXercesNativeSchemaType(const CString& localName, const CString& namespaceUri,
                                                     xercesc::XSTypeDefinition* definition)
    : m_localName(localName), m_namespaceUri(namespaceUri), m_namesTaken(true), m_pDefinition(definition)
{
}

CktXercesNativeSchemaType::~CktXercesNativeSchemaType() = default;

void CktXercesNativeSchemaType::getLocalName(CString& localName) const
{
    TakeNames();
    localName = m_localName;
}

void CktXercesNativeSchemaType::getNamespaceUri(CString& namespaceUri) const
{
    TakeNames();
    namespaceUri = m_namespaceUri;
}

void CktXercesNativeSchemaType::TakeNames() const
{
    if (m_namesTaken)
        return;
    // Set before the null check, so that a wrapper without a definition settles on empty names at
    // once.
    m_namesTaken = true;
    if (m_pDefinition == nullptr)
        return;
    m_localName = CktXercesNativeSchemaTypeText(m_pDefinition->getName());
    m_namespaceUri = CktXercesNativeSchemaTypeText(m_pDefinition->getNamespace());
}

unsigned CktXercesNativeSchemaType::countBaseTypes() const
{
    if (m_pDefinition == nullptr)
        return 0;
    unsigned count = 0;
    // Stops at the type that is its own base, without counting it: for T derived from S derived
    // from the ur-type the result is 1.
    for (xercesc::XSTypeDefinition* base = m_pDefinition->getBaseType(); base != nullptr && base->getBaseType() != base;
         base = base->getBaseType())
        ++count;
    return count;
}

CktXmlNativeSchemaType* CktXercesNativeSchemaType::copyBaseTypeAtIndex(unsigned index) const
{
    if (index >= countBaseTypes())
        return nullptr;
    xercesc::XSTypeDefinition* base = m_pDefinition;
    // Index 0 is the direct base, one step up. The check against the count keeps the walk from
    // meeting a null. The new wrapper belongs to the caller.
    for (unsigned step = 0; step <= index; ++step)
        base = base->getBaseType();
    return new CktXercesNativeSchemaType(base);
}
