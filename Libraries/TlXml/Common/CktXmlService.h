// The base of the service objects of the XML layer (readers, writers, schema caches ...).
#pragma once

#include "CObject.h"

class CString;
class CktXmlContext;
class CktXmlMemoryFile;

class CktXmlService : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlService)
public:
    static const char16_t XsdResourceType[];   // "XSD"
    static const char16_t XmlResourceType[];   // "XML"
    static const char16_t XsltResourceType[];  // "XSLT"
    static const char16_t CompiledSchemaSetResourceType[];  // "XSDSET"
    static constexpr unsigned MemoryFileInitialSize = 0x20000;
    static constexpr unsigned MemoryFileGrowSize = 0x100000;

    explicit CktXmlService(CktXmlContext* context = nullptr);
    ~CktXmlService() override;

    CktXmlContext* GetContext() const { return m_pContext; }

    // Copies a bundle resource into the memory file: "XSD" is name.xsd in "Schemas", "XML"
    // name.xml in the resources folder, "XSLT" name.xslt in "Transformations", "XSDSET"
    // name.xsdset in "Schemas". The file is positioned at its start in every case; it stays
    // empty when nothing is found.
    static void LoadResourceIntoXmlMemoryFile(const CString& name, const CString& type, CktXmlMemoryFile& file);

protected:
    CktXmlContext* m_pContext;
};
