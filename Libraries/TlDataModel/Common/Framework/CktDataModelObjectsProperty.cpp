/*
 * Keeps an ordered list of objects as child nodes and reports their coming and going. The node
 * callbacks pass each addition and removal to a hooks object made for that call, which can ask for
 * an object's index, and then go on to the base class. An object replaced in place takes a further
 * path: OnBeforeRemoveNode keeps a copy, and the following OnAfterAddNode turns it into an undo
 * delta at the replacement's index. Identity, dirty-state and verification calls reach the objects
 * through ForEachObject, which skips other nodes.
 */
#include "CktDataModelObjectsProperty.h"

#include "CktAddObjectDelta.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectPropertyHooks.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktXmlNodeList.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObjectsProperty, ThoughtLoomCoreNamespaceUri, ObjectsTypeName)

namespace {

// A list of objects puts an object back at its index among them.
bool CktObjectsPropertyPlaceOf(CktDataModelProperty* property, CktDataModelObject* object, uint32_t& index)
{
    // The hooks pass a plain property, so its class is tested before the cast. False means that
    // the object has no place to record.
    if (!property->IsKindOf(&CktDataModelObjectsProperty::classCktDataModelObjectsProperty))
        return false;
    index = static_cast<CktDataModelObjectsProperty*>(property)->FindIndexOf(object);
    return index != CktDataModelObjectsProperty::NotFound;
}

CktDataModelObjectPropertyHooks CktObjectsPropertyHooksOf(CktDataModelObjectsProperty& property)
{
    return CktDataModelObjectPropertyHooks(property, &CktObjectsPropertyPlaceOf);
}

}  // namespace

CktDataModelObjectsProperty::CktDataModelObjectsProperty() = default;

CktDataModelObjectsProperty::~CktDataModelObjectsProperty() = default;

template <class Operation>
void CktDataModelObjectsProperty::ForEachObject(Operation operation) const
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        // GetNextChild moves pos on before the operation runs; the loop has no other step.
        if (CktDataModelObject* object = CktDataModelObjectPropertyHooks::NodeObject(GetNextChild(pos)))
            operation(object);
    }
}

uint32_t CktDataModelObjectsProperty::FindIndexOf(CktDataModelObject* object) const
{
    if (object == nullptr || object->GetParentElement() != this)
        return NotFound;
    const CktXmlNodeList& nodes = GetNodeList();
    // A child taken out of the list (replaced in place) has no index.
    if (object->GetPreviousNode() == nullptr && object->GetNextNode() == nullptr && nodes.GetHead() != object)
        return NotFound;
    if ((GetFlags() & HoldsOtherNodesFlag) == 0) {
        // Every node but the markers is an object: counted from the nearer end, so that
        // removing from either end of a long list costs the same at every step.
        size_t before = 0;
        size_t after = 0;
        const CktXmlNode* back = object->GetPreviousNode();
        const CktXmlNode* ahead = object->GetNextNode();
        for (;;) {
            // Nothing is left in front, so before has counted the objects that precede this one;
            // the head gets 0 at once.
            if (back == nullptr)
                return static_cast<uint32_t>(before);
            // The tail was reached first, so the index is worked out from the total. For the
            // fourth of five objects, the first round counts one object on each side, the second
            // finds no node ahead, and 5 - 1 - 1 gives 3.
            if (ahead == nullptr)
                return static_cast<uint32_t>(nodes.GetCountOtherThanMarkers() - 1 - after);
            before += back->IsMarker() ? 0 : 1;
            after += ahead->IsMarker() ? 0 : 1;
            back = back->GetPreviousNode();
            ahead = ahead->GetNextNode();
        }
    }
    // With other nodes in the list the total no longer equals the number of objects, so the walk
    // starts at the head and counts objects alone.
    uint32_t index = 0;
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktDataModelObject* child = CktDataModelObjectPropertyHooks::NodeObject(GetNextChild(pos));
        if (child == nullptr)
            continue;
        if (child == object)
            return index;
        ++index;
    }
    return NotFound;
}

