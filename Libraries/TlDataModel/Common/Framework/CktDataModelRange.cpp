/*
 * Merges the value properties of a set of objects into range properties and writes those back to
 * the objects. Added objects wait in m_newObjects until a preparation merges them and moves them
 * to m_preparedObjects. Merging may be done name by name: m_mergedNames and m_allNamesMerged
 * record which names of the prepared objects the slots already cover. The slots own cloned range
 * properties, while the objects are only borrowed. Removing a prepared object or applying to the
 * whole range sets m_rebuildNeeded, and the next preparation then drops all slots and merges
 * afresh.
 */
#include "CktDataModelRange.h"

#include "CktDataModelClassRecords.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelPropertyCollection.h"
#include "CktDataModelValueProperty.h"

#include <algorithm>
#include <initializer_list>

IMPLEMENT_RUNTIME_CLASS(CktDataModelRange, CObject)

namespace {

// Null for a null node or one of another class, so the result of a resolve can be passed in
// unchecked.
CktDataModelValueProperty* CktRangeValueProperty(CktXmlNode* node)
{
    if (node == nullptr || !node->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
        return nullptr;
    return static_cast<CktDataModelValueProperty*>(node);
}

CktDataModelRange::CktIndexPath& CktRangeSinglePath(CktDataModelRange::CktIndexPath& path, uint32_t index)
{
    path.RemoveAll();
    path.Add(index);
    return path;
}

}  // namespace

// Slots.

CktDataModelRange::CktRangeSlot::CktRangeSlot(CktDataModelValueProperty* rangeProperty, CktDataModelValueProperty* source)
    : CktDataModelPropertyReferenceBase(this), m_name(source->GetName()), m_pRangeProperty(rangeProperty)
{
    // The path runs from the property outwards: index 3 in a group of index 1 inside a group of
    // index 2 gives {3, 1, 2}, the order that the shallow search expects.
    m_indexPath.Add(source->GetArrayIndex());
    for (CktDataModelProperty* group = source->GetContainingGroupProperty(); group != nullptr;
         group = group->GetContainingGroupProperty())
        m_indexPath.Add(group->GetArrayIndex());
}

// Needed because slots are inserted by value and the reference base cannot be copied. The copy
// names itself as host; taking over the source's host would leave a pointer to a temporary. Both
// copies point to the same range property.
CktDataModelRange::CktRangeSlot::CktRangeSlot(const CktRangeSlot& other)
    : CktDataModelPropertyReferenceBase(this),
      CktDataModelPropertyReferenceHost(),
      m_name(other.m_name),
      m_pRangeProperty(other.m_pRangeProperty)
{
    m_indexPath.Copy(other.m_indexPath);
}

CktDataModelRange::CktRangeSlot::~CktRangeSlot() = default;

// Deletion of the range property is explicit and not in the destructor, since probes and temporary
// slots share their pointer with an object's property or with a stored slot.
void CktDataModelRange::CktRangeSlot::Clean()
{
    if (m_pRangeProperty != nullptr)
        m_pRangeProperty->Delete();
    m_pRangeProperty = nullptr;
}

const CktXmlSchemaTypeMap* CktDataModelRange::CktRangeSlot::GetReferencedSchemaTypeMapInternal()
{
    return m_pRangeProperty != nullptr ? m_pRangeProperty->GetSchemaTypeMap() : nullptr;
}

CktXmlContext* CktDataModelRange::CktRangeSlot::GetContextInternal()
{
    return m_pRangeProperty != nullptr ? m_pRangeProperty->GetContext() : nullptr;
}

CktDataModelRange::CktRangeReferenceSlot::CktRangeReferenceSlot(const CktXmlName& name, const CktXmlSchemaTypeMap* type,
                                                                CktXmlContext* context)
    : CktDataModelPropertyReferenceBase(this), m_name(name), m_pType(type), m_pContext(context)
{
    // A lone 0 means the first property of that name directly under the object; a group would need
    // a further entry in the path.
    m_indexPath.Add(0);
}

CktDataModelRange::CktRangeReferenceSlot::CktRangeReferenceSlot(const CktXmlName& name, const CktIndexPath& indexPath,
                                                                const CktXmlSchemaTypeMap* type, CktXmlContext* context)
    : CktDataModelPropertyReferenceBase(this), m_name(name), m_pType(type), m_pContext(context)
{
    m_indexPath.Copy(indexPath);
}

CktDataModelRange::CktRangeReferenceSlot::~CktRangeReferenceSlot() = default;

// Range.

CktDataModelRange::CktDataModelRange(CktDataModelHost* host) : m_pHost(host)
{
}

// The objects are only let go, while CleanRange deletes the range properties, which belong to the
// range.
CktDataModelRange::~CktDataModelRange()
{
    m_newObjects.RemoveAll();
    m_preparedObjects.RemoveAll();
    m_memberCounts.clear();
    CleanRange();
}

// May be null without a host; ResolveOrCreateProperty then uses the context of the object.
CktXmlContext* CktDataModelRange::GetHostContext() const
{
    return m_pHost != nullptr ? m_pHost->GetContext() : nullptr;
}

// An object may be in the range more than once. Added twice it has count 2; the first removal
// leaves 1 and HasDataModelObject stays true, the second erases the entry.
void CktDataModelRange::CountOut(CktDataModelObject* object)
{
    auto found = m_memberCounts.find(object);
    if (found != m_memberCounts.end() && --found->second == 0)
        m_memberCounts.erase(found);
}

// Nothing is merged yet; the object waits in the new list until the next preparation. Duplicates
// are accepted and counted.
void CktDataModelRange::AddDataModelObject(CktDataModelObject* object)
{
    DropOrder();
    m_newObjects.AddTail(object);
    CountIn(object);
}

void CktDataModelRange::AddDataModelObjects(CktDataModelObjectCollection* objects)
{
    if (objects == nullptr)
        return;
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;)
        AddDataModelObject(objects->GetNext(pos));
}

