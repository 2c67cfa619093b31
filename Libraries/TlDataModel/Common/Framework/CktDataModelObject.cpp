/*
 * Gives an object of the document tree its id, its two change bitsets, its custom properties and
 * its links to relationships, drivers and a cache object. Entering the document completes id and
 * bitsets, registers the object with the host and then tells the drivers; leaving deletes the
 * relationships, unregisters and tells the drivers last. The parent object and the nearest map are
 * remembered between calls, so the attach and detach hooks have to clear them whenever the
 * object's place changes. Baselines and renewals are applied to the object first and then to its
 * direct child properties.
 */
#include "CktDataModelObject.h"

#include "CktBitsetAttribute.h"
#include "CktCustomProperty.h"
#include "CktDataModelClassRecords.h"
#include "CktDataModelGroupProperty.h"
#include "CktDataModelHost.h"
#include "CktDataModelMultiProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectDriver.h"
#include "CktDataModelObjectKeeping.h"
#include "CktDataModelObjectPropertyHooks.h"
#include "CktDataModelProperty.h"
#include "CktDataModelPropertyCollection.h"
#include "CktDataModelValueProperty.h"
#include "CktDataModelVerificationException.h"
#include "CktNearestMapCache.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktXmlAttribute.h"
#include "CktXmlContext.h"
#include "CktUniqueIdAttribute.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <atomic>
#include <vector>

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObject, ThoughtLoomCoreNamespaceUri, ObjectTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDataModelObject, ThoughtLoomCoreNamespaceUri, ObjectElementName)

const CktXmlName CktDataModelObject::UnsupportedPOidAttributeXmlName{
    CString(TlXmlStaticText(ThoughtLoomCoreNamespaceUri)), CString(TlXmlStaticText(UnsupportedPOidAttributeName))};

const CktXmlName& CktDataModelObject::GenAttributeXmlName()
{
    static const CktXmlName name = CktBitsetAttributeValue::Hold(
        CktXmlName{CString(TlXmlStaticText(ThoughtLoomCoreNamespaceUri)), CString(TlXmlStaticText(GenAttributeName))});
    return name;
}

BEGIN_XML_DIRECT_NODES(CktDataModelObject)
    XML_DIRECT_NODE(m_objectId, ThoughtLoomCoreNamespaceUri, OidAttributeName)
    // "Gen" and "Dirty" have no member: their names are still made here, in this order, so
    // that the written order of attributes stays as it was.
    GenAttributeXmlName();
    CktDataModelProperty::DirtyAttributeXmlName();
    XML_DIRECT_NODE(m_custom, ThoughtLoomCoreNamespaceUri, CustomElementName)
END_XML_DIRECT_NODES()

namespace {

// The child element as a data-model property, or null.
CktDataModelProperty* CktDataModelObjectChildProperty(CktXmlNode* node)
{
    // Null is accepted because GetContainingDataModelProperty hands in the parent element, which a
    // root does not have.
    if (node == nullptr || !node->IsKindOf(&CktDataModelProperty::classCktDataModelProperty))
        return nullptr;
    return static_cast<CktDataModelProperty*>(node);
}

}  // namespace

CktDataModelObject::CktDataModelObject() = default;

CktDataModelObject::~CktDataModelObject()
{
    // Each call clears one of the three pointers of the link block, and the one that leaves it
    // empty frees the block too. After OnBeforeDelete there is normally nothing left for them to
    // do.
    DeleteDrivers();
    SetCacheObject(nullptr);
    DeleteRelationshipList();
}

CktDataModelObject::CktLinks& CktDataModelObject::MakeLinks()
{
    // The block is made when the first relationship, driver or cache object is stored, so an
    // object with none of them carries one null pointer. The returned reference is good until
    // DropEmptyLinks frees the block.
    if (m_pLinks == nullptr)
        m_pLinks = new CktLinks;
    return *m_pLinks;
}

void CktDataModelObject::DeleteRelationshipList()
{
    if (m_pLinks != nullptr) {
        delete m_pLinks->pRelationships;
        // The pointer must be null before DropEmptyLinks runs, since its test decides whether the
        // block may go.
        m_pLinks->pRelationships = nullptr;
    }
    DropEmptyLinks();
}

