#include "CktDataModelObjectsProperty.h"

#include "CktAddObjectDelta.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktRemoveObjectDelta.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObjectsProperty, ThoughtLoomCoreNamespaceUri, ObjectsTypeName)

namespace {

// The node as a data-model object, or null.
CktDataModelObject* CktObjectsPropertyNodeObject(CktXmlNode* node)
{
    if (node == nullptr || !node->IsKindOf(&CktDataModelObject::classCktDataModelObject))
        return nullptr;
    return static_cast<CktDataModelObject*>(node);
}

}  // namespace

CktDataModelObjectsProperty::CktDataModelObjectsProperty() = default;

CktDataModelObjectsProperty::~CktDataModelObjectsProperty() = default;

template <class Operation>
void CktDataModelObjectsProperty::ForEachObject(Operation operation) const
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelObject* object = CktObjectsPropertyNodeObject(GetNextChild(pos)))
            operation(object);
    }
}

uint32_t CktDataModelObjectsProperty::FindIndexOf(CktDataModelObject* object) const
{
    uint32_t index = 0;
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktDataModelObject* child = CktObjectsPropertyNodeObject(GetNextChild(pos));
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
    ForEachObject([&oldToNew, keepDirtyState](CktDataModelObject* object) { object->RenewObjectId(oldToNew, keepDirtyState); });
}

void CktDataModelObjectsProperty::RestoreObjectId(const CktIdMap& oldToNew, CktIdMap& restored)
{
    ForEachObject([&oldToNew, &restored](CktDataModelObject* object) { object->RestoreObjectId(oldToNew, restored); });
}

// Objects entering and leaving.

void CktDataModelObjectsProperty::OnBeforeAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    CktDataModelObject* object = CktObjectsPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectAdded(object);
        EmitAddRollbackDelta(object);
    }
    CktDataModelProperty::OnBeforeAddNode(node, marker);
}

void CktDataModelObjectsProperty::OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    CktDataModelObject* object = CktObjectsPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->ObjectAdded(object);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectEntered();
        EmitAddRollforwardDelta(object);
    }
    CktDataModelProperty::OnAfterAddNode(node, marker);
}

void CktDataModelObjectsProperty::OnBeforeRemoveNode(CktXmlNode* node)
{
    CktDataModelObject* object = CktObjectsPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectRemoved(object);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectLeft();
        EmitDeleteRollbackDelta(object);
    }
    CktDataModelProperty::OnBeforeRemoveNode(node);
}

void CktDataModelObjectsProperty::OnAfterRemoveNode(CktXmlNode* node)
{
    CktDataModelObject* object = CktObjectsPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->ObjectRemoved(object);
        EmitDeleteRollforwardDelta(object);
    }
    CktDataModelProperty::OnAfterRemoveNode(node);
}

void CktDataModelObjectsProperty::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    if (IsInMap(true)) {
        auto* host = static_cast<CktDataModelHostInternal*>(GetHost());
        ForEachObject([host](CktDataModelObject* object) {
            if (host != nullptr)
                host->BeforeObjectAdded(object);
            static_cast<CktDataModelObjectInternal*>(object)->ObjectEntered();
            if (host != nullptr)
                host->ObjectAdded(object);
        });
    }
    CktDataModelProperty::OnAfterAttachedToAncestor(ancestor);
}

void CktDataModelObjectsProperty::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    if (IsInMap(true)) {
        auto* host = static_cast<CktDataModelHostInternal*>(GetHost());
        ForEachObject([host](CktDataModelObject* object) {
            if (host != nullptr)
                host->BeforeObjectRemoved(object);
            static_cast<CktDataModelObjectInternal*>(object)->ObjectLeft();
            if (host != nullptr)
                host->ObjectRemoved(object);
        });
    }
    CktDataModelProperty::OnBeforeDetachedFromAncestor(ancestor);
}

// Deltas.

void CktDataModelObjectsProperty::EmitAddRollbackDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled())
        return;
    host->EmitRollbackDeltaToTail(CktRemoveObjectDelta::New(host->GetContext(), CktDataModelObjectReference::New(object)));
}

void CktDataModelObjectsProperty::EmitDeleteRollforwardDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled())
        return;
    host->EmitRollforwardDeltaToTail(CktRemoveObjectDelta::New(host->GetContext(), CktDataModelObjectReference::New(object)));
}

namespace {

// The delta that puts a copy of the object back at its present place in a list of objects;
// null when it does not stand in one under a parent object.
CktDelta* CktObjectsPropertyAddObjectDelta(CktDataModelHost* host, CktDataModelObject* object)
{
    CktDataModelProperty* property = object->GetContainingDataModelProperty();
    CktDataModelObject* parent = object->GetParentDataModelObject();
    if (property == nullptr || parent == nullptr
        || !property->IsKindOf(&CktDataModelObjectsProperty::classCktDataModelObjectsProperty))
        return nullptr;
    const uint32_t index = static_cast<CktDataModelObjectsProperty*>(property)->FindIndexOf(object);
    if (index == CktDataModelObjectsProperty::NotFound)
        return nullptr;
    CktDataModelPropertyReference* propertyReference = CktDataModelPropertyReference::New(property);
    CktDataModelObjectReference* parentReference = CktDataModelObjectReference::New(parent);
    auto* copy = static_cast<CktDataModelObject*>(object->Clone());
    return CktAddObjectDelta::New(host->GetContext(), copy, parentReference, propertyReference, index);
}

}  // namespace

void CktDataModelObjectsProperty::EmitAddRollforwardDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled())
        return;
    if (CktDelta* delta = CktObjectsPropertyAddObjectDelta(host, object))
        host->EmitRollforwardDeltaToTail(delta);
}

void CktDataModelObjectsProperty::EmitDeleteRollbackDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled())
        return;
    if (CktDelta* delta = CktObjectsPropertyAddObjectDelta(host, object))
        host->EmitRollbackDeltaToTail(delta);
}