// Takes out one occurrence, looking among the new objects first. A new object has not been merged
// by a preparation, so dropping it costs nothing; a prepared one may already be part of merged
// values, which cannot be taken apart, hence the rebuild.
void CktDataModelRange::RemoveDataModelObject(CktDataModelObject* object)
{
    if (!HasDataModelObject(object))
        return;
    DropOrder();
    CountOut(object);
    if (POSITION pos = m_newObjects.Find(object)) {
        m_newObjects.RemoveAt(pos);
        return;
    }
    if (POSITION pos = m_preparedObjects.Find(object)) {
        m_preparedObjects.RemoveAt(pos);
        m_rebuildNeeded = true;
    }
}

bool CktDataModelRange::HasDataModelObject(CktDataModelObject* object) const
{
    return m_memberCounts.count(object) != 0;
}

void CktDataModelRange::RemoveAllDataModelObjects()
{
    DropOrder();
    m_newObjects.RemoveAll();
    m_preparedObjects.RemoveAll();
    m_memberCounts.clear();
    DropSlots();
    // With no prepared objects left, names are again merged on demand as objects arrive.
    m_allNamesMerged = false;
    m_mergedNames.clear();
}

void CktDataModelRange::CleanRange()
{
    // The prepared objects stay out of the range properties until a rebuild, every name alike.
    DropSlots();
    m_allNamesMerged = true;
    m_mergedNames.clear();
}

// Deletes every range property, so pointers handed out earlier by the getters or in a property
// collection end here.
void CktDataModelRange::DropSlots()
{
    for (POSITION pos = m_slots.GetHeadPosition(); pos != nullptr;)
        m_slots.GetNextValue(pos).Clean();
    m_slots.RemoveAll();
}

