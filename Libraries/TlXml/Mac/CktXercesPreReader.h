// The pre-reader of the parser: parses a document progressively, without validating, and
// stops right after the start tag of its root element.
#pragma once

#include "CktXmlPreReader.h"

#include <xercesc/sax2/DefaultHandler.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
XERCES_CPP_NAMESPACE_END

class CktXercesPreReader : public CktXmlPreReader, public xercesc::DefaultHandler {
public:
    explicit CktXercesPreReader(CktXmlContext* context);
    ~CktXercesPreReader() override;

    // Only a "file:" URL (or an absolute path) is read; any other URL gives the empty name.
    CktXmlName PreReadFromUrl(const CString& url) override;
    CktXmlName PreReadFromXmlString(const CString& text) override;
    CktXmlName PreReadFromFile(CFile* file, const CString& encoding) override;

    // A document that is not well-formed before its root start tag, or needs a parameter
    // entity from outside, throws CktXmlException with the parser's message.
    bool ParseFromInputSource(const xercesc::InputSource& source);

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    // Throws the exception on; errors and warnings are ignored.
    void fatalError(const xercesc::SAXParseException& exc) override;

private:
    bool m_goOn = true;
    CktXmlName m_rootName;
};
