/*
 * Answers questions about the document model: what kind of tree an object sits in, how deep a
 * topic lies, which object to select after a removal, and where topics and free space are in a
 * view. The tree questions climb parent links, while the document-wide ones run over the flat list
 * CollectDocumentObjects builds. GetObjectToSelectAfterRemove tries siblings first and then
 * ancestors, through SelectSibling and SelectAncestor. The helpers keep no state of their own, and
 * the object pointers they return or list belong to the document.
 */
#include "CktAppDataModelUtilities.h"

#include "CString.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktInkDataProperty.h"
#include "CktInkGroupProperty.h"
#include "CktMap.h"
#include "CktNotesGroupProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationshipsProperty.h"
#include "CktTextProperty.h"
#include "CktTopicIteratorOptions.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectCollectionUtilities.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicIterator.h"
#include "CktTopicMapViewCache.h"
#include "CktView.h"

#include <vector>

namespace CktAppDataModelUtilitiesSupport {

// Topic kinds are bit flags, so they are tested with a mask and one kind can carry several.
constexpr uint16_t kKindCentral = 0x1;
constexpr uint16_t kKindFreeFloating = 0x100;
constexpr uint16_t kKindSummary = 0x200;
// A kind above this value, so one with any of the four high bits set, counts as a callout: 0x1000
// does, 0x0FFF does not.
constexpr uint16_t kLastNonCalloutKind = 0x0FFF;
constexpr uint32_t kSideLeft = 0;

// Free-floating, summary and callout topics all count as floating here. SelectSibling relies on
// this to choose the list in which to look for siblings, and GetTopicLevel to put such topics at
// level 0.
bool IsFloatingKind(uint16_t kind)
{
    return (kind & (kKindFreeFloating | kKindSummary)) != 0 || kind > kLastNonCalloutKind;
}

bool IsCentralKind(CktTopic* topic)
{
    return (topic->GetTopicKind() & kKindCentral) != 0;
}

// This test and the two after it take the bare kind, so that they fit the function pointer
// IsInTreeOfKind expects.
bool HasFreeFloatingKind(uint16_t kind)
{
    return (kind & kKindFreeFloating) != 0;
}

bool HasSummaryKind(uint16_t kind)
{
    return (kind & kKindSummary) != 0;
}

bool HasCalloutKind(uint16_t kind)
{
    return kind > kLastNonCalloutKind;
}

// Answers null for a null object as well as for one of another class, so callers can pass on the
// result of a lookup without testing it first.
CktTopic* AsTopic(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

CktRelationship* AsRelationship(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktRelationship::classCktRelationship)
               ? static_cast<CktRelationship*>(object)
               : nullptr;
}

CktBoundary* AsBoundary(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktBoundary::classCktBoundary) ? static_cast<CktBoundary*>(object)
                                                                                  : nullptr;
}

// True for a member of the collection and for anything below a member. IsContained, in contrast,
// accepts members only.
bool IsInOrBelow(CktDataModelObject* object, CktDataModelObjectCollection* collection)
{
    return object != nullptr && object->IsContainedOrDescendantOf(collection);
}

bool IsContained(CktDataModelObject* object, CktDataModelObjectCollection* collection)
{
    return collection != nullptr && collection->Find(object) != nullptr;
}

// The topics of a collection in order, without repeats.
std::vector<CktTopic*> CollectionTopics(CktDataModelObjectCollection* collection)
{
    std::vector<CktTopic*> topics;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;) {
        if (CktTopic* topic = AsTopic(collection->GetNext(pos))) {
            // Linear search over the topics found so far; the first occurrence fixes a topic's
            // place in the result.
            bool seen = false;
            for (CktTopic* known : topics)
                seen = seen || known == topic;
            if (!seen)
                topics.push_back(topic);
        }
    }
    return topics;
}

// Copies the pointers into a vector so that SelectSibling can index them and step both ways. A
// null collection gives an empty list, which spares callers the test.
std::vector<CktTopic*> ListOf(CktTopicCollection* collection)
{
    std::vector<CktTopic*> topics;
    if (collection == nullptr)
        return topics;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;)
        topics.push_back(collection->GetNext(pos));
    return topics;
}

}  // namespace CktAppDataModelUtilitiesSupport

// The cast gives null when the host is something other than a document.
CktDocument* CktAppDataModelUtilities::GetDocumentOfObject(CktDataModelObject* object)
{
    return object != nullptr ? dynamic_cast<CktDocument*>(object->GetHost()) : nullptr;
}

