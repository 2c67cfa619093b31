#include "CktTopic.h"

#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktColorProperty.h"
#include "CktCommentsProperty.h"
#include "CktCustomControlStripDataProperty.h"
#include "CktDataModelClassRecords.h"
#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktFloatingTopicsProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsGroupProperty.h"
#include "CktImageProperty.h"
#include "CktInkGroupProperty.h"
#include "CktInkSketchProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktMap.h"
#include "CktMapModelContext.h"
#include "CktModelDefaultLookupServices.h"
#include "CktNotesGroupProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktSpellingOptionsProperty.h"
#include "CktStyleDefaultsCache.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicCollection.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicReviewProperty.h"
#include "CktTopicShapeHolderWalk.h"
#include "CktTopicStandInPool.h"
#include "CktTopicTagProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

#include <vector>

// The children bound to a member in the table below are reached through that member; those without
// one are looked up by element name, see CktTopicChildName.
IMPLEMENT_XML_COMPLEX_CLASS(CktTopic, ThoughtLoomApplicationNamespaceUri, TopicTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktTopic, ThoughtLoomApplicationNamespaceUri, TopicElementName)

BEGIN_XML_DIRECT_NODES(CktTopic)
    XML_DIRECT_NODE(m_text, ThoughtLoomApplicationNamespaceUri, TextElementName)
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorElementName)
    XML_DIRECT_NODE(m_offset, ThoughtLoomApplicationNamespaceUri, OffsetElementName)
    XML_DIRECT_NODE(m_subTopicShape, ThoughtLoomApplicationNamespaceUri, SubTopicShapeElementName)
    XML_DIRECT_NODE(m_topicLayout, ThoughtLoomApplicationNamespaceUri, TopicLayoutElementName)
    XML_DIRECT_NODE(m_subTopicsShape, ThoughtLoomApplicationNamespaceUri, SubTopicsShapeElementName)
    XML_DIRECT_NODE(m_subTopics, ThoughtLoomApplicationNamespaceUri, SubTopicsElementName)
    XML_DIRECT_NODE(m_floatingTopics, ThoughtLoomApplicationNamespaceUri, FloatingTopicsElementName)
    XML_DIRECT_NODE(m_boundary, ThoughtLoomApplicationNamespaceUri, OneBoundaryElementName)
    XML_DIRECT_NODE(m_topicViewGroups, ThoughtLoomApplicationNamespaceUri, TopicViewGroupElementName)
END_XML_DIRECT_NODES()

CktTopic::CktTopic() = default;

CktTopic::~CktTopic() = default;

namespace {

// Puts the element (or nothing) in the member's place: one held before is removed as such,
// then deleted; the element already held stays.
template <class TMember>
void CktTopicReplaceHeld(TMember& member, typename TMember::ElementClass* element)
{
    typename TMember::ElementClass* held = member.GetTypedElement();
    // Setting the same element again must end here: going on would delete the very element that is
    // to be kept.
    if (held == element)
        return;
    if (held != nullptr) {
        // The member lets go before the deletion, so that it does not refer to a deleted element
        // in between.
        member.SetTypedElement(nullptr);
        held->Delete();
    }
    // A null element therefore just empties the member.
    if (element != nullptr)
        member.SetTypedElement(element);
}

// The element names of the properties kept without a member.
#define TL_TOPIC_FOUND_CHILDREN(X)                                     \
    X(CktImageProperty, OneImageElementName)                           \
    X(CktInkSketchProperty, OneInkSketchElementName)                   \
    X(CktLabelFloatingTopicShapeProperty, LabelFloatingTopicShapeElementName) \
    X(CktCalloutFloatingTopicShapeProperty, CalloutFloatingTopicShapeElementName) \
    X(CktTaskProperty, TaskElementName)                                \
    X(CktHyperlinkProperty, HyperlinkElementName)                      \
    X(CktNotesGroupProperty, NotesGroupElementName)                    \
    X(CktBookmarkProperty, BookmarkElementName)                        \
    X(CktIconsGroupProperty, IconsGroupElementName)                    \
    X(CktCommentsProperty, CommentsElementName)                        \
    X(CktSpellingOptionsProperty, SpellingOptionsElementName)          \
    X(CktInkGroupProperty, InkGroupElementName)                        \
    X(CktAttachmentGroupProperty, AttachmentGroupElementName)          \
    X(CktBusinessDataGroupProperty, BusinessDataGroupElementName)      \
    X(CktTopicReviewProperty, TopicReviewElementName)                  \
    X(CktTopicTagProperty, TopicTagElementName)                        \
    X(CktTextLabelsProperty, TextLabelsElementName)                    \
    X(CktCustomControlStripDataProperty, CustomControlStripDataElementName)

// Declared without a general definition, so that asking for a class that is not in the list above
// fails to build instead of using a wrong name.
template <class TProperty>
const CktXmlName& CktTopicChildName();

#define TL_TOPIC_CHILD_NAME(Class, localName) template <> TL_DOCUMENT_CHILD_NAME(CktTopicChildName<Class>, localName)
// Expands the list into one specialisation per class. A new child without a member needs its entry
// there before FindChild or GetOrMakeChild can be used with it.
TL_TOPIC_FOUND_CHILDREN(TL_TOPIC_CHILD_NAME)
#undef TL_TOPIC_CHILD_NAME
#undef TL_TOPIC_FOUND_CHILDREN

}  // namespace

// Serves the children that have a member. Asking is enough to add the element to the topic, so
// code that merely wants to look should use the Find, Has or ToRead methods.
template <class TMember>
typename TMember::ElementClass* CktTopic::GetOrMake(TMember& member)
{
    using TProperty = typename TMember::ElementClass;
    if (TProperty* property = member.GetTypedElement())
        return property;
    DropStandIn<TProperty>();
    TProperty* property = TProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // From here on the member holds the property, and the next call returns it from the test at
    // the top.
    member.SetTypedElement(property);
    return property;
}

// Searches the topic's children by element name on each call, since nothing about these children
// is cached in the topic. The result is null when there is none.
template <class TProperty>
TProperty* CktTopic::FindChild() const
{
    return CktDocumentChildren::FindChild<TProperty>(this, CktTopicChildName<TProperty>());
}

template <class TProperty>
TProperty* CktTopic::GetOrMakeChild()
{
    return CktDocumentChildren::GetOrMakeChild<TProperty>(this, CktTopicChildName<TProperty>());
}

// Child properties.

CktTextProperty* CktTopic::GetTextProperty()
{
    return GetOrMake(m_text);
}

CktColorProperty* CktTopic::GetColorProperty()
{
    return GetOrMake(m_color);
}

CktOffsetProperty* CktTopic::GetOffsetProperty()
{
    return GetOrMake(m_offset);
}

CktImageProperty* CktTopic::GetImageProperty()
{
    return GetOrMakeChild<CktImageProperty>();
}

CktInkSketchProperty* CktTopic::GetInkSketchProperty()
{
    return GetOrMakeChild<CktInkSketchProperty>();
}

CktSubTopicShapeProperty* CktTopic::GetSubTopicShapeProperty()
{
    return GetOrMake(m_subTopicShape);
}

CktLabelFloatingTopicShapeProperty* CktTopic::GetLabelFloatingTopicShapeProperty()
{
    return GetOrMakeChildWithStandIn<CktLabelFloatingTopicShapeProperty>();
}

CktCalloutFloatingTopicShapeProperty* CktTopic::GetCalloutFloatingTopicShapeProperty()
{
    return GetOrMakeChildWithStandIn<CktCalloutFloatingTopicShapeProperty>();
}

CktTopicLayoutProperty* CktTopic::GetTopicLayoutProperty()
{
    return GetOrMake(m_topicLayout);
}

CktSubTopicsShapeProperty* CktTopic::GetSubTopicsShapeProperty()
{
    return GetOrMake(m_subTopicsShape);
}

CktSubTopicsProperty* CktTopic::GetSubTopicsProperty()
{
    return GetOrMake(m_subTopics);
}

CktFloatingTopicsProperty* CktTopic::GetFloatingTopicsProperty()
{
    return GetOrMake(m_floatingTopics);
}

CktBoundaryProperty* CktTopic::GetBoundaryProperty()
{
    return GetOrMake(m_boundary);
}

CktTaskProperty* CktTopic::GetTaskProperty()
{
    return GetOrMakeChild<CktTaskProperty>();
}

CktHyperlinkProperty* CktTopic::GetHyperlinkProperty()
{
    return GetOrMakeChild<CktHyperlinkProperty>();
}

CktNotesGroupProperty* CktTopic::GetNotesGroupProperty()
{
    return GetOrMakeChild<CktNotesGroupProperty>();
}

CktBookmarkProperty* CktTopic::GetBookmarkProperty()
{
    return GetOrMakeChild<CktBookmarkProperty>();
}

CktIconsGroupProperty* CktTopic::GetIconsGroupProperty()
{
    return GetOrMakeChild<CktIconsGroupProperty>();
}

CktCommentsProperty* CktTopic::GetCommentsProperty()
{
    return GetOrMakeChild<CktCommentsProperty>();
}