void CktDataModelObject::DropEmptyLinks()
{
    // A relationship list that exists but has no entries still counts as held.
    // DisconnectRelationship therefore leaves the block in place even when it takes out the last
    // entry.
    if (m_pLinks != nullptr && m_pLinks->pRelationships == nullptr && m_pLinks->pDrivers == nullptr
        && m_pLinks->pCacheObject == nullptr) {
        delete m_pLinks;
        m_pLinks = nullptr;
    }
}

CktDataModelHost* CktDataModelObject::GetHost() const
{
    return CktDataModelHost::FromContext(GetContext());
}

CktDataModelObject* CktDataModelObject::GetParentDataModelObject()
{
    // A parent once found is kept until a detach hook clears it. A failed search is not
    // remembered, so an object with no object above it walks up to the root at every call.
    // Elements in between, such as properties, are passed over.
    if (m_pParentDataModelObject != nullptr)
        return m_pParentDataModelObject;
    for (CktXmlElement* element = GetParentElement(); element != nullptr; element = element->GetParentElement()) {
        if (element->IsKindOf(&classCktDataModelObject)) {
            m_pParentDataModelObject = static_cast<CktDataModelObject*>(element);
            break;
        }
    }
    return m_pParentDataModelObject;
}

CktDataModelProperty* CktDataModelObject::GetContainingDataModelProperty() const
{
    return CktDataModelObjectChildProperty(GetParentElement());
}

bool CktDataModelObject::IsInMap(bool checkDocument)
{
    const CRuntimeClass* mapClass = CktDataModelClassRecords::GetMapClass();
    // While no map class is on record, every object counts as outside a map.
    if (mapClass == nullptr)
        return false;
    CktDataModelObject* map = CktNearestMapCache::Find(this, mapClass);
    if (map == nullptr)
        return false;
    if (!checkDocument)
        return true;
    // Lying under some map is not enough here: the host must also recognise that map as one of the
    // document's. Without a host the answer is no.
    CktDataModelHost* host = GetHost();
    return host != nullptr && host->IsDocumentDataModelObject(map);
}

bool CktDataModelObject::IsInClip() const
{
    const CRuntimeClass* clipObjectClass = CktDataModelClassRecords::GetClipObjectClass();
    if (clipObjectClass == nullptr)
        return false;
    // The walk starts at the object itself, so a clip object counts as being in a clip.
    for (const CktXmlElement* element = this; element != nullptr; element = element->GetParentElement()) {
        if (CktDataModelClassRecords::IsKindOf(element, clipObjectClass))
            return true;
    }
    return false;
}

CktDataModelObject* CktDataModelObject::GetSelectableSelfOrParentDataModelObject()
{
    // IsSelectable answers yes in this class, so the climb goes past the first object only where
    // an override refuses.
    for (CktDataModelObject* object = this; object != nullptr; object = object->GetParentDataModelObject()) {
        if (object->IsSelectable())
            return object;
    }
    return nullptr;
}

bool CktDataModelObject::IsContainedOrDescendantOf(CktDataModelObjectCollection* collection)
{
    if (collection == nullptr)
        return false;
    // A member matches when it is this object or one of its ancestors. Each member can cost a walk
    // up the parents, so the time grows with the size of the collection times the depth of the
    // object.
    for (POSITION pos = collection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* member = collection->GetNext(pos);
        if (member == this || IsDescendantOf(member, false))
            return true;
    }
    return false;
}

bool CktDataModelObject::HasRelationships() const
{
    const CktRelationshipCollection* relationships = GetRelationshipList();
    return relationships != nullptr && !relationships->IsEmpty();
}

CktRelationshipCollection* CktDataModelObject::GetRelationships()
{
    return GetRelationshipList();
}

namespace CktDataModelObjectConnections {
// One count shared by all objects. It goes up when a relationship is added to a list and when one
// is taken out, so an unchanged value means that no connection was made or undone in between.
std::atomic<uint64_t> g_relationshipConnections{0};
}  // namespace CktDataModelObjectConnections

uint64_t CktDataModelObject::GetRelationshipConnections()
{
    // Relaxed order keeps the count itself exact but orders no other memory: another thread that
    // sees the new value may not yet see the changed list.
    return CktDataModelObjectConnections::g_relationshipConnections.load(std::memory_order_relaxed);
}

