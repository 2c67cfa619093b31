/*
 * Answers which topics, relationships and boundaries a view shows, and hands out the cache records
 * that hang on their view groups. A visibility question climbs from an object through its parents
 * until something hides it or the climb ends; while a KeptAncestry lives, topic answers are stored
 * in a hash table that is emptied when the topic change count moves. Cache requests look in the
 * object's view group first and make a record when none fits. Topic caches taken out by a command
 * go through a small state machine, so that the undo right after it can reuse them.
 */
#include "CktView.h"
#include "CktViewVisibilityLookups.h"

#include "CktAssert.h"
#include "CktBoundary.h"
#include "CktBoundaryViewCache.h"
#include "CktCollapsedProperty.h"
#include "CktCommandStateManager.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktObjectViewCache.h"
#include "CktRelationship.h"
#include "CktRelationshipViewCache.h"
#include "CktTopic.h"
#include "CktTopicViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktViewCache.h"
#include "CktViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktVisibleTopicsIterator.h"

#include <atomic>
#include <memory>
#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktView, CktDocumentView)

namespace CktViewSupport {

// A boolean member read without making anything: false while it has no value.
template <class TValue>
bool IsSet(const TValue& value)
{
    return !value.IsNull() && value.GetValue();
}

}  // namespace CktViewSupport

// Without a document the lookups of the central topic, map group and visibility style answer null,
// and no command state manager is made.
CktView::CktView(uint32_t viewIndex) : CktDocumentView(viewIndex)
{
}

CktView::CktView(CktDocument* document, CktHostView* hostView, uint32_t viewIndex)
    : CktDocumentView(viewIndex), m_pHostView(hostView), m_pDocument(document)
{
    if (document != nullptr)
        m_pCommandStateManager = std::make_unique<CktCommandStateManager>(document);
}

CktView::~CktView()
{
    // The object caches go while m_pDocument is still set, since DropObjectViewCaches finds them
    // through the document and does nothing once it is null.
    DropLeftCaches();
    DropObjectViewCaches();
    m_pCommandStateManager.reset();
    m_pDocument = nullptr;
    m_pHostView = nullptr;
    m_pViewCache.reset();
}

CktTopic* CktView::GetFirstVisibleTopic(CktTopic* start)
{
    // Null comes back as null. A start hidden only by a collapsed ancestor counts as hidden here,
    // because ignoreCollapsed is false.
    if (start == nullptr || IsObjectVisible(start, false))
        return start;
    CktVisibleTopicsIterator topics(this, start, nullptr, false);
    return topics.GetCurrentTopic();
}

CktCommandBinder* CktView::GetCommandBinder()
{
    return nullptr;
}

void CktView::Initialize()
{
}

void CktView::Detach()
{
}

void CktView::Draw()
{
}

void CktView::ScrollToObject(CktDataModelObject*)
{
}

bool CktView::GetSelectionBounds(CktFloatRect& bounds)
{
    // The caller's rectangle is reset even though the answer is false, so no old bounds stay in
    // it.
    bounds = CktFloatRect();
    return false;
}

void CktView::GetMapBounds(CktFloatRect& bounds)
{
    bounds = CktFloatRect();
}

CktFloatRect CktView::GetObjectBounds(CktDataModelObject*)
{
    return CktFloatRect();
}

bool CktView::IsObjectVisible(CktDataModelObject* object, bool ignoreCollapsed)
{
    if (auto* topic = dynamic_cast<CktTopic*>(object))
        return IsTopicVisible(topic, ignoreCollapsed);
    if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        return IsRelationshipVisible(relationship, ignoreCollapsed);
    if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        return IsBoundaryVisible(boundary, ignoreCollapsed);
    return false;
}