CktSpellingOptionsProperty* CktTopic::GetSpellingOptionsProperty()
{
    return GetOrMakeChild<CktSpellingOptionsProperty>();
}

CktInkGroupProperty* CktTopic::GetInkGroupProperty()
{
    return GetOrMakeChild<CktInkGroupProperty>();
}

CktAttachmentGroupProperty* CktTopic::GetAttachmentGroupProperty()
{
    return GetOrMakeChild<CktAttachmentGroupProperty>();
}

CktBusinessDataGroupProperty* CktTopic::GetBusinessDataGroupProperty()
{
    return GetOrMakeChild<CktBusinessDataGroupProperty>();
}

CktTopicReviewProperty* CktTopic::GetTopicReviewProperty()
{
    return GetOrMakeChild<CktTopicReviewProperty>();
}

CktTopicTagProperty* CktTopic::GetTopicTagProperty()
{
    return GetOrMakeChild<CktTopicTagProperty>();
}

CktTextLabelsProperty* CktTopic::GetTextLabelsProperty()
{
    return GetOrMakeChild<CktTextLabelsProperty>();
}

CktCustomControlStripDataProperty* CktTopic::GetCustomControlStripDataProperty()
{
    return GetOrMakeChild<CktCustomControlStripDataProperty>();
}

CktIconsProperty* CktTopic::GetIconsProperty()
{
    // Makes the icons group too when it is absent; FindIconsProperty makes neither of the two.
    return GetIconsGroupProperty()->GetIconsProperty();
}

bool CktTopic::HasImageProperty() const
{
    return FindChild<CktImageProperty>() != nullptr;
}

bool CktTopic::HasNotesGroupProperty() const
{
    return FindChild<CktNotesGroupProperty>() != nullptr;
}

bool CktTopic::HasBusinessDataGroupProperty() const
{
    return FindChild<CktBusinessDataGroupProperty>() != nullptr;
}

bool CktTopic::HasCommentsProperty() const
{
    return FindChild<CktCommentsProperty>() != nullptr;
}

bool CktTopic::HasTopicTagProperty() const
{
    return FindChild<CktTopicTagProperty>() != nullptr;
}

bool CktTopic::HasBookmarkProperty() const
{
    return FindChild<CktBookmarkProperty>() != nullptr;
}

// The tag property alone does not make a topic tagged: its bookmark value must be set and true as
// well.
bool CktTopic::HasTopicTag() const
{
    CktTopicTagProperty* tag = FindChild<CktTopicTagProperty>();
    // The null test comes before GetValue, so an unset value counts as not tagged.
    return tag != nullptr && !tag->m_topicBookmark.IsNull() && tag->m_topicBookmark.GetValue();
}

// Goes through the live tag properties instead of walking the host's tree, so the cost follows the
// number of tags and not the number of topics. The except topic is left out, which lets a caller
// ask whether some other topic is tagged.
bool CktTopic::HostHasTaggedTopic(const CktDataModelHost* host, const CktTopic* except)
{
    if (host == nullptr)
        return false;
    for (CktTopicTagProperty* tag : CktTopicTagProperty::GetLiveTags()) {
        CktXmlElement* parent = tag->GetParentElement();
        // A tag may be without a parent, and the class test is what makes the cast below valid.
        if (parent == nullptr || parent == except || !parent->IsKindOf(&CktTopic::classCktTopic))
            continue;
        // The object found under the id must be this very topic, so a topic elsewhere that carries
        // the same id is not taken for one of the host's.
        auto* topic = static_cast<CktTopic*>(parent);
        // Only the objects in the host's document are registered there under their id.
        if (topic->HasObjectId() && host->FindDataModelObjectById(topic->GetObjectId()) == topic && topic->HasTopicTag())
            return true;
    }
    return false;
}

CktTopicReviewProperty* CktTopic::FindTopicReviewProperty() const
{
    return FindChild<CktTopicReviewProperty>();
}

CktTaskProperty* CktTopic::FindTaskProperty() const
{
    return FindChild<CktTaskProperty>();
}

CktHyperlinkProperty* CktTopic::FindHyperlinkProperty() const
{
    return FindChild<CktHyperlinkProperty>();
}

CktNotesGroupProperty* CktTopic::FindNotesGroupProperty() const
{
    return FindChild<CktNotesGroupProperty>();
}

CktBookmarkProperty* CktTopic::FindBookmarkProperty() const
{
    return FindChild<CktBookmarkProperty>();
}

CktCommentsProperty* CktTopic::FindCommentsProperty() const
{
    return FindChild<CktCommentsProperty>();
}

CktAttachmentGroupProperty* CktTopic::FindAttachmentGroupProperty() const
{
    return FindChild<CktAttachmentGroupProperty>();
}

CktBusinessDataGroupProperty* CktTopic::FindBusinessDataGroupProperty() const
{
    return FindChild<CktBusinessDataGroupProperty>();
}

CktTextLabelsProperty* CktTopic::FindTextLabelsProperty() const
{
    return FindChild<CktTextLabelsProperty>();
}

CktImageProperty* CktTopic::FindImageProperty() const
{
    return FindChild<CktImageProperty>();
}

CktInkSketchProperty* CktTopic::FindInkSketchProperty() const
{
    return FindChild<CktInkSketchProperty>();
}

CktBoundaryProperty* CktTopic::FindBoundaryProperty() const
{
    // The boundary has a member, so no search by name is needed.
    return m_boundary.GetTypedElement();
}

CktIconsProperty* CktTopic::FindIconsProperty() const
{
    CktIconsGroupProperty* group = FindChild<CktIconsGroupProperty>();
    // A topic without an icons group has no icons either, and the answer is null without making
    // the group.
    return group != nullptr ? group->FindIconsProperty() : nullptr;
}

// Picks the shape property that fits the topic's kind and makes it if absent. Callouts and summary
// topics share one class. The order of tests must match GetTopicShapePropertyToRead, or reading
// and writing would use different properties.
CktTopicShapeProperty* CktTopic::GetTopicShapeProperty()
{
    if (IsCentralOrSubTopic())
        return GetSubTopicShapeProperty();
    if ((m_wKind & TopicKindLabel) != 0)
        return GetLabelFloatingTopicShapeProperty();
    if ((m_wKind & (TopicKindsCallout | TopicKindSummary)) != 0)
        return GetCalloutFloatingTopicShapeProperty();
    // Reached when no kind matches, for example for a floating kind that is not set yet, so
    // callers must expect null.
    return nullptr;
}

// Stand-ins for absent members.

namespace {

// What a topic or one of its ancestors holds that the lookups of its stand-ins read beyond its
// kind and level: a sub-topics shape (growth, org charts, alignments), a colour (line colours),
// and a relationship at the top (a callout's walks end there).
constexpr uint8_t kAncestrySubTopicsShape = 0x01;
// Set for any colour above, though it stops key making for the colour slot alone.
constexpr uint8_t kAncestryColor = 0x02;
constexpr uint8_t kAncestryRelationship = 0x04;
// How far up a stand-in's key looks for the nearest sub-topics shape of a topic's own; beyond,
// the topic's stand-ins are resolved for it alone.
constexpr int kShapeHolderReach = 64;

}  // namespace

// Collects the flags of the topic and its ancestors in two passes: up until a topic with kept
// flags or the topmost one, then down again, adding each topic's own. With a colour on the top
// topic and a sub-topics shape on its child, the top gets 0x02, the child 0x03 and a grandchild
// without either also 0x03.
uint8_t CktTopic::GetStandInAncestry()
{
    // The topics whose bits are not known yet, from this one up.
    thread_local std::vector<CktTopic*> unknown;
    // The vector keeps its storage from one call to the next on a thread, so the topics of the
    // previous call must be removed first.
    unknown.clear();
    uint8_t bits = 0;
    for (CktTopic* at = this;;) {
        // Flags kept for a topic already include those of everything above it, so the climb can
        // end here with them as the starting value.
        if (CktTopicAncestryScope::FindAncestryBits(at, bits))
            break;
        unknown.push_back(at);
        CktTopic* parent = at->GetParentTopic();
        if (parent == nullptr) {
            // The relationship flag can start at the topmost topic alone, because a relationship's
            // callout has no parent topic.
            bits = (at->m_wKind & TopicKindRelationshipCallout) != 0 ? kAncestryRelationship : 0;
            break;
        }
        at = parent;
    }
    // Runs from the highest unknown topic down, since each topic's flags build on those of its
    // parent.
    for (auto it = unknown.rbegin(); it != unknown.rend(); ++it) {
        CktTopic* topic = *it;
        if (topic->m_subTopicsShape.GetTypedElement() != nullptr)
            bits |= kAncestrySubTopicsShape;
        if (topic->m_color.GetTypedElement() != nullptr)
            bits |= kAncestryColor;
        // Keeping the flags per topic lets a sibling asked later stop at the common parent.
        CktTopicAncestryScope::KeepAncestryBits(topic, bits);
    }
    return bits;
}

