// Takes the parser's events inside an element that keeps its content as text and writes them,
// as XML text, through the capture's formatter into the element's fragment file. The end of
// the element itself goes back to the reader, which ends the capture.
//
// Each captured element declares the namespaces its own name and attributes use unless an
// element above it inside the fragment did, and keeps the declarations the document made on
// it, so that the text means the same wherever it is copied. Every end tag is followed by CR
// LF; a line feed the document has right after an end tag is taken for that line end, so a
// fragment does not grow with each load and save.
#pragma once

#include <xercesc/util/XercesDefs.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class XMLFormatter;
XERCES_CPP_NAMESPACE_END

class CFile;
class CktXmlReader;
class CktXmlReaderInternal;

class CktXercesFragmentSaxHandler : public xercesc::DefaultHandler {
public:
    // The formatter is not owned.
    CktXercesFragmentSaxHandler(CktXmlReader* reader, xercesc::XMLFormatter* formatter);
    CktXercesFragmentSaxHandler(CktXmlReader* reader, CFile* file);
    ~CktXercesFragmentSaxHandler() override;
    CktXercesFragmentSaxHandler(const CktXercesFragmentSaxHandler&) = delete;
    CktXercesFragmentSaxHandler& operator=(const CktXercesFragmentSaxHandler&) = delete;

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;

    // The elements open around the fragment, which count towards the nesting limit.
    void SetOuterDepth(size_t depth) { m_outerDepth = depth; }

private:
    struct Binding {
        std::u16string prefix;
        std::u16string uri;
        int depth;
    };

    // The namespace a prefix stands for in the text written so far; false when the fragment
    // has not declared it.
    bool FindBinding(const std::u16string& prefix, std::u16string& uri) const;
    // Declares the prefix of a name on the element being written when the fragment does not
    // bind it to the name's namespace yet.
    void DeclareFor(const XMLCh* qname, const XMLCh* uri, bool isElement);
    void WriteDeclaration(const std::u16string& prefix, const std::u16string& uri);
    void Write(const XMLCh* text, size_t length, int escapes);

    CktXmlReaderInternal* m_pReader;
    xercesc::XMLFormatter* m_pFormatter;
    CFile* m_pFile = nullptr;
    bool m_empty = true;
    int m_depth = 0;
    size_t m_outerDepth = 0;
    bool m_afterEndTag = false;
    std::vector<Binding> m_pending;
    std::vector<Binding> m_bindings;
};
