// Passes the elements of a schema text to its schema cache while the cache reads the schema's
// version and imports. Errors are ignored. A document type, or elements nested deeper than
// XmlMaximumNestingDepth, mark the schema as refused and end the parse.
#pragma once

#include <xercesc/sax2/DefaultHandler.hpp>

class CktXmlSchemaCacheInternal;

class CktXercesSchemaSaxHandler : public xercesc::DefaultHandler {
public:
    // With importsOnly, the parse may end at the first top-level declaration of the schema.
    explicit CktXercesSchemaSaxHandler(CktXmlSchemaCacheInternal* cache, bool importsOnly = false);
    ~CktXercesSchemaSaxHandler() override;

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void startDTD(const XMLCh* const name, const XMLCh* const publicId, const XMLCh* const systemId) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    void warning(const xercesc::SAXParseException& exc) override;

    // The text must not be compiled: the parser that compiles schemas would follow its
    // document type, and would recurse through deep nesting.
    bool IsRefused() const { return m_refused; }
    // Past the includes, imports and redefinitions: nothing more of interest follows.
    bool IsPastImports() const { return m_pastImports; }

private:
    CktXmlSchemaCacheInternal* m_pCache;
    size_t m_depth = 0;
    bool m_refused = false;
    bool m_importsOnly;
    bool m_pastImports = false;
};
