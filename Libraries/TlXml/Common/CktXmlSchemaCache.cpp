#include "CktXmlSchemaCache.h"

#include "CktXmlSchemaMatchResult.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlSchemaCache, CktXmlService)

CktXmlSchemaCache::CktXmlSchemaCache() = default;

CktXmlSchemaCache::~CktXmlSchemaCache() = default;

void CktXmlSchemaCache::Startup() {}

void CktXmlSchemaCache::Shutdown() {}

long CktXmlSchemaCache::GetCollectionLength()
{
    return 0;
}

CString CktXmlSchemaCache::GetNamespaceUri(long)
{
    return CString();
}

int CktXmlSchemaCache::GetSchemasCount()
{
    return 0;
}

POSITION CktXmlSchemaCache::GetFirstSchemaNamespaceUri()
{
    return nullptr;
}

CString CktXmlSchemaCache::GetNextSchemaNamespaceUri(POSITION& position)
{
    position = nullptr;
    return CString();
}

bool CktXmlSchemaCache::HasSchema(const CString&)
{
    return false;
}

bool CktXmlSchemaCache::IsInternalSchema(const CString&)
{
    return false;
}

CktXmlSchema* CktXmlSchemaCache::GetSchema(const CString&)
{
    return nullptr;
}

CktXmlMemoryFile* CktXmlSchemaCache::GetSchemaMemoryFile(const CString&)
{
    return nullptr;
}

unsigned long long CktXmlSchemaCache::GetSchemaVersion(const CString&)
{
    return 0;
}

unsigned long long CktXmlSchemaCache::GetSchemaBasicVersion(const CString&)
{
    return 0;
}

bool CktXmlSchemaCache::HasMatchingSchema(const CktXmlSchemaMatchResult* result)
{
    if (!HasSchema(result->GetNamespaceUri()))
        return false;
    if ((result->GetVersion() >> 48) == 0xFFFF)
        return true;
    return result->GetVersion() <= GetSchemaVersion(result->GetNamespaceUri());
}

bool CktXmlSchemaCache::HasMatchingSchemas(const CAtlList<CktXmlSchemaMatchResult*>& results)
{
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;) {
        if (!HasMatchingSchema(results.GetNext(pos)))
            return false;
    }
    return true;
}