void CktDataModelObject::ConnectRelationship(CktRelationship* relationship)
{
    CktDataModelObjectConnections::g_relationshipConnections.fetch_add(1, std::memory_order_relaxed);
    // The list comes with the first relationship: reading an object makes none.
    CktLinks& links = MakeLinks();
    if (links.pRelationships == nullptr)
        links.pRelationships = new CktRelationshipCollection();
    // There is no test for a relationship already in the list. Connecting the same one twice
    // stores two entries, and DisconnectRelationship takes out one of them per call.
    links.pRelationships->AddTail(relationship);
}

void CktDataModelObject::DisconnectRelationship(CktRelationship* relationship)
{
    CktRelationshipCollection* relationships = GetRelationshipList();
    if (relationships == nullptr)
        return;
    // A relationship that is not in the list changes neither the list nor the count, so a second
    // disconnect of the same one has no effect.
    if (POSITION position = relationships->Find(relationship)) {
        relationships->RemoveAt(position);
        CktDataModelObjectConnections::g_relationshipConnections.fetch_add(1, std::memory_order_relaxed);
    }
}

void CktDataModelObject::DeleteConnectedRelationships()
{
    // The list is fetched again at each step because Delete can come back into this object through
    // DisconnectRelationship and change it. Every pass has to shorten the list, or the loop would
    // not end.
    while (GetRelationshipList() != nullptr && !GetRelationshipList()->IsEmpty()) {
        CktRelationship* relationship = GetRelationshipList()->GetHead();
        relationship->Delete();
        // One that did not take itself off (it was never in a list) must not stop the walk;
        // the pointer is only compared, never followed.
        if (!GetRelationshipList()->IsEmpty() && GetRelationshipList()->GetHead() == relationship) {
            GetRelationshipList()->RemoveHead();
            CktDataModelObjectConnections::g_relationshipConnections.fetch_add(1, std::memory_order_relaxed);
        }
    }
}

CktDataModelObjectDriver* CktDataModelObject::GetDriver(uint32_t index) const
{
    const CktDriverArray* drivers = GetDriverArray();
    return drivers != nullptr && index < drivers->GetCount() ? (*drivers)[index] : nullptr;
}

template <class Operation>
void CktDataModelObject::ForEachDriver(Operation operation) const
{
    // The array pointer is taken once, before the loop, so an operation must not cause
    // DeleteDrivers to run on this object.
    if (const CktDriverArray* drivers = GetDriverArray()) {
        for (size_t i = 0; i < drivers->GetCount(); ++i)
            operation((*drivers)[i]);
    }
}

void CktDataModelObject::DeleteDrivers()
{
    // The object owns its drivers. The array holds plain pointers, so the drivers are deleted one
    // by one before the array itself.
    ForEachDriver([](CktDataModelObjectDriver* driver) { delete driver; });
    if (m_pLinks != nullptr) {
        delete m_pLinks->pDrivers;
        m_pLinks->pDrivers = nullptr;
    }
    DropEmptyLinks();
}

void CktDataModelObject::SetCacheObject(CObject* cacheObject)
{
    // The object already held is kept, not freed.
    CObject* held = GetCacheObject();
    if (cacheObject != held)
        delete held;
    // The object owns what it is given and deletes it on the next change. Clearing the cache of an
    // object without a link block makes no block.
    if (cacheObject != nullptr) {
        MakeLinks().pCacheObject = cacheObject;
    } else if (m_pLinks != nullptr) {
        m_pLinks->pCacheObject = nullptr;
        DropEmptyLinks();
    }
}

// Identity and bitsets.

void CktDataModelObject::InitializeObjectId()
{
    // An id that is already present, such as one read from a file, is left as it is.
    if (m_objectId.IsNull())
        m_objectId.SetNull(false);
}

void CktDataModelObject::InitializeObjectId(const CktId& id)
{
    m_objectId.SetValue(id);
}

CktBitset CktDataModelObject::GetGenBitset() const
{
    return CktBitsetAttributeValue::Get(*this, GenAttributeXmlName());
}

CktBitset CktDataModelObject::GetDirtyBitset() const
{
    return CktBitsetAttributeValue::Get(*this, CktDataModelProperty::DirtyAttributeXmlName());
}

bool CktDataModelObject::IsGenPresent() const
{
    return CktBitsetAttributeValue::IsPresent(*this, GenAttributeXmlName());
}

