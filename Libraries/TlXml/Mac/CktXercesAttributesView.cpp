/*
 * Answers questions about a start tag straight from the parser's own list and copies a text only
 * when it is asked for. An empty view has length 0; the getters by index do not test for it, so a
 * list must be set and the index be below getLength.
 */
#include "CktXercesAttributesView.h"

#include "CString.h"
#include "CktXmlStrings.h"

#include <xercesc/sax2/Attributes.hpp>

namespace {

// A null text from the parser becomes an empty string.
CString CktXercesAttributesViewText(const XMLCh* text)
{
    return text != nullptr ? CktXmlStrings::Copy(text) : CString();
}

}  // namespace

CktXercesAttributesView::CktXercesAttributesView() = default;

CktXercesAttributesView::~CktXercesAttributesView() = default;

unsigned CktXercesAttributesView::getLength() const
{
    return m_pAttributes != nullptr ? static_cast<unsigned>(m_pAttributes->getLength()) : 0;
}

void CktXercesAttributesView::getNamespaceURI(unsigned index, CString& out) const
{
    out = CktXercesAttributesViewText(m_pAttributes->getURI(index));
}

void CktXercesAttributesView::getLocalName(unsigned index, CString& out) const
{
    out = CktXercesAttributesViewText(m_pAttributes->getLocalName(index));
}

void CktXercesAttributesView::getQualifiedName(unsigned index, CString& out) const
{
    out = CktXercesAttributesViewText(m_pAttributes->getQName(index));
}

void CktXercesAttributesView::getValue(unsigned index, CString& out) const
{
    out = CktXercesAttributesViewText(m_pAttributes->getValue(index));
}

void CktXercesAttributesView::getValueFromName(const CString& namespaceUri, const CString& localName, CString& out) const
{
    const unsigned count = getLength();
    for (unsigned i = 0; i < count; ++i) {
        const XMLCh* uri = m_pAttributes->getURI(i);
        const XMLCh* local = m_pAttributes->getLocalName(i);
        // A null URI matches an empty namespace. Without a match, out keeps what the caller put
        // there.
        if ((uri != nullptr ? namespaceUri == uri : namespaceUri.IsEmpty()) && local != nullptr && localName == local)
            out = CktXercesAttributesViewText(m_pAttributes->getValue(i));
    }
}
