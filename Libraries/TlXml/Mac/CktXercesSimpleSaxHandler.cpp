/*
 * Turns the SAX callbacks of the parser into calls on a simple content handler and keeps the
 * message of the first failure. startElement and endElement share a count of open elements, which
 * is tested before an element is passed on. Errors are only noted here; the reader asks for them
 * once the parse is over.
 */
#include "CktXercesSimpleSaxHandler.h"

#include "CktXercesParserConfiguration.h"
#include "CktXmlName.h"
#include "CktXmlSimpleAttributeMap.h"
#include "CktXmlSimpleContentHandler.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include <string>

namespace {

CString CktXercesSimpleSaxHandlerText(const XMLCh* text)
{
    return text != nullptr ? CString(text) : CString();
}

}  // namespace

CktXercesSimpleSaxHandler::CktXercesSimpleSaxHandler(CktXmlSimpleContentHandler* handler, bool reportsElementEnds)
    : m_pContentHandler(handler), m_reportsElementEnds(reportsElementEnds)
{
}

CktXercesSimpleSaxHandler::~CktXercesSimpleSaxHandler() = default;

void CktXercesSimpleSaxHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                                             const xercesc::Attributes& attrs)
{
    if (m_pContentHandler == nullptr)
        return;
    // The depth is the number of elements already open: 0 for the root, 1 for its children.
    const CString refusal = CktXercesParserConfiguration::NestingRefusal(static_cast<size_t>(m_depth), uri);
    if (!refusal.IsEmpty()) {
        const CString message = CktXercesParserConfiguration::LocatedMessage(m_pLocator, refusal);
        // Recorded before the parse is stopped, so that this message with its position is the one
        // kept; Fail ignores later ones.
        Fail(message.GetUTF16Ptr());
        CktXercesParserConfiguration::StopParse(message);
    }
    ++m_depth;
    const CString elementNamespace = CktXercesSimpleSaxHandlerText(uri);
    CktXmlSimpleAttributeMap attributes;
    const XMLSize_t count = attrs.getLength();
    for (XMLSize_t i = 0; i < count; ++i) {
        const CString localName = CktXercesSimpleSaxHandlerText(attrs.getLocalName(i));
        if (localName.IsEmpty())
            continue;
        const CString attributeNamespace = CktXercesSimpleSaxHandlerText(attrs.getURI(i));
        // An attribute without a namespace is filed under that of its element: a plain b on an
        // element of urn:x gets the key (urn:x, b).
        const CktXmlName key(attributeNamespace.IsEmpty() ? elementNamespace : attributeNamespace, localName);
        attributes.SetAt(key, CktXmlStrings::Copy(attrs.getValue(i)));
    }
    m_pContentHandler->StartElement(CktXmlName(elementNamespace, CktXercesSimpleSaxHandlerText(localname)), &attributes);
}

void CktXercesSimpleSaxHandler::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const)
{
    // With no content handler startElement returns before it counts, while the ends still arrive
    // here; the test keeps the unsigned count from wrapping below zero.
    if (m_depth > 0)
        --m_depth;
    if (m_reportsElementEnds && m_pContentHandler != nullptr)
        m_pContentHandler->EndElement(CktXmlName(CktXercesSimpleSaxHandlerText(uri), CktXercesSimpleSaxHandlerText(localname)));
}

void CktXercesSimpleSaxHandler::setDocumentLocator(const xercesc::Locator* const locator)
{
    // The locator belongs to the parser and is used only to give a refusal its position.
    m_pLocator = locator;
}

void CktXercesSimpleSaxHandler::characters(const XMLCh* const chars, const XMLSize_t length)
{
    if (m_pContentHandler == nullptr)
        return;
    // The parser's buffer is not promised to end in a zero.
    const std::u16string text(chars, length);
    m_pContentHandler->Characters(text.c_str());
}

void CktXercesSimpleSaxHandler::error(const xercesc::SAXParseException& exc)
{
    Fail(exc.getMessage());
}

void CktXercesSimpleSaxHandler::fatalError(const xercesc::SAXParseException& exc)
{
    Fail(exc.getMessage());
}

void CktXercesSimpleSaxHandler::warning(const xercesc::SAXParseException&) {}

void CktXercesSimpleSaxHandler::Fail(const XMLCh* message)
{
    if (m_failed)
        return;
    m_failed = true;
    m_failure = CktXmlStrings::Copy(message);
}
