/*
 * Carries out what follows when a document object enters or leaves a holding property. The four
 * node hooks run around one addition or removal, and act only while the property is in the map:
 * they tell the host, tell the object where due, and record an undo or redo delta.
 * CktRemoveIntoRollback starts a removal whose undo delta keeps the object itself instead of a
 * clone. It shares thread-local variables with EmitDeleteRollbackDelta, because the removal
 * between them passes only the node. Another thread-local pair limits how far notices are relayed
 * downwards.
 */
#include "CktDataModelObjectPropertyHooks.h"

#include "CktAddObjectDelta.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectKeeping.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelProperty.h"
#include "CktDataModelPropertyReference.h"
#include "CktNearestMapCache.h"
#include "CktRemoveObjectDelta.h"
#include "CktXmlElementCloning.h"
#include "CktXmlElementInternal.h"

#include <utility>

namespace CktDataModelObjectKeeping {

// The object leaving whole for the undo record, and the delta that took it.
thread_local CktDataModelObject* t_leaving = nullptr;
// Set by EmitDeleteRollbackDelta once the record has accepted the delta, and fetched by
// CktRemoveIntoRollback after the removal. Null means that no undo delta is waiting for the
// object.
thread_local CktAddObjectDelta* t_taken = nullptr;
// The object while it leaves, whether a delta takes it or not.
thread_local const CktDataModelObject* t_removing = nullptr;

}  // namespace CktDataModelObjectKeeping

CktDataModelObject* CktDataModelObjectPropertyHooks::NodeObject(CktXmlNode* node)
{
    if (node == nullptr || !node->IsKindOf(&CktDataModelObject::classCktDataModelObject))
        return nullptr;
    return static_cast<CktDataModelObject*>(node);
}

// Objects entering and leaving.

void CktDataModelObjectPropertyHooks::BeforeAddNode(CktXmlNode* node) const
{
    CktDataModelObject* object = NodeObject(node);
    if (object != nullptr && m_property.IsInMap(true)) {
        if (CktDataModelHost* host = m_property.GetHost())
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectAdded(object);
        EmitAddRollbackDelta(object);
    }
}

void CktDataModelObjectPropertyHooks::AfterAddNode(CktXmlNode* node) const
{
    CktDataModelObject* object = NodeObject(node);
    if (object != nullptr && m_property.IsInMap(true)) {
        if (CktDataModelHost* host = m_property.GetHost())
            static_cast<CktDataModelHostInternal*>(host)->ObjectAdded(object);
        const CktRelayScope relays(false);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectEntered();
        // This has to wait until the node is in: AddObjectDelta asks the object for its containing
        // property and parent, and gives no delta without them.
        EmitAddRollforwardDelta(object);
    }
}

void CktDataModelObjectPropertyHooks::BeforeRemoveNode(CktXmlNode* node) const
{
    CktDataModelObject* object = NodeObject(node);
    if (object != nullptr && m_property.IsInMap(true)) {
        if (CktDataModelHost* host = m_property.GetHost())
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectRemoved(object);
        {
            const CktRelayScope relays(false);
            static_cast<CktDataModelObjectInternal*>(object)->ObjectLeft();
        }
        // Recorded while the object still stands in its property, because its place is read from
        // there. ObjectLeft has already run, so a clone made now shows the object as that call
        // left it.
        EmitDeleteRollbackDelta(object);
    }
}

void CktDataModelObjectPropertyHooks::AfterRemoveNode(CktXmlNode* node) const
{
    CktDataModelObject* object = NodeObject(node);
    if (object != nullptr && m_property.IsInMap(true)) {
        if (CktDataModelHost* host = m_property.GetHost())
            static_cast<CktDataModelHostInternal*>(host)->ObjectRemoved(object);
        EmitDeleteRollforwardDelta(object);
    }
}

