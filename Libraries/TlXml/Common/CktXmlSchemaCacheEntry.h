// One schema of a cache: its namespace, version, status and the text it was read from.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <cstdint>

class CktXmlMemoryFile;
class CktXmlSchema;

enum EktSchemaStatus : int32_t {
    SchemaStatusInternal = 0,  // one of the system's own schemas, its types bound to classes
    SchemaStatusOther = 1
};

class CktXmlSchemaCacheEntry : public CObject {
public:
    // Takes the memory file (may be null).
    CktXmlSchemaCacheEntry(const CString& namespaceUri, unsigned long long version, EktSchemaStatus status,
                           CktXmlMemoryFile* text);
    // Deletes the schema and the text.
    ~CktXmlSchemaCacheEntry() override;
    CktXmlSchemaCacheEntry(const CktXmlSchemaCacheEntry&) = delete;
    CktXmlSchemaCacheEntry& operator=(const CktXmlSchemaCacheEntry&) = delete;

    const CString& GetNamespaceUri() const { return m_namespaceUri; }
    CktXmlSchema* GetSchema() const { return m_pSchema; }
    unsigned long long GetVersion() const { return m_version; }
    unsigned long long GetBasicVersion() const { return m_basicVersion; }
    EktSchemaStatus GetStatus() const { return m_status; }
    CktXmlMemoryFile* GetText() const { return m_pText; }

protected:
    CString m_namespaceUri;
    CktXmlSchema* m_pSchema = nullptr;
    unsigned long long m_version;
    unsigned long long m_basicVersion;
    EktSchemaStatus m_status;
    CktXmlMemoryFile* m_pText;
};
