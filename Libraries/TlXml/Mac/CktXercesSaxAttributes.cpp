/*
 * Holds attributes as separate heap objects, so that they can be used after the start-tag
 * callback, when the parser's own list is no longer valid. The list owns what AddAttribute
 * receives, and Clear, which the destructor also runs, deletes it.
 */
#include "CktXercesSaxAttributes.h"

#include "CktXercesAttribute.h"

#include <xercesc/sax2/Attributes.hpp>

namespace {

// The parser's null texts turn into empty strings, so an attribute without a namespace compares
// equal to an empty URI.
CString CktXercesSaxAttributesText(const XMLCh* text)
{
    return text != nullptr ? CString(text) : CString();
}

}  // namespace

CktXercesSaxAttributes::CktXercesSaxAttributes() = default;

CktXercesSaxAttributes::CktXercesSaxAttributes(const xercesc::Attributes& attributes)
{
    const XMLSize_t count = attributes.getLength();
    for (XMLSize_t i = 0; i < count; ++i) {
        AddAttribute(new CktXercesAttribute(
            CktXercesSaxAttributesText(attributes.getLocalName(i)), CktXercesSaxAttributesText(attributes.getURI(i)),
            CktXercesSaxAttributesText(attributes.getQName(i)), CktXercesSaxAttributesText(attributes.getValue(i))));
    }
}

CktXercesSaxAttributes::~CktXercesSaxAttributes()
{
    Clear();
}

void CktXercesSaxAttributes::AddAttribute(CktXercesAttribute* attribute)
{
    m_attributes.Add(attribute);
}

void CktXercesSaxAttributes::Clear()
{
    // The array holds bare pointers, so the objects are deleted before it forgets them. Afterwards
    // the list can be filled again.
    for (size_t i = 0; i < m_attributes.GetCount(); ++i)
        delete m_attributes[i];
    m_attributes.RemoveAll();
}

unsigned CktXercesSaxAttributes::getLength() const
{
    return static_cast<unsigned>(m_attributes.GetCount());
}

// As in the other getters by index, the caller keeps the index below getLength().
void CktXercesSaxAttributes::getNamespaceURI(unsigned index, CString& out) const
{
    out = m_attributes[index]->GetNamespaceUri();
}

void CktXercesSaxAttributes::getLocalName(unsigned index, CString& out) const
{
    out = m_attributes[index]->GetLocalName();
}

void CktXercesSaxAttributes::getQualifiedName(unsigned index, CString& out) const
{
    out = m_attributes[index]->GetQualifiedName();
}

void CktXercesSaxAttributes::getValue(unsigned index, CString& out) const
{
    out = m_attributes[index]->GetValue();
}

void CktXercesSaxAttributes::getValueFromName(const CString& namespaceUri, const CString& localName, CString& out) const
{
    for (size_t i = 0; i < m_attributes.GetCount(); ++i) {
        const CktXercesAttribute* attribute = m_attributes[i];
        // The search goes on after a match, so of two attributes with the same name the later
        // value stands. Without a match, out keeps what the caller had in it.
        if (attribute->GetNamespaceUri() == namespaceUri && attribute->GetLocalName() == localName)
            out = attribute->GetValue();
    }
}