bool CktTopic::MakeStandInKey(EktStandIn slot, CktStandInKey& key)
{
    // An offset has no defaults: its stand-ins are shared otherwise.
    if (slot == kStandInOffset || m_wKind == 0 || !CktStyleDefaultsCache::IsEnabled())
        return false;
    CktDataModelHost* host = GetHost();
    CktDefaultLookupServices* services = CktDefaultLookupServices::GetInstalled();
    // What the lookups read, as argued below, is known for the model's own services; with others
    // installed no key is made.
    if (host == nullptr || services != &CktModelDefaultLookupServices::Instance())
        return false;
    CktDataModelGroupProperty* style = services->GetStyleGroupProperty(host);
    // Without a style there is nothing for the defaults to be shared by.
    if (style == nullptr)
        return false;
    // Without a sub-topics shape of their own on the topic and its ancestors, no org chart but
    // one the style makes, no alignment and no growth but the style's: the lookups of every
    // slot read the style, the topic's kind and level, and the kinds and levels above, which
    // follow from the topic's. With them, the nearest topic that has one decides the rest (its
    // shape and what is above it, its kind and level), as the map stands: between it and the
    // topic are none. Without a colour of their own above, no line colour but the style's.
    // Else the stand-in is resolved for the topic alone.
    uint8_t blocking = kAncestryRelationship;
    // For a topic with just a colour above, the flags are 0x02. A shape slot blocks on 0x04 and
    // goes on, while the colour slot blocks on 0x06 and gets no key.
    if (slot == kStandInColor)
        blocking |= kAncestryColor;
    const uint8_t ancestry = GetStandInAncestry();
    if ((ancestry & blocking) != 0)
        return false;
    if ((ancestry & kAncestrySubTopicsShape) != 0) {
        // An own shape of growth values only is named by them: the holder is the nearest above.
        CktSubTopicsShapeProperty* own = m_subTopicsShape.GetTypedElement();
        // Zero stands both for no shape of its own and for a shape that its growth values do not
        // fully describe; the test on own tells the two apart.
        key.shapeValues = own != nullptr ? own->GetOwnGrowthValuesKey() : 0;
        CktTopic* holder = this;
        if (key.shapeValues != 0 || own == nullptr) {
            // A topic without its own shape already uses up one step of the reach, leaving 63
            // topics to look at above it; with a shape named by its values all 64 remain.
            const int passed = key.shapeValues != 0 ? 0 : 1;
            auto holdsShape = [](CktTopic* topic) { return topic->m_subTopicsShape.GetTypedElement() != nullptr; };
            // Failing to settle the holder within the reach gives no key, so a very deep branch
            // costs sharing but not correctness.
            if (!FindShapeHolderAbove(GetParentTopic(), kShapeHolderReach - passed, holder, holdsShape))
                return false;
        }
        // No holder above is acceptable when the topic's own growth values are in the key, but
        // without them nothing would say where the defaults come from.
        if (holder == nullptr && key.shapeValues == 0)
            return false;
        // Any change to a topic since makes another key.
        key.shapeHolder = holder;
        key.shapeChanges = CktTopicAncestryScope::GetChangeCount();
    }
    key.services = services;
    key.style = style;
    key.context = GetContext();
    key.slot = slot;
    key.kind = m_wKind;
    key.level = GetLevel();
    // Stays zero unless a reviewer's fill is found further down, which can happen for the colour
    // slot alone.
    key.inputs = 0;
    if (slot != kStandInColor)
        return true;
    // A topic's fill may be its reviewer's. A review mark is left to the lookup alone, which
    // asks for the reviewer's formatting only when a fill default is found; another lookup's
    // answer is part of the key.
    if (FindTopicReviewProperty() != nullptr)
        return false;
    uint32_t reviewerFill = 0;
    // Bit 32 marks that a fill was found, so a fill of 0 gives 0x100000000 and differs from no
    // fill at all, which leaves 0. The 64-bit operand is needed because shifting a 32-bit one that
    // far is undefined.
    if (CktColorProperty::FindReviewTopicFillColor(this, reviewerFill))
        key.inputs = (uint64_t{1} << 32) | reviewerFill;
    return true;
}

template <class TProperty, class Name>
TProperty* CktTopic::ReadOrStandIn(TProperty* present, const Name& name, EktStandIn slot)
{
    if (present != nullptr)
        return present;
    // Several slots can fall on one place, so the place alone does not tell the class of what is
    // held there.
    const uint8_t place = PlaceOf(slot);
    CktDataModelValueProperty* standIn = m_standIns.Get(place);
    // A shared place may hold another shape's stand-in (the topic's kind changed).
    if (standIn == nullptr || (m_staleStandIns & (1u << place)) != 0
        || (place == kStandInSubTopicShape && standIn->GetSchemaTypeMap() != TProperty::GetThisSchemaTypeMap()))
        standIn = RenewStandIn<TProperty>(name, slot);
    standIn->RetargetStandInProperty(this);
    return static_cast<TProperty*>(standIn);
}

// Inlined into each reader, where the slot is a constant.
template <class TMember>
[[gnu::always_inline]] inline typename TMember::ElementClass* CktTopic::GetToRead(TMember& member, EktStandIn slot)
{
    return ReadOrStandIn(member.GetTypedElement(), [&member]() -> const CktXmlName& { return member.GetName(); }, slot);
}

template <class TProperty>
TProperty* CktTopic::GetChildToRead(EktStandIn slot)
{
    return ReadOrStandIn(FindChild<TProperty>(), CktTopicChildName<TProperty>, slot);
}

template <class TProperty>
TProperty* CktTopic::GetOrMakeChildWithStandIn()
{
    if (TProperty* property = FindChild<TProperty>())
        return property;
    DropStandIn<TProperty>();
    return GetOrMakeChild<TProperty>();
}

// Apart from the reads above, which are many: most find the stand-in held.
template <class TProperty, class Name>
[[gnu::noinline]] CktDataModelValueProperty* CktTopic::RenewStandIn(const Name& name, EktStandIn slot)
{
    const uint8_t place = PlaceOf(slot);
    const uint8_t bit = static_cast<uint8_t>(1u << place);
    CktDataModelValueProperty* old = m_standIns.Get(place);
    CktDataModelValueProperty* standIn = nullptr;
    // A stand-in already resolved for the same key is held as it is.
    CktStandInKey key;
    // The host can be used without a test because MakeStandInKey fails when there is none. A null
    // here means that the result cannot be shared through the cache.
    CktStyleDefaultsCache* kept = MakeStandInKey(slot, key) ? &GetHost()->GetStyleDefaultsCache() : nullptr;
    CktStyleDefaultsCache::CktStandInEntry entry;
    if (kept != nullptr && kept->FindStandIn(key, entry) && CktTopicStandInPool::Hold(entry.standIn, entry.serial)) {
        standIn = entry.standIn;
        // Clears this place's stale mark and leaves the other places as they were.
        m_staleStandIns = static_cast<uint8_t>(m_staleStandIns & ~bit);
    } else {
        TProperty* made = TProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
        // Named as the member, since defaults are found by name.
        made->SetName(name());
        // Must come after the naming and before the values are resolved, as it ties the new
        // property to the topic it answers for.
        made->InitializeStandInProperty(this);
        // The lookups may ask the topic itself (is it an org chart?): they read the one made.
        m_standIns.Set(place, made);
        // Cleared before the values are resolved: a lookup that reads this same slot would
        // otherwise find it stale, renew it again and never come to an end.
        m_staleStandIns = static_cast<uint8_t>(m_staleStandIns & ~bit);
        // Looked up once and for all: a stand-in held by several topics is not looked up again.
        std::vector<const CktDataModelDirectValueBase*> sources = made->ResolveAllValuesNotingSources();
        standIn = CktTopicStandInPool::Share(made, this, std::move(sources));
        if (kept != nullptr)
            kept->KeepStandIn(key, CktStyleDefaultsCache::CktStandInEntry{standIn, CktTopicStandInPool::GetSerial(standIn)});
    }
    // Needed again on this path, since the place was filled with the newly made object before the
    // pool decided.
    m_standIns.Set(place, standIn);
    if (old != nullptr)
        CktTopicStandInPool::Release(old, this);
    return standIn;
}

template <class TProperty>
void CktTopic::DropStandIn()
{
    if (m_standIns.IsEmpty())
        return;
    // A stand-in of the member's class goes when the member itself is made.
    for (unsigned place = 0; place < kStandInPlaceCount; ++place) {
        CktDataModelValueProperty* standIn = m_standIns.Get(place);
        if (dynamic_cast<TProperty*>(standIn) != nullptr) {
            m_standIns.Set(place, nullptr);
            m_staleStandIns = static_cast<uint8_t>(m_staleStandIns & ~(1u << place));
            CktTopicStandInPool::Release(standIn, this);
        }
    }
}

// Gives back everything the topic holds, for use before it is deleted.
void CktTopic::DeleteStandIns()
{
    if (m_standIns.IsEmpty())
        return;
    // The pointers are copied and the places cleared first, so that the topic refers to none of
    // them by the time the releases begin.
    CktDataModelValueProperty* standIns[kStandInPlaceCount];
    for (unsigned place = 0; place < kStandInPlaceCount; ++place)
        standIns[place] = m_standIns.Get(place);
    m_standIns.Clear();
    m_staleStandIns = 0;
    for (CktDataModelValueProperty* standIn : standIns) {
        if (standIn != nullptr)
            CktTopicStandInPool::Release(standIn, this);
    }
}