bool CktDataModelObject::IsDirtyPresent() const
{
    return CktBitsetAttributeValue::IsPresent(*this, CktDataModelProperty::DirtyAttributeXmlName());
}

void CktDataModelObject::SetGen(CktBitset value)
{
    CktBitsetAttributeValue::Set(*this, GenAttributeXmlName(), value);
}

void CktDataModelObject::SetDirty(CktBitset value)
{
    CktBitsetAttributeValue::Set(*this, CktDataModelProperty::DirtyAttributeXmlName(), value);
}

void CktDataModelObject::InitializeDirtyAndGenBitsets()
{
    // The two are tested one by one: an object that has just one of them keeps its value and gets
    // a zero for the other.
    if (!IsDirtyPresent())
        SetDirty(CktBitset(0));
    if (!IsGenPresent())
        SetGen(CktBitset(0));
}

void CktDataModelObject::SetBitsetsToZero()
{
    // An absent bitset is made and a present one is written only if it is not zero, so a second
    // call in a row writes nothing.
    if (!IsGenPresent() || GetGenBitset() != CktBitset(0))
        SetGen(CktBitset(0));
    if (!IsDirtyPresent() || GetDirtyBitset() != CktBitset(0))
        SetDirty(CktBitset(0));
}

void CktDataModelObject::RenewGenAndDirty()
{
    SetBitsetsToZero();
    // GetNextChild moves the position on before the property is told, and children that are no
    // data-model properties are passed over.
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* property = CktDataModelObjectChildProperty(GetNextChild(pos)))
            static_cast<CktDataModelPropertyInternal*>(property)->RenewDirty();
    }
}

CktDataModelPropertyCollection* CktDataModelObject::CreateDataModelPropertyCollection() const
{
    // The caller has to delete the collection. The properties in it stay children of this object
    // and are listed in child order.
    auto* collection = new CktDataModelPropertyCollection();
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* property = CktDataModelObjectChildProperty(GetNextChild(pos)))
            collection->AddTail(property);
    }
    return collection;
}

// Custom properties.

namespace {

// The custom property carries its own "Index" (absent ones read as 0).
bool CktDataModelObjectHasXmlIndex(CktCustomProperty* property)
{
    return property->GetAttribute(CktDataModelMultiProperty::IndexAttributeXmlName()) != nullptr;
}

}  // namespace

CktCustomProperty* CktDataModelObject::GetCustomProperty(const CString& uri)
{
    // This is more than a look-up: when no property has the URI, one is made and added to the
    // object. HasCustomProperty asks without making any.
    for (uint32_t slot = 0; slot < m_custom.GetSlotCount(); ++slot) {
        CktCustomProperty* property = m_custom.GetTypedElementAt(slot);
        if (property != nullptr && property->GetUri() == uri)
            return property;
    }
    CktDataModelHost* host = GetHost();
    // The host's context is preferred; the node's own serves when there is no host or the host has
    // none.
    CktXmlContext* context = host != nullptr && host->GetContext() != nullptr ? host->GetContext() : GetContext();
    CktCustomProperty* property = CktCustomProperty::New(context, uri);
    m_custom.SetTypedElementAt(FindUniqueXmlIndex(), property);
    return property;
}

bool CktDataModelObject::HasCustomProperty(const CString& uri)
{
    for (uint32_t slot = 0; slot < m_custom.GetSlotCount(); ++slot) {
        CktCustomProperty* property = m_custom.GetTypedElementAt(slot);
        // The first property with the URI decides, and an empty one counts as absent. One just
        // made by GetCustomProperty is thus not reported while it is empty.
        if (property != nullptr && property->GetUri() == uri)
            return !property->IsEmpty();
    }
    return false;
}

uint32_t CktDataModelObject::FindUniqueXmlIndex() const
{
    // The indexes are those of the array's slots, so they stay below the array's limit.
    std::vector<bool> used;
    for (uint32_t slot = 0; slot < m_custom.GetSlotCount(); ++slot) {
        CktCustomProperty* property = m_custom.GetTypedElementAt(slot);
        // A property without its own "Index" claims no place. OnAfterRead relies on this when it
        // asks for a free index for just such a property.
        if (property == nullptr || !CktDataModelObjectHasXmlIndex(property))
            continue;
        const uint32_t index = property->GetArrayIndex();
        // The vector grows to reach the index just read: an index of 4 on an empty vector gives
        // five entries, 0 to 4, of which the last is then set.
        if (index >= used.size())
            used.resize(static_cast<size_t>(index) + 1, false);
        used[index] = true;
    }
    // The lowest gap is taken. Indexes 0, 1 and 3 give 2; indexes 0 and 1 fill the vector, so the
    // search stops at its end and gives 2 as well; no properties at all give 0.
    uint32_t index = 0;
    while (index < used.size() && used[index])
        ++index;
    return index;
}