bool CktAppDataModelUtilities::IsExternalTopic(CktDocument* document, CktTopic* topic)
{
    if (document == nullptr || topic == nullptr)
        return false;
    return document->GetTopicCache(topic)->GetExternalTopicCache()->GetExternalTopicData() != 0;
}

// True only if the image has a data property with a type set, its image object is a
// CktGraphicsImage, and that object's type identifier is one of the six listed. Anything absent on
// the way gives false.
bool CktAppDataModelUtilities::IsPortableImage(CktImage* image)
{
    CktImageDataProperty* data = image != nullptr ? image->GetImageDataProperty() : nullptr;
    if (data == nullptr || data->m_imageType.IsNull())
        return false;
    auto* graphics = dynamic_cast<CktGraphicsImage*>(image->GetImageObject(false));
    if (graphics == nullptr)
        return false;
    const CString type = graphics->GetTypeIdentifier();
    for (const char16_t* portable : {u"public.png", u"public.tiff", u"public.jpeg", u"com.compuserve.gif",
                                     u"com.microsoft.bmp", u"com.microsoft.ico"}) {
        if (type == CString(portable))
            return true;
    }
    return false;
}

// Looks in a lowercased copy, so case does not matter, and a match anywhere in the name counts,
// not just at its end: "Chart.EMF" is found at position 6 and gives false.
bool CktAppDataModelUtilities::IsNotMetafileName(const CString& name)
{
    CString lower(name);
    lower.MakeLower();
    return lower.Find(CString(u"emf")) < 0 && lower.Find(CString(u"zwmf")) < 0;
}

// Asks whether the collection holds a topic strictly below the object. The object itself may be in
// the collection and does not count.
bool CktAppDataModelUtilities::AnyTopicBelow(CktDataModelObject* object, CktDataModelObjectCollection* collection)
{
    if (object == nullptr || collection == nullptr)
        return false;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;) {
        CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(collection->GetNext(pos));
        if (topic != nullptr && topic != object && topic->IsDescendantOf(object, false))
            return true;
    }
    return false;
}

// Climbs from the object towards the root and stops at the first topic whose kind passes the test.
// The starting object is tested too, so a callout topic is in its own callout tree. Reaching the
// top, or an object that is neither topic, relationship nor boundary, gives false.
bool CktAppDataModelUtilities::IsInTreeOfKind(CktDataModelObject* object, bool (*hasKind)(uint16_t kind))
{
    using namespace CktAppDataModelUtilitiesSupport;
    while (object != nullptr) {
        if (CktTopic* topic = AsTopic(object)) {
            if (hasKind(topic->GetTopicKind()))
                return true;
            object = topic->GetParentDataModelObject();
        } else if (CktRelationship* relationship = AsRelationship(object)) {
            // A relationship has two ends and so two ways up; one end in such a tree is enough.
            return IsInTreeOfKind(relationship->GetConnectionObject(0), hasKind) ||
                   IsInTreeOfKind(relationship->GetConnectionObject(1), hasKind);
        } else if (AsBoundary(object) != nullptr) {
            // A boundary has no kind to test, so the climb goes on from its parent.
            object = object->GetParentDataModelObject();
        } else {
            return false;
        }
    }
    return false;
}

bool CktAppDataModelUtilities::IsInFloatingTopicTree(CktDataModelObject* object)
{
    return IsInTreeOfKind(object, &CktAppDataModelUtilitiesSupport::HasFreeFloatingKind);
}

bool CktAppDataModelUtilities::IsInCalloutTree(CktDataModelObject* object)
{
    return IsInTreeOfKind(object, &CktAppDataModelUtilitiesSupport::HasCalloutKind);
}

bool CktAppDataModelUtilities::IsInSummaryTree(CktDataModelObject* object)
{
    return IsInTreeOfKind(object, &CktAppDataModelUtilitiesSupport::HasSummaryKind);
}

// Central and floating topics are the roots of their trees and have level 0. For the others
// GetLevel is raised by one, so a topic with GetLevel 0 still comes out as 1, below its root.
uint32_t CktAppDataModelUtilities::GetTopicLevel(CktTopic* topic)
{
    const uint16_t kind = topic->GetTopicKind();
    if ((kind & CktAppDataModelUtilitiesSupport::kKindCentral) != 0 ||
        CktAppDataModelUtilitiesSupport::IsFloatingKind(kind))
        return 0;
    return topic->GetLevel() + 1;
}