void CktTopic::InvalidateStandIns(CktDataModelValueProperty* property)
{
    if (m_standIns.IsEmpty())
        return;
    for (unsigned place = 0; place < kStandInPlaceCount; ++place) {
        CktDataModelValueProperty* standIn = m_standIns.Get(place);
        if (standIn != nullptr
            && (property == nullptr || property->IsInvalidatingAllDefaultsCaches()
                || standIn->GetSchemaTypeMap() == property->GetSchemaTypeMap()))
            m_staleStandIns = static_cast<uint8_t>(m_staleStandIns | (1u << place));
    }
}

CktColorProperty* CktTopic::GetColorPropertyToRead()
{
    return GetToRead(m_color, kStandInColor);
}

CktOffsetProperty* CktTopic::GetOffsetPropertyToRead()
{
    // Fresh means held and not marked stale. The offset slot is used directly as its place here.
    const auto holdsFresh = [](const CktTopic* topic) {
        return topic->m_standIns.Get(kStandInOffset) != nullptr
               && (topic->m_staleStandIns & (1u << kStandInOffset)) == 0;
    };
    // A pass keeps a main topic's own offset, asked for many times; one further down reads it.
    CktDataModelValueProperty* own = nullptr;
    // The level is tested together with the kind because it also differs from 0 for topics that
    // have no level at all.
    const bool deep = m_level != 0 && (m_wKind & TopicKindsSubTopic) != 0;
    // Offsets are kept just while a pass is active and the defaults cache is enabled; otherwise
    // the member is read each time.
    const bool keeping = !deep && CktTopicAncestryScope::IsActive() && CktStyleDefaultsCache::IsEnabled();
    // A kept null is an answer too: it says that the topic was found to have no offset of its own.
    if (!keeping || !CktTopicAncestryScope::FindOwnOffset(this, own)) {
        own = m_offset.GetTypedElement();
        if (keeping)
            CktTopicAncestryScope::KeepOwnOffset(this, own);
    }
    if (own != nullptr)
        return static_cast<CktOffsetProperty*>(own);
    // Avoids the climb below for a topic that was served before and has not changed since.
    if (holdsFresh(this))
        return GetToRead(m_offset, kStandInOffset);
    // An absent offset reads unset for every topic (its values have no defaults): the topics
    // without one on the way up hold the stand-in of the nearest that has one, or of the
    // topmost of them, made once.
    std::vector<CktTopic*> path;
    CktTopic* top = this;
    for (CktTopic* parent = GetParentTopic(); parent != nullptr && parent->m_offset.GetTypedElement() == nullptr
                                              && parent->GetHost() == GetHost() && parent->GetContext() == GetContext();
         parent = parent->GetParentTopic()) {
        // The path collects the topics below the final top. If B, C and D hang below each other
        // without offsets and A above them has one, a read of D leaves D and C in the path and B
        // as the top.
        path.push_back(top);
        top = parent;
        if (holdsFresh(top))
            break;
    }
    CktDataModelValueProperty* shared = top->GetToRead(top->m_offset, kStandInOffset);
    for (CktTopic* topic : path) {
        // Each topic takes its own hold, matching the release it does later. If the pool refuses,
        // the rest keep what they had and the read at the end makes one for this topic if needed.
        if (!CktTopicStandInPool::Hold(shared))
            break;
        CktDataModelValueProperty* old = topic->m_standIns.Get(kStandInOffset);
        topic->m_standIns.Set(kStandInOffset, shared);
        topic->m_staleStandIns = static_cast<uint8_t>(topic->m_staleStandIns & ~(1u << kStandInOffset));
        if (old != nullptr)
            CktTopicStandInPool::Release(old, topic);
    }
    return GetToRead(m_offset, kStandInOffset);
}

CktSubTopicShapeProperty* CktTopic::GetSubTopicShapePropertyToRead()
{
    return GetToRead(m_subTopicShape, kStandInSubTopicShape);
}

CktLabelFloatingTopicShapeProperty* CktTopic::GetLabelFloatingTopicShapePropertyToRead()
{
    return GetChildToRead<CktLabelFloatingTopicShapeProperty>(kStandInLabelFloatingTopicShape);
}

CktCalloutFloatingTopicShapeProperty* CktTopic::GetCalloutFloatingTopicShapePropertyToRead()
{
    return GetChildToRead<CktCalloutFloatingTopicShapeProperty>(kStandInCalloutFloatingTopicShape);
}

CktTopicLayoutProperty* CktTopic::GetTopicLayoutPropertyToRead()
{
    return GetToRead(m_topicLayout, kStandInTopicLayout);
}

CktSubTopicsShapeProperty* CktTopic::GetSubTopicsShapePropertyToRead()
{
    return GetToRead(m_subTopicsShape, kStandInSubTopicsShape);
}

// Follows the same choice by kind as GetTopicShapeProperty without adding a shape to the topic. It
// too returns null when no kind matches.
CktDataModelProperty* CktTopic::GetTopicShapePropertyToRead()
{
    if (IsCentralOrSubTopic())
        return GetSubTopicShapePropertyToRead();
    if ((m_wKind & TopicKindLabel) != 0)
        return GetLabelFloatingTopicShapePropertyToRead();
    if ((m_wKind & (TopicKindsCallout | TopicKindSummary)) != 0)
        return GetCalloutFloatingTopicShapePropertyToRead();
    return nullptr;
}

CktDataModelProperty* CktTopic::GetBoundaryPropertyInternal()
{
    return GetBoundaryProperty();
}

// The tree.

CktTopicCollection* CktTopic::GetSubTopics()
{
    // Adds the list to the topic if it has none; walks over the tree should use GetSubTopicsToRead
    // so that leaves stay without one.
    return GetSubTopicsProperty()->GetTopicCollection();
}

CktTopicCollection* CktTopic::GetFloatingTopics()
{
    return GetFloatingTopicsProperty()->GetTopicCollection();
}

// A topic without a list answers with the shared empty collection, so callers can walk the result
// without a null test, but must not add to it.
CktTopicCollection* CktTopic::GetSubTopicsToRead()
{
    CktSubTopicsProperty* list = m_subTopics.GetTypedElement();
    return list != nullptr ? list->GetTopicCollection() : GetEmptyTopicCollection();
}

CktTopicCollection* CktTopic::GetFloatingTopicsToRead()
{
    CktFloatingTopicsProperty* list = m_floatingTopics.GetTypedElement();
    return list != nullptr ? list->GetTopicCollection() : GetEmptyTopicCollection();
}

// One object serves all topics that lack a list. A topic added to it would appear below every one
// of them.
CktTopicCollection* CktTopic::GetEmptyTopicCollection()
{
    static CktTopicCollection empty;
    return &empty;
}

CktTopic* CktTopic::GetFirstSubTopic()
{
    CktTopicCollection* topics = GetSubTopicsToRead();
    // The empty test is needed because GetHead requires at least one entry; this also covers a
    // topic without a list.
    return topics->IsEmpty() ? nullptr : topics->GetHead();
}

CktTopic* CktTopic::GetLastSubTopic()
{
    CktTopicCollection* topics = GetSubTopicsToRead();
    return topics->IsEmpty() ? nullptr : topics->GetTail();
}

CktTopic* CktTopic::GetFirstFloatingTopic()
{
    CktTopicCollection* topics = GetFloatingTopicsToRead();
    return topics->IsEmpty() ? nullptr : topics->GetHead();
}

CktTopic* CktTopic::GetLastFloatingTopic()
{
    CktTopicCollection* topics = GetFloatingTopicsToRead();
    return topics->IsEmpty() ? nullptr : topics->GetTail();
}

// The list held before is deleted unless it is the same one, and passing null deletes it without a
// successor.
void CktTopic::AttachSubTopicsProperty(CktSubTopicsProperty* property)
{
    CktTopicReplaceHeld(m_subTopics, property);
}

void CktTopic::AttachFloatingTopicsProperty(CktFloatingTopicsProperty* property)
{
    CktTopicReplaceHeld(m_floatingTopics, property);
}

namespace {

// A new topic with the id when one is given, inserted before the sibling's position; without
// a sibling, or with one not in the list, appended.
CktTopic* CktTopicAddTo(CktTopicCollection* topics, CktXmlContext* context, CktTopic* sibling, const CktId* id)
{
    CktTopic* topic = CktTopic::New(context);
    // The id is given before the topic goes into the list, so whatever reacts to the insertion
    // already finds the topic under its final id.
    if (id != nullptr)
        static_cast<CktDataModelObjectInternal*>(topic)->InitializeObjectId(*id);
    // A sibling from another list is not an error: the position comes back null and the new topic
    // goes to the end.
    POSITION position = sibling != nullptr ? topics->Find(sibling) : nullptr;
    if (position != nullptr)
        topics->InsertBefore(position, topic);
    else
        topics->AddTail(topic);
    return topic;
}

}  // namespace