void CktDataModelObject::ResetDirtyAndGenBitsets()
{
    // Unlike SetBitsetsToZero, this writes both bitsets even if they are zero already, and the
    // child properties are reset instead of renewed.
    SetGen(CktBitset(0));
    SetDirty(CktBitset(0));
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* property = CktDataModelObjectChildProperty(GetNextChild(pos)))
            property->ResetDirtyAndGenBitsets();
    }
}

void CktDataModelObject::AddBaseline()
{
    // Both bitsets move up one place, which frees bit 0 for the time after the new baseline. Gen
    // gets its bit 0 set and Dirty does not: with Gen 01 and Dirty 01 in binary, the result is Gen
    // 11 and Dirty 10.
    CktBitset gen = GetGenBitset() << 1;
    gen.SetBit0();
    SetGen(gen);
    SetDirty(GetDirtyBitset() << 1);
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* property = CktDataModelObjectChildProperty(GetNextChild(pos)))
            static_cast<CktDataModelPropertyInternal*>(property)->AddBaseline();
    }
}

void CktDataModelObject::MarkDirty()
{
    // An object in deletion is left unmarked, so that changes made while it is taken apart write
    // no attributes to it.
    if ((GetFlags() & BeingDeletedFlag) != 0)
        return;
    if (!IsDirtyPresent()) {
        // The first mark of an object without bitsets only makes them.
        InitializeDirtyAndGenBitsets();
        return;
    }
    // Bit 0 is written once after each baseline. Dirty 10 in binary becomes 11 at the first
    // change, and later changes cost no more than this test.
    if (!GetDirtyBitset().IsBit0Set()) {
        CktBitset dirty = GetDirtyBitset();
        dirty.SetBit0();
        SetDirty(dirty);
    }
}

void CktDataModelObject::RenewObjectId(bool keepFreeId)
{
    bool keep = false;
    // The present id is kept if no registered object has it, or if there is no host to ask. An
    // object that is itself registered finds its own entry, so its id counts as taken and is
    // replaced.
    if (keepFreeId && HasObjectId()) {
        CktDataModelHost* host = GetHost();
        keep = host == nullptr || host->FindDataModelObjectById(GetObjectId()) == nullptr;
    }
    if (!keep) {
        CktId id;
        id.MakeUnique();
        m_objectId.SetValue(id);
    }
    // The bitsets are renewed even when the id was kept.
    RenewGenAndDirty();
}

void CktDataModelObject::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    const CktId oldId = GetObjectId();
    CktId newId;
    newId.MakeUnique();
    // The host's registry is not told. It files objects by id and unregisters them under their
    // present one, so whoever renews a registered object's id must move its entry; the pair put
    // into the map gives the old and the new id for that.
    m_objectId.SetValue(newId);
    oldToNew.SetAt(oldId, newId);
    if (!keepBitsets)
        RenewGenAndDirty();
}

void CktDataModelObject::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    const CktId present = GetObjectId();
    CktId mapped;
    if (restore.Lookup(present, mapped)) {
        CktDataModelHost* host = GetHost();
        // The mapped id is taken back if no registered object holds it. With A mapped to B and B
        // free, the object becomes B, the result notes A to B, and the bitsets stay as they are.
        if (host == nullptr || host->FindDataModelObjectById(mapped) == nullptr) {
            m_objectId.SetValue(mapped);
            result.SetAt(present, mapped);
            return;
        }
    }
    // No mapping, or a mapped id in use: the object gets a new id and renewed bitsets. The result
    // notes this pair too, so references to the former id can be followed in either case.
    CktId fresh;
    fresh.MakeUnique();
    m_objectId.SetValue(fresh);
    result.SetAt(present, fresh);
    RenewGenAndDirty();
}

