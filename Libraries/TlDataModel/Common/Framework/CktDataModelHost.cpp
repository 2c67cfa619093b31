/*
 * Keeps what a document's data model shares: a registry of its objects by id, the custom icon
 * images and the cache of style defaults. Change notices come in through event methods, each of
 * which calls the hook with On before its name; the hooks here pass value changes, removals and
 * style changes to the selections of the map's views. Objects have to be registered to be found,
 * listed or visited. Registering, unregistering or renewing ids raises a process-wide change
 * count, which shows whether a list made from the registry is outdated.
 */
#include "CktDataModelHost.h"

#include "CktBookmarkProperty.h"
#include "CktDataModelBaselinesProperty.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktStyleDefaultsCache.h"
#include "CktTopic.h"
#include "CktXmlContext.h"
#include "CktXmlSimpleNode.h"

#include <algorithm>
#include <atomic>

IMPLEMENT_RUNTIME_CLASS(CktDataModelHost, CObject)

CktDataModelHost::CktDataModelHost() : m_pStyleDefaults(std::make_unique<CktStyleDefaultsCache>()) {}

CktDataModelHost::~CktDataModelHost()
{
    // The host owns the images, both those in the map and those set aside when replaced. A null
    // image may be stored; deleting it does nothing.
    for (POSITION pos = m_customIconImages.GetStartPosition(); pos != nullptr;)
        delete m_customIconImages.GetNext(pos)->m_value;
    for (size_t i = 0; i < m_replacedCustomIconImages.GetCount(); ++i)
        delete m_replacedCustomIconImages[i];
}

void CktDataModelHost::NoteObjectAddedForRollback(CktDataModelObject*) {}

bool CktDataModelHost::IsRemovedByRollback(CktDataModelObject*)
{
    return false;
}

void CktDataModelHost::StyleDefaultsChanged()
{
    m_pStyleDefaults->Clear();
}

CObject* CktDataModelHost::GetCustomIconImageObjectForIconSignature(const CktIconSignature& signature) const
{
    CObject* image = nullptr;
    return m_customIconImages.Lookup(signature, image) ? image : nullptr;
}

void CktDataModelHost::SetCustomIconImageObjectForIconSignature(const CktIconSignature& signature, CObject* image)
{
    CObject* held = nullptr;
    // A replaced image is set aside rather than deleted, so pointers handed out earlier do not
    // dangle. Setting the image already held sets nothing aside, as it would otherwise be deleted
    // twice.
    if (m_customIconImages.Lookup(signature, held) && held != image && held != nullptr)
        m_replacedCustomIconImages.Add(held);
    m_customIconImages.SetAt(signature, image);
}

CktDataModelHost* CktDataModelHost::FromContext(CktXmlContext* context)
{
    if (context == nullptr || context == CktXmlSimpleNode::NoContext)
        return nullptr;
    CObject* owner = context->GetOwner();
    // The owner is known only as a CObject; the kind test makes the cast below valid, and a
    // context owned by something else yields null.
    if (owner == nullptr || !owner->IsKindOf(&classCktDataModelHost))
        return nullptr;
    return static_cast<CktDataModelHost*>(owner);
}

// Events.

void CktDataModelHost::UnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex)
{
    OnUnselectedObjects(selection, objects, viewIndex);
}

void CktDataModelHost::UnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex)
{
    OnUnselectedObject(selection, object, viewIndex);
}

void CktDataModelHost::SelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex)
{
    OnSelectedObjects(selection, objects, viewIndex);
}

void CktDataModelHost::SelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex)
{
    OnSelectedObject(selection, object, viewIndex);
}

void CktDataModelHost::ValuePropertyModified(CktDataModelValueProperty* property)
{
    OnValuePropertyModified(property);
}

void CktDataModelHost::BeforeValuePropertyModified(CktDataModelValueProperty* property)
{
    OnBeforeValuePropertyModified(property);
}

void CktDataModelHost::ObjectRemoved(CktDataModelObject* object)
{
    OnObjectRemoved(object);
}

void CktDataModelHost::BeforeObjectRemoved(CktDataModelObject* object)
{
    OnBeforeObjectRemoved(object);
}

void CktDataModelHost::ObjectAdded(CktDataModelObject* object)
{
    OnObjectAdded(object);
}

void CktDataModelHost::BeforeObjectAdded(CktDataModelObject* object)
{
    OnBeforeObjectAdded(object);
}

void CktDataModelHost::StyleModified(CktDataModelValueProperty* property)
{
    // Cleared before the hook runs, so that defaults looked up by what the hook calls do not come
    // from entries made before the change.
    m_pStyleDefaults->Clear();
    OnStyleModified(property);
}