CktTopic* CktTopic::AddSubTopic(const CktId* id)
{
    // GetSubTopics makes the list on the way, so the first sub-topic can be added to a bare topic.
    // The new topic gets a context derived from this topic's host and context.
    return CktTopicAddTo(GetSubTopics(), CktMapModelNewNodeContext(GetHost(), GetContext()), nullptr, id);
}

CktTopic* CktTopic::AddSubTopicBefore(CktTopic* sibling, const CktId* id)
{
    // The sibling must be in this topic's own list of sub-topics to decide the position.
    return CktTopicAddTo(GetSubTopics(), CktMapModelNewNodeContext(GetHost(), GetContext()), sibling, id);
}

CktTopic* CktTopic::AddFloatingTopic(const CktId* id)
{
    return CktTopicAddTo(GetFloatingTopics(), CktMapModelNewNodeContext(GetHost(), GetContext()), nullptr, id);
}

CktTopic* CktTopic::AddFloatingTopicBefore(CktTopic* sibling, const CktId* id)
{
    return CktTopicAddTo(GetFloatingTopics(), CktMapModelNewNodeContext(GetHost(), GetContext()), sibling, id);
}

// Finds the neighbour through the list that holds the topic. Topics outside a map, the root and
// summary topics are held singly and have none.
CktTopic* CktTopic::SiblingOf(bool next)
{
    // The list is the one that holds the topic: the parent topic's "SubTopics" or
    // "FloatingTopics", or a relationship's "FloatingTopics".
    if (m_wKind == 0 || (m_wKind & (TopicKindRoot | TopicKindSummary)) != 0)
        return nullptr;
    CktDataModelProperty* container = GetContainingDataModelProperty();
    // The cast to the list class below depends on this test.
    if (container == nullptr || !container->IsKindOf(&CktTopicsProperty::classCktTopicsProperty))
        return nullptr;
    CktTopicCollection* topics = static_cast<CktTopicsProperty*>(container)->GetTopicCollection();
    POSITION position = topics->PositionOf(this);
    // Stepping from a null position is not allowed, so a topic that its list does not contain ends
    // here.
    if (position == nullptr)
        return nullptr;
    // Both calls move the position to the neighbour and return the entry they leave, which is not
    // needed. In a list A, B, C a step forward from C leaves the position null, and the result is
    // null.
    if (next)
        topics->GetNext(position);
    else
        topics->GetPrev(position);
    return position != nullptr ? topics->GetAt(position) : nullptr;
}

CktTopic* CktTopic::GetNextSibling()
{
    return SiblingOf(true);
}

CktTopic* CktTopic::GetPreviousSibling()
{
    return SiblingOf(false);
}

// Tests the cached kind before the parent is looked up, so a topic whose cache has not marked it
// as root gets null even if a map is above it. The boundary and relationship versions work the
// same way.
CktMap* CktTopic::GetParentMap()
{
    CktDataModelObject* parent = (m_wKind & TopicKindRoot) != 0 ? GetParentDataModelObject() : nullptr;
    return parent != nullptr && parent->IsKindOf(&CktMap::classCktMap) ? static_cast<CktMap*>(parent) : nullptr;
}

CktBoundary* CktTopic::GetParentBoundary()
{
    CktDataModelObject* parent = (m_wKind & TopicKindSummary) != 0 ? GetParentDataModelObject() : nullptr;
    return parent != nullptr && parent->IsKindOf(&CktBoundary::classCktBoundary) ? static_cast<CktBoundary*>(parent) : nullptr;
}

CktRelationship* CktTopic::GetParentRelationship()
{
    CktDataModelObject* parent = (m_wKind & TopicKindRelationshipCallout) != 0 ? GetParentDataModelObject() : nullptr;
    return parent != nullptr && parent->IsKindOf(&CktRelationship::classCktRelationship) ? static_cast<CktRelationship*>(parent) : nullptr;
}

// The kind cache.

void CktTopic::UpdateCache()
{
    // Everything is reset first, so that the early returns leave a topic outside a map with kind
    // 0, no level and no cached topics. The steps after that read the parent topic's cache, which
    // must be up to date.
    m_wKind = 0;
    SetLevel(NoLevel);
    m_pMainTopic = nullptr;
    m_pDirectionDefiningTopic = nullptr;
    // Counted before the returns below, because topics further down build on this depth in any
    // case.
    UpdateElementDepth();
    CktDataModelObject* parent = GetParentDataModelObject();
    if (CktDataModelClassRecords::IsKindOf(parent, CktDataModelClassRecords::GetMapClass())) {
        // The root gets neither a level nor a main or direction-defining topic.
        m_wKind = TopicKindRoot;
        NoteIfNestedTooDeep();
        return;
    }
    if (!IsBelowTopicOfMap(parent))
        return;
    NoteIfNestedTooDeep();
    CktXmlElement* container = GetParentElement();
    const bool parentIsTopic = parent != nullptr && parent->IsKindOf(&CktTopic::classCktTopic);
    // Zero also when the parent is a boundary or a relationship, which then fails the kind tests
    // below.
    const uint16_t parentKind = parentIsTopic ? static_cast<CktTopic*>(parent)->m_wKind : 0;
    uint16_t kind = 0;
    if (container == nullptr) {
        kind = 0;
    } else if (container->IsKindOf(&CktSubTopicsProperty::classCktSubTopicsProperty)) {
        // A sub-topic takes over the family of its branch: below a callout, or below a sub-topic
        // of one, it is a callout sub-topic however deep it sits. What is in no other family
        // belongs to the root's.
        if ((parentKind & (TopicKindsCallout | TopicKindCalloutSubTopic)) != 0)
            kind = TopicKindCalloutSubTopic;
        else if ((parentKind & (TopicKindLabel | TopicKindLabelSubTopic)) != 0)
            kind = TopicKindLabelSubTopic;
        else if ((parentKind & (TopicKindSummary | TopicKindSummarySubTopic)) != 0)
            kind = TopicKindSummarySubTopic;
        else
            kind = TopicKindRootSubTopic;
    } else if (container->IsKindOf(&CktFloatingTopicsProperty::classCktFloatingTopicsProperty)) {
        // The same list means different things by owner: on the root its entries are labels, on
        // other topics they are callouts, told apart by what they are attached to.
        if (parentIsTopic) {
            if ((parentKind & TopicKindRoot) != 0)
                kind = TopicKindLabel;
            else if ((parentKind & TopicKindsCallout) != 0)
                kind = TopicKindCalloutCallout;
            else if ((parentKind & TopicKindLabel) != 0)
                kind = TopicKindLabelCallout;
            else
                kind = TopicKindTopicCallout;
        } else if (parent != nullptr && parent->IsKindOf(&CktRelationship::classCktRelationship)) {
            kind = TopicKindRelationshipCallout;
        }
    } else if (container->IsKindOf(&CktSummaryTopicProperty::classCktSummaryTopicProperty)) {
        // A summary topic is recognised by its container alone.
        kind = TopicKindSummary;
    }
    // Stored before going on, since the tests for floating, main and direction-defining topics
    // read it.
    m_wKind = kind;
    // Levels count from 0 at the start of a branch: below the root, the first topic gets 0, its
    // child 1 and its grandchild 2. A sub-topic of a label or callout starts at 0 again.
    if ((kind & TopicKindsSubTopic) != 0) {
        CktTopic* parentTopic = GetParentTopic();
        if (parentTopic == nullptr || (parentTopic->m_wKind & TopicKindsSubTopic) == 0)
            SetLevel(0);
        else if (parentTopic->GetLevel() == NoLevel)
            SetLevel(NoLevel);
        else
            SetLevel(parentTopic->GetLevel() + 1);
    }
    // The parent topic's cache is fresh (it is updated first): the walks up the tree stop there.
    CktTopic* parentTopic = GetParentTopic();
    if (parentTopic == nullptr || IsFloatingTopic() || IsMainTopic()) {
        // Yields null for a floating topic and the topic itself for a main one.
        m_pMainTopic = GetNonCachedMainTopic();
    } else {
        // One step up is enough: either the parent is the branch's start, or it already knows it.
        m_pMainTopic =
            parentTopic->IsMainTopic() || parentTopic->IsFloatingTopic() ? parentTopic : parentTopic->m_pMainTopic;
    }
    if (parentTopic == nullptr || (m_wKind & (TopicKindLabel | TopicKindRoot)) != 0 || IsDirectionDefiningTopic()) {
        m_pDirectionDefiningTopic = GetNonCachedDirectionDefiningTopic();
    } else if (parentTopic->IsDirectionDefiningTopic() || parentTopic->GetParentTopic() == nullptr) {
        // A parent with no topic above it is where GetNonCachedDirectionDefiningTopic would end
        // its climb, so the cached and the searched answer agree.
        m_pDirectionDefiningTopic = parentTopic;
    } else {
        m_pDirectionDefiningTopic = parentTopic->m_pDirectionDefiningTopic;
    }
}