bool CktDataModelObjectsProperty::IsEmpty()
{
    return GetFirstChildPosition() == nullptr;
}

// Operations passed on to the objects.

void CktDataModelObjectsProperty::AddBaseline()
{
    // The base call may return early when the property has no dirty bitset of its own; the objects
    // are still visited.
    CktDataModelProperty::AddBaseline();
    ForEachObject([](CktDataModelObject* object) { static_cast<CktDataModelObjectInternal*>(object)->AddBaseline(); });
}

void CktDataModelObjectsProperty::ResetDirtyAndGenBitsets()
{
    CktDataModelProperty::ResetDirtyAndGenBitsets();
    ForEachObject([](CktDataModelObject* object) { object->ResetDirtyAndGenBitsets(); });
}

void CktDataModelObjectsProperty::Verify(EktDataModelVerification kind)
{
    CktDataModelProperty::Verify(kind);
    ForEachObject([kind](CktDataModelObject* object) { object->Verify(kind); });
}

void CktDataModelObjectsProperty::RenewObjectId(bool keepFreeId)
{
    ForEachObject([keepFreeId](CktDataModelObject* object) { object->RenewObjectId(keepFreeId); });
}

void CktDataModelObjectsProperty::RenewObjectId(CktIdMap& oldToNew, bool keepDirtyState)
{
    // The caller's map goes by reference to each object in turn, so they all work on the same one.
    ForEachObject([&oldToNew, keepDirtyState](CktDataModelObject* object) { object->RenewObjectId(oldToNew, keepDirtyState); });
}

void CktDataModelObjectsProperty::RestoreObjectId(const CktIdMap& oldToNew, CktIdMap& restored)
{
    ForEachObject([&oldToNew, &restored](CktDataModelObject* object) { object->RestoreObjectId(oldToNew, restored); });
}

// Objects entering and leaving.

void CktDataModelObjectsProperty::OnBeforeAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    // The flag goes up before the node is in the list. Otherwise FindIndexOf could take its short
    // way and count this node as an object.
    if (!node->IsMarker() && CktDataModelObjectPropertyHooks::NodeObject(node) == nullptr)
        SetFlags(HoldsOtherNodesFlag);
    CktObjectsPropertyHooksOf(*this).BeforeAddNode(node);
    CktDataModelProperty::OnBeforeAddNode(node, marker);
}

void CktDataModelObjectsProperty::OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    CktObjectsPropertyHooksOf(*this).AfterAddNode(node);
    // This has to wait until the node is linked, because the delta needs the index of the new
    // object.
    EmitReplacedRollbackDelta(CktDataModelObjectPropertyHooks::NodeObject(node));
    CktDataModelProperty::OnAfterAddNode(node, marker);
}

void CktDataModelObjectsProperty::OnBeforeRemoveNode(CktXmlNode* node)
{
    CktDataModelObject* object = CktDataModelObjectPropertyHooks::NodeObject(node);
    // An object replaced in place has already left the list when it hears of it: its place is
    // the one the new object takes, known only once that one is in. A node out of the list has
    // its links cleared.
    const bool linked = node->GetPreviousNode() != nullptr || node->GetNextNode() != nullptr || GetNodeList().GetHead() == node;
    // A replaced object still names this property as its parent but has no neighbours and is not
    // the head. The head test matters for an only child, which has no neighbours either and yet is
    // in the list.
    const bool replacedInPlace = object != nullptr && node->GetParentElement() == this && !linked;
    CktObjectsPropertyHooksOf(*this).BeforeRemoveNode(node);
    if (replacedInPlace)
        KeepReplacedObject(object);
    CktDataModelProperty::OnBeforeRemoveNode(node);
}