// Gives the number of levels between the topic and the deepest topic the view shows below it: a
// topic at level 2 whose deepest shown descendant is at level 4 gives 2. A hidden topic is passed
// over by itself; the walk still tests the topics after it.
uint32_t CktAppDataModelUtilities::GetFilteredSubTreeDepth(CktTopic* topic, CktView* view, bool ignoreCollapsed)
{
    const uint32_t base = GetTopicLevel(topic);
    // Starting at the topic's own level keeps the unsigned subtraction at the end from going below
    // zero. Floating topics met on the way have level 0 and so cannot raise it.
    uint32_t deepest = base;
    CktTopicIterator topics(topic, nullptr);
    for (CktTopic* current = topics.GetCurrentTopic(); current != nullptr; current = topics.GetCurrentTopic()) {
        if (current != topic && view->IsObjectVisible(current, ignoreCollapsed)) {
            const uint32_t level = GetTopicLevel(current);
            if (level > deepest)
                deepest = level;
        }
        if (!topics.MoveNext())
            break;
    }
    return deepest - base;
}

// The second side extension lies on the left and the first on the right, so only the second one
// moves x. With x 100, width 200, extensions of 20 (first) and 10 (second) and margins of 5 left
// and right, the result has x 115 and width 160.
CktFloatRect CktAppDataModelUtilities::GetTopicInnerRect(const CktTopicMapViewCache& record)
{
    const CktFloatRect& rect = record.m_topicRect;
    const CktFloatMargin& margins = record.m_structureMargins;
    return CktFloatRect(rect.x + record.m_secondSideExtension.width + margins.left, rect.y + margins.top,
                        rect.width - (record.m_firstSideExtension.width + record.m_secondSideExtension.width) - (margins.left + margins.right),
                        rect.height - (margins.top + margins.bottom));
}

// Takes the shape margins, not the structure margins of GetTopicInnerRect, and both side
// extensions off the topic rectangle. Unless outerOnly is set, the topic's own margins come off as
// well. A view that is not a map view, or a null topic, gives an empty rectangle.
CktFloatRect CktAppDataModelUtilities::GetTopicTextRect(CktView* view, CktTopic* topic, bool outerOnly)
{
    auto* controller = dynamic_cast<CktMapViewController*>(view);
    if (controller == nullptr || topic == nullptr)
        return CktFloatRect();
    const CktTopicMapViewCache* record = controller->GetTopicViewCache(topic);
    const CktFloatMargin& shape = record->m_shapeMargins;
    CktFloatRect rect = record->m_topicRect;
    rect.x += shape.left + record->m_secondSideExtension.width;
    rect.y += shape.top;
    // Width 200 with shape margins of 8 on both sides and extensions of 20 and 10 leaves 154; own
    // margins of 4 on both sides would then leave 146.
    rect.width -= shape.left + shape.right + record->m_firstSideExtension.width + record->m_secondSideExtension.width;
    rect.height -= shape.top + shape.bottom;
    if (!outerOnly) {
        const float left = CktMapViewTopicManager::GetLeftMargin(topic);
        const float top = CktMapViewTopicManager::GetTopMargin(topic);
        rect.x += left;
        rect.y += top;
        rect.width -= left + CktMapViewTopicManager::GetRightMargin(topic);
        rect.height -= top + CktMapViewTopicManager::GetBottomMargin(topic);
    }
    return rect;
}

// Counts direct subtopics only; floating topics have their own check in AnyFloatingTopicShown.
uint32_t CktAppDataModelUtilities::CountShownSubTopics(CktView* view, CktTopic* topic)
{
    uint32_t count = 0;
    for (CktTopic* sub : CktAppDataModelUtilitiesSupport::ListOf(topic->GetSubTopics()))
        count += view->IsObjectVisible(sub, true) ? 1 : 0;
    return count;
}

bool CktAppDataModelUtilities::AnySubTopicAccepted(CktView* view, CktTopic* topic)
{
    return CountShownSubTopics(view, topic) > 0;
}

bool CktAppDataModelUtilities::AnyFloatingTopicShown(CktView* view, CktTopic* topic)
{
    for (CktTopic* floating : CktAppDataModelUtilitiesSupport::ListOf(topic->GetFloatingTopics())) {
        if (view->IsObjectVisible(floating, true))
            return true;
    }
    return false;
}