void CktDataModelHost::MarkersSetGroupModified()
{
    OnMarkersSetGroupModified();
}

void CktDataModelHost::DocumentGroupModified()
{
    OnDocumentGroupModified();
}

// Hooks. The selections of the map's views hear of value changes, of removed objects and of
// style changes; the other hooks do nothing in the base.

void CktDataModelHost::OnUnselectedObjects(CktSelectionProperty*, CktDataModelObjectCollection*, uint32_t) {}
void CktDataModelHost::OnUnselectedObject(CktSelectionProperty*, CktDataModelObject*, uint32_t) {}
void CktDataModelHost::OnSelectedObjects(CktSelectionProperty*, CktDataModelObjectCollection*, uint32_t) {}
void CktDataModelHost::OnSelectedObject(CktSelectionProperty*, CktDataModelObject*, uint32_t) {}

template <class Operation>
void CktDataModelHost::ForEachViewSelection(Operation operation)
{
    CktMap* map = GetMap();
    if (map == nullptr)
        return;
    // Only the views that have a group and a selection: making a group here would copy another
    // view's state into every unused slot below the highest view, and a selection not made yet
    // holds nothing.
    for (uint32_t view = 0; view < map->GetDataModelViewGroupPropertiesArraySize(); ++view) {
        // With false, a view without a group yields null and no group is made. If views 0 and 2 of
        // three have a group with a selection, the operation runs twice and view 1 is passed over.
        CktMapViewGroupProperty* group = map->GetViewGroupProperty(view, false);
        if (group != nullptr && group->HasSelectionProperty())
            operation(group->GetSelectionProperty());
    }
}

void CktDataModelHost::OnValuePropertyModified(CktDataModelValueProperty* property)
{
    ForEachViewSelection([property](CktSelectionProperty* selection) { selection->ValuePropertyModified(property); });
}

void CktDataModelHost::OnBeforeValuePropertyModified(CktDataModelValueProperty*) {}

void CktDataModelHost::OnObjectRemoved(CktDataModelObject* object)
{
    ForEachViewSelection([object](CktSelectionProperty* selection) { selection->ObjectRemoved(object); });
}

void CktDataModelHost::OnBeforeObjectRemoved(CktDataModelObject*) {}
void CktDataModelHost::OnObjectAdded(CktDataModelObject*) {}
void CktDataModelHost::OnBeforeObjectAdded(CktDataModelObject*) {}

void CktDataModelHost::OnStyleModified(CktDataModelValueProperty* property)
{
    CktMap* map = GetMap();
    if (map == nullptr)
        return;
    // The ranges are marked as changed before the map is told, so code run by
    // AncestorObjectModified already finds them marked.
    ForEachViewSelection([](CktSelectionProperty* selection) { selection->GetRange()->SetRangeChanged(); });
    map->AncestorObjectModified(property);
}

void CktDataModelHost::OnMarkersSetGroupModified() {}
void CktDataModelHost::OnDocumentGroupModified() {}

// Registry.

void CktDataModelHost::RegisterDataModelObject(CktDataModelObject* object)
{
    // The id is the key, so it must be set before the object is registered and must not change
    // afterwards without the entry being moved, as RenewObjectsIds does. Unregistering looks the
    // entry up by the id the object has then.
    m_registry.SetAt(object->GetObjectId(), object);
    const CktXmlSchemaTypeMap* type = object->GetSchemaTypeMap();
    // Each type is listed once and stays listed when its objects are unregistered. A type missing
    // from the list therefore has no object here, while a listed one may have none left.
    if (std::find(m_registeredTypes.begin(), m_registeredTypes.end(), type) == m_registeredTypes.end())
        m_registeredTypes.push_back(type);
    NoteObjectChange();
}

void CktDataModelHost::UnregisterDataModelObject(CktDataModelObject* object)
{
    m_registry.RemoveKey(object->GetObjectId());
    NoteObjectChange();
}

namespace CktDataModelHostChanges {
// One count for all hosts of the process, so a change in one document also makes lists of the
// others look outdated. A list made at count 7 is current while the count is 7; the next
// registration makes it 8.
std::atomic<uint64_t> g_objectChanges{0};
}  // namespace CktDataModelHostChanges

uint64_t CktDataModelHost::GetObjectChanges()
{
    return CktDataModelHostChanges::g_objectChanges.load(std::memory_order_relaxed);
}

void CktDataModelHost::NoteObjectChange()
{
    CktDataModelHostChanges::g_objectChanges.fetch_add(1, std::memory_order_relaxed);
}