bool CktView::IsRelationshipVisible(CktRelationship* relationship, bool ignoreCollapsed)
{
    if (relationship == nullptr)
        return false;
    const CktVisibilityStyleProperty* style = GetVisibilityStyle();
    if (style != nullptr && CktViewSupport::IsSet(style->m_hideRelationships))
        return false;
    // Both ends must exist and be shown. An end is tested through IsObjectVisible, so it may be a
    // topic, a boundary or another relationship, and an end of some other class hides the
    // relationship.
    CktDataModelObject* first = relationship->GetConnectionObject(0);
    if (first == nullptr || !IsObjectVisible(first, ignoreCollapsed))
        return false;
    CktDataModelObject* second = relationship->GetConnectionObject(1);
    return second != nullptr && IsObjectVisible(second, ignoreCollapsed);
}

bool CktView::IsBoundaryVisible(CktBoundary* boundary, bool ignoreCollapsed)
{
    // A boundary has no hiding test of its own here: it is shown exactly when its containing topic
    // is, and not at all without one.
    CktTopic* topic = boundary != nullptr ? boundary->GetContainingTopic() : nullptr;
    return topic != nullptr && IsTopicVisible(topic, ignoreCollapsed);
}

bool CktView::AreCalloutsCollapsible()
{
    return false;
}

bool CktView::IsTopicVisible(CktTopic* topic, bool ignoreCollapsed)
{
    return IsTopicVisibleInternal(topic, ignoreCollapsed, false);
}

CktView::KeptAncestry::KeptAncestry(CktView* view) : m_pView(view)
{
    // Scopes may nest: the outermost one starts with an empty table and notes the change count,
    // inner ones share what is already kept.
    if (m_pView->m_keepingVisibility++ == 0) {
        m_pView->ClearKeptVisibility();
        m_pView->m_keptVisibilityChanges = CktTopicAncestryScope::GetChangeCount();
    }
}

CktView::KeptAncestry::~KeptAncestry()
{
    // The slots go too: a large map's would otherwise stay taken between passes.
    if (--m_pView->m_keepingVisibility == 0) {
        // Swapping with an empty vector gives the memory back, which clear() would not do. The
        // used count must drop to 0 with it, because FindKeptVisibility takes 0 as the sign that
        // there may be no slots.
        decltype(m_pView->m_keptVisibility)().swap(m_pView->m_keptVisibility);
        m_pView->m_keptVisibilityUsed = 0;
    }
}

namespace {
// Rises once for each question put to the kept table, hit or miss; questions that go straight to
// the walk are not counted.
uint64_t g_visibilityLookups = 0;
uint64_t g_visibilityAllocations = 0;
}  // namespace

uint64_t CktViewVisibilityLookups::Count()
{
    return g_visibilityLookups;
}

uint64_t CktViewVisibilityLookups::Allocations()
{
    return g_visibilityAllocations;
}

namespace {
// The high bits of the product: the low bits of addresses repeat with the allocator's strides.
size_t KeptVisibilityStart(const CktTopic* topic, size_t mask)
{
    // The mask must be the slot count less one, with a power of two as the count: 1024 slots give
    // mask 1023 and a start from 0 to 1023.
    return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(topic)) * 0x9e3779b97f4a7c15ull) >> 32) & mask;
}
}  // namespace

uint8_t CktView::FindKeptVisibility(const CktTopic* topic) const
{
    // Also covers a table without slots, where size() - 1 would wrap and the first probe would
    // read outside the vector.
    if (m_keptVisibilityUsed == 0)
        return 0;
    const size_t mask = m_keptVisibility.size() - 1;
    for (size_t index = KeptVisibilityStart(topic, mask);; index = (index + 1) & mask) {
        const KeptVisibilitySlot& slot = m_keptVisibility[index];
        // Slots are not emptied one by one within a generation, so the first one that is not
        // current ends the probe chain: the topic cannot lie beyond it. The load limit in
        // KeepVisibility leaves such a slot, so the loop ends.
        if (slot.generation != m_keptVisibilityGeneration)
            return 0;
        if (slot.topic == topic)
            return slot.bits;
    }
}

