#include "CktDataModelObjectProperty.h"

#include "CktAddObjectDelta.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktRemoveObjectDelta.h"
#include "CktXmlDirectElementBase.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObjectProperty, ThoughtLoomCoreNamespaceUri, OneObjectTypeName)

namespace {

// The node as a data-model object, or null.
CktDataModelObject* CktObjectPropertyNodeObject(CktXmlNode* node)
{
    if (node == nullptr || !node->IsKindOf(&CktDataModelObject::classCktDataModelObject))
        return nullptr;
    return static_cast<CktDataModelObject*>(node);
}

}  // namespace

CktDataModelObjectProperty::CktDataModelObjectProperty() = default;

CktDataModelObjectProperty::~CktDataModelObjectProperty() = default;

CktDataModelObject* CktDataModelObjectProperty::GetDataModelObject() const
{
    POSITION pos = GetFirstChildPosition();
    return pos != nullptr ? CktObjectPropertyNodeObject(GetNextChild(pos)) : nullptr;
}

bool CktDataModelObjectProperty::IsEmpty()
{
    return GetFirstChildPosition() == nullptr;
}

// Operations passed on to the object.

void CktDataModelObjectProperty::AddBaseline()
{
    CktDataModelProperty::AddBaseline();
    if (CktDataModelObject* object = GetDataModelObject())
        static_cast<CktDataModelObjectInternal*>(object)->AddBaseline();
}

void CktDataModelObjectProperty::ResetDirtyAndGenBitsets()
{
    CktDataModelProperty::ResetDirtyAndGenBitsets();
    if (CktDataModelObject* object = GetDataModelObject())
        object->ResetDirtyAndGenBitsets();
}

void CktDataModelObjectProperty::Verify(EktDataModelVerification kind)
{
    CktDataModelProperty::Verify(kind);
    if (CktDataModelObject* object = GetDataModelObject())
        object->Verify(kind);
}

void CktDataModelObjectProperty::RenewObjectId(bool keepFreeId)
{
    if (CktDataModelObject* object = GetDataModelObject())
        object->RenewObjectId(keepFreeId);
}

void CktDataModelObjectProperty::RenewObjectId(CktIdMap& oldToNew, bool keepDirtyState)
{
    if (CktDataModelObject* object = GetDataModelObject())
        object->RenewObjectId(oldToNew, keepDirtyState);
}

void CktDataModelObjectProperty::RestoreObjectId(const CktIdMap& oldToNew, CktIdMap& restored)
{
    if (CktDataModelObject* object = GetDataModelObject())
        object->RestoreObjectId(oldToNew, restored);
}

void CktDataModelObjectProperty::ReplaceDataModelObject(CktXmlDirectElementBase& member, CktDataModelObject* object)
{
    CktXmlTypedElement* held = member.GetTypedElement();
    // The object already held stays: replacing it by itself would free it.
    if (object != nullptr && static_cast<CktXmlTypedElement*>(object) == held)
        return;
    if (object != nullptr && !member.IsOfDeclaredClass(object))
        return;
    member.SetTypedElement(object);
    if (held != nullptr)
        held->Delete();
}

// Objects entering and leaving.

void CktDataModelObjectProperty::OnBeforeAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    CktDataModelObject* object = CktObjectPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectAdded(object);
        EmitAddRollbackDelta(object);
    }
    CktDataModelProperty::OnBeforeAddNode(node, marker);
}

void CktDataModelObjectProperty::OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    CktDataModelObject* object = CktObjectPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->ObjectAdded(object);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectEntered();
        EmitAddRollforwardDelta(object);
    }
    CktDataModelProperty::OnAfterAddNode(node, marker);
}

void CktDataModelObjectProperty::OnBeforeRemoveNode(CktXmlNode* node)
{
    CktDataModelObject* object = CktObjectPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectRemoved(object);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectLeft();
        EmitDeleteRollbackDelta(object);
    }
    CktDataModelProperty::OnBeforeRemoveNode(node);
}

void CktDataModelObjectProperty::OnAfterRemoveNode(CktXmlNode* node)
{
    CktDataModelObject* object = CktObjectPropertyNodeObject(node);
    if (object != nullptr && IsInMap(true)) {
        if (CktDataModelHost* host = GetHost())
            static_cast<CktDataModelHostInternal*>(host)->ObjectRemoved(object);
        EmitDeleteRollforwardDelta(object);
    }
    CktDataModelProperty::OnAfterRemoveNode(node);
}

void CktDataModelObjectProperty::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    CktDataModelObject* object = GetDataModelObject();
    if (object != nullptr && IsInMap(true)) {
        CktDataModelHost* host = GetHost();
        if (host != nullptr)
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectAdded(object);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectEntered();
        if (host != nullptr)
            static_cast<CktDataModelHostInternal*>(host)->ObjectAdded(object);
    }
    CktDataModelProperty::OnAfterAttachedToAncestor(ancestor);
}

void CktDataModelObjectProperty::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    CktDataModelObject* object = GetDataModelObject();
    if (object != nullptr && IsInMap(true)) {
        CktDataModelHost* host = GetHost();
        if (host != nullptr)
            static_cast<CktDataModelHostInternal*>(host)->BeforeObjectRemoved(object);
        static_cast<CktDataModelObjectInternal*>(object)->ObjectLeft();
        if (host != nullptr)
            static_cast<CktDataModelHostInternal*>(host)->ObjectRemoved(object);
    }
    CktDataModelProperty::OnBeforeDetachedFromAncestor(ancestor);
}

// Deltas.

void CktDataModelObjectProperty::EmitAddRollbackDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled())
        return;
    host->EmitRollbackDeltaToTail(CktRemoveObjectDelta::New(host->GetContext(), CktDataModelObjectReference::New(object)));
}

void CktDataModelObjectProperty::EmitDeleteRollforwardDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled())
        return;
    host->EmitRollforwardDeltaToTail(CktRemoveObjectDelta::New(host->GetContext(), CktDataModelObjectReference::New(object)));
}

namespace {

// The delta that puts a copy of the object back where it stands now, in a property of one
// object; null when it does not stand in one under a parent object.
CktDelta* CktObjectPropertyAddObjectDelta(CktDataModelHost* host, CktDataModelObject* object)
{
    CktDataModelProperty* property = object->GetContainingDataModelProperty();
    CktDataModelObject* parent = object->GetParentDataModelObject();
    if (property == nullptr || parent == nullptr
        || !property->IsKindOf(&CktDataModelObjectProperty::classCktDataModelObjectProperty))
        return nullptr;
    CktDataModelPropertyReference* propertyReference = CktDataModelPropertyReference::New(property);
    CktDataModelObjectReference* parentReference = CktDataModelObjectReference::New(parent);
    auto* copy = static_cast<CktDataModelObject*>(object->Clone());
    return CktAddObjectDelta::New(host->GetContext(), copy, parentReference, propertyReference, CktAddObjectDelta::NoIndex);
}

}  // namespace

void CktDataModelObjectProperty::EmitAddRollforwardDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollforwardDeltasEnabled())
        return;
    if (CktDelta* delta = CktObjectPropertyAddObjectDelta(host, object))
        host->EmitRollforwardDeltaToTail(delta);
}

void CktDataModelObjectProperty::EmitDeleteRollbackDelta(CktDataModelObject* object)
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !host->IsEmittingRollbackDeltasEnabled())
        return;
    if (CktDelta* delta = CktObjectPropertyAddObjectDelta(host, object))
        host->EmitRollbackDeltaToTail(delta);
}
