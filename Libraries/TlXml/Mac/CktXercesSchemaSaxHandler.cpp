#include "CktXercesSchemaSaxHandler.h"

#include "CString.h"
#include "CktXercesSaxAttributes.h"
#include "CktXmlName.h"
#include "CktXmlSchemaCacheInternal.h"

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
    CktXercesSaxAttributes attributes(attrs);
    bool proceed = true;
    m_pCache->OnStartElement(CktXmlName(CktXercesSchemaSaxHandlerText(uri), CktXercesSchemaSaxHandlerText(localname)),
                             &attributes, proceed);
}

void CktXercesSchemaSaxHandler::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const)
{
    bool proceed = true;
    m_pCache->OnEndElement(CktXmlName(CktXercesSchemaSaxHandlerText(uri), CktXercesSchemaSaxHandlerText(localname)),
                           proceed);
}

void CktXercesSchemaSaxHandler::error(const xercesc::SAXParseException&) {}

void CktXercesSchemaSaxHandler::fatalError(const xercesc::SAXParseException&) {}

void CktXercesSchemaSaxHandler::warning(const xercesc::SAXParseException&) {}