// Runs over the whole document, floating topics included. The boundaries and relationships in the
// list drop out at the cast. Without a view, document or map the count is 0.
uint32_t CktAppDataModelUtilities::CountHiddenTopics(CktView* view)
{
    CktDocument* document = view != nullptr ? view->GetDocument() : nullptr;
    if (document == nullptr || document->GetMap() == nullptr)
        return 0;
    uint32_t count = 0;
    for (CktDataModelObject* object : CollectDocumentObjects(document)) {
        if (CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(object))
            count += view->IsTopicHiddenInView(topic) ? 1 : 0;
    }
    return count;
}

// Without a view nothing counts as hidden, so the callers can still choose the central topic.
bool CktAppDataModelUtilities::IsCentralHidden(CktView* view, CktTopic* central)
{
    return view != nullptr && central != nullptr && view->IsTopicHiddenInView(central);
}

// Reads the sibling lists and parents of the objects to be removed, so it must run while they are
// still in their places in the model. A primary topic is preferred to a primary boundary; with
// neither, nothing is selected.
CktDataModelObject* CktAppDataModelUtilities::GetObjectToSelectAfterRemove(CktDocument* document,
                                                                        CktDataModelObjectCollection* removed)
{
    if (document == nullptr || removed == nullptr)
        return nullptr;
    CktDataModelObjectCollectionUtilities utilities(removed);
    CktView* view = document->GetActiveView();
    if (CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(utilities.GetPrimaryTopic()))
        return SelectSibling(document, view, topic, removed);
    if (CktBoundary* boundary = CktAppDataModelUtilitiesSupport::AsBoundary(utilities.GetPrimaryBoundary())) {
        // Losing a boundary leads to the topic it surrounds. If that topic goes too, the search
        // climbs on from there.
        CktTopic* owner = boundary->GetContainingTopic();
        if (owner != nullptr && CktAppDataModelUtilitiesSupport::IsInOrBelow(owner, removed))
            return SelectAncestor(view, owner, removed);
        return owner;
    }
    return nullptr;
}

// Looks for the nearest shown sibling of the topic, first in the preferred direction and then in
// the other. If that sibling is to be removed as well, or there is none, the choice falls to an
// ancestor.
CktDataModelObject* CktAppDataModelUtilities::SelectSibling(CktDocument* document, CktView* view, CktTopic* topic,
                                                             CktDataModelObjectCollection* removed)
{
    using namespace CktAppDataModelUtilitiesSupport;
    CktTopic* central = document->GetCentralTopic();
    // A central topic is its own answer, unless the view hides the document's central topic; then
    // nothing is selected.
    if (IsCentralKind(topic))
        return IsCentralHidden(view, central) ? nullptr : topic;

    std::vector<CktTopic*> siblings;
    bool hasSiblings = true;
    // Ordinary topics have their siblings among the parent's subtopics. Floating ones have them
    // among the floating topics of the parent topic or, failing that, of the parent relationship.
    if (!IsFloatingKind(topic->GetTopicKind())) {
        CktTopic* parent = topic->GetParentTopic();
        if (parent != nullptr)
            siblings = ListOf(parent->GetSubTopics());
        else
            hasSiblings = false;
    } else if (CktTopic* parent = topic->GetParentTopic()) {
        siblings = ListOf(parent->GetFloatingTopics());
    } else if (CktRelationship* relationship = topic->GetParentRelationship()) {
        siblings = ListOf(relationship->GetFloatingTopics());
    } else {
        hasSiblings = false;
    }

    // No outline views here: main topics always keep to their side of the map.
    const bool mainTopic = topic->IsMainTopic();
    if (hasSiblings) {
        // The topic's own place is where both searches start, so it has to be found before
        // stepping.
        size_t index = 0;
        while (index < siblings.size() && siblings[index] != topic)
            ++index;
        const uint32_t side = mainTopic ? topic->GetTopicSide() : 0;
        // Main topics on the left side try the next sibling first; all other topics try the
        // previous one. Among siblings A, B, C, removing B leads to C for a left main topic and to
        // A otherwise.
        const int first = mainTopic && side == kSideLeft ? 1 : -1;
        CktTopic* reached = nullptr;
        for (const int step : {first, -first}) {
            // The nearest sibling in that direction that the view shows.
            CktTopic* candidate = nullptr;
            // The signed index lets a step back from the first sibling reach -1 and end the loop.
            for (long i = static_cast<long>(index) + step; i >= 0 && i < static_cast<long>(siblings.size()); i += step) {
                if (view == nullptr || view->IsObjectVisible(siblings[i], true)) {
                    candidate = siblings[i];
                    break;
                }
            }
            if (candidate == nullptr)
                continue;
            // Only the nearest shown sibling is looked at. If it is on the other side of the map,
            // this direction is given up and nothing further along it is tried.
            if (mainTopic && candidate->GetTopicSide() != side)
                continue;
            reached = candidate;
            break;
        }
        // The sibling reached is the only one tested against the removal; when it goes too, the
        // code below takes over.
        if (reached != nullptr && reached != topic && !IsInOrBelow(reached, removed))
            return reached;
    }
    // Main topics do not climb: they fall back to their parent, or to nothing when the central
    // topic is hidden.
    if (!mainTopic)
        return SelectAncestor(view, topic, removed);
    CktTopic* parent = topic->GetParentTopic();
    return IsCentralHidden(view, central) ? nullptr : parent;
}

