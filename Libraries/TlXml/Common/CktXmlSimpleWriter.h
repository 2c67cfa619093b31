// Writes a small XML file from the events of a simple content handler: the first element is
// the root (in the writer's namespace, with its attributes), every later element becomes a
// child of the root with its attributes, in the order started. Deeper nesting and character
// data are not written.
#pragma once

#include "CString.h"
#include "CktXmlService.h"
#include "CktXmlSimpleContentHandler.h"

#include <cstdint>

class CFile;

class CktXmlSimpleWriter : public CktXmlService, public CktXmlSimpleContentHandler {
public:
    // Null gives the empty namespace URI.
    explicit CktXmlSimpleWriter(const char16_t* namespaceUri);
    ~CktXmlSimpleWriter() override;

    virtual void StartWriteToFile(CFile* file, const char16_t* encoding, bool prettyPrint) = 0;
    // Writes the document; a failure throws CktXmlException.
    virtual void EndWriteToFile() = 0;

    // CktXmlSimpleContentHandler
    void StartDocument() override;
    void EndDocument() override;
    void StartElement(const CktXmlName& name, CktXmlSimpleAttributeMap* attributes) override;
    void EndElement(const CktXmlName& name) override;
    void Characters(const char16_t* text) override;

    virtual void OnStartDocument();
    virtual void OnEndDocument();
    virtual void OnStartElement(const CktXmlName& name);
    virtual void OnEndElement(const CktXmlName& name);
    virtual void OnCharacters(const char16_t* text);
    virtual void ClearAttributes() = 0;
    virtual void AddAttribute(const CString& namespaceUri, const CString& localName, const CString& qualifiedName,
                              const CString& type, const CString& value) = 0;
    virtual void IncreaseDepth();
    virtual void DecreaseDepth();
    virtual int32_t GetDepth();

    const CString& GetNamespaceUri() const { return m_namespaceUri; }

protected:
    CString m_namespaceUri;
    int32_t m_depth = 0;
};
