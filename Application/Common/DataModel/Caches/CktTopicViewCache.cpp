/*
 * Keeps a topic's number text and flags for one view, with its link cache in a process-wide table
 * keyed by the record's address. The first GetHyperlinkCache call adds the entry and the
 * destructor removes it, so a later record at the same address finds nothing stale. SetText works
 * outside the table's lock and reports a changed text through the document.
 */
#include "CktTopicViewCache.h"

#include "CktCustomCacheModifiedEvent.h"
#include "CktDocument.h"
#include "CktHyperlinkCache.h"
#include "CktView.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

IMPLEMENT_RUNTIME_CLASS(CktTopicViewCache, CktObjectViewCache)

namespace {

// The link caches of the records that made one; the count lets every other record skip the
// table without taking the lock.
struct CktHyperlinkCaches {
    std::mutex lock;
    std::unordered_map<const CktTopicViewCache*, std::unique_ptr<CktHyperlinkCache>> caches;
    std::atomic<size_t> count{0};
};

CktHyperlinkCaches& HyperlinkCaches()
{
    // Never destroyed: records may go after static objects do.
    static CktHyperlinkCaches* caches = new CktHyperlinkCaches;
    return *caches;
}

}  // namespace

CktTopicViewCache::CktTopicViewCache(CktTopic* topic, CktView* view) : CktObjectViewCache(view), m_pTopic(topic)
{
}

CktTopicViewCache::~CktTopicViewCache()
{
    CktHyperlinkCaches& all = HyperlinkCaches();
    if (all.count.load(std::memory_order_acquire) == 0)
        return;
    // Declared before the guard and so destroyed after it: the link cache is freed once the lock
    // is released.
    std::unique_ptr<CktHyperlinkCache> dropped;
    std::lock_guard<std::mutex> guard(all.lock);
    const auto found = all.caches.find(this);
    if (found == all.caches.end())
        return;
    dropped = std::move(found->second);
    all.caches.erase(found);
    all.count.store(all.caches.size(), std::memory_order_release);
}

CktHyperlinkCache* CktTopicViewCache::GetHyperlinkCache()
{
    CktHyperlinkCaches& all = HyperlinkCaches();
    std::lock_guard<std::mutex> guard(all.lock);
    std::unique_ptr<CktHyperlinkCache>& cache = all.caches[this];
    if (cache == nullptr)
        cache = std::make_unique<CktHyperlinkCache>();
    all.count.store(all.caches.size(), std::memory_order_release);
    return cache.get();
}

void CktTopicViewCache::ForgetPlacement()
{
    m_subtreeExternal = 0;
}

void CktTopicViewCache::SetText(const CString& text)
{
    if (m_text.Compare(text) == 0)
        return;
    m_text = text;
    m_sizeFlag = 1;
    // Text and flag are already set here, so a handler that reads the record sees the new state.
    // Without a view or document they still change, but nothing is published.
    CktCustomCacheModifiedEvent event(this);
    event.SetTextChanged(true);
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->PublishEvent(&event);
}