// Climbs from the object until it meets something that survives the removal: a parent topic, a
// relationship or a boundary. Each round either returns or moves object to an owner or parent that
// is itself being removed, so the climb ends at the root at the latest.
CktDataModelObject* CktAppDataModelUtilities::SelectAncestor(CktView* view, CktDataModelObject* object,
                                                              CktDataModelObjectCollection* removed)
{
    using namespace CktAppDataModelUtilitiesSupport;
    while (object != nullptr) {
        CktTopic* topic = AsTopic(object);
        CktTopic* parentTopic = topic != nullptr ? topic->GetParentTopic() : nullptr;
        CktDataModelObject* parent = object->GetParentDataModelObject();
        if (parentTopic != nullptr) {
            // The climb stops at a central topic. A floating topic attached to it selects nothing,
            // and an ordinary one selects the central topic if the view shows it.
            if (IsCentralKind(parentTopic)) {
                if (topic != nullptr && IsFloatingKind(topic->GetTopicKind()))
                    return nullptr;
                return IsCentralHidden(view, parentTopic) ? nullptr : parentTopic;
            }
            if (!IsInOrBelow(parentTopic, removed))
                return parentTopic;
            object = parentTopic;
        } else if (CktRelationship* relationship = AsRelationship(parent)) {
            // A topic that hangs on a relationship can fall back to it only if the relationship
            // and both its ends stay, as losing an end rules it out too.
            if (IsContained(relationship, removed) || IsInOrBelow(relationship->GetConnectionObject(0), removed) ||
                IsInOrBelow(relationship->GetConnectionObject(1), removed))
                return nullptr;
            return relationship;
        } else if (CktBoundary* boundary = AsBoundary(parent)) {
            CktTopic* owner = boundary->GetContainingTopic();
            // When the topic the boundary surrounds is removed, the boundary is no use as a target
            // either, so the climb goes on from that topic.
            if (owner != nullptr && IsInOrBelow(owner, removed)) {
                object = owner;
                continue;
            }
            // Here the owner stays or is null. The boundary is chosen if it stays as well,
            // otherwise its owner.
            return IsContained(boundary, removed) ? static_cast<CktDataModelObject*>(owner) : boundary;
        } else {
            return nullptr;
        }
    }
    return nullptr;
}

// Fills the list with the nearest ancestor first and leaves out the object itself. It ends with
// the central topic, or earlier at the first parent that is not a topic. Earlier contents of the
// list are dropped, even for a null object.
void CktAppDataModelUtilities::CollectAncestorTopics(CktDataModelObject* object, CktDataModelObjectCollection* ancestors)
{
    ancestors->RemoveAll();
    if (object == nullptr)
        return;
    for (CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(object->GetParentDataModelObject());
         topic != nullptr;) {
        ancestors->AddTail(topic);
        if (CktAppDataModelUtilitiesSupport::IsCentralKind(topic))
            break;
        topic = CktAppDataModelUtilitiesSupport::AsTopic(topic->GetParentDataModelObject());
    }
}