void CktDataModelObject::InitializeIdentityFromObject(CktDataModelObject* source)
{
    // Absence is copied like a value: where the source lacks the id, "Dirty" or "Gen", this object
    // ends up without it too, whatever it had before.
    if (source->m_objectId.IsNull())
        m_objectId.SetNull(true);
    else
        m_objectId.SetValue(source->GetObjectId());
    if (!source->IsDirtyPresent())
        CktBitsetAttributeValue::Remove(*this, CktDataModelProperty::DirtyAttributeXmlName());
    else
        SetDirty(source->GetDirtyBitset());
    if (!source->IsGenPresent())
        CktBitsetAttributeValue::Remove(*this, GenAttributeXmlName());
    else
        SetGen(source->GetGenBitset());

    // Each child property looks for its counterpart in the source and stops at the first match.
    // One without a counterpart keeps its state and is not marked.
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktDataModelProperty* property = CktDataModelObjectChildProperty(GetNextChild(pos));
        if (property == nullptr)
            continue;
        for (POSITION sourcePos = source->GetFirstChildPosition(); sourcePos != nullptr;) {
            CktXmlNode* node = source->GetNextChild(sourcePos);
            if (!node->IsElement() || static_cast<CktXmlElement*>(node)->GetName() != property->GetName())
                continue;
            CktDataModelProperty* match = CktDataModelObjectChildProperty(node);
            // The name alone is not enough for properties that repeat: two custom properties with
            // indexes 0 and 1 would both be paired with the first of the source.
            if (match == nullptr || match->GetArrayIndex() != property->GetArrayIndex())
                continue;
            auto* internal = static_cast<CktDataModelPropertyInternal*>(property);
            internal->InitializeDirtyFromProperty(match);
            // The mark follows the copy, so that the copied state cannot overwrite it.
            internal->MarkDirty();
            break;
        }
    }
}

bool CktDataModelObject::IsDescendantOf(CktDataModelObject* object, bool flag)
{
    CktDataModelObject* parent = GetParentDataModelObject();
    if (parent == nullptr)
        return false;
    // The climb goes from object to object, so properties in between do not matter. An object is
    // not its own descendant, and null gives false because the climb ends before comparing. The
    // flag is handed on and decides nothing here.
    return parent == object || parent->IsDescendantOf(object, flag);
}

bool CktDataModelObject::IsSelectable()
{
    return true;
}

void CktDataModelObject::Verify(EktDataModelVerification kind)
{
    // A missing id is reported before any property is looked at, and the exception ends the check.
    if (!HasObjectId())
        throw CktDataModelVerificationException(this, nullptr);
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* property = CktDataModelObjectChildProperty(GetNextChild(pos)))
            property->Verify(kind);
    }
}

void CktDataModelObject::CleanUnusedViewGroupProperties()
{
    CktDataModelHost* host = GetHost();
    // Without a host nobody can say which views are valid, so nothing is removed.
    if (host == nullptr)
        return;
    const uint32_t count = GetDataModelViewGroupPropertiesArraySize();
    for (uint32_t viewIndex = 0; viewIndex < count; ++viewIndex) {
        CktDataModelProperty* viewGroup = GetViewGroupProperty(viewIndex, false);
        if (viewGroup != nullptr && !host->IsValidView(viewIndex))
            viewGroup->Delete();
    }
}

// Notifications.

void CktDataModelObject::ObjectModified(CktDataModelValueProperty* property)
{
    OnObjectModified(property);
}

void CktDataModelObject::AncestorObjectModified(CktDataModelValueProperty* property)
{
    OnAncestorObjectModified(property);
}

void CktDataModelObject::ObjectEntered()
{
    OnObjectEntered();
}

void CktDataModelObject::AncestorObjectEntered()
{
    // The hook is passed on as a member pointer instead of being called here, unlike in
    // ObjectEntered.
    CktDataModelObjectPropertyHooks::TellAncestorChange(this, &CktDataModelObject::OnAncestorObjectEntered);
}

void CktDataModelObject::ObjectLeft()
{
    OnObjectLeft();
}

void CktDataModelObject::AncestorObjectLeft()
{
    CktDataModelObjectPropertyHooks::TellAncestorChange(this, &CktDataModelObject::OnAncestorObjectLeft);
}

void CktDataModelObject::OnObjectModified(CktDataModelValueProperty*)
{
}