void CktView::KeepVisibility(const CktTopic* topic, uint8_t bits)
{
    // At most three quarters of the slots are filled. With 1024 slots the 768th topic still fits
    // (768 * 4 = 3072, not above 1024 * 3), and the 769th doubles the table first. With no slots,
    // 4 > 0 makes the first table.
    if ((m_keptVisibilityUsed + 1) * 4 > m_keptVisibility.size() * 3)
        GrowKeptVisibility();
    const size_t mask = m_keptVisibility.size() - 1;
    for (size_t index = KeptVisibilityStart(topic, mask);; index = (index + 1) & mask) {
        KeptVisibilitySlot& slot = m_keptVisibility[index];
        if (slot.generation != m_keptVisibilityGeneration) {
            slot = KeptVisibilitySlot{topic, m_keptVisibilityGeneration, bits};
            ++m_keptVisibilityUsed;
            return;
        }
        if (slot.topic == topic) {
            // Bits are added, not replaced: the same topic may already have answers for other flag
            // combinations.
            slot.bits |= bits;
            return;
        }
    }
}

void CktView::ClearKeptVisibility()
{
    m_keptVisibilityUsed = 0;
    // Moving to the next generation empties the table without touching its slots. New slots carry
    // generation 0, so the current one must not be 0.
    if (++m_keptVisibilityGeneration != 0)
        return;
    // The generation wrapped: no slot may look current.
    for (KeptVisibilitySlot& slot : m_keptVisibility)
        slot.generation = 0;
    m_keptVisibilityGeneration = 1;
}

void CktView::GrowKeptVisibility()
{
    ++g_visibilityAllocations;
    std::vector<KeptVisibilitySlot> old;
    old.swap(m_keptVisibility);
    m_keptVisibility.assign(old.empty() ? 1024 : old.size() * 2, KeptVisibilitySlot{});
    // Start positions depend on the mask, so current entries are inserted anew and counted again
    // from 0. Entries of older generations are left behind. The doubled table has room for them,
    // so KeepVisibility does not come back here.
    m_keptVisibilityUsed = 0;
    for (const KeptVisibilitySlot& slot : old) {
        if (slot.generation == m_keptVisibilityGeneration)
            KeepVisibility(slot.topic, slot.bits);
    }
}

bool CktView::IsTopicVisibleInternal(CktTopic* topic, bool ignoreCollapsed, bool printing, bool parentShown)
{
    if (topic == nullptr)
        return false;
    // With parentShown the answer rests on the caller's word about the parent, so it neither uses
    // nor fills the table.
    if (m_keepingVisibility == 0 || parentShown)
        return IsTopicVisibleWalk(topic, ignoreCollapsed, printing, parentShown);
    if (m_keptVisibilityChanges != CktTopicAncestryScope::GetChangeCount()) {
        ClearKeptVisibility();
        m_keptVisibilityChanges = CktTopicAncestryScope::GetChangeCount();
    }
    // The low four bits say which combinations are known, the high four hold their answers. For
    // ignoreCollapsed without printing, shift is 1, known 0x02 and shown 0x20: kept bits 0x22 mean
    // shown, 0x02 means known to be hidden, and 0 means not asked yet.
    const unsigned shift = (ignoreCollapsed ? 1u : 0u) + (printing ? 2u : 0u);
    const auto known = static_cast<uint8_t>(1u << shift), shown = static_cast<uint8_t>(0x10u << shift);
    ++g_visibilityLookups;
    const uint8_t kept = FindKeptVisibility(topic);
    if ((kept & known) != 0)
        return (kept & shown) != 0;
    // The walk asks for the ancestors first, which may grow the table.
    const bool visible = IsTopicVisibleWalk(topic, ignoreCollapsed, printing, false);
    // The caller gets the answer either way, but it is stored only if the change count matches the
    // one noted for the table.
    if (m_keptVisibilityChanges == CktTopicAncestryScope::GetChangeCount())
        KeepVisibility(topic, static_cast<uint8_t>(known | (visible ? shown : 0u)));
    return visible;
}

