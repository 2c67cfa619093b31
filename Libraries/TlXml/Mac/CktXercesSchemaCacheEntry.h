// A schema cache entry whose schema is a CktXercesSchema of its namespace.
#pragma once

#include "CktXmlSchemaCacheEntry.h"

class CktXercesSchemaCacheEntry : public CktXmlSchemaCacheEntry {
public:
    CktXercesSchemaCacheEntry(const CString& namespaceUri, unsigned long long version, EktSchemaStatus status,
                              CktXmlMemoryFile* text);
    ~CktXercesSchemaCacheEntry() override;
};