void CktDataModelObjectsProperty::KeepReplacedObject(CktDataModelObject* object)
{
    // The member holds a single copy. One left from an earlier replacement is deleted here, or its
    // pointer would be overwritten and lost.
    if (m_pReplacedCopy != nullptr) {
        m_pReplacedCopy->Delete();
        m_pReplacedCopy = nullptr;
    }
    CktDataModelHost* host = GetHost();
    // Without a copy EmitReplacedRollbackDelta does nothing, so the cost of cloning arises only
    // when an undo delta is wanted for a property in the document.
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled() || !IsInMap(true))
        return;
    m_pReplacedCopy = static_cast<CktDataModelObject*>(object->Clone());
}

void CktDataModelObjectsProperty::EmitReplacedRollbackDelta(CktDataModelObject* replacement)
{
    if (m_pReplacedCopy == nullptr)
        return;
    CktDataModelObject* copy = m_pReplacedCopy;
    // The member is cleared at once so that the copy is used a single time: it is either deleted
    // below or handed to the delta.
    m_pReplacedCopy = nullptr;
    CktDataModelHost* host = GetHost();
    CktDataModelObject* parent = GetContainingObject();
    // When X replaces B in A B C, X is found at 1 and the delta puts the copy of B back at 1. If
    // the node that came in is not an object there is no index, and the copy is dropped.
    const uint32_t index = replacement != nullptr ? FindIndexOf(replacement) : NotFound;
    if (host == nullptr || parent == nullptr || index == NotFound) {
        copy->Delete();
        return;
    }
    // Undo runs backwards: the copy goes in before the replacement, which is then removed.
    host->EmitRollbackDeltaToTail(CktAddObjectDelta::New(host->GetContext(), copy, CktDataModelObjectReference::New(parent),
                                                         CktDataModelPropertyReference::New(this), index));
}

void CktDataModelObjectsProperty::OnAfterRemoveNode(CktXmlNode* node)
{
    CktObjectsPropertyHooksOf(*this).AfterRemoveNode(node);
    CktDataModelProperty::OnAfterRemoveNode(node);
}

void CktDataModelObjectsProperty::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    // A property attached to a tree outside the document reports nothing here; its objects are
    // reported when an attachment brings that tree into the document.
    if (IsInMap(true)) {
        CktDataModelHost* host = GetHost();
        ForEachObject([host](CktDataModelObject* object) {
            CktDataModelObjectPropertyHooks::ObjectAttached(host, object);
        });
    }
    CktDataModelProperty::OnAfterAttachedToAncestor(ancestor);
}

void CktDataModelObjectsProperty::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    if (IsInMap(true)) {
        CktDataModelHost* host = GetHost();
        ForEachObject([host](CktDataModelObject* object) {
            CktDataModelObjectPropertyHooks::ObjectDetached(host, object);
        });
    }
    // The base call comes last because IsInMap may fill the cached containing object and the base
    // method clears it. In the other order the cache would still point to the object being left.
    CktDataModelProperty::OnBeforeDetachedFromAncestor(ancestor);
}

// Deltas.

void CktDataModelObjectsProperty::EmitAddRollbackDelta(CktDataModelObject* object)
{
    // The hooks are built anew from this property and the place function, as in the three methods
    // below, so none of their state carries over between deltas.
    CktObjectsPropertyHooksOf(*this).EmitAddRollbackDelta(object);
}

void CktDataModelObjectsProperty::EmitAddRollforwardDelta(CktDataModelObject* object)
{
    CktObjectsPropertyHooksOf(*this).EmitAddRollforwardDelta(object);
}

void CktDataModelObjectsProperty::EmitDeleteRollbackDelta(CktDataModelObject* object)
{
    CktObjectsPropertyHooksOf(*this).EmitDeleteRollbackDelta(object);
}

void CktDataModelObjectsProperty::EmitDeleteRollforwardDelta(CktDataModelObject* object)
{
    CktObjectsPropertyHooksOf(*this).EmitDeleteRollforwardDelta(object);
}
