// The simple writer of the parser: builds the document with the parser's DOM and writes it
// with the DOM serialiser into a CFile.
#pragma once

#include "CktXmlSimpleWriter.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMLSSerializer;
XERCES_CPP_NAMESPACE_END

class CktCFileFormatTarget;
class CktXercesSaxAttributes;

class CktXercesSimpleWriter : public CktXmlSimpleWriter {
    DECLARE_RUNTIME_CLASS(CktXercesSimpleWriter)
public:
    explicit CktXercesSimpleWriter(const char16_t* namespaceUri);
    // Releases the document and the serialiser.
    ~CktXercesSimpleWriter() override;
    CktXercesSimpleWriter(const CktXercesSimpleWriter&) = delete;
    CktXercesSimpleWriter& operator=(const CktXercesSimpleWriter&) = delete;

    void StartWriteToFile(CFile* file, const char16_t* encoding, bool prettyPrint) override;
    // Serialises the document (nothing when no element was started) and flushes the file. A
    // failure of the serialiser or of the file throws CktXmlException; the file is forgotten
    // in every case.
    void EndWriteToFile() override;

    // The first element makes the document: the root in the writer's namespace, with the
    // attributes given for it. Every later element becomes the last child of the root, in the
    // writer's namespace, with its attributes. An invalid name throws CktXmlException.
    void OnStartElement(const CktXmlName& name) override;
    void ClearAttributes() override;
    void AddAttribute(const CString& namespaceUri, const CString& localName, const CString& qualifiedName,
                      const CString& type, const CString& value) override;

private:
    void ApplyAttributes(xercesc::DOMElement* element);

    CFile* m_pFile = nullptr;
    CktCFileFormatTarget* m_pTarget = nullptr;
    CktXercesSaxAttributes* m_pAttributes = nullptr;
    CString m_encoding;
    bool m_prettyPrint = false;
    xercesc::DOMDocument* m_pDocument = nullptr;
    xercesc::DOMLSSerializer* m_pSerializer = nullptr;
    xercesc::DOMElement* m_pRootElement = nullptr;
};
