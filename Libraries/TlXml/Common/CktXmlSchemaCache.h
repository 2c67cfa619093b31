// The schemas of one sandbox, keyed by target namespace URI. This base holds no schema: the
// parser's cache fills the queries in; the matching works over them.
#pragma once

#include "CAtlList.h"
#include "CString.h"
#include "CktXmlService.h"

#include <cstdint>

class CktXmlMemoryFile;
class CktXmlSchema;
class CktXmlSchemaMatchResult;

class CktXmlSchemaCache : public CktXmlService {
    DECLARE_RUNTIME_CLASS(CktXmlSchemaCache)
public:
    CktXmlSchemaCache();
    ~CktXmlSchemaCache() override;

    virtual void Startup();
    virtual void Shutdown();

    virtual long GetCollectionLength();
    virtual CString GetNamespaceUri(long index);
    virtual int GetSchemasCount();
    virtual POSITION GetFirstSchemaNamespaceUri();
    virtual CString GetNextSchemaNamespaceUri(POSITION& position);
    virtual bool HasSchema(const CString& namespaceUri);
    virtual bool IsInternalSchema(const CString& namespaceUri);
    virtual CktXmlSchema* GetSchema(const CString& namespaceUri);
    virtual CktXmlMemoryFile* GetSchemaMemoryFile(const CString& namespaceUri);
    virtual unsigned long long GetSchemaVersion(const CString& namespaceUri);
    virtual unsigned long long GetSchemaBasicVersion(const CString& namespaceUri);

    // False without a schema of the namespace; true when the requested version's top 16 bits
    // are all set, else when it is at most the cached version. The suffix is not compared.
    bool HasMatchingSchema(const CktXmlSchemaMatchResult* result);
    // Every result matches (an empty list does).
    bool HasMatchingSchemas(const CAtlList<CktXmlSchemaMatchResult*>& results);
};