// The first list runs from the nearest ancestor outwards, so the first entry also found in the
// second list is the closest common one. An object is not its own ancestor: for a topic A below
// the central topic and B below A, the answer is the central topic, not A.
CktTopic* CktAppDataModelUtilities::FindCommonAncestorTopic(CktDataModelObject* first, CktDataModelObject* second)
{
    CktDataModelObjectCollection firstAncestors;
    CktDataModelObjectCollection secondAncestors;
    CollectAncestorTopics(first, &firstAncestors);
    CollectAncestorTopics(second, &secondAncestors);
    if (firstAncestors.IsEmpty() || secondAncestors.IsEmpty())
        return nullptr;
    for (POSITION pos = firstAncestors.GetHeadPosition(); pos != nullptr;) {
        // The static cast below holds because CollectAncestorTopics adds nothing but topics.
        CktDataModelObject* topic = firstAncestors.GetNext(pos);
        if (secondAncestors.Find(topic) != nullptr)
            return static_cast<CktTopic*>(topic);
    }
    return nullptr;
}

// Finds the one topic that covers a whole selection. Each round keeps only the topmost topics and,
// if several are left, replaces them by their parents. For A and B below P and C below A, the
// first round keeps A and B, the second has P alone and returns it. A single selected topic is its
// own answer.
CktTopic* CktAppDataModelUtilities::GetCommonTopic(CktDataModelObjectCollection* collection)
{
    using namespace CktAppDataModelUtilitiesSupport;
    if (collection == nullptr)
        return nullptr;
    CktDataModelObjectCollection current;
    // Works on a copy, since the list is replaced in each round and the caller's collection must
    // stay as it is.
    current.AddTailList(collection);
    while (!current.IsEmpty()) {
        std::vector<CktTopic*> top;
        for (CktTopic* topic : CollectionTopics(&current)) {
            CktTopic* parent = topic->GetParentTopic();
            // A topic whose parent is in the list, or below a member of it, is already covered and
            // would only add a needless branch.
            if (parent == nullptr || !IsInOrBelow(parent, &current))
                top.push_back(topic);
        }
        if (top.size() == 1)
            return top.front();
        CktDataModelObjectCollection parents;
        for (CktTopic* topic : top) {
            CktTopic* parent = topic->GetParentTopic();
            // Adding each parent once lets siblings merge into one entry. Topics without a parent
            // add nothing, so separate trees end in an empty list and a null result.
            if (parent != nullptr && parents.Find(parent) == nullptr)
                parents.AddTail(parent);
        }
        current.RemoveAll();
        current.AddTailList(&parents);
    }
    return nullptr;
}

// Lists the topics, each followed by its boundary if it has one, and the map's relationships last.
// The pointers are a snapshot of borrowed objects, so the list is out of date once the model
// changes. No document or no map gives an empty list.
std::vector<CktDataModelObject*> CktAppDataModelUtilities::CollectDocumentObjects(CktDocument* document)
{
    std::vector<CktDataModelObject*> objects;
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return objects;
    // Without this option the iterator would not be asked for the floating topics, and the callers
    // count and measure those too.
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator topics(map, &options);
    for (CktTopic* topic = topics.GetCurrentTopic(); topic != nullptr; topic = topics.GetCurrentTopic()) {
        objects.push_back(topic);
        if (CktBoundary* boundary = topic->GetBoundaryProperty()->GetBoundary())
            objects.push_back(boundary);
        if (!topics.MoveNext())
            break;
    }
    if (map->HasRelationshipsProperty()) {
        CktRelationshipCollection* relationships = map->GetRelationshipsProperty()->GetRelationshipCollection();
        for (POSITION pos = relationships->GetHeadPosition(); pos != nullptr;)
            objects.push_back(relationships->GetNext(pos));
    }
    return objects;
}

// Joins the object's own bounds with those of its selectable, shown descendants. The object's own
// bounds go in without a visibility test.
CktFloatRect CktAppDataModelUtilities::GetObjectsBounds(CktView* view, CktDataModelObject* object)
{
    CktFloatRect bounds = view->GetObjectBounds(object);
    for (CktDataModelObject* other : CollectDocumentObjects(view->GetDocument())) {
        if (other == object || !other->IsDescendantOf(object, false))
            continue;
        if (other->IsSelectable() && view->IsObjectVisible(other, false))
            bounds.Union(view->GetObjectBounds(other));
    }
    return bounds;
}