// The single-object property calls this after it has been attached, so there even
// BeforeObjectAdded reaches the host when the object is already in place.
void CktDataModelObjectPropertyHooks::ObjectAttached(CktDataModelHost* host, CktDataModelObject* object)
{
    if (host != nullptr)
        static_cast<CktDataModelHostInternal*>(host)->BeforeObjectAdded(object);
    {
        // The walk tells every object below this one too.
        const CktRelayScope relays(true);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectEntered();
    }
    if (host != nullptr)
        static_cast<CktDataModelHostInternal*>(host)->ObjectAdded(object);
}

void CktDataModelObjectPropertyHooks::ObjectDetached(CktDataModelHost* host, CktDataModelObject* object)
{
    if (host != nullptr)
        static_cast<CktDataModelHostInternal*>(host)->BeforeObjectRemoved(object);
    {
        const CktRelayScope relays(true);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectLeft();
    }
    if (host != nullptr)
        static_cast<CktDataModelHostInternal*>(host)->ObjectRemoved(object);
}

// Relays.

namespace CktDataModelObjectRelay {

// The relay kind of the innermost scope, and how many ancestor hooks run inside it.
thread_local bool t_shallow = false;
thread_local uint32_t t_depth = 0;

}  // namespace CktDataModelObjectRelay

// The depth starts again at 0 so that the first relay of a nested scope runs. If a hook at depth 1
// opens a shallow scope, a count left at 1 would silence its relays; the destructor puts the 1
// back.
CktDataModelObjectPropertyHooks::CktRelayScope::CktRelayScope(bool shallow)
    : m_previousShallow(CktDataModelObjectRelay::t_shallow), m_previousDepth(CktDataModelObjectRelay::t_depth)
{
    CktDataModelObjectRelay::t_shallow = shallow;
    CktDataModelObjectRelay::t_depth = 0;
}

CktDataModelObjectPropertyHooks::CktRelayScope::~CktRelayScope()
{
    CktDataModelObjectRelay::t_shallow = m_previousShallow;
    CktDataModelObjectRelay::t_depth = m_previousDepth;
}

void CktDataModelObjectPropertyHooks::TellAncestorChange(CktDataModelObject* object, void (CktDataModelObject::*hook)())
{
    using CktDataModelObjectRelay::t_depth;
    // At depth 0 the hook runs with the depth raised to 1, so relays made from within it stop here
    // when shallow. The depth is back at 0 before the next held object is told, so siblings are
    // reached but not what lies below them.
    if (CktDataModelObjectRelay::t_shallow && t_depth > 0)
        return;
    ++t_depth;
    struct Leave {
        ~Leave() { --t_depth; }
    } leave;
    (object->*hook)();
}

// Deltas.

CktDelta* CktDataModelObjectPropertyHooks::RemoveObjectDelta(CktDataModelHost* host, CktDataModelObject* object)
{
    return CktRemoveObjectDelta::New(host->GetContext(), CktDataModelObjectReference::New(object));
}

CktDelta* CktDataModelObjectPropertyHooks::AddObjectDelta(CktDataModelHost* host, CktDataModelObject* object, bool copied) const
{
    CktDataModelProperty* property = object->GetContainingDataModelProperty();
    CktDataModelObject* parent = object->GetParentDataModelObject();
    uint32_t index = CktAddObjectDelta::NoIndex;
    // Without a property, a parent or a place there is nowhere to put the object back, and null
    // makes the emitters record nothing.
    if (property == nullptr || parent == nullptr || !m_placeOf(property, object, index))
        return nullptr;
    CktDataModelPropertyReference* propertyReference = CktDataModelPropertyReference::New(property);
    CktDataModelObjectReference* parentReference = CktDataModelObjectReference::New(parent);
    // Without a copy the delta starts with no object and has to be given one through
    // SetToAddObject.
    auto* copy = copied ? static_cast<CktDataModelObject*>(object->Clone()) : nullptr;
    return CktAddObjectDelta::New(host->GetContext(), copy, parentReference, propertyReference, index);
}

void CktDataModelObjectPropertyHooks::EmitAddRollbackDelta(CktDataModelObject* object) const
{
    CktDataModelHost* host = m_property.GetHost();
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled())
        return;
    host->EmitRollbackDeltaToTail(RemoveObjectDelta(host, object));
    host->NoteObjectAddedForRollback(object);
}

