/*
 * Forwards the start and end of each schema element to the cache while keeping count of the open
 * elements. The count serves two checks made before an element is passed on: the nesting limit,
 * and whether a declaration is a direct child of the root. Refusals and the end of the imports are
 * kept as flags, which the owner of the parse reads through the two getters.
 */
#include "CktXercesSchemaSaxHandler.h"

#include "CString.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSaxAttributes.h"
#include "CktXmlName.h"
#include "CktXmlSchemaCacheInternal.h"
#include "TlXmlConstants.h"

#include <xercesc/util/XMLString.hpp>

namespace {

CString CktXercesSchemaSaxHandlerText(const XMLCh* text)
{
    return text != nullptr ? CString(text) : CString();
}

// A top-level schema component: the includes, imports and redefinitions are all before it.
bool CktXercesSchemaSaxHandlerIsDeclaration(const XMLCh* uri, const XMLCh* localname)
{
    // Local names only; the namespace is compared separately, so a prefix in the schema text plays
    // no part.
    static const XMLCh* const declarations[] = {u"simpleType", u"complexType", u"group",    u"attributeGroup",
                                                u"element",    u"attribute",   u"notation"};
    if (uri == nullptr || localname == nullptr || !xercesc::XMLString::equals(uri, XmlSchemaNamespaceUri))
        return false;
    for (const XMLCh* declaration : declarations) {
        if (xercesc::XMLString::equals(localname, declaration))
            return true;
    }
    return false;
}

}  // namespace

CktXercesSchemaSaxHandler::CktXercesSchemaSaxHandler(CktXmlSchemaCacheInternal* cache, bool importsOnly)
    : m_pCache(cache), m_importsOnly(importsOnly)
{
}

CktXercesSchemaSaxHandler::~CktXercesSchemaSaxHandler() = default;

void CktXercesSchemaSaxHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                                             const xercesc::Attributes& attrs)
{
    // The count is taken before this element is added, so the root is checked with 0 and its
    // children with 1.
    const CString refusal = CktXercesParserConfiguration::NestingRefusal(static_cast<size_t>(m_depth), uri);
    if (!refusal.IsEmpty()) {
        // Set before the stop, so that the refusal is on record however StopParse leaves this
        // method.
        m_refused = true;
        CktXercesParserConfiguration::StopParse(refusal);
    }
    // Depth 1 means a child of the root: an element declared inside a complexType sits deeper and
    // does not count. The declaration is neither counted nor passed on, so the parse has to end
    // once IsPastImports() is true, or starts and ends would no longer match.
    if (m_importsOnly && m_depth == 1 && CktXercesSchemaSaxHandlerIsDeclaration(uri, localname)) {
        m_pastImports = true;
        return;
    }
    ++m_depth;
    CktXercesSaxAttributes attributes(attrs);
    bool proceed = true;
    m_pCache->OnStartElement(CktXmlName(CktXercesSchemaSaxHandlerText(uri), CktXercesSchemaSaxHandlerText(localname)),
                             &attributes, proceed);
}

void CktXercesSchemaSaxHandler::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const)
{
    // The count is unsigned; going below 0 would wrap to a huge depth.
    if (m_depth > 0)
        --m_depth;
    bool proceed = true;
    m_pCache->OnEndElement(CktXmlName(CktXercesSchemaSaxHandlerText(uri), CktXercesSchemaSaxHandlerText(localname)),
                           proceed);
}

void CktXercesSchemaSaxHandler::startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
    // A document type comes before the root element, so the cache has seen no element yet.
    m_refused = true;
    CktXercesParserConfiguration::StopParse(CString(u"A schema must not have a document type."));
}

void CktXercesSchemaSaxHandler::error(const xercesc::SAXParseException&) {}

// The base class throws here; the empty body keeps a malformed schema from raising an exception
// through this handler.
void CktXercesSchemaSaxHandler::fatalError(const xercesc::SAXParseException&) {}

void CktXercesSchemaSaxHandler::warning(const xercesc::SAXParseException&) {}