void CktTopic::UpdateElementDepth()
{
    // Counted up to the nearest topic above, whose depth is fresh (it is updated first).
    uint32_t depth = 1;
    // Elements between two topics count as well. If the list holding the topic sits directly in a
    // parent topic of depth 5, the list brings the count to 2 and the parent to 7.
    for (CktXmlElement* element = GetParentElement(); element != nullptr; element = element->GetParentElement()) {
        if (element->IsKindOf(&CktTopic::classCktTopic)) {
            depth += static_cast<CktTopic*>(element)->m_wElementDepth;
            break;
        }
        ++depth;
    }
    // Limited to the 16-bit range: a plain cast would wrap a huge depth round to a small one,
    // which would pass the check against the maximum.
    m_wElementDepth = static_cast<uint16_t>(depth < UINT16_MAX ? depth : UINT16_MAX);
}

// Reports the depth to the host and goes on; the topic is neither refused nor changed here. A
// depth equal to the maximum is still accepted.
void CktTopic::NoteIfNestedTooDeep()
{
    if (m_wElementDepth <= MaximumElementDepth)
        return;
    if (CktDataModelHost* host = GetHost())
        host->NoteObjectNestedTooDeep();
}

// Reading the kind of the nearest topic saves the climb to the map, but requires that topic's
// cache to be up to date. A null parent gives false.
bool CktTopic::IsBelowTopicOfMap(CktDataModelObject* parent)
{
    // The nearest topic above decides (its kind is 0 outside a map); objects between (a
    // boundary, a relationship) are passed; the map itself means inside.
    for (CktDataModelObject* object = parent; object != nullptr; object = object->GetParentDataModelObject()) {
        if (object->IsKindOf(&CktTopic::classCktTopic))
            return static_cast<CktTopic*>(object)->m_wKind != 0;
        if (CktDataModelClassRecords::IsKindOf(object, CktDataModelClassRecords::GetMapClass()))
            return true;
    }
    return false;
}

// Climbs to the first main or floating topic above. UpdateCache uses it where the parent's cache
// cannot give the answer.
CktTopic* CktTopic::GetNonCachedMainTopic()
{
    if (GetParentDataModelObject() == nullptr || IsFloatingTopic() || (m_wKind & TopicKindRoot) != 0)
        return nullptr;
    if (IsMainTopic())
        return this;
    for (CktTopic* topic = GetParentTopic(); topic != nullptr; topic = topic->GetParentTopic()) {
        if (topic->IsMainTopic() || topic->IsFloatingTopic())
            return topic;
    }
    return nullptr;
}

// True for labels and for level 0 sub-topics of the root or of a label, but not below callouts or
// summaries.
bool CktTopic::IsDirectionDefiningTopic() const
{
    if ((m_wKind & TopicKindLabel) != 0)
        return true;
    // Level 0 proves nothing alone, since a newly initialised topic has it too; the kind must say
    // that it is a sub-topic.
    return m_level == 0 && (m_wKind & TopicKindsSubTopic) != 0
        && (m_wKind & (TopicKindCalloutSubTopic | TopicKindSummarySubTopic)) == 0;
}

// A label gets null for itself although it defines the direction for its sub-topics, so users of
// the cached pointer must handle null.
CktTopic* CktTopic::GetNonCachedDirectionDefiningTopic()
{
    if (GetParentDataModelObject() == nullptr || (m_wKind & (TopicKindLabel | TopicKindRoot)) != 0)
        return nullptr;
    if (IsDirectionDefiningTopic())
        return this;
    CktTopic* topic = GetParentTopic();
    while (topic != nullptr && !topic->IsDirectionDefiningTopic()) {
        CktTopic* parent = topic->GetParentTopic();
        // If no topic above defines a direction, the topmost one is returned instead of null.
        if (parent == nullptr)
            break;
        topic = parent;
    }
    return topic;
}

// Sides, growth and org charts.

uint32_t CktTopic::GetOwnHorizontalSide()
{
    // An offset of exactly 0 counts as right.
    return GetOffsetPropertyToRead()->GetCX() >= 0.0f ? TopicSideRight : TopicSideLeft;
}

uint32_t CktTopic::GetOwnVerticalSide()
{
    // Vertical offsets grow downwards, and 0 counts as bottom.
    return GetOffsetPropertyToRead()->GetCY() >= 0.0f ? TopicSideBottom : TopicSideTop;
}

// The central topic has no side of its own and answers left by convention; GetSummaryTopicSide has
// to live with that answer.
uint32_t CktTopic::GetTopicSide()
{
    return IsCentral() ? TopicSideLeft : GetTopicSideInternal();
}

namespace {

// The answer kept by the pass, or found and kept.
template <typename FindAnswer>
uint32_t KeptAnswer(CktTopic* topic, CktTopicAncestryScope::Answer which, FindAnswer find)
{
    // Without an active pass, or with the defaults cache off, nothing is kept and the answer is
    // worked out each time.
    if (!CktTopicAncestryScope::IsActive() || !CktStyleDefaultsCache::IsEnabled())
        return find();
    uint32_t answer = 0;
    if (CktTopicAncestryScope::FindAnswer(topic, which, answer))
        return answer;
    // The search may come back here for topics higher up, so this topic's answer is stored once it
    // is complete.
    answer = find();
    CktTopicAncestryScope::KeepAnswer(topic, which, answer);
    return answer;
}

}  // namespace

uint32_t CktTopic::GetTopicSideInternal()
{
    return KeptAnswer(this, CktTopicAncestryScope::kSide, [this] { return FindTopicSide(); });
}

uint32_t CktTopic::GetTopicGrowth()
{
    return KeptAnswer(this, CktTopicAncestryScope::kGrowth, [this] { return FindTopicGrowth(); });
}

// A topic's side is decided by the growth of the parent that lays it out; a floating topic uses
// its own shape instead. Automatic directions lead to the offset or to the side of a topic above,
// so the recursion runs up the tree.
uint32_t CktTopic::FindTopicSide()
{
    if ((m_wKind & TopicKindSummary) != 0) {
        CktDataModelObject* boundary = GetParentBoundary();
        CktDataModelObject* owner = boundary != nullptr ? boundary->GetParentDataModelObject() : nullptr;
        // A summary topic sits where the topic that owns the boundary places summaries; without
        // such an owner its own offset decides.
        if (owner != nullptr && owner->IsKindOf(&CktTopic::classCktTopic))
            return static_cast<CktTopic*>(owner)->GetSummaryTopicSide();
        return GetOwnHorizontalSide();
    }
    CktTopic* parent = GetParentTopic();
    const bool floating = IsFloatingTopic();
    // After this, a null parent means a floating topic, which reads its own shape, so the null
    // parent is not used on the next line.
    if (parent == nullptr && !floating)
        return TopicSideLeft;
    CktSubTopicsShapeProperty* shape = (floating ? this : parent)->GetSubTopicsShapePropertyToRead();
    const EktSubTopicsGrowth growth = shape->GetSubTopicsGrowth();
    // Only the axis of the growth matters for a free floating topic; a fixed direction in its
    // shape is ignored.
    if (IsFreeFloating())
        return growth == kSubTopicsGrowthHorizontal ? GetOwnHorizontalSide() : GetOwnVerticalSide();
    if (growth == kSubTopicsGrowthHorizontal) {
        switch (shape->GetSubTopicsGrowthDirection()) {
        case kSubTopicsGrowthDirectionLeft:
            return TopicSideLeft;
        case kSubTopicsGrowthDirectionRight:
            return TopicSideRight;
        case kSubTopicsGrowthDirectionLeftAndRight:
            return GetOwnHorizontalSide();
        case kSubTopicsGrowthDirectionAutomaticHorizontal: {
            // Directly below the central topic the side is where the user's offset places the
            // topic.
            if (parent == nullptr || parent->IsCentral())
                return GetOwnHorizontalSide();
            // The whole branch stays on the side of the free floating topic it hangs from.
            if (parent->IsFreeFloating())
                return parent->GetTopicSide();
            // Without a direction-defining topic the topic's own offset decides.
            if (m_pDirectionDefiningTopic == nullptr || m_pDirectionDefiningTopic == this)
                return GetOwnHorizontalSide();
            // The topic itself was ruled out above, so this asks an ancestor and cannot loop. That
            // ancestor may be on the top or bottom, which says nothing about left or right, and
            // then the offset decides.
            const uint32_t side = m_pDirectionDefiningTopic->GetTopicSide();
            return side == TopicSideLeft || side == TopicSideRight ? side : GetOwnHorizontalSide();
        }
        default:
            return TopicSideLeft;
        }
    }
    switch (shape->GetSubTopicsVerticalGrowthDirection()) {
    case kSubTopicsVerticalGrowthDirectionUp:
        return TopicSideTop;
    case kSubTopicsVerticalGrowthDirectionDown:
        return TopicSideBottom;
    case kSubTopicsVerticalGrowthDirectionUpAndDown:
        return GetOwnVerticalSide();
    case kSubTopicsVerticalGrowthDirectionAutomaticVertical: {
        if (parent == nullptr || parent->IsCentral())
            return GetOwnVerticalSide();
        // Matches FindTopicGrowth, which lets a free floating topic grow downwards in the
        // automatic case.
        if (parent->IsFreeFloating())
            return TopicSideBottom;
        // Here the parent is asked and not the direction-defining topic. With automatic vertical
        // growth throughout, a main topic with a vertical offset of -10 is on top, and so are the
        // topics below it.
        const uint32_t side = parent->GetTopicSide();
        return side == TopicSideTop || side == TopicSideBottom ? side : GetOwnVerticalSide();
    }
    default:
        return TopicSideLeft;
    }
}