CktDataModelObject* CktDataModelHost::FindDataModelObjectById(const CktId& id) const
{
    return m_registry.Lookup(id);
}

void CktDataModelHost::CleanUnusedViewGroupProperties()
{
    // An object's clean-up deletes only view groups, never objects, so the registry stays
    // as it is while it is walked.
    m_registry.ForEach([](const CktId&, CktDataModelObject* object) { object->CleanUnusedViewGroupProperties(); });
}

CktDataModelObjectCollection* CktDataModelHost::CreateDataModelObjectCollection() const
{
    // The collection is new on every call and is not kept here, so the caller takes it over.
    auto* collection = new CktDataModelObjectCollection();
    m_registry.ForEach([collection](const CktId&, CktDataModelObject* object) { collection->AddTail(object); });
    return collection;
}

CktDataModelObjectCollection* CktDataModelHost::CreateDataModelObjectCollectionOfType(const CktXmlSchemaTypeMap* typeMap) const
{
    auto* collection = new CktDataModelObjectCollection();
    if (std::find(m_registeredTypes.begin(), m_registeredTypes.end(), typeMap) == m_registeredTypes.end())
        return collection;
    m_registry.ForEach([collection, typeMap](const CktId&, CktDataModelObject* object) {
        if (object->GetSchemaTypeMap() == typeMap)
            collection->AddTail(object);
    });
    return collection;
}

void CktDataModelHost::ForEachDataModelObjectOfTypeWhile(const CktXmlSchemaTypeMap* typeMap,
                                                         const std::function<bool(CktDataModelObject*)>& visit) const
{
    if (std::find(m_registeredTypes.begin(), m_registeredTypes.end(), typeMap) == m_registeredTypes.end())
        return;
    m_registry.ForEachWhile([&](const CktId&, CktDataModelObject* object) {
        // Objects of another type answer true and let the walk go on without calling visit; for
        // the others visit decides, and false ends the walk.
        return object->GetSchemaTypeMap() != typeMap || visit(object);
    });
}

namespace {

bool CktHostHasBookmarkName(CktDataModelObject* object, const CString& name)
{
    if (!object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    CktBookmarkProperty* bookmark = static_cast<CktTopic*>(object)->GetBookmarkProperty();
    // A name that is not set matches nothing, not even a search for an empty name.
    return !bookmark->m_name.IsNull() && bookmark->m_name.GetValue() == name;
}

}  // namespace

CktDataModelObject* CktDataModelHost::FindFirstDataModelObjectByBookmarkNameId(const CString& name)
{
    CktDataModelObject* first = nullptr;
    m_registry.ForEach([&first, &name](const CktId&, CktDataModelObject* object) {
        // The callback has no way to stop the walk, so the null test keeps the first match in
        // registry order and spares later objects the comparison.
        if (first == nullptr && CktHostHasBookmarkName(object, name))
            first = object;
    });
    return first;
}

void CktDataModelHost::FindDataModelObjectsByBookmarkNameId(const CString& name, CAtlArray<CktDataModelObject*>& objects)
{
    // Matches are appended; what the caller's array already holds stays.
    m_registry.ForEach([&objects, &name](const CktId&, CktDataModelObject* object) {
        if (CktHostHasBookmarkName(object, name))
            objects.Add(object);
    });
}

void CktDataModelHost::RenewObjectsIds()
{
    RenewObjectsIds(GetMap());
}

void CktDataModelHost::RenewObjectsIds(CktDataModelObject* map)
{
    if (map == nullptr)
        return;
    CAtlMap<CktId, CktId> oldToNew;
    // Collects the replaced ids with their new ones. The registry still uses the old ids as keys
    // until the loop below has moved its entries.
    map->RenewObjectId(oldToNew, false);
    for (POSITION pos = oldToNew.GetStartPosition(); pos != nullptr;) {
        CktId oldId;
        CktId newId;
        oldToNew.GetNextAssoc(pos, oldId, newId);
        // Ids that belong to no registered object are passed over. For a pair A to B, the object
        // found under A is taken out and the same pointer is put back under B.
        if (CktDataModelObject* object = m_registry.Lookup(oldId)) {
            m_registry.RemoveKey(oldId);
            m_registry.SetAt(newId, object);
        }
    }
    // The registry's order changed: lists kept in that order are made again.
    if (!oldToNew.IsEmpty())
        NoteObjectChange();
    // Runs even when no id was replaced; a map without a baselines property is left as it is.
    if (map->IsKindOf(&CktMap::classCktMap)) {
        CktMap* documentMap = static_cast<CktMap*>(map);
        if (documentMap->HasBaselinesProperty())
            documentMap->GetBaselinesProperty()->DeleteAllBaselines();
    }
}
