/*
 * Runs a command over a collection of objects: the active view's selection, a given collection or
 * a single object. CanExecute tests the objects one by one through TestObject, and Execute sorts
 * them into a work list and passes them to ExecuteOnObject. Both rest on covering: an object is
 * covered by others when an ancestor of it, or for a relationship an object at one of its ends,
 * belongs to the collection. Each run gathers the collection into a CoverSet first, so the many
 * membership tests need no walk through the list.
 */
#include "CktObjectCollectionCommand.h"

#include "CktBoundary.h"
#include "CktCommandFactory.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktImage.h"
#include "CktInkSketch.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CRuntimeClass.h"
#include "CktTopic.h"

#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktObjectCollectionCommand, CktCommand)

CktObjectCollectionCommand::CktObjectCollectionCommand(CktDocument* document, bool skipCovered, bool excludeRoot,
                                                       bool restrictKinds)
    : CktCommand(document), m_skipCovered(skipCovered), m_excludeRoot(excludeRoot), m_restrictKinds(restrictKinds)
{
    // The document must not be null here. The selection's objects come in a collection made for
    // this command, which therefore deletes it; without a selection property an empty one takes
    // its place.
    CktSelectionProperty* selection = document->GetActiveViewSelectionProperty();
    m_pCollection = selection != nullptr ? selection->CreateDataModelObjectCollection() : new CktDataModelObjectCollection();
    m_ownsCollection = true;
}

CktObjectCollectionCommand::CktObjectCollectionCommand(CktDocument* document, CktDataModelObjectCollection* collection,
                                                       bool skipCovered, bool excludeRoot, bool restrictKinds)
    : CktCommand(document),
      m_pCollection(collection),
      m_skipCovered(skipCovered),
      m_excludeRoot(excludeRoot),
      m_restrictKinds(restrictKinds)
{
}

CktObjectCollectionCommand::CktObjectCollectionCommand(CktDocument* document, CktDataModelObject* object,
                                                       bool skipCovered, bool excludeRoot, bool restrictKinds)
    : CktCommand(document),
      m_pCollection(new CktDataModelObjectCollection()),
      m_ownsCollection(true),
      m_skipCovered(skipCovered),
      m_excludeRoot(excludeRoot),
      m_restrictKinds(restrictKinds)
{
    m_pCollection->AddTail(object);
}

CktObjectCollectionCommand::~CktObjectCollectionCommand()
{
    if (m_ownsCollection)
        delete m_pCollection;
}

namespace CktObjectCollectionCommandSupport {

// T must be the class that runtimeClass describes, since the cast relies on the IsKindOf test
// alone. Walking from the tail makes the first hit the last such object; null entries are passed
// over.
template <class T>
T* LastOfClass(CktDataModelObjectCollection* collection, const CRuntimeClass* runtimeClass)
{
    for (POSITION pos = collection->GetTailPosition(); pos != nullptr;) {
        CktDataModelObject* object = collection->GetPrev(pos);
        if (object != nullptr && object->IsKindOf(runtimeClass))
            return static_cast<T*>(object);
    }
    return nullptr;
}

}  // namespace CktObjectCollectionCommandSupport

CktTopic* CktObjectCollectionCommand::GetLastTopic()
{
    return CktObjectCollectionCommandSupport::LastOfClass<CktTopic>(m_pCollection, &CktTopic::classCktTopic);
}

CktRelationship* CktObjectCollectionCommand::GetLastRelationship()
{
    return CktObjectCollectionCommandSupport::LastOfClass<CktRelationship>(m_pCollection,
                                                                          &CktRelationship::classCktRelationship);
}

CktBoundary* CktObjectCollectionCommand::GetLastBoundary()
{
    return CktObjectCollectionCommandSupport::LastOfClass<CktBoundary>(m_pCollection, &CktBoundary::classCktBoundary);
}

bool CktObjectCollectionCommand::CanExecuteOnObject(CktDataModelObject*, bool&)
{
    // Leaves continueTesting as it is. For a first object that CanExecute tests without
    // m_restrictKinds it is still false, so testing ends there with true, unless the object is
    // edit-restricted.
    return true;
}

// Searches the collection only, so the result is null when the root is not among its objects. In a
// map part document a main topic counts as the root too.
CktTopic* CktObjectCollectionCommand::GetRootTopic() const
{
    const bool mapPart = m_pDocument != nullptr && m_pDocument->IsMapPartDocument();
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* topic = static_cast<CktTopic*>(object);
        if ((topic->GetTopicKind() & TopicKindRoot) != 0 || (mapPart && topic->IsMainTopic()))
            return topic;
    }
    return nullptr;
}

CktObjectCollectionCommand::CoverSet CktObjectCollectionCommand::MakeCoverSet(CktDataModelObjectCollection* set) const
{
    CoverSet cover;
    cover.objects.reserve(set->GetCount());
    for (POSITION pos = set->GetHeadPosition(); pos != nullptr;)
        cover.objects.insert(set->GetNext(pos));
    // Stays null unless the root is excluded; a root that takes part covers its descendants like
    // any other object.
    cover.root = m_excludeRoot ? GetRootTopic() : nullptr;
    return cover;
}

bool CktObjectCollectionCommand::IsCovered(CktDataModelObject* object, CktDataModelObjectCollection* set) const
{
    return IsCovered(object, MakeCoverSet(set));
}

bool CktObjectCollectionCommand::IsCoveredByOthers(CktDataModelObject* object, CktDataModelObjectCollection* set) const
{
    return IsCoveredByOthers(object, MakeCoverSet(set));
}