// Reads the offset of the branch's main topic, so the whole branch shares one side whatever its
// growth is set to. A floating topic uses its own.
uint32_t CktTopic::GetTopicSideHorizontal()
{
    // A topic that is not floating and has no main topic reads its own offset.
    CktTopic* topic = IsFloatingTopic() || m_pMainTopic == nullptr ? this : m_pMainTopic;
    return topic->GetOwnHorizontalSide();
}

uint32_t CktTopic::GetTopicSideVertical()
{
    CktTopic* topic = IsFloatingTopic() || m_pMainTopic == nullptr ? this : m_pMainTopic;
    return topic->GetOwnVerticalSide();
}

// Translates the topic's own sub-topics shape into one growth value. Fixed directions map
// directly; the automatic ones follow the topic's side, so that a branch grows away from the
// centre.
uint32_t CktTopic::FindTopicGrowth()
{
    CktSubTopicsShapeProperty* shape = GetSubTopicsShapePropertyToRead();
    const bool calloutOrSummary = (m_wKind & (TopicKindsCallout | TopicKindSummary)) != 0;
    if (shape->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal) {
        switch (shape->GetSubTopicsGrowthDirection()) {
        case kSubTopicsGrowthDirectionRight:
            return TopicGrowthRight;
        case kSubTopicsGrowthDirectionLeftAndRight:
            return TopicGrowthLeftAndRight;
        case kSubTopicsGrowthDirectionAutomaticHorizontal: {
            if (IsCentral())
                return TopicGrowthLeftAndRight;
            if (IsFreeFloating())
                return GetOwnHorizontalSide() == TopicSideRight ? TopicGrowthRight : TopicGrowthLeft;
            // Uses the internal version, as the central topic was dealt with above.
            const uint32_t side = GetTopicSideInternal();
            if (side == TopicSideRight)
                return TopicGrowthRight;
            // Values beyond the bottom side are no known side and are treated as left, which
            // leaves top and bottom for the lines below.
            if (side == TopicSideLeft || side > TopicSideBottom)
                return TopicGrowthLeft;
            // A callout or summary on the top or bottom follows its own offset instead of the
            // branch it is attached to.
            if (calloutOrSummary)
                return GetOwnHorizontalSide() == TopicSideRight ? TopicGrowthRight : TopicGrowthLeft;
            // Without a direction-defining topic the topic's own offset decides.
            const uint32_t definingSide =
                m_pDirectionDefiningTopic != nullptr ? m_pDirectionDefiningTopic->GetTopicSide() : GetOwnHorizontalSide();
            // Anything but left leads to right: a direction-defining topic that is itself on the
            // top gives growth to the right.
            return definingSide == TopicSideLeft ? TopicGrowthLeft : TopicGrowthRight;
        }
        default:
            return TopicGrowthLeft;
        }
    }
    switch (shape->GetSubTopicsVerticalGrowthDirection()) {
    case kSubTopicsVerticalGrowthDirectionUp:
        return TopicGrowthUp;
    case kSubTopicsVerticalGrowthDirectionDown:
        return TopicGrowthDown;
    case kSubTopicsVerticalGrowthDirectionUpAndDown:
        return TopicGrowthUpAndDown;
    case kSubTopicsVerticalGrowthDirectionAutomaticVertical: {
        if (IsCentral())
            return TopicGrowthUpAndDown;
        if (IsFreeFloating())
            return TopicGrowthDown;
        // The same steps as in the horizontal case with the axes exchanged; a topic on the left or
        // right is what remains for the last lines.
        const uint32_t side = GetTopicSideInternal();
        if (side == TopicSideTop)
            return TopicGrowthUp;
        if (side == TopicSideBottom)
            return TopicGrowthDown;
        if (side > TopicSideBottom)
            return TopicGrowthLeft;
        if (calloutOrSummary)
            return GetOwnVerticalSide() == TopicSideBottom ? TopicGrowthDown : TopicGrowthUp;
        const uint32_t definingSide =
            m_pDirectionDefiningTopic != nullptr ? m_pDirectionDefiningTopic->GetTopicSide() : GetOwnVerticalSide();
        // Anything but top leads down, including a defining topic on the left or right.
        return definingSide == TopicSideTop ? TopicGrowthUp : TopicGrowthDown;
    }
    default:
        return TopicGrowthLeft;
    }
}

// Gives the side on which the topic's growth leaves, used for its summary topic and, outside
// trees, for the collapse sign. With growth to both sides, a place across the growth is chosen.
uint32_t CktTopic::GetSummaryTopicSide()
{
    switch (GetTopicGrowth()) {
    case TopicGrowthLeftAndRight: {
        const uint32_t side = GetTopicSide();
        if (side == TopicSideTop || side == TopicSideBottom)
            return side;
        // The central topic comes here when it grows left and right, since its side reads left. A
        // vertical offset of 0 then gives bottom, as GetOwnVerticalSide would.
        return GetOffsetPropertyToRead()->GetCY() < 0.0f ? TopicSideTop : TopicSideBottom;
    }
    case TopicGrowthRight:
        return TopicSideRight;
    case TopicGrowthLeft:
        return TopicSideLeft;
    case TopicGrowthUpAndDown: {
        // For a central topic that grows up and down this is left, as GetTopicSide answers left
        // for it.
        const uint32_t side = GetTopicSide();
        if (side == TopicSideLeft || side == TopicSideRight)
            return side;
        return GetOwnHorizontalSide();
    }
    case TopicGrowthUp:
        return TopicSideTop;
    default:
        return TopicSideBottom;
    }
}

uint32_t CktTopic::GetCollapseSignSide()
{
    return KeptAnswer(this, CktTopicAncestryScope::kCollapseSignSide, [this] { return FindCollapseSignSide(); });
}

// A tree connected at its centre or inside has its sign at the bottom; in all other cases the sign
// goes where the sub-topics leave.
uint32_t CktTopic::FindCollapseSignSide()
{
    if (IsTopicGrowthTree()) {
        CktSubTopicsShapeProperty* shape = GetSubTopicsShapePropertyToRead();
        // The shape keeps separate values for horizontal and vertical layouts, and the right set
        // depends on the topic's place in an org chart.
        const EktSubTopicsConnectionPoint point = IsSubTopicsAttributesHorizontal() ? shape->GetSubTopicsTreeConnectionPoint()
                                                                                    : shape->GetVerticalSubTopicsTreeConnectionPoint();
        if (point == kSubTopicsConnectionPointCenter || point == kSubTopicsConnectionPointInside)
            return TopicSideBottom;
    }
    return GetSummaryTopicSide();
}

// A tree is a horizontal layout whose sub-topics are aligned to the bottom.
bool CktTopic::IsTopicGrowthTree()
{
    if (!IsTopicHorizontal())
        return false;
    CktSubTopicsShapeProperty* shape = GetSubTopicsShapePropertyToRead();
    const EktSubTopicsAlignment alignment =
        IsSubTopicsAttributesHorizontal() ? shape->GetSubTopicsAlignment() : shape->GetSubTopicsAlignmentDualVertical();
    return alignment == kSubTopicsAlignmentBottom;
}

bool CktTopic::IsOrgChartTopic()
{
    CktSubTopicsShapeProperty* shape = GetSubTopicsShapePropertyToRead();
    // A branch topic counts only with a growth of its own, not one inherited from the style.
    // Asked first, so that the style lookup of the growth, which asks this of the topic, is
    // not entered again.
    if (!IsCentral() && !IsFreeFloating() && !shape->HasOwnSubTopicsGrowth())
        return false;
    // For central and free floating topics an inherited vertical growth is enough to count.
    return shape->GetSubTopicsGrowth() == kSubTopicsGrowthVertical;
}

// Integral means an org chart that starts inside a branch, not at the central or a free floating
// topic.
bool CktTopic::IsOrgChartIntegralTopic()
{
    return !IsCentral() && !IsFreeFloating() && IsOrgChartTopic();
}

// Floating topics start a tree of their own, so a chart above them does not count.
bool CktTopic::IsOrgChartSubTopic()
{
    return !IsFloatingTopic() && CktTopicAncestryScope::FindOrgChart(this).topic != nullptr;
}

bool CktTopic::IsOrgChartIntegralSubTopic()
{
    return CktTopicAncestryScope::HasIntegralOrgChartAncestor(this);
}

// Zero is returned for a floating topic too, so the level alone does not tell whether there is a
// chart; ask IsOrgChartSubTopic for that.
uint32_t CktTopic::GetOrgChartLevel()
{
    return IsFloatingTopic() ? 0 : CktTopicAncestryScope::FindOrgChart(this).level;
}

CktTopic* CktTopic::GetContainingOrgChartTopic()
{
    return IsFloatingTopic() ? nullptr : CktTopicAncestryScope::FindOrgChart(this).topic;
}

bool CktTopic::IsContainedWithinOrgChartParentDepth()
{
    CktTopic* orgChart = GetContainingOrgChartTopic();
    if (orgChart == nullptr)
        return false;
    // With a depth of 3, topics at chart levels 0 and 1 are inside (1 and 2 are below 3), while
    // level 2 is not.
    return orgChart->GetSubTopicsShapePropertyToRead()->GetSubTopicsDepth() > GetOrgChartLevel() + 1;
}