// Prefers the last prepared object over any new one: with A and B prepared and C new, the answer
// is B. The typed search below looks at the new objects first and would give C if its type fits.
CktDataModelObject* CktDataModelRange::GetPrimaryDataModelObject() const
{
    if (!m_preparedObjects.IsEmpty())
        return m_preparedObjects.GetTail();
    if (!m_newObjects.IsEmpty())
        return m_newObjects.GetTail();
    return nullptr;
}

CktDataModelObject* CktDataModelRange::GetPrimaryDataModelObjectOfType(const CktXmlSchemaTypeMap* type) const
{
    for (const CktObjectList* list : {&m_newObjects, &m_preparedObjects}) {
        for (POSITION pos = list->GetTailPosition(); pos != nullptr;) {
            CktDataModelObject* object = list->GetPrev(pos);
            if (object->GetSchemaTypeMap() == type)
                return object;
        }
    }
    return nullptr;
}

// Lists the prepared objects before the new ones. The range keeps no pointer to the collection, so
// the caller has to dispose of it.
CktDataModelObjectCollection* CktDataModelRange::CreateDataModelObjectCollection() const
{
    auto* collection = new CktDataModelObjectCollection();
    for (const CktObjectList* list : {&m_preparedObjects, &m_newObjects}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
            collection->AddTail(list->GetNext(pos));
    }
    ThreadListedObjects() += collection->GetCount();
    return collection;
}

uint32_t CktDataModelRange::GetDataModelObjectCount() const
{
    return static_cast<uint32_t>(m_preparedObjects.GetCount() + m_newObjects.GetCount());
}

// Moving the new objects to the prepared ones keeps the order, so only adding and removing
// drop it.
CktDataModelObject* CktDataModelRange::GetDataModelObjectAt(uint32_t index)
{
    // The list is built once and then serves further calls by index. It must be empty at this
    // point, because the loop only appends.
    if (!m_orderKept) {
        m_order.reserve(GetDataModelObjectCount());
        for (const CktObjectList* list : {&m_preparedObjects, &m_newObjects}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                m_order.push_back(list->GetNext(pos));
        }
        ThreadListedObjects() += m_order.size();
        m_orderKept = true;
    }
    return index < m_order.size() ? m_order[index] : nullptr;
}

// A running total for the calling thread of the objects copied into lists; a kept order adds to it
// only when it is built.
uint64_t& CktDataModelRange::ThreadListedObjects()
{
    thread_local uint64_t listed = 0;
    return listed;
}

// Covers the prepared objects only; new ones join after a preparation. The collection borrows the
// range properties, so it must not be used after the slots are dropped.
CktDataModelPropertyCollection* CktDataModelRange::CreateDataModelPropertyCollection()
{
    CompleteMerge();
    auto* collection = new CktDataModelPropertyCollection();
    for (POSITION pos = m_slots.GetHeadPosition(); pos != nullptr;)
        collection->AddTail(m_slots.GetNextValue(pos).GetRangeProperty());
    return collection;
}

void CktDataModelRange::MoveNewObjectsToPrepared()
{
    while (!m_newObjects.IsEmpty())
        m_preparedObjects.AddTail(m_newObjects.RemoveHead());
}

// Brings all names of all objects up to date. Without a rebuild, names still missing for the
// prepared objects are merged before the new objects, so that every name sees the objects in list
// order.
void CktDataModelRange::PrepareRange()
{
    if (!m_rebuildNeeded) {
        CompleteMerge();
        MergeObjects(m_newObjects, {});
        MoveNewObjectsToPrepared();
        return;
    }
    DropSlots();
    MoveNewObjectsToPrepared();
    MergeObjects(m_preparedObjects, {});
    m_allNamesMerged = true;
    m_mergedNames.clear();
    m_rebuildNeeded = false;
}