void CktDataModelObjectPropertyHooks::EmitDeleteRollforwardDelta(CktDataModelObject* object) const
{
    CktDataModelHost* host = m_property.GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled())
        return;
    host->EmitRollforwardDeltaToTail(RemoveObjectDelta(host, object));
}

void CktDataModelObjectPropertyHooks::EmitAddRollforwardDelta(CktDataModelObject* object) const
{
    CktDataModelHost* host = m_property.GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled())
        return;
    if (CktDelta* delta = AddObjectDelta(host, object))
        host->EmitRollforwardDeltaToTail(delta);
}

void CktDataModelObjectPropertyHooks::EmitDeleteRollbackDelta(CktDataModelObject* object) const
{
    CktDataModelHost* host = m_property.GetHost();
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled())
        return;
    // The delta joins the record before the copy joins the delta, and the copy joins the delta
    // before its content: the copied objects hear one attachment, not one for the copy, another
    // for the delta and a third for the record.
    auto* delta = static_cast<CktAddObjectDelta*>(AddObjectDelta(host, object, false));
    if (delta == nullptr)
        return;
    // A record that took no delta has deleted it.
    if (!CktAddObjectDelta::HandOverForRollback(host, delta))
        return;
    // For the object that CktRemoveIntoRollback named, no clone is made. Clearing t_leaving ends
    // this special case after one delta, and t_taken passes that delta back.
    if (object == CktDataModelObjectKeeping::t_leaving) {
        // The object joins it itself once it has left.
        CktDataModelObjectKeeping::t_leaving = nullptr;
        CktDataModelObjectKeeping::t_taken = delta;
        return;
    }
    const auto join = [](CktXmlElement* copy, void* data) {
        static_cast<CktAddObjectDelta*>(data)->SetToAddObject(static_cast<CktDataModelObject*>(copy));
    };
    CktXmlCloneJoining(object, join, delta);
}

bool CktIsLeavingIntoRollback(const CktDataModelObject* object)
{
    // True from the moment a delta is taken until the removal is over. The object's own ObjectLeft
    // runs earlier, while t_taken is still null, so asking during that call gives false.
    return object != nullptr && object == CktDataModelObjectKeeping::t_removing && CktDataModelObjectKeeping::t_taken != nullptr;
}

bool CktRemoveIntoRollback(CktDataModelObject* object, void (*reset)(CktDataModelObject* object))
{
    CktXmlElement* parent = object->GetParentElement();
    // As a deletion does: the object is marked as going while it leaves.
    CktNearestMapCache::Forget();
    CktDataModelObjectKeeping::t_leaving = object;
    CktDataModelObjectKeeping::t_taken = nullptr;
    object->SetFlags(CktXmlSimpleNode::BeingDeletedFlag);
    // Cleans up when the block below ends, even by an exception, so that neither the flag nor the
    // variables linger into a later removal.
    struct Done {
        CktDataModelObject* object;
        ~Done()
        {
            object->ClearFlags(CktXmlSimpleNode::BeingDeletedFlag);
            CktDataModelObjectKeeping::t_leaving = nullptr;
            CktDataModelObjectKeeping::t_taken = nullptr;
            CktDataModelObjectKeeping::t_removing = nullptr;
        }
    };
    CktAddObjectDelta* delta = nullptr;
    {
        const Done done{object};
        // Unlike t_leaving, which is cleared as soon as a delta takes the object, this one lasts
        // for the whole removal.
        CktDataModelObjectKeeping::t_removing = object;
        if (parent != nullptr)
            static_cast<CktXmlElementInternal*>(parent)->RemoveNodeInternal(object);
        // Fetched before Done clears t_taken at the end of the block. It is null when undo
        // recording is off, when the object had no parent or place, or when the record took no
        // delta.
        delta = std::exchange(CktDataModelObjectKeeping::t_taken, nullptr);
    }
    if (reset != nullptr)
        reset(object);
    if (delta == nullptr)
        return false;
    // From here the delta holds the object, so a caller that gets true must not delete it.
    delta->SetToAddObject(object);
    return true;
}