bool CktView::IsTopicVisibleWalk(CktTopic* topic, bool ignoreCollapsed, bool printing, bool parentShown)
{
    // Tested before the kind, so a hidden root or main topic is not shown either, and neither is a
    // topic whose parent is known to be shown.
    if (!printing && IsTopicHiddenInView(topic))
        return false;
    const uint16_t kind = topic->GetTopicKind();
    // These kinds may hang on a relationship or boundary as well as on a topic, so the parent is
    // taken as a general object and the climb goes on with the test for its class.
    if ((kind & (TopicKindsCallout | TopicKindLabel | TopicKindSummary)) != 0) {
        if (!printing) {
            if (const CktVisibilityStyleProperty* style = GetVisibilityStyle()) {
                if ((kind & (TopicKindsCallout | TopicKindSummary)) != 0 && CktViewSupport::IsSet(style->m_hideCalloutFloatingTopics))
                    return false;
                if ((kind & TopicKindLabel) != 0 && CktViewSupport::IsSet(style->m_hideLabelFloatingTopics))
                    return false;
            }
        }
        CktDataModelObject* parent = topic->GetParentDataModelObject();
        if (auto* parentTopic = dynamic_cast<CktTopic*>(parent)) {
            if (AreCalloutsCollapsible() && !ignoreCollapsed && IsTopicCollapsedInView(parentTopic))
                return false;
            if (parentShown)
                return true;
            // IsTopicVisible is virtual, so a derived view's own test applies to the ancestors
            // too. It has no printing argument, so a printing walk must stay with
            // IsTopicVisibleInternal to keep the flag.
            return printing ? IsTopicVisibleInternal(parentTopic, ignoreCollapsed, true) : IsTopicVisible(parentTopic, ignoreCollapsed);
        }
        if (auto* relationship = dynamic_cast<CktRelationship*>(parent))
            return IsRelationshipVisible(relationship, ignoreCollapsed);
        if (auto* boundary = dynamic_cast<CktBoundary*>(parent))
            return IsBoundaryVisible(boundary, ignoreCollapsed);
        return true;
    }
    if ((kind & TopicKindRoot) != 0 || topic->IsMainTopic())
        return true;
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr)
        return true;
    // Comes before the parentShown exit: a parent can be shown itself and still be collapsed,
    // which hides this topic.
    if (!ignoreCollapsed && IsTopicCollapsedInView(parent))
        return false;
    if (parentShown)
        return true;
    return printing ? IsTopicVisibleInternal(parent, ignoreCollapsed, true) : IsTopicVisible(parent, ignoreCollapsed);
}

std::unique_ptr<CktTopicViewCache> CktView::CreateTopicViewCache(CktTopic* topic)
{
    return std::make_unique<CktTopicViewCache>(topic, this);
}

std::unique_ptr<CktRelationshipViewCache> CktView::CreateRelationshipViewCache(CktRelationship* relationship)
{
    return std::make_unique<CktRelationshipViewCache>(relationship, this);
}

std::unique_ptr<CktBoundaryViewCache> CktView::CreateBoundaryViewCache(CktBoundary* boundary)
{
    return std::make_unique<CktBoundaryViewCache>(boundary, this);
}

std::unique_ptr<CktViewCache> CktView::CreateViewCache()
{
    return std::make_unique<CktViewCache>(this);
}

CktViewCache* CktView::GetViewCache()
{
    // Made on request rather than in the constructor, where a derived view's CreateViewCache could
    // not yet be called.
    if (m_pViewCache == nullptr)
        m_pViewCache = CreateViewCache();
    return m_pViewCache.get();
}

CktTopic* CktView::GetCentralTopic() const
{
    return m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
}

CktMapViewGroupProperty* CktView::GetMapViewGroupProperty() const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    return map != nullptr ? map->GetViewGroupProperty(m_viewIndex, true) : nullptr;
}

CktDataModelProperty* CktView::GetObjectViewGroupProperty(CktDataModelObject* object) const
{
    return object != nullptr ? object->GetViewGroupProperty(m_viewIndex, true) : nullptr;
}