// Finds a place for a new free-floating topic near the object, in one of three forms. Without a
// view it is the object's stored offset moved down by 10, in another view the point 10 below the
// object, and in a map view a free spot given relative to the middle of the central topic.
CktFloatPoint CktAppDataModelUtilities::GetFreeFloatingTopicOffset(CktView* view, CktDataModelObject* object)
{
    if (view == nullptr) {
        CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(object);
        if (topic == nullptr)
            return CktFloatPoint(0.0f, 10.0f);
        CktOffsetProperty* offset = topic->GetOffsetProperty();
        return CktFloatPoint(offset->GetCX(), offset->GetCY() + 10.0f);
    }
    CktFloatRect rect = view->GetObjectBounds(object);
    if (dynamic_cast<CktMapViewController*>(view) == nullptr)
        return CktFloatPoint(rect.x, rect.GetMaxY() + 10.0f);

    // Shown objects only; each pass moves the rectangle below everything it came near.
    std::vector<CktFloatRect> shown;
    for (CktDataModelObject* other : CollectDocumentObjects(view->GetDocument())) {
        if (view->IsObjectVisible(other, false))
            shown.push_back(view->GetObjectBounds(other));
    }
    // The number of passes is limited to one more than the number of shown objects, so the loop
    // ends even if every new position is near something.
    for (size_t pass = 0; pass <= shown.size(); ++pass) {
        CktFloatRect area = rect;
        area.Inflate(10.0f, 10.0f);
        // Starting from the rectangle's own bottom makes each move go downwards. A rectangle at y
        // 0 with height 30 goes to 40 at least, and to 65 if something near it ends at 55.
        float lowest = rect.GetMaxY();
        bool any = false;
        for (const CktFloatRect& other : shown) {
            // Objects with null bounds take up no space and must not push the rectangle away.
            if (other.IsNull() || !area.Intersects(other))
                continue;
            any = true;
            if (other.GetMaxY() > lowest)
                lowest = other.GetMaxY();
        }
        if (!any)
            break;
        rect.y = lowest + 10.0f;
    }
    const CktFloatRect central = view->GetObjectBounds(view->GetDocument()->GetCentralTopic());
    // The x offset is taken from the left edge but the y offset from the middle of the rectangle.
    // With x 300, y 200, height 40 and a central middle of (100, 100), the result is (200, 120).
    return CktFloatPoint(rect.x - central.GetMidX(), rect.GetMidY() - central.GetMidY());
}

bool CktAppDataModelUtilities::HasInkData(CktTopic* topic)
{
    CktInkDataProperty* ink = topic != nullptr ? topic->GetInkGroupProperty()->GetInkDataProperty() : nullptr;
    return ink != nullptr && !ink->IsEmpty();
}

// Only kinds with the free-floating flag can qualify; a topic that is a summary or callout without
// that flag gives false. One image, text, note, attachment, data entry, child topic or
// relationship is enough to make it not empty.
bool CktAppDataModelUtilities::IsEmptyFloatingTopic(CktTopic* topic)
{
    if (topic == nullptr || (topic->GetTopicKind() & CktAppDataModelUtilitiesSupport::kKindFreeFloating) == 0)
        return false;
    if (topic->GetImageProperty()->GetImage() != nullptr || !topic->GetBusinessDataGroupProperty()->IsEmpty() ||
        !topic->GetNotesGroupProperty()->IsNotesEmpty() || !topic->GetAttachmentGroupProperty()->IsAttachmentsEmpty())
        return false;
    if (!topic->GetTextProperty()->GetPlainText().IsEmpty())
        return false;
    CktTopicCollection* subTopics = topic->GetSubTopics();
    CktTopicCollection* floating = topic->GetFloatingTopics();
    // A missing collection counts the same as an empty one.
    return (subTopics == nullptr || subTopics->IsEmpty()) && (floating == nullptr || floating->IsEmpty()) &&
           !topic->HasRelationships();
}

// Central topics are passed over. An ordinary topic without any content still counts as non-empty,
// because IsEmptyFloatingTopic is false for everything that is not free-floating.
bool CktAppDataModelUtilities::HasNonEmptyTopicWithoutBoundary(CktDataModelObjectCollection* collection)
{
    if (collection == nullptr)
        return false;
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;) {
        CktTopic* topic = CktAppDataModelUtilitiesSupport::AsTopic(collection->GetNext(pos));
        if (topic == nullptr || CktAppDataModelUtilitiesSupport::IsCentralKind(topic))
            continue;
        if (topic->GetBoundaryProperty()->GetBoundary() == nullptr && !IsEmptyFloatingTopic(topic))
            return true;
    }
    return false;
}