void CktDataModelObject::OnAncestorObjectModified(CktDataModelValueProperty* property)
{
    CktDataModelHost* host = GetHost();
    if (host != nullptr && host->IsClosing())
        return;
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        // A group is handed the changed property and deals with its own defaults; for a value
        // property the choice is made below.
        if (node->IsKindOf(&CktDataModelGroupProperty::classCktDataModelGroupProperty)) {
            static_cast<CktDataModelGroupPropertyInternal*>(static_cast<CktDataModelGroupProperty*>(node))
                ->InvalidateDefaultsCacheForGroup(property);
            continue;
        }
        if (!node->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
            continue;
        auto* child = static_cast<CktDataModelValueProperty*>(node);
        // Null means that the object's place changed, as after an attach or detach, and clears the
        // cache of every value property among the children. It is tested first because the other
        // conditions read from the property. Otherwise a child is cleared if it shares the type
        // map of the changed property, or if that property invalidates all caches.
        if (property == nullptr || property->IsInvalidatingAllDefaultsCaches()
            || child->GetSchemaTypeMap() == property->GetSchemaTypeMap())
            child->InvalidateDefaultsCache();
    }
}

void CktDataModelObject::OnObjectEntered()
{
    // The id has to exist before the registration, which files the object under it. The drivers
    // are told afterwards and can already find the object through the host.
    InitializeObjectId();
    InitializeDirtyAndGenBitsets();
    if (CktDataModelHost* host = GetHost())
        host->RegisterDataModelObject(this);
    ForEachDriver([](CktDataModelObjectDriver* driver) { driver->ObjectEntered(); });
    // Documents of an older format wrote the parent's id; it is not kept.
    if (CktXmlAttribute* parentId = GetAttribute(UnsupportedPOidAttributeXmlName))
        parentId->Delete();
}

void CktDataModelObject::OnAncestorObjectEntered()
{
    ForEachDriver([](CktDataModelObjectDriver* driver) { driver->AncestorObjectEntered(); });
}

void CktDataModelObject::OnObjectLeft()
{
    // Relationships are deleted while the object can still be found by its id. The drivers hear of
    // the leaving last, when the registry no longer has it.
    DeleteConnectedRelationships();
    if (CktDataModelHost* host = GetHost())
        host->UnregisterDataModelObject(this);
    ForEachDriver([](CktDataModelObjectDriver* driver) { driver->ObjectLeft(); });
}

void CktDataModelObject::OnAncestorObjectLeft()
{
    // If OnObjectLeft has already emptied the list, this finds nothing to do.
    DeleteConnectedRelationships();
    ForEachDriver([](CktDataModelObjectDriver* driver) { driver->AncestorObjectLeft(); });
}

// Life cycle.

void CktDataModelObject::OnBeforeInitialize()
{
    if (CktDataModelHost* host = GetHost()) {
        // The local array stands in when the object has none yet, so that an object given no
        // drivers gets no link block. An array already there is filled in place, which leaves the
        // local one empty and skips the copy. Copying moves pointers only; the drivers then belong
        // to the object.
        CktDriverArray made;
        CktDriverArray* drivers = GetDriverArray();
        host->InitializeDrivers(this, drivers != nullptr ? *drivers : made);
        if (!made.IsEmpty()) {
            CktLinks& links = MakeLinks();
            links.pDrivers = new CktDriverArray;
            links.pDrivers->Copy(made);
        }
    }
    CktXmlTypedComplexElement::OnBeforeInitialize();
}

void CktDataModelObject::OnAfterInitialize()
{
    // An object made without being read also comes out of initialisation with an id and both
    // bitsets. Values already present stay.
    InitializeObjectId();
    InitializeDirtyAndGenBitsets();
    CktXmlTypedComplexElement::OnAfterInitialize();
}

void CktDataModelObject::OnAfterRead(CktXmlNodeReadingContext* context)
{
    CktXmlTypedComplexElement::OnAfterRead(context);
    for (uint32_t slot = 0; slot < m_custom.GetSlotCount(); ++slot) {
        CktCustomProperty* property = m_custom.GetTypedElementAt(slot);
        // Each index is stored before the next search, so properties without one get different
        // places: with index 0 taken, the next two receive 1 and 2.
        if (property != nullptr && !CktDataModelObjectHasXmlIndex(property))
            property->SetArrayIndex(FindUniqueXmlIndex());
    }
}