namespace CktViewSupport {

// The object's view group in the view, made when absent; null when it keeps none.
template <class TObject>
CktViewGroupProperty* ViewGroupOf(CktView* view, TObject* object)
{
    // Asked for every topic in every pass: the runtime class records answer without the cost of
    // a cross-library dynamic_cast.
    CktDataModelProperty* property = view->GetObjectViewGroupProperty(object);
    if (property == nullptr || !property->IsKindOf(CktViewGroupProperty::GetThisClass()))
        return nullptr;
    return static_cast<CktViewGroupProperty*>(property);
}

// A topic's group is typed: no virtual call, no class check.
CktViewGroupProperty* ViewGroupOf(CktView* view, CktTopic* topic)
{
    return topic != nullptr ? topic->GetTopicViewGroupProperty(view->GetViewIndex(), true) : nullptr;
}

// Whether the object is a TCache. Lookups meet one class nearly always (the view's own cache
// class): the class last found to be one answers without walking the class chain.
template <class TCache>
bool IsCacheOfClass(const CObject* object)
{
    // One per TCache. Relaxed order is enough, since only the pointer's value is compared; a
    // thread that sees an old value just checks the class chain again.
    static std::atomic<const CRuntimeClass*> s_known{nullptr};
    const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    if (runtimeClass == s_known.load(std::memory_order_relaxed))
        return true;
    if (!runtimeClass->IsDerivedFrom(TCache::GetThisClass()))
        return false;
    s_known.store(runtimeClass, std::memory_order_relaxed);
    return true;
}

template <class TCache, class TObject, class TMake>
TCache* GetOrMakeCache(CktView* view, TObject* object, TMake make)
{
    CktViewGroupProperty* group = ViewGroupOf(view, object);
    if (group == nullptr)
        return nullptr;
    CObject* kept = group->GetViewCacheObject();
    // A kept object of another class counts as missing, and the new cache takes its place in the
    // group. The class check is what makes the static_cast valid.
    if (kept != nullptr && IsCacheOfClass<TCache>(kept))
        return static_cast<TCache*>(kept);
    // The object's view group owns its cache from here.
    TCache* cache = make(object).release();
    TL_ASSERT(cache != nullptr && cache->GetView() == view);
    group->SetViewCacheObject(cache);
    return cache;
}

}  // namespace CktViewSupport

CktTopicViewCache* CktView::GetTopicViewCache(CktTopic* topic)
{
    return CktViewSupport::GetOrMakeCache<CktTopicViewCache>(this, topic, [this](CktTopic* t) {
        // While an undo is returning caches, the topic's earlier record is taken before a new one
        // is made, which saves measuring it again. In the other states TakeLeftCache gives null
        // and the factory is used.
        std::unique_ptr<CktTopicViewCache> kept = TakeLeftCache(t);
        return kept != nullptr ? std::move(kept) : CreateTopicViewCache(t);
    });
}

CktRelationshipViewCache* CktView::GetRelationshipViewCache(CktRelationship* relationship)
{
    return CktViewSupport::GetOrMakeCache<CktRelationshipViewCache>(
        this, relationship, [this](CktRelationship* r) { return CreateRelationshipViewCache(r); });
}

CktBoundaryViewCache* CktView::GetBoundaryViewCache(CktBoundary* boundary)
{
    return CktViewSupport::GetOrMakeCache<CktBoundaryViewCache>(this, boundary, [this](CktBoundary* b) { return CreateBoundaryViewCache(b); });
}

CktObjectViewCache* CktView::GetObjectViewCache(CktDataModelObject* object)
{
    if (auto* topic = dynamic_cast<CktTopic*>(object))
        return GetTopicViewCache(topic);
    if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        return GetBoundaryViewCache(boundary);
    if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        return GetRelationshipViewCache(relationship);
    return nullptr;
}

bool CktView::IsTopicHiddenInView(CktTopic* topic) const
{
    // The false argument asks for an existing group without making one. A missing group, property
    // or value each reads as not hidden.
    CktTopicViewGroupProperty* group = topic != nullptr ? topic->GetTopicViewGroupProperty(m_viewIndex, false) : nullptr;
    CktVisibilityProperty* visibility = group != nullptr ? group->FindVisibilityProperty() : nullptr;
    return visibility != nullptr && CktViewSupport::IsSet(visibility->m_hidden);
}

