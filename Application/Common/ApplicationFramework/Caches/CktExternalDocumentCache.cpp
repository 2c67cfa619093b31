/*
 * Registers the runtime class and holds a plain pointer to the document, which the destructor
 * clears without deleting.
 */
#include "CktExternalDocumentCache.h"

IMPLEMENT_RUNTIME_CLASS(CktExternalDocumentCache, CktCache)

CktExternalDocumentCache::CktExternalDocumentCache(CktDocument* document) : m_pDocument(document) {}

CktExternalDocumentCache::~CktExternalDocumentCache()
{
    m_pDocument = nullptr;
}
