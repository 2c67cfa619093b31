// Turns the parser's element starts and character data into the events of a simple content
// handler (not owned). The first error or fatal error is kept for the reader to report.
#pragma once

#include "CString.h"

#include <xercesc/sax2/DefaultHandler.hpp>

class CktXmlSimpleContentHandler;

class CktXercesSimpleSaxHandler : public xercesc::DefaultHandler {
public:
    explicit CktXercesSimpleSaxHandler(CktXmlSimpleContentHandler* handler, bool reportsElementEnds = false);
    ~CktXercesSimpleSaxHandler() override;

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    void warning(const xercesc::SAXParseException& exc) override;

    bool HasFailed() const { return m_failed; }
    // The parser's message of the first error.
    const CString& GetFailure() const { return m_failure; }
    void Fail(const XMLCh* message);

private:
    CktXmlSimpleContentHandler* m_pContentHandler;
    const xercesc::Locator* m_pLocator = nullptr;
    size_t m_depth = 0;
    bool m_reportsElementEnds;
    bool m_failed = false;
    CString m_failure;
};
