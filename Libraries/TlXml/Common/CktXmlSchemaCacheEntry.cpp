/*
 * Builds and frees a cache entry, the owner of its schema and text. A new entry has no schema yet,
 * and its basic version equals its version.
 */
#include "CktXmlSchemaCacheEntry.h"

#include "CktXmlMemoryFile.h"
#include "CktXmlSchema.h"
#include "CktXmlStrings.h"

CktXmlSchemaCacheEntry::CktXmlSchemaCacheEntry(const CString& namespaceUri, unsigned long long version,
                                               EktSchemaStatus status, CktXmlMemoryFile* text)
    : m_namespaceUri(CktXmlStrings::Copy(namespaceUri))
    , m_version(version)
    , m_basicVersion(version)
    , m_status(status)
    , m_pText(text)
{
}

CktXmlSchemaCacheEntry::~CktXmlSchemaCacheEntry()
{
    delete m_pSchema;
    delete m_pText;
}
