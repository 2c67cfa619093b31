/*
 * Hands all its arguments to the base class, then builds the schema object for the same namespace.
 */
#include "CktXercesSchemaCacheEntry.h"

#include "CktXercesSchema.h"

CktXercesSchemaCacheEntry::CktXercesSchemaCacheEntry(const CString& namespaceUri, unsigned long long version,
                                                     EktSchemaStatus status, CktXmlMemoryFile* text)
    : CktXmlSchemaCacheEntry(namespaceUri, version, status, text)
{
    // Reads the inherited m_namespaceUri, so the base constructor has to have run.
    m_pSchema = new CktXercesSchema(m_namespaceUri);
}

CktXercesSchemaCacheEntry::~CktXercesSchemaCacheEntry() = default;