bool CktView::IsTopicFadedInView(CktTopic* topic) const
{
    CktTopicViewGroupProperty* group = topic != nullptr ? topic->GetTopicViewGroupProperty(m_viewIndex, false) : nullptr;
    CktVisibilityProperty* visibility = group != nullptr ? group->FindVisibilityProperty() : nullptr;
    return visibility != nullptr && CktViewSupport::IsSet(visibility->m_faded);
}

bool CktView::IsTopicCollapsedInView(CktTopic* topic) const
{
    CktTopicViewGroupProperty* group = topic != nullptr ? topic->GetTopicViewGroupProperty(m_viewIndex, false) : nullptr;
    CktCollapsedProperty* collapsed = group != nullptr ? group->FindCollapsedProperty() : nullptr;
    return collapsed != nullptr && CktViewSupport::IsSet(collapsed->m_collapsed);
}

CktVisibilityStyleProperty* CktView::GetVisibilityStyle() const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (map == nullptr)
        return nullptr;
    return map->GetDocumentGroupProperty()->GetVisibilityStyleProperty();
}

void CktView::KeepLeftCache(std::unique_ptr<CktTopicViewCache> cache)
{
    TL_ASSERT(IsKeepingLeftCaches() && cache != nullptr && cache->GetView() == this);
    const CktTopic* topic = cache->GetTopic();
    // Keyed by the topic's address, so only the very same topic object finds its cache again. A
    // second cache for one topic replaces and frees the first.
    m_leftCaches[topic] = std::move(cache);
}

void CktView::StartTakingLeftCaches()
{
    // Caches still waiting from the command before are dropped here, so an undo can get back only
    // what the latest command took.
    DropLeftCaches();
    m_leftCachesState = kLeftCachesTaking;
}

void CktView::StartReturningLeftCaches()
{
    // Only the undo that directly follows a command that took something finds the waiting state.
    // In any other state the kept caches may no longer fit, so they go.
    if (m_leftCachesState != kLeftCachesWaiting) {
        DropLeftCaches();
        return;
    }
    m_leftCachesState = kLeftCachesReturning;
}

void CktView::EndLeftCachesCommand()
{
    // If a command takes out three topics, their caches wait. If the undo then asks for two of
    // them, the third is still in the map when it ends, and is dropped with the state set to off.
    if (m_leftCachesState == kLeftCachesTaking && !m_leftCaches.empty())
        m_leftCachesState = kLeftCachesWaiting;
    else
        DropLeftCaches();
}

void CktView::DropLeftCaches()
{
    m_leftCaches.clear();
    m_leftCachesState = kLeftCachesOff;
}

void CktView::OnLeftCacheReturned(CktTopicViewCache* cache)
{
    cache->ForgetPlacement();
}

std::unique_ptr<CktTopicViewCache> CktView::TakeLeftCache(CktTopic* topic)
{
    if (m_leftCachesState != kLeftCachesReturning)
        return nullptr;
    auto kept = m_leftCaches.find(topic);
    if (kept == m_leftCaches.end())
        return nullptr;
    std::unique_ptr<CktTopicViewCache> cache = std::move(kept->second);
    // The entry is removed before OnLeftCacheReturned runs, so an override sees the map and its
    // count without this cache, and the caller is the sole owner.
    m_leftCaches.erase(kept);
    OnLeftCacheReturned(cache.get());
    return cache;
}

void CktView::DropObjectViewCaches()
{
    // Skipped for a closing document, whose objects are not walked any more.
    if (m_pDocument == nullptr || m_pDocument->IsClosing())
        return;
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pDocument->CreateDataModelObjectCollection());
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = objects->GetNext(position);
        // Objects without a group for this index are passed over before any group is fetched, so
        // the walk makes none.
        if (!object->HasViewGroupProperty(m_viewIndex))
            continue;
        auto* group = dynamic_cast<CktViewGroupProperty*>(object->GetViewGroupProperty(m_viewIndex, false));
        auto* cache = group != nullptr ? dynamic_cast<CktObjectViewCache*>(group->GetViewCacheObject()) : nullptr;
        // Groups are found by index, and another view may have the same one. Comparing the owner
        // leaves that view's caches in place.
        if (cache != nullptr && cache->GetView() == this)
            group->SetViewCacheObject(nullptr);
    }
}