// The same steps as the whole preparation, for one name: a name's range properties depend
// only on that name's properties, merged in the same object order.
void CktDataModelRange::PrepareName(const CktXmlName& name)
{
    if (m_rebuildNeeded) {
        // Only the slots are dropped here; names are merged again when they are asked for,
        // starting with the one requested.
        DropSlots();
        MoveNewObjectsToPrepared();
        m_allNamesMerged = false;
        m_mergedNames.clear();
        m_rebuildNeeded = false;
    } else if (!m_newObjects.IsEmpty()) {
        // New objects are merged only into names that already have slots. Say a is merged, object
        // N is new and b is requested: N joins a here, moves to the prepared objects, and is then
        // included when b is merged from all of them. Merging every name at this point would leave
        // the others with N's values alone.
        MergeObjects(m_newObjects, {m_allNamesMerged ? CktMergeNames::kAll : CktMergeNames::kMerged});
        MoveNewObjectsToPrepared();
    }
    MergeNameIfMissing(name);
}

// The name is recorded even if no object has such a property, so the objects are not searched for
// it again.
void CktDataModelRange::MergeNameIfMissing(const CktXmlName& name)
{
    if (m_allNamesMerged || IsNameMerged(name))
        return;
    MergeObjects(m_preparedObjects, {CktMergeNames::kOne, &name});
    m_mergedNames.push_back(name);
}

// Merges the names not yet covered; those already merged are skipped, as they would otherwise take
// the same objects in twice. It neither rebuilds nor takes in new objects.
void CktDataModelRange::CompleteMerge()
{
    if (m_allNamesMerged)
        return;
    MergeObjects(m_preparedObjects, {CktMergeNames::kUnmerged});
    m_allNamesMerged = true;
    m_mergedNames.clear();
}

bool CktDataModelRange::IsNameMerged(const CktXmlName& name) const
{
    return std::find(m_mergedNames.begin(), m_mergedNames.end(), name) != m_mergedNames.end();
}

// The kOne mode reads names.name, which must then be set.
bool CktDataModelRange::TakesName(const CktMergeNames& names, const CktXmlName& name) const
{
    switch (names.mode) {
    case CktMergeNames::kOne:
        return name == *names.name;
    case CktMergeNames::kMerged:
        return IsNameMerged(name);
    case CktMergeNames::kUnmerged:
        return !IsNameMerged(name);
    default:
        return true;
    }
}

void CktDataModelRange::MergeObjects(const CktObjectList& objects, const CktMergeNames& names)
{
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;)
        UpdateRangeForElement(objects.GetNext(pos), names);
}

// Merges one object without listing it, so a later rebuild will not bring it back unless it was
// also added. The prepared objects are completed first to keep their values ahead of this one.
void CktDataModelRange::UpdateRangeForDataModelObject(CktDataModelObject* object)
{
    CompleteMerge();
    UpdateRangeForElement(object, {});
}

CktDataModelRange::CktRangeSlot* CktDataModelRange::FindSlot(const CktXmlName& name, CktDataModelPropertyReferenceBase* reference)
{
    for (POSITION pos = m_slots.FindFirstWithKey(name); pos != nullptr;) {
        CktRangeSlot& slot = m_slots.GetNextWithKey(pos, name)->m_value;
        if (slot.IsEqualTo(reference))
            return &slot;
    }
    return nullptr;
}

// Walks the children and descends into groups whatever their name; the name filter applies to
// value properties only. The first property at a given name and path is cloned into a slot, and
// later ones are merged into that clone: for objects A, B and C, A supplies the clone and B and C
// go through MergeWith. The objects' own properties are not used as range properties.
void CktDataModelRange::UpdateRangeForElement(CktXmlElement* element, const CktMergeNames& names)
{
    const CRuntimeClass* groupClass = CktDataModelClassRecords::GetGroupPropertyClass();
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = element->GetNextChild(pos);
        if (CktDataModelClassRecords::IsKindOf(node, groupClass)) {
            UpdateRangeForElement(static_cast<CktXmlElement*>(node), names);
            continue;
        }
        CktDataModelValueProperty* property = CktRangeValueProperty(node);
        if (property == nullptr || !property->IsMergedInRange() || !TakesName(names, property->GetName()))
            continue;
        // The probe serves only for comparison and stands for the object's own property, so it
        // must never be cleaned.
        CktRangeSlot probe(property, property);
        if (CktRangeSlot* slot = FindSlot(property->GetName(), &probe)) {
            slot->GetRangeProperty()->MergeWith(property);
            continue;
        }
        m_slots.Insert(property->GetName(), CktRangeSlot(property->CloneForMerge(), property));
    }
}

