// Passes the elements of a schema text to its schema cache while the cache reads the schema's
// version and imports. Errors are ignored.
#pragma once

#include <xercesc/sax2/DefaultHandler.hpp>

class CktXmlSchemaCacheInternal;

class CktXercesSchemaSaxHandler : public xercesc::DefaultHandler {
public:
    explicit CktXercesSchemaSaxHandler(CktXmlSchemaCacheInternal* cache);
    ~CktXercesSchemaSaxHandler() override;

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    void warning(const xercesc::SAXParseException& exc) override;

private:
    CktXmlSchemaCacheInternal* m_pCache;
};
