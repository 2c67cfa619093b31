/*
 * Puts a recorded object into a property of its parent, normally as a clone so that the recorded
 * one remains for the next application. Apply resolves the parent and the property, and InsertCopy
 * places the object according to the kind of property. Between StartLending and StopLending,
 * deltas inside the given record insert the recorded object itself through InsertLent and enter it
 * in a per-thread table of owed objects. That table outlives StopLending, so that
 * GiveBackLentObject can return objects during a rollback. A separate per-thread chain tells
 * HandOverForRollback whether the host deleted its delta.
 */
#include "CktAddObjectDelta.h"

#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectProperty.h"
#include "CktDataModelObjectKeeping.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelObjectsProperty.h"
#include "CktDataModelPropertyReference.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlElement.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

#include <unordered_map>

IMPLEMENT_XML_COMPLEX_CLASS(CktAddObjectDelta, ThoughtLoomDeltaNamespaceUri, AddObjectDeltaTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktAddObjectDelta, ThoughtLoomDeltaNamespaceUri, AddObjectDeltaElementName)

BEGIN_XML_DIRECT_NODES(CktAddObjectDelta)
    XML_DIRECT_NODE(m_toAddObject, ThoughtLoomDeltaNamespaceUri, ToAddObjectElementName)
    XML_DIRECT_NODE(m_parentObjectReference, ThoughtLoomDeltaNamespaceUri, ParentObjectReferenceElementName)
    XML_DIRECT_NODE(m_containingPropertyReference, ThoughtLoomDeltaNamespaceUri, ContainingPropertyReferenceElementName)
    XML_DIRECT_NODE(m_indexInProperty, ThoughtLoomDeltaNamespaceUri, IndexInPropertyAttributeName)
END_XML_DIRECT_NODES()

namespace {

// Whether deltas lend their copies now and the record whose deltas lend, and the copies lent by
// an application that stopped part way, with the delta each is owed to.
struct CktLending {
    bool active = false;
    const CktDelta* record = nullptr;
    // Keyed by the lent object; the entry owns neither the object nor the delta.
    std::unordered_map<CktDataModelObject*, CktAddObjectDelta*> owed;
};
// Per thread, so starting, applying, stopping and giving back must all happen on the same thread
// to see the same table.
thread_local CktLending t_lending;
// The lent copy while it leaves its delta.
thread_local const CktDataModelObject* t_leavingToEnter = nullptr;

// A delta being handed over to a host, innermost first; crossed off when deleted meanwhile.
struct CktHandOver {
    const CktAddObjectDelta* delta;
    bool deleted;
    CktHandOver* outer;
};
thread_local CktHandOver* t_handOver = nullptr;

}  // namespace

CktAddObjectDelta::CktAddObjectDelta() = default;

CktAddObjectDelta::~CktAddObjectDelta() = default;

CktAddObjectDelta* CktAddObjectDelta::New(CktXmlContext* context, CktDataModelObject* objectCopy,
                                          CktDataModelObjectReference* parentReference,
                                          CktDataModelPropertyReference* propertyReference, uint32_t index)
{
    CktAddObjectDelta* delta = New(context);
    delta->SetName(xmlElementNameCktAddObjectDelta);
    delta->m_toAddObject.SetTypedElement(objectCopy);
    delta->m_parentObjectReference.SetTypedElement(parentReference);
    delta->m_containingPropertyReference.SetTypedElement(propertyReference);
    // Without an index the attribute stays absent, and GetIndexInProperty turns that absence back
    // into NoIndex.
    if (index != NoIndex)
        delta->m_indexInProperty.SetValue(index);
    return delta;
}

bool CktAddObjectDelta::HandOverForRollback(CktDataModelHost* host, CktAddObjectDelta* delta)
{
    CktHandOver handOver{delta, false, t_handOver};
    struct Restore {
        CktHandOver* outer;
        // Runs on an exception too; otherwise t_handOver would go on pointing at an entry in a
        // stack frame that has ended.
        ~Restore() { t_handOver = outer; }
    } restore{t_handOver};
    t_handOver = &handOver;
    host->EmitRollbackDeltaToTail(delta);
    // Reads the local entry and not the delta, which may no longer exist here.
    return !handOver.deleted;
}

void CktAddObjectDelta::OnBeforeDelete()
{
    // Searches the whole chain, because hand-overs can nest and the deleted delta may belong to an
    // outer one.
    for (CktHandOver* handOver = t_handOver; handOver != nullptr; handOver = handOver->outer) {
        if (handOver->delta == this)
            handOver->deleted = true;
    }
    CktDelta::OnBeforeDelete();
}

CktDataModelObject* CktAddObjectDelta::GetToAddObject() const
{
    return m_toAddObject.GetTypedElement();
}

void CktAddObjectDelta::SetToAddObject(CktDataModelObject* objectCopy)
{
    m_toAddObject.SetTypedElement(objectCopy);
}

CktDataModelObjectReference* CktAddObjectDelta::GetParentObjectReference() const
{
    return m_parentObjectReference.GetTypedElement();
}

CktDataModelPropertyReference* CktAddObjectDelta::GetContainingPropertyReference() const
{
    return m_containingPropertyReference.GetTypedElement();
}

uint32_t CktAddObjectDelta::GetIndexInProperty() const
{
    return m_indexInProperty.IsNull() ? NoIndex : m_indexInProperty.GetValue();
}

