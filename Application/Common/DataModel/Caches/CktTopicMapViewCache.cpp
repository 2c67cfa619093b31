/*
 * Manages the parts of a topic's layout record that are made only on demand. The rich-text cache
 * is built inside the record's own buffer, with a flag telling whether it exists, while the branch
 * and the extras hanging from it are separate heap objects. ForgetPlacement resets the placement
 * but carries the extras over, and DropExtrasWhenUnused frees them once they hold nothing but
 * defaults.
 */
#include "CktTopicMapViewCache.h"

#include "CktMapViewCache.h"
#include "CktRichTextCache.h"
#include "CktView.h"
#include "TlSmallBlockAllocator.h"

#include <new>

IMPLEMENT_RUNTIME_CLASS(CktTopicMapViewCache, CktTopicViewCache)

CktTopicMapViewCache::CktTopicMapViewCache(CktTopic* topic, CktView* view) : CktTopicViewCache(topic, view) {}

void* CktTopicMapViewCache::operator new(size_t size)
{
    return TlSmallBlockAllocator::Allocate(size);
}

void CktTopicMapViewCache::operator delete(void* memory) noexcept
{
    TlSmallBlockAllocator::Free(memory);
}

CktTopicMapViewCache::~CktTopicMapViewCache()
{
    // The buffer is raw bytes, so the destructor must be called by hand, and only if an object was
    // made there.
    if (HasRichTextCache())
        std::launder(reinterpret_cast<CktRichTextCache*>(m_richTextCache))->~CktRichTextCache();
    // The branch holds a plain pointer, so its extras go first.
    if (m_pBranch != nullptr)
        delete m_pBranch->extras;
    delete m_pBranch;
}

CktRichTextCache* CktTopicMapViewCache::GetRichTextCache()
{
    static_assert(sizeof(CktRichTextCache) <= kRichTextCacheSize && alignof(CktRichTextCache) <= 8);
    if (!HasRichTextCache()) {
        // Equal texts of the view's topics share their measure.
        auto* viewCache = GetView() != nullptr ? dynamic_cast<CktMapViewCache*>(GetView()->GetViewCache()) : nullptr;
        new (m_richTextCache) CktRichTextCache(viewCache != nullptr ? viewCache->GetShapedTextCache() : nullptr);
        // Set after the construction, so that a constructor that throws leaves nothing marked for
        // destruction.
        m_arrangedFlags |= kRichTextMade;
    }
    return std::launder(reinterpret_cast<CktRichTextCache*>(m_richTextCache));
}

CktTopicMapViewCache::SktBranch& CktTopicMapViewCache::MakeBranch()
{
    if (m_pBranch == nullptr)
        m_pBranch = new SktBranch();
    return *m_pBranch;
}

CktTopicMapViewCache::SktExtras& CktTopicMapViewCache::MakeExtras()
{
    SktBranch& branch = MakeBranch();
    if (branch.extras == nullptr) {
        // The defaults are read from this record as it stands now: NumberingPosition, for one,
        // starts as the current m_textPosition, not as zero.
        branch.extras = new SktExtras();
#define TL_TOPIC_RECORD_EXTRA_DEFAULT(Type, Name, Default) branch.extras->Name = Type(Default);
        TL_TOPIC_RECORD_EXTRAS(TL_TOPIC_RECORD_EXTRA_DEFAULT)
#undef TL_TOPIC_RECORD_EXTRA_DEFAULT
    }
    return *branch.extras;
}

void CktTopicMapViewCache::ForgetPlacement()
{
    CktTopicViewCache::ForgetPlacement();
    m_offsetPlaced = 0;
    m_offsetFromParent = CktFloatPoint();
    m_topicWithCalloutsRect = CktFloatRect();
    m_subtreeRect = CktFloatRect();
    m_anchorPoint = CktFloatPoint();
    m_childConnectionPoint = CktFloatPoint();
    m_topicRect = CktFloatRect();
    m_connectionRect = CktFloatRect();
    m_outerRect = CktFloatRect();
    m_above = 0;
    m_markedAny = 0;
    m_connectionFraction = 0.0f;
    m_measureStamp = 0;
    m_markStamp = 0;
    m_measureLayout = 0;
    m_arrangedPlace = SktArrangedPlace();
    ClearArrangedStamps();
    // The rich-text bit must survive, or the next GetRichTextCache would construct over a live
    // object. Clearing kFirstPlaceApart keeps GetArranged from reading a branch that is deleted
    // below.
    m_arrangedFlags &= kRichTextMade;
    m_placementStamp = 0;
    m_placementSide = 0;
    m_placementFlags = 0;
    m_reachKnown = 0;
    if (m_pBranch == nullptr)
        return;
    SktExtras* extras = m_pBranch->extras;
    m_pBranch->extras = nullptr;
    delete m_pBranch;
    m_pBranch = nullptr;
    // The extras belong to the measure, so they move to a fresh branch whose sub-topic values are
    // zero.
    if (extras != nullptr)
        MakeBranch().extras = extras;
}

void CktTopicMapViewCache::DropExtrasWhenUnused()
{
    SktExtras* extras = m_pBranch != nullptr ? m_pBranch->extras : nullptr;
    if (extras == nullptr)
        return;
    bool unused = true;
#define TL_TOPIC_RECORD_EXTRA_UNUSED(Type, Name, Default) unused = unused && SameBits(extras->Name, Type(Default));
    TL_TOPIC_RECORD_EXTRAS(TL_TOPIC_RECORD_EXTRA_UNUSED)
#undef TL_TOPIC_RECORD_EXTRA_UNUSED
    if (unused) {
        // Only the extras go; the branch may still hold sub-topic values or the first pass's
        // place.
        delete extras;
        m_pBranch->extras = nullptr;
    }
}