// Returns a range property owned by a slot, valid until the slots are dropped. When merging gave
// none, the first object that can hold the property supplies a clone; if it lacks the property,
// one is created in that object, so this lookup can change a document.
CktDataModelValueProperty* CktDataModelRange::GetRangeProperty(const CktXmlName& name, CktRangeReferenceSlot& reference)
{
    PrepareName(name);
    if (CktRangeSlot* slot = FindSlot(name, &reference))
        return slot->GetRangeProperty();
    // A property that takes no part in merging: the first object's own, unmerged.
    for (POSITION pos = m_preparedObjects.GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_preparedObjects.GetNext(pos);
        if (!reference.CanHaveProperty(object))
            continue;
        CktDataModelValueProperty* property = CktRangeValueProperty(reference.ResolveOrCreateProperty(object, nullptr));
        if (property == nullptr)
            return nullptr;
        // Stored as a slot so that later lookups get the same range property, along with changes
        // made to it.
        POSITION stored = m_slots.Insert(name, CktRangeSlot(property->CloneForMerge(), property));
        return m_slots.GetValueAt(stored).GetRangeProperty();
    }
    return nullptr;
}

CktDataModelValueProperty* CktDataModelRange::GetRangeDataModelValueProperty(const CktXmlName& name, const CktXmlSchemaTypeMap* type)
{
    CktRangeReferenceSlot reference(name, type, GetHostContext());
    return GetRangeProperty(name, reference);
}

CktDataModelValueProperty* CktDataModelRange::GetRangeDataModelValueProperty(const CktXmlName& name, const CktIndexPath& indexPath,
                                                                             const CktXmlSchemaTypeMap* type)
{
    CktRangeReferenceSlot reference(name, indexPath, type, GetHostContext());
    return GetRangeProperty(name, reference);
}

// Returns a property of an object itself, not a range clone, and makes it there when missing. Both
// lists are visited, so a property may be created in one new and one prepared object. The range is
// neither prepared nor merged.
CktDataModelValueProperty* CktDataModelRange::GetDefaultProperty(CktRangeReferenceSlot& reference)
{
    CktDataModelValueProperty* found = nullptr;
    // The last new object that can hold it, then, in its place, the last such prepared one.
    for (const CktObjectList* list : {&m_newObjects, &m_preparedObjects}) {
        for (POSITION pos = list->GetTailPosition(); pos != nullptr;) {
            CktDataModelObject* object = list->GetPrev(pos);
            if (!reference.CanHaveProperty(object))
                continue;
            found = CktRangeValueProperty(reference.ResolveOrCreateProperty(object, nullptr));
            break;
        }
    }
    return found;
}

CktDataModelValueProperty* CktDataModelRange::GetDefaultDataModelValueProperty(const CktXmlName& name, const CktXmlSchemaTypeMap* type)
{
    CktRangeReferenceSlot reference(name, type, GetHostContext());
    return GetDefaultProperty(reference);
}

CktDataModelValueProperty* CktDataModelRange::GetDefaultDataModelValueProperty(const CktXmlName& name, const CktIndexPath& indexPath,
                                                                               const CktXmlSchemaTypeMap* type)
{
    CktRangeReferenceSlot reference(name, indexPath, type, GetHostContext());
    return GetDefaultProperty(reference);
}

