// Writes the schemas of a document's XML context into the archive being saved: the folder
// "xsd/", the native schemas (core, delta, primitive, application) under their fixed names
// and every other schema as "xsd/Foreign<n>.xsd", each with its namespace URI as the entry
// comment, as far as the host allows.
#pragma once

#include "CObject.h"
#include "CktXmlContextSchemaEnumerator.h"

#include <cstdint>

class CString;
class CktDataModelHost;
class CktXmlMemoryFile;
class CktXmlSchema;
class CktZipArchive;

class CktDataModelContextSchemaEnumerator : public CObject, public CktXmlContextSchemaEnumerator {
    DECLARE_RUNTIME_CLASS(CktDataModelContextSchemaEnumerator)
public:
    static const char16_t ForeignSchemaFileNameFormat[];  // "xsd/Foreign%d.xsd"

    // Neither is owned.
    CktDataModelContextSchemaEnumerator(CktDataModelHost* host, CktZipArchive* archive, uint16_t zipFlags);
    ~CktDataModelContextSchemaEnumerator() override;
    CktDataModelContextSchemaEnumerator(const CktDataModelContextSchemaEnumerator&) = delete;
    CktDataModelContextSchemaEnumerator& operator=(const CktDataModelContextSchemaEnumerator&) = delete;

    // The folder "xsd/", whatever the host allows.
    void Start() override;
    // The schema text goes into its entry when the host allows its kind; without a text
    // nothing happens.
    void NextSchema(const CString& namespaceUri, const CktXmlSchema* schema, CktXmlMemoryFile* file) override;
    void End() override;

    // A file entry of that name and comment holding the whole text.
    void AddSchema(const CString& name, const CString& comment, CktXmlMemoryFile* file);
    // The name of the next foreign schema entry; numbering starts at 0 for each enumerator.
    CString IssueNextForeignSchemaFileName();

private:
    CktDataModelHost* m_pHost;
    CktZipArchive* m_pArchive;
    uint32_t m_nextForeignNumber = 0;
    uint16_t m_zipFlags;
};