// Says which set of shape values applies to the topic's own sub-topics. Outside org charts it is
// the horizontal one; inside, it is so just below an integral chart and with horizontal growth of
// the topic itself.
bool CktTopic::IsSubTopicsAttributesHorizontal()
{
    if (!IsInOrgChart())
        return true;
    return IsOrgChartIntegralSubTopic() && GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal;
}

// The same question for the values that concern the topic's own place, so it is the parent's
// growth that is read. Without a parent topic the answer inside a chart is false.
bool CktTopic::IsNonSubTopicsAttributesHorizontal()
{
    if (!IsInOrgChart())
        return true;
    if (!IsOrgChartIntegralSubTopic())
        return false;
    CktTopic* parent = GetParentTopic();
    return parent != nullptr && parent->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal;
}

// Per-view state.

CktTopicViewGroupProperty* CktTopic::GetTopicViewGroupProperty(uint32_t viewIndex, bool create)
{
    return CktDocumentChildren::GetOrMakeViewGroup(this, m_topicViewGroups, viewIndex, create);
}

CktDataModelProperty* CktTopic::GetViewGroupProperty(uint32_t viewIndex, bool create)
{
    return GetTopicViewGroupProperty(viewIndex, create);
}

bool CktTopic::HasViewGroupProperty(uint32_t viewIndex)
{
    // Looks up the element at the index without making a group.
    return m_topicViewGroups.GetTypedElementAt(viewIndex) != nullptr;
}

uint32_t CktTopic::GetDataModelViewGroupPropertiesArraySize()
{
    return m_topicViewGroups.GetCount();
}

// The objects the topic holds, in the order of the relays: "SubTopics", "FloatingTopics",
// "OneBoundary", "OneImage", "OneInkSketch" (those that exist).

namespace CktTopicRelay {

// These overloads give lists and single holders, whose relay methods have different names, one
// name each, so that the generic lambdas further down work on both.
void Modified(CktTopicsProperty* list, CktDataModelValueProperty* property)
{
    list->AncestorObjectModified(property);
}

void Modified(CktDataModelObjectProperty* holder, CktDataModelValueProperty* property)
{
    holder->RelayAncestorObjectModified(property);
}

void Entered(CktTopicsProperty* list)
{
    list->AncestorObjectEntered();
}

void Entered(CktDataModelObjectProperty* holder)
{
    holder->RelayAncestorObjectEntered();
}

void Left(CktTopicsProperty* list)
{
    list->AncestorObjectLeft();
}

void Left(CktDataModelObjectProperty* holder)
{
    holder->RelayAncestorObjectLeft();
}

}  // namespace CktTopicRelay

// Visits the existing holders in a fixed order and makes none. A new child that holds data model
// objects must be added here, or the id changes and notifications would not reach what is below
// it.
template <class Operation>
void CktTopic::ForEachObjectHolder(Operation operation)
{
    // The casts reduce the holders to two base classes, which are the argument types the operation
    // has to accept.
    if (CktSubTopicsProperty* subTopics = m_subTopics.GetTypedElement())
        operation(static_cast<CktTopicsProperty*>(subTopics));
    if (CktFloatingTopicsProperty* floatingTopics = m_floatingTopics.GetTypedElement())
        operation(static_cast<CktTopicsProperty*>(floatingTopics));
    if (CktBoundaryProperty* boundary = m_boundary.GetTypedElement())
        operation(static_cast<CktDataModelObjectProperty*>(boundary));
    // Image and ink sketch have no member and are searched by name on each visit.
    if (CktImageProperty* image = FindChild<CktImageProperty>())
        operation(static_cast<CktDataModelObjectProperty*>(image));
    if (CktInkSketchProperty* inkSketch = FindChild<CktInkSketchProperty>())
        operation(static_cast<CktDataModelObjectProperty*>(inkSketch));
}

// Renews the topic's own id before those below it, so the ids are handed out from the top down.
void CktTopic::RenewObjectId(bool keepFreeId)
{
    CktDataModelObject::RenewObjectId(keepFreeId);
    ForEachObjectHolder([keepFreeId](auto* holder) { holder->RenewObjectId(keepFreeId); });
}

void CktTopic::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    // The same map is passed through the whole branch, so that it ends up covering all objects in
    // it.
    ForEachObjectHolder([&oldToNew, keepBitsets](auto* holder) { holder->RenewObjectId(oldToNew, keepBitsets); });
}

void CktTopic::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    CktDataModelObject::RestoreObjectId(restore, result);
    // Both maps go down unchanged, so one call deals with the branch as a whole.
    ForEachObjectHolder([&restore, &result](auto* holder) { holder->RestoreObjectId(restore, result); });
}

// Notifications.

void CktTopic::OnBeforeInitialize()
{
    // A topic revived from the pool starts as a new one.
    m_wKind = 0;
    // Level 0 has no effect while the kind is 0, because the methods that use it test the kind as
    // well. UpdateCache sets the real value on attachment.
    SetLevel(0);
    m_pMainTopic = nullptr;
    m_pDirectionDefiningTopic = nullptr;
    CktDataModelObject::OnBeforeInitialize();
}

void CktTopic::OnBeforeDelete()
{
    // Comes first, so that nothing kept by a pass about this topic is used once it is gone.
    CktTopicAncestryScope::NoteChange();
    // Done before the base class tears the topic down, since each release is told which topic lets
    // go.
    DeleteStandIns();
    CktDataModelObject::OnBeforeDelete();
}

void CktTopic::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    CktTopicAncestryScope::NoteChange();
    // Comes before the base call, so that whatever it triggers sees the topic's new kind and
    // level.
    UpdateCache();
    // Kind, level and ancestors may be new: the stand-ins are looked up again.
    m_staleStandIns = AllStandInsStale;
    // Every object of the attached subtree hears the attachment itself: no relay here.
    m_attaching = true;
    // If this leads to OnAncestorObjectModified, the flag stops the relay there; without it, each
    // nested level of an attached branch would walk everything below itself again.
    CktDataModelObject::OnAfterAttachedToAncestor(ancestor);
    m_attaching = false;
}

void CktTopic::OnAfterDetachedFromAncestor(CktXmlElement* ancestor)
{
    // The defaults came partly from ancestors that are no longer above the topic.
    m_staleStandIns = AllStandInsStale;
    // As with attaching: every object of the detached subtree hears it itself.
    m_attaching = true;
    CktDataModelObject::OnAfterDetachedFromAncestor(ancestor);
    m_attaching = false;
}

void CktTopic::OnObjectModified(CktDataModelValueProperty* property)
{
    CktTopicAncestryScope::NoteChange();
    CktDataModelObject::OnObjectModified(property);
    // The topic's view state (collapsed, visibility) gives no default to anything below it: a
    // collapse of a big branch does not walk it.
    if (property == nullptr || !property->IsViewGroupContained())
        ForEachObjectHolder([property](auto* holder) { CktTopicRelay::Modified(holder, property); });
    // Calls the base version by name: the topic's own defaults caches hear of the change without
    // this class's override relaying it downwards a second time.
    CktDataModelObject::OnAncestorObjectModified(property);
    InvalidateStandIns(property);
}

// Receives a change made further up and passes it on to the held objects before treating the
// topic's own caches, so the whole branch below the change hears it.
void CktTopic::OnAncestorObjectModified(CktDataModelValueProperty* property)
{
    CktTopicAncestryScope::NoteChange();
    // A closing document keeps no defaults caches: nothing below needs telling.
    CktDataModelHost* host = GetHost();
    if (host != nullptr && host->IsClosing())
        return;
    // While the topic is being attached or detached, the objects below are told separately.
    if (!m_attaching)
        ForEachObjectHolder([property](auto* holder) { CktTopicRelay::Modified(holder, property); });
    CktDataModelObject::OnAncestorObjectModified(property);
    InvalidateStandIns(property);
}

void CktTopic::OnObjectEntered()
{
    // The objects held are told before the topic itself; the ancestor version passes the same
    // message further down, so it reaches every level.
    ForEachObjectHolder([](auto* holder) { CktTopicRelay::Entered(holder); });
    CktDataModelObject::OnObjectEntered();
}

// Repeats the relay from each topic reached, which is how the message gets past the direct
// children.
void CktTopic::OnAncestorObjectEntered()
{
    ForEachObjectHolder([](auto* holder) { CktTopicRelay::Entered(holder); });
    CktDataModelObject::OnAncestorObjectEntered();
}

// Mirrors OnObjectEntered, again with the held objects first and the base class last.
void CktTopic::OnObjectLeft()
{
    ForEachObjectHolder([](auto* holder) { CktTopicRelay::Left(holder); });
    CktDataModelObject::OnObjectLeft();
}

// Carries the leaving message through the branch level by level.
void CktTopic::OnAncestorObjectLeft()
{
    ForEachObjectHolder([](auto* holder) { CktTopicRelay::Left(holder); });
    CktDataModelObject::OnAncestorObjectLeft();
}