bool CktObjectCollectionCommand::IsCovered(CktDataModelObject* object, const CoverSet& set) const
{
    if (object == nullptr)
        return false;
    // An excluded root covers nothing, though it is in the set. With the root and its child both
    // collected, the child's walk upwards ends here and the child counts as uncovered.
    if (set.root != nullptr && object == set.root)
        return false;
    if (set.objects.count(object) != 0)
        return true;
    // A relationship is followed through its two ends instead of its parent, and one covered end
    // is enough.
    if (object->IsKindOf(&CktRelationship::classCktRelationship)) {
        auto* relationship = static_cast<CktRelationship*>(object);
        return IsCovered(relationship->GetConnectionObject(0), set) || IsCovered(relationship->GetConnectionObject(1), set);
    }
    // Climbs until an ancestor is in the set or the parent is null, which the first test answers
    // with false.
    return IsCovered(object->GetParentDataModelObject(), set);
}

// Starts above the object, so its own membership does not count: with a topic and its child in the
// set, the child is covered by others and the topic is not, as long as none of its ancestors is in
// the set. Unlike IsCovered, it needs an object that is not null, and it tries a relationship's
// parent as well as its ends.
bool CktObjectCollectionCommand::IsCoveredByOthers(CktDataModelObject* object, const CoverSet& set) const
{
    if (object->IsKindOf(&CktRelationship::classCktRelationship)) {
        auto* relationship = static_cast<CktRelationship*>(object);
        if (IsCovered(relationship->GetConnectionObject(0), set) || IsCovered(relationship->GetConnectionObject(1), set))
            return true;
    }
    return IsCovered(object->GetParentDataModelObject(), set);
}

bool CktObjectCollectionCommand::IsEditRestricted(CktDataModelObject* object) const
{
    // A mask of 0 turns the restriction off without asking the factory.
    if (m_editRestrictionMask == 0 || object == nullptr)
        return false;
    return (CktCommandFactory::Get()->GetEditRestrictionMask(m_pDocument, object) & m_editRestrictionMask) != 0;
}

bool CktObjectCollectionCommand::TestObject(CktDataModelObject* object, const CoverSet& collection, bool& continueTesting)
{
    if (m_restrictKinds) {
        bool passes = object->IsKindOf(&CktTopic::classCktTopic);
        // Other kinds pass only when alone: a single image is accepted, but a topic together with
        // an image fails at the image and ends the test.
        if (!passes && m_pCollection->GetCount() == 1) {
            // Markers come with the marker model; they are known by their class name.
            const CRuntimeClass* markerClass = CRuntimeClass::FromName(CString("CktMarker"));
            passes = object->IsKindOf(&CktImage::classCktImage) || object->IsKindOf(&CktInkSketch::classCktInkSketch)
                     || object->IsKindOf(&CktBoundary::classCktBoundary)
                     || (markerClass != nullptr && object->IsKindOf(markerClass));
        }
        continueTesting = passes;
        if (!passes)
            return false;
    }
    // Execute leaves covered objects out under this flag, so they pass without being asked and
    // testing goes on.
    if (m_skipCovered && IsCoveredByOthers(object, collection)) {
        continueTesting = true;
        return true;
    }
    return CanExecuteOnObject(object, continueTesting);
}

bool CktObjectCollectionCommand::IsLeftOut(CktDataModelObject* object, CktTopic* root) const
{
    return m_excludeRoot && root != nullptr && object == root;
}

bool CktObjectCollectionCommand::CanExecute()
{
    bool continueTesting = false;
    bool verdict = false;
    CktTopic* root = GetRootTopic();
    const CoverSet collection = MakeCoverSet(m_pCollection);
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (IsLeftOut(object, root))
            continue;
        const bool passed = TestObject(object, collection, continueTesting);
        // A restricted object has no say in the verdict and testing goes on. A restricted object
        // followed by a free one that passes gives true; an empty collection or one of restricted
        // objects only gives false.
        if (passed && IsEditRestricted(object))
            continueTesting = true;
        else
            verdict = passed;
        if (!continueTesting)
            return verdict;
    }
    return verdict;
}

void CktObjectCollectionCommand::Execute()
{
    CktTopic* root = GetRootTopic();
    std::vector<CktDataModelObject*> work;
    std::vector<CktDataModelObject*> covered;
    const CoverSet collection = MakeCoverSet(m_pCollection);
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (IsLeftOut(object, root))
            continue;
        if (!IsCoveredByOthers(object, collection))
            work.push_back(object);
        else if (!m_skipCovered)
            covered.push_back(object);
    }
    // Deeper objects first: each time the first object that no other one left covers goes to the
    // head of the work list.
    CoverSet rest;
    rest.root = collection.root;
    rest.objects.insert(covered.begin(), covered.end());
    while (!covered.empty()) {
        // If every object left is covered by another, this stays 0 and the first one is taken, so
        // each round shortens the list and the loop ends.
        size_t chosen = 0;
        for (size_t i = 0; i < covered.size(); ++i) {
            rest.objects.erase(covered[i]);
            const bool coveredByRest = IsCoveredByOthers(covered[i], rest);
            rest.objects.insert(covered[i]);
            if (!coveredByRest) {
                chosen = i;
                break;
            }
        }
        // For a chain A, B, C, each the parent of the next, work starts as A and covered as B, C.
        // B is not covered by C and goes in front, then C does, which gives C, B, A.
        work.insert(work.begin(), covered[chosen]);
        rest.objects.erase(covered[chosen]);
        covered.erase(covered.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    // The list was complete before the first call, so changes to the collection do not disturb
    // this loop. With covered objects first, an object that is removed along with what lies below
    // it comes after those have had their turn.
    for (CktDataModelObject* object : work) {
        if (!IsEditRestricted(object))
            ExecuteOnObject(object);
    }
}
