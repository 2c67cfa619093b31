// Derived state of one document that is never saved with it: the external-document cache,
// the point of the last click on empty map, whether new views start with a layout pending,
// whether a view asked for the topics' reminder states, what the markers tree looked like, and
// the colours in which selections are drawn.
#pragma once

#include "CktCache.h"
#include "CktFloatPoint.h"

#include <memory>

class CktDocument;
class CktExternalDocumentCache;
class CktMarkerTreeState;
class CktRGBAColor;

class CktDocumentCache : public CktCache {
    DECLARE_RUNTIME_CLASS(CktDocumentCache)
public:
    explicit CktDocumentCache(CktDocument* document);
    ~CktDocumentCache() override;
    CktDocumentCache(const CktDocumentCache&) = delete;
    CktDocumentCache& operator=(const CktDocumentCache&) = delete;

    CktDocument* GetDocument() const { return m_pDocument; }
    // Made on first request.
    CktExternalDocumentCache* GetExternalDocumentCache();

    // In map coordinates; a map paste places what it inserts there.
    const CktFloatPoint& GetLastEmptyMapClick() const { return m_lastEmptyMapClick; }
    void SetLastEmptyMapClick(const CktFloatPoint& point) { m_lastEmptyMapClick = point; }
    bool GetNewViewsLayoutPending() const { return m_newViewsLayoutPending; }
    void SetNewViewsLayoutPending(bool pending) { m_newViewsLayoutPending = pending; }
    // Set once a view asked for the reminder state of a topic that had no topic cache: topic
    // caches made from then on start as asked, so measuring makes no cache per topic.
    bool AreReminderStatesAsked() const { return m_reminderStatesAsked; }
    void SetReminderStatesAsked() { m_reminderStatesAsked = true; }
    // Made and freed with the cache.
    CktMarkerTreeState* GetMarkerTreeState() const { return m_pMarkerTreeState.get(); }

    // Selection colours; only whether the view is active changes them.
    static CktRGBAColor GetSelectionFillColor(bool primary, bool second, bool active);
    static CktRGBAColor GetSelectionLineColor(bool primary, bool second, bool active);
    static CktRGBAColor GetSelectionDarkColor(bool primary, bool second, bool active);
    static CktRGBAColor GetSelectionLightColor(bool primary, bool second, bool active);

private:
    CktDocument* m_pDocument;
    std::unique_ptr<CktExternalDocumentCache> m_pExternalDocumentCache;
    CktFloatPoint m_lastEmptyMapClick;
    bool m_newViewsLayoutPending = true;
    bool m_reminderStatesAsked = false;
    std::unique_ptr<CktMarkerTreeState> m_pMarkerTreeState;
};
