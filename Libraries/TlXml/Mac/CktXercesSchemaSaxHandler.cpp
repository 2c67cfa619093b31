#include "CktXercesSchemaSaxHandler.h"

#include "CString.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSaxAttributes.h"
#include "CktXmlName.h"
#include "CktXmlSchemaCacheInternal.h"
#include "TlXmlConstants.h"

namespace {

CString CktXercesSchemaSaxHandlerText(const XMLCh* text)
{
    return text != nullptr ? CString(text) : CString();
}

}  // namespace

CktXercesSchemaSaxHandler::CktXercesSchemaSaxHandler(CktXmlSchemaCacheInternal* cache) : m_pCache(cache) {}

CktXercesSchemaSaxHandler::~CktXercesSchemaSaxHandler() = default;

void CktXercesSchemaSaxHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                                             const xercesc::Attributes& attrs)
{
    if (m_depth >= XmlMaximumNestingDepth) {
        m_refused = true;
        CktXercesParserConfiguration::StopParse(CktXercesParserConfiguration::NestingTooDeepMessage());
    }
    ++m_depth;
    CktXercesSaxAttributes attributes(attrs);
    bool proceed = true;
    m_pCache->OnStartElement(CktXmlName(CktXercesSchemaSaxHandlerText(uri), CktXercesSchemaSaxHandlerText(localname)),
                             &attributes, proceed);
}

void CktXercesSchemaSaxHandler::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const)
{
    if (m_depth > 0)
        --m_depth;
    bool proceed = true;
    m_pCache->OnEndElement(CktXmlName(CktXercesSchemaSaxHandlerText(uri), CktXercesSchemaSaxHandlerText(localname)),
                           proceed);
}

void CktXercesSchemaSaxHandler::startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
    m_refused = true;
    CktXercesParserConfiguration::StopParse(CString(u"A schema must not have a document type."));
}

void CktXercesSchemaSaxHandler::error(const xercesc::SAXParseException&) {}

void CktXercesSchemaSaxHandler::fatalError(const xercesc::SAXParseException&) {}

void CktXercesSchemaSaxHandler::warning(const xercesc::SAXParseException&) {}