bool CktAddObjectDelta::InsertCopy(CktDataModelProperty* property, CktDataModelObject* copy)
{
    if (property->IsKindOf(&CktDataModelObjectsProperty::classCktDataModelObjectsProperty)) {
        auto* objects = static_cast<CktDataModelObjectsPropertyInternal*>(static_cast<CktDataModelObjectsProperty*>(property));
        return objects->TryToInsertBefore(GetIndexInProperty(), copy);
    }
    if (property->IsKindOf(&CktDataModelObjectProperty::classCktDataModelObjectProperty)) {
        auto* holder = static_cast<CktDataModelObjectProperty*>(property);
        static_cast<CktDataModelObjectPropertyInternal*>(holder)->AttachDataModelObject(copy);
        // The property refuses an object of a class it does not take.
        return holder->GetDataModelObject() == copy;
    }
    return false;
}

void CktAddObjectDelta::StartLending(const CktDelta* record)
{
    // Starting anew drops what an earlier record was still owed. A null record leaves lending off.
    t_lending.owed.clear();
    t_lending.record = record;
    t_lending.active = record != nullptr;
}

void CktAddObjectDelta::StopLending()
{
    t_lending.active = false;
    t_lending.record = nullptr;
}

void CktAddObjectDelta::ForgetLentObjects()
{
    StopLending();
    t_lending.owed.clear();
}

bool CktAddObjectDelta::IsLending() const
{
    // The parent chain is walked up to the record, so a delta nested at any depth in it lends,
    // while one in another record clones.
    if (!t_lending.active)
        return false;
    for (const CktXmlElement* element = this; element != nullptr; element = element->GetParentElement()) {
        if (element == t_lending.record)
            return true;
    }
    return false;
}

bool CktAddObjectDelta::GiveBackLentObject(CktDataModelObject* object)
{
    CktLending& lending = t_lending;
    // Nothing is given back while lending is active, so StopLending has to come before the
    // rollback.
    if (lending.active || lending.owed.empty())
        return false;
    const auto found = lending.owed.find(object);
    if (found == lending.owed.end())
        return false;
    // Taken out of the entry first, since erasing it invalidates the iterator.
    CktAddObjectDelta* delta = found->second;
    lending.owed.erase(found);
    // The object leaves its present parent before the delta takes it, so it does not sit in two
    // places of the tree.
    if (CktXmlElement* parent = object->GetParentElement())
        static_cast<CktXmlElementInternal*>(parent)->RemoveNodeInternal(object);
    delta->m_toAddObject.SetTypedElement(object);
    return true;
}

bool CktIsLeavingToEnter(const CktDataModelObject* object)
{
    // True only during the moment in InsertLent when the object is detached from its delta. The
    // null test matters because the mark is null at other times.
    return object != nullptr && object == t_leavingToEnter;
}

bool CktAddObjectDelta::InsertLent(CktDataModelProperty* property, CktDataModelObject* copy)
{
    // Owed from before it enters: a failure while it enters leaves it to the rollback.
    {
        struct Leaving {
            explicit Leaving(const CktDataModelObject* object) { t_leavingToEnter = object; }
            // Clears the mark even if detaching throws, so no later removal is mistaken for this
            // one.
            ~Leaving() { t_leavingToEnter = nullptr; }
        } leaving(copy);
        m_toAddObject.SetTypedElement(nullptr);
    }
    t_lending.owed.emplace(copy, this);
    bool inserted = false;
    try {
        inserted = InsertCopy(property, copy);
    } catch (...) {
        // The parent shows how far the insertion got. Without one, the object returns to the delta
        // and is no longer owed; with one, the entry stays so that GiveBackLentObject can fetch
        // the object later.
        if (copy->GetParentElement() == nullptr) {
            t_lending.owed.erase(copy);
            m_toAddObject.SetTypedElement(copy);
        }
        throw;
    }
    if (!inserted) {
        // A refused object is not owed, and goes back to the delta unless something holds it.
        t_lending.owed.erase(copy);
        if (copy->GetParentElement() == nullptr)
            m_toAddObject.SetTypedElement(copy);
    }
    return inserted;
}

bool CktAddObjectDelta::Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection,
                              CktDeltaHost* deltaHost)
{
    TellBefore(deltaHost, this);
    bool applied = false;
    CktDataModelObjectReference* parentReference = GetParentObjectReference();
    CktDataModelPropertyReference* propertyReference = GetContainingPropertyReference();
    CktDataModelObject* recorded = GetToAddObject();
    CktDataModelObject* parent = parentReference != nullptr ? parentReference->ResolveObject() : nullptr;
    // All three parts are checked first, so no property is created in the parent when there is
    // nothing to put into it.
    CktDataModelProperty* property = parent != nullptr && propertyReference != nullptr && recorded != nullptr
                                         ? propertyReference->ResolveOrCreateProperty(parent, nullptr)
                                         : nullptr;
    if (property != nullptr && CanApplyDeltaToProperty(property)) {
        CktDataModelObject* placed = nullptr;
        if (IsLending()) {
            if (InsertLent(property, recorded))
                placed = recorded;
        } else if (auto* copy = static_cast<CktDataModelObject*>(recorded->Clone())) {
            if (InsertCopy(property, copy))
                placed = copy;
            else
                copy->Delete();  // nothing took the copy
        }
        if (placed != nullptr) {
            applied = true;
            // The second argument tells whether an earlier delta already added something under
            // this context. With one context variable shared by three successful deltas and not
            // yet set to added, it is false, true, true; hence the context is updated only after
            // selecting.
            if (select)
                SelectAppliedObject(placed->GetSelectableSelfOrParentDataModelObject(), context == kDeltaApplicationContextAdded);
            context = kDeltaApplicationContextAdded;
        }
    }
    // Also reached when nothing was applied, so TellBefore is matched on every normal return.
    TellAfter(deltaHost, this);
    return applied;
}
