/*
 * Keeps results worked out for one view and checks them against document serials whenever they are
 * asked for. Subtree depths are dropped when their serial or the view's hiding mask changes, and
 * hidden topics are counted again when the hidden serial moves. The caller supplies the measuring
 * of depths, while the count goes through the document's topics here.
 */
#include "CktViewCache.h"

#include "CktCustomCacheModifiedEvent.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktView.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktViewCache, CktCache)

uint64_t CktViewCache::s_measuredDepths = 0;

CktViewCache::CktViewCache(CktView* view) : m_pView(view)
{
}

CktViewCache::~CktViewCache() = default;

void CktViewCache::NotifyModified()
{
    CktCustomCacheModifiedEvent event(this);
    // Without a view or its document the event is dropped.
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->PublishEvent(&event);
}

uint32_t CktViewCache::GetHidingMask() const
{
    uint32_t mask = 0;
    // The enum value is the bit number: relationships (0) and icons (3) hidden give 1 + 8 = 9.
    for (int what = 0; what < kViewHidingCount; ++what)
        mask |= m_hidden[what] != 0 ? 1u << what : 0u;
    return mask;
}

int32_t CktViewCache::GetKeptSubtreeDepth(const CktTopic* topic, bool ignoreCollapsed, uint64_t visibilitySerial, uint64_t depthSerial,
                                          const std::function<std::pair<int32_t, int32_t>(bool shownOnly)>& measure)
{
    const uint32_t hiding = GetHidingMask();
    const uint64_t serials[2] = {visibilitySerial, depthSerial};
    // Slot 0 heeds collapsing and follows the visibility serial, slot 1 ignores it and follows the
    // depth serial. Both are checked on every call, so an outdated depth in slot 1 cannot set
    // shownOnly below.
    for (int which = 0; which < 2; ++which) {
        if (serials[which] != m_keptDepthsSerial[which] || hiding != m_keptDepthsHiding[which]) {
            m_keptDepths[which].clear();
            m_keptDepthsSerial[which] = serials[which];
            m_keptDepthsHiding[which] = hiding;
        }
    }
    std::unordered_map<const CktTopic*, int32_t>& depths = m_keptDepths[ignoreCollapsed ? 1 : 0];
    auto found = depths.find(topic);
    if (found != depths.end())
        return found->second;
    // A collapse leaves the depth with collapsing ignored as it was: only the shown part is
    // measured again.
    const bool shownOnly = !ignoreCollapsed && m_keptDepths[1].count(topic) != 0;
    const std::pair<int32_t, int32_t> both = measure(shownOnly);
    ++s_measuredDepths;
    m_keptDepths[0].insert_or_assign(topic, both.first);
    // With shownOnly the second value is not a measured one, so the kept depth must stay.
    if (!shownOnly)
        m_keptDepths[1].insert_or_assign(topic, both.second);
    return ignoreCollapsed ? both.second : both.first;
}

bool CktViewCache::HasHiddenTopics()
{
    UpdateHiddenTopicCount();
    return m_hiddenTopicCount > 0;
}

int32_t CktViewCache::GetHiddenTopicCount()
{
    UpdateHiddenTopicCount();
    return m_hiddenTopicCount;
}

void CktViewCache::UpdateHiddenTopicCount()
{
    CktDocument* document = m_pView != nullptr ? m_pView->GetDocument() : nullptr;
    // Without a document the last count stands.
    if (document == nullptr)
        return;
    CktDocumentTimeStamp* stamp = document->GetTimeStamp();
    // Without a time stamp there is nothing to compare, so each query counts afresh.
    if (m_hiddenTopicsCounted && stamp != nullptr && stamp->GetHiddenSerial() == m_hiddenTopicCountSerial)
        return;
    m_hiddenTopicCountSerial = stamp != nullptr ? stamp->GetHiddenSerial() : 0;
    m_hiddenTopicsCounted = true;
    int32_t count = 0;
    std::unique_ptr<CktDataModelObjectCollection> topics(document->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        auto* topic = static_cast<CktTopic*>(topics->GetNext(position));
        if (m_pView->IsTopicHiddenInView(topic))
            ++count;
    }
    m_hiddenTopicCount = count;
}
