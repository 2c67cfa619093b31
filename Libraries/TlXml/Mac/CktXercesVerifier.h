// The verifier of the parser: validates a document against the grammar pool of the context's
// sandbox. A document that is not well-formed or breaks a schema it is validated against
// throws CktXmlException with an empty message.
#pragma once

#include "CktXmlVerifier.h"

#include <xercesc/sax2/DefaultHandler.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
XERCES_CPP_NAMESPACE_END

class CktXercesSchemaCache;
class CktXercesVerifyingReader;

class CktXercesVerifier : public CktXmlVerifier, public xercesc::DefaultHandler {
    DECLARE_RUNTIME_CLASS(CktXercesVerifier)
public:
    explicit CktXercesVerifier(CktXmlContext* context);
    ~CktXercesVerifier() override;

    // Only a "file:" URL (or an absolute path) is verified; any other URL is not read and
    // throws.
    void VerifyFromUrl(const CString& url, bool fullChecking) override;
    void VerifyFromXmlString(const CString& text, bool fullChecking) override;
    void VerifyFromFile(CFile* file, const char16_t* encoding, bool fullChecking) override;
    // A missing resource throws CktXmlException "IDR_XML_<name>".
    void VerifyFromResource(const CString& resourceName, const char16_t* encoding, bool fullChecking) override;

    // Gives the reader back to the sandbox's cache when its parse ended cleanly, else deletes it.
    void FinishVerifying();
    void HandleVerifyingException();

    // Both mark the verification as failed; the parse ends at a fatal error.
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    // Elements nested deeper than XmlMaximumNestingDepth fail the verification at once.
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;

private:
    void VerifyFromInputSource(const xercesc::InputSource& source, bool fullChecking);

    CktXercesVerifyingReader* m_pReader = nullptr;
    // The cache the reader came from; null for a reader of the verifier's own.
    CktXercesSchemaCache* m_pReaderCache = nullptr;
    bool m_parsedCleanly = false;
    bool m_failed = false;
    size_t m_depth = 0;
};
