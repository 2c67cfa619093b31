/*
 * Holds per-document working state and supplies the selection colours. The marker tree state
 * exists from construction, while the external-document cache waits for its first request and is
 * then kept.
 */
#include "CktDocumentCache.h"

#include "CktDeleteOwned.h"
#include "CktExternalDocumentCache.h"
#include "CktMarkerTreeState.h"
#include "CktRGBAColor.h"

IMPLEMENT_RUNTIME_CLASS(CktDocumentCache, CktCache)

CktDocumentCache::CktDocumentCache(CktDocument* document)
    : m_pDocument(document), m_pMarkerTreeState(std::make_unique<CktMarkerTreeState>())
{
}

CktDocumentCache::~CktDocumentCache()
{
    // Member destruction alone would begin with the marker tree state, which is declared last;
    // here the external-document cache comes first.
    CktDeleteOwned(m_pExternalDocumentCache);
    m_pDocument = nullptr;
}

CktExternalDocumentCache* CktDocumentCache::GetExternalDocumentCache()
{
    if (m_pExternalDocumentCache == nullptr)
        m_pExternalDocumentCache = std::make_unique<CktExternalDocumentCache>(m_pDocument);
    return m_pExternalDocumentCache.get();
}

// Blue while the view is active, otherwise a neutral grey with equal channels.
CktRGBAColor CktDocumentCache::GetSelectionFillColor(bool, bool, bool active)
{
    return active ? CktRGBAColor(0.24f, 0.62f, 1.0f, 1.0f) : CktRGBAColor(0.72f, 0.72f, 0.72f, 1.0f);
}

// Repeats the fill colour's values, so both need the same edit to stay alike.
CktRGBAColor CktDocumentCache::GetSelectionLineColor(bool, bool, bool active)
{
    return active ? CktRGBAColor(0.24f, 0.62f, 1.0f, 1.0f) : CktRGBAColor(0.72f, 0.72f, 0.72f, 1.0f);
}

CktRGBAColor CktDocumentCache::GetSelectionDarkColor(bool, bool, bool active)
{
    return active ? CktRGBAColor(0.0f, 0.34f, 0.68f, 1.0f) : CktRGBAColor(0.52f, 0.52f, 0.52f, 1.0f);
}

CktRGBAColor CktDocumentCache::GetSelectionLightColor(bool, bool, bool active)
{
    return active ? CktRGBAColor(0.64f, 0.82f, 1.0f, 1.0f) : CktRGBAColor(0.86f, 0.86f, 0.86f, 1.0f);
}