void CktDataModelObject::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    // Empty properties are dropped, except those the content model requires, which the XML
    // layer judges by their own emptiness.
    CAtlArray<CktDataModelProperty*> empty;
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktDataModelProperty* property = CktDataModelObjectChildProperty(GetNextChild(pos));
        if (property == nullptr || !property->IsEmpty())
            continue;
        // A property whose name has no marker in the content model is treated as optional and
        // dropped when empty.
        const CktXmlMarker* particle = FindTemplateMarker(property->GetName());
        if (particle != nullptr && particle->GetMinOccurs() >= 1)
            continue;
        empty.Add(property);
    }
    // The deletions wait until the walk is over, since removing a child during it could spoil the
    // position the walk continues from.
    for (size_t i = 0; i < empty.GetCount(); ++i)
        empty[i]->Delete();
    CleanUnusedViewGroupProperties();
    CktXmlTypedComplexElement::OnBeforeWrite(context);
}

void CktDataModelObject::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    // Cleared before the early return below, because the remembered parent may lie beyond the link
    // that is about to be cut.
    m_pParentDataModelObject = nullptr;
    // A copy leaving its delta to enter the document at once: its subtree's links stay inside
    // it, and the walk of its entry tells every element below what leaving would have.
    if (CktIsLeavingToEnter(this))
        return;
    CktXmlTypedComplexElement::OnBeforeDetachedFromAncestor(ancestor);
}

void CktDataModelObject::OnAfterDetachedFromAncestor(CktXmlElement* ancestor)
{
    // The hooks that ran while the link was being cut may have looked the parent up again.
    m_pParentDataModelObject = nullptr;
    // Leaving for a delta or from one, into another parent at once: the subtree hears the
    // joining walk, which clears what leaving would.
    if (!CktIsLeavingToEnter(this) && !CktIsLeavingIntoRollback(this))
        CktXmlTypedComplexElement::OnAfterDetachedFromAncestor(ancestor);
    // Leaving an element in deletion, the object is deleted next: the caches it would drop go
    // with it (a branch deleted from its parent dropped them when it left).
    if (ancestor == nullptr || (ancestor->GetFlags() & BeingDeletedFlag) == 0)
        OnAncestorObjectModified(nullptr);
}

// The first hooks after the link changes: an object with nothing below it moved only itself.
void CktDataModelObject::OnAfterDetachedFromParent(CktXmlElement* parent)
{
    // The nearest map depends on the object's place. It is forgotten before the base hook runs, so
    // that nothing called from there is given the map of the old place.
    CktNearestMapCache::ForgetObject(this);
    CktXmlTypedComplexElement::OnAfterDetachedFromParent(parent);
}

void CktDataModelObject::OnAfterAttachedToParent(CktXmlElement* parent)
{
    // The same holds on joining: an answer remembered while the object stood alone would be wrong
    // under the new parent.
    CktNearestMapCache::ForgetObject(this);
    CktXmlTypedComplexElement::OnAfterAttachedToParent(parent);
}

void CktDataModelObject::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    CktXmlTypedComplexElement::OnAfterAttachedToAncestor(ancestor);
    // Defaults can depend on what lies above the object, so a new ancestor clears them all, not
    // just those of one type.
    OnAncestorObjectModified(nullptr);
}

void CktDataModelObject::OnBeforeDelete()
{
    // An object made later at the same address is not this one.
    CktNearestMapCache::Forget();
    CktXmlTypedComplexElement::OnBeforeDelete();
    DeleteDrivers();
    SetCacheObject(nullptr);
    // An end deleted without leaving the document (the whole tree goes) lets its relationships
    // go first, so that none keeps it as an end.
    while (GetRelationshipList() != nullptr && !GetRelationshipList()->IsEmpty()) {
        CktRelationship* relationship = GetRelationshipList()->GetHead();
        // The relationship is disconnected here and not deleted, unlike in
        // DeleteConnectedRelationships.
        static_cast<CktRelationshipInternal*>(relationship)->Disconnect();
        if (!GetRelationshipList()->IsEmpty() && GetRelationshipList()->GetHead() == relationship) {
            GetRelationshipList()->RemoveHead();
            CktDataModelObjectConnections::g_relationshipConnections.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // The list has to last until the loop is done, because Disconnect may look for its entry
    // there.
    DeleteRelationshipList();
}