// Writes the range property for this reference into one object, making the property there if
// needed. It merges a missing name but does not prepare the range: a rebuild would delete the
// range property whose value is about to be written. Nothing happens when no slot fits or the
// object cannot hold the property.
void CktDataModelRange::ApplyForObject(const CktXmlName& name, CktRangeReferenceSlot& reference, CktDataModelObject* object)
{
    MergeNameIfMissing(name);
    for (POSITION pos = m_slots.FindFirstWithKey(name); pos != nullptr;) {
        CktRangeSlot& slot = m_slots.GetNextWithKey(pos, name)->m_value;
        // A slot of the same name in a group has a longer path, such as {0, 1}, and is passed over
        // for a reference with path {0}.
        if (!reference.IsEqualTo(&slot) || !reference.CanHaveProperty(object))
            continue;
        CktDataModelValueProperty* rangeProperty = slot.GetRangeProperty();
        // A reference without a type makes the property of the range property's type.
        CktDataModelPropertyReferenceBase& maker = reference.GetReferencedSchemaTypeMapInternal() != nullptr
                                                       ? static_cast<CktDataModelPropertyReferenceBase&>(reference)
                                                       : static_cast<CktDataModelPropertyReferenceBase&>(slot);
        if (CktDataModelValueProperty* property = CktRangeValueProperty(maker.ResolveOrCreateProperty(object, nullptr)))
            property->SetFrom(rangeProperty);
        return;
    }
}

void CktDataModelRange::ApplyDataModelPropertyForDataModelObject(const CktXmlName& name, const CktXmlSchemaTypeMap* type,
                                                                 CktDataModelObject* object)
{
    CktRangeReferenceSlot reference(name, type, GetHostContext());
    ApplyForObject(name, reference, object);
}

void CktDataModelRange::ApplyDataModelPropertyForDataModelObject(const CktXmlName& name, const CktIndexPath& indexPath,
                                                                 const CktXmlSchemaTypeMap* type, CktDataModelObject* object)
{
    CktRangeReferenceSlot reference(name, indexPath, type, GetHostContext());
    ApplyForObject(name, reference, object);
}

void CktDataModelRange::ApplyDataModelValueProperty(const CktXmlName& name, const CktXmlSchemaTypeMap* type)
{
    CktIndexPath path;
    ApplyDataModelValueProperty(name, CktRangeSinglePath(path, 0), type);
}

// Writes to prepared and new objects alike, though new ones have not been merged. The rebuild mark
// is set only after the loop; the slots stay in use until the next preparation, so several names
// can be applied in a row.
void CktDataModelRange::ApplyDataModelValueProperty(const CktXmlName& name, const CktIndexPath& indexPath,
                                                    const CktXmlSchemaTypeMap* type)
{
    m_applying = true;
    for (const CktObjectList* list : {&m_preparedObjects, &m_newObjects}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
            ApplyDataModelPropertyForDataModelObject(name, indexPath, type, list->GetNext(pos));
    }
    m_applying = false;
    m_rebuildNeeded = true;
}

void CktDataModelRange::ApplyRange()
{
    // Names not requested so far need slots too, or they would be left out of the application.
    CompleteMerge();
    m_applying = true;
    for (const CktObjectList* list : {&m_preparedObjects, &m_newObjects}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
            ApplyRangeForDataModelObject(list->GetNext(pos));
    }
    m_applying = false;
    m_rebuildNeeded = true;
}

// Applies every slot to one object and skips those it has no place for. Unlike ApplyRange it does
// not ask for a rebuild, so the slots stay as they are afterwards.
void CktDataModelRange::ApplyRangeForDataModelObject(CktDataModelObject* object)
{
    CompleteMerge();
    for (POSITION pos = m_slots.GetHeadPosition(); pos != nullptr;) {
        CktRangeSlot& slot = m_slots.GetNextValue(pos);
        if (!slot.CanHaveProperty(object))
            continue;
        if (CktDataModelValueProperty* property = CktRangeValueProperty(slot.ResolveOrCreateProperty(object, nullptr)))
            property->SetFrom(slot.GetRangeProperty());
    }
}
