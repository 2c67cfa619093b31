/*
 * Ties a property that holds one document object to the shared hooks for objects entering and
 * leaving, and hands document-wide operations down to that object. No separate pointer to the
 * object is kept: GetDataModelObject reads it from the child nodes, and the relays and forwarded
 * operations pass nothing on when it answers null. The node callbacks build a hooks value around
 * the property for a single call, and that value tells the host and the object and records the
 * deltas. Attaching or detaching the whole property goes through static hooks instead, which
 * record none.
 */
#include "CktDataModelObjectProperty.h"

#include "CktAddObjectDelta.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectInternal.h"
#include "CktDataModelObjectPropertyHooks.h"
#include "CktXmlDirectElementBase.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObjectProperty, ThoughtLoomCoreNamespaceUri, OneObjectTypeName)

namespace {

// A property of one object puts an object back without index.
bool CktObjectPropertyPlaceOf(CktDataModelProperty* property, CktDataModelObject*, uint32_t& index)
{
    // One object has no position among others, so the index says just that and the answer rests on
    // the kind of the property alone. On false the hooks build no delta that would put the object
    // back.
    index = CktAddObjectDelta::NoIndex;
    return property->IsKindOf(&CktDataModelObjectProperty::classCktDataModelObjectProperty);
}

// The hooks keep a reference to the property, so the value must not outlive it; the callers here
// use it up within one statement.
CktDataModelObjectPropertyHooks CktObjectPropertyHooksOf(CktDataModelObjectProperty& property)
{
    return CktDataModelObjectPropertyHooks(property, &CktObjectPropertyPlaceOf);
}

}  // namespace

CktDataModelObjectProperty::CktDataModelObjectProperty() = default;

CktDataModelObjectProperty::~CktDataModelObjectProperty() = default;

CktDataModelObject* CktDataModelObjectProperty::GetDataModelObject() const
{
    // Only the first child counts: when it is a node of another kind the answer is null, although
    // IsEmpty then answers false.
    POSITION pos = GetFirstChildPosition();
    return pos != nullptr ? CktDataModelObjectPropertyHooks::NodeObject(GetNextChild(pos)) : nullptr;
}

void CktDataModelObjectProperty::RelayAncestorObjectModified(CktDataModelValueProperty* property)
{
    if (CktDataModelObject* object = GetDataModelObject())
        static_cast<CktDataModelObjectInternal*>(object)->AncestorObjectModified(property);
}

void CktDataModelObjectProperty::RelayAncestorObjectEntered()
{
    if (CktDataModelObject* object = GetDataModelObject())
        static_cast<CktDataModelObjectInternal*>(object)->AncestorObjectEntered();
}

void CktDataModelObjectProperty::RelayAncestorObjectLeft()
{
    if (CktDataModelObject* object = GetDataModelObject())
        static_cast<CktDataModelObjectInternal*>(object)->AncestorObjectLeft();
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
    // Read before the exchange, since afterwards the member answers the new object. With A held,
    // passing B puts B in and then deletes A, passing null empties the member and deletes A, and
    // passing A returns early.
    CktXmlTypedElement* held = member.GetTypedElement();
    // The object already held stays: replacing it by itself would free it.
    if (object != nullptr && static_cast<CktXmlTypedElement*>(object) == held)
        return;
    // A refused object is neither put in nor deleted, and the member keeps what it held.
    if (object != nullptr && !member.IsOfDeclaredClass(object))
        return;
    // The exchange comes first, so that Delete runs on an object that no longer stands in the
    // member.
    member.SetTypedElement(object);
    if (held != nullptr)
        held->Delete();
}

CktDataModelObject* CktDataModelObjectProperty::TakeDataModelObject(CktXmlDirectElementBase& member)
{
    CktXmlTypedElement* held = member.GetTypedElement();
    if (held != nullptr)
        member.SetTypedElement(nullptr);
    return held != nullptr && held->IsKindOf(&CktDataModelObject::classCktDataModelObject) ? static_cast<CktDataModelObject*>(held)
                                                                                           : nullptr;
}

// Objects entering and leaving.

void CktDataModelObjectProperty::OnBeforeAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    // In the four node callbacks the hooks run ahead of the base class.
    CktObjectPropertyHooksOf(*this).BeforeAddNode(node);
    CktDataModelProperty::OnBeforeAddNode(node, marker);
}

void CktDataModelObjectProperty::OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker)
{
    CktObjectPropertyHooksOf(*this).AfterAddNode(node);
    CktDataModelProperty::OnAfterAddNode(node, marker);
}

void CktDataModelObjectProperty::OnBeforeRemoveNode(CktXmlNode* node)
{
    CktObjectPropertyHooksOf(*this).BeforeRemoveNode(node);
    CktDataModelProperty::OnBeforeRemoveNode(node);
}

void CktDataModelObjectProperty::OnAfterRemoveNode(CktXmlNode* node)
{
    CktObjectPropertyHooksOf(*this).AfterRemoveNode(node);
    CktDataModelProperty::OnAfterRemoveNode(node);
}

void CktDataModelObjectProperty::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    CktDataModelObject* object = GetDataModelObject();
    // Outside the map neither the host nor the object is told. An object put into a property that
    // stands alone hears of its entry here, once that property is attached within the map.
    if (object != nullptr && IsInMap(true))
        CktDataModelObjectPropertyHooks::ObjectAttached(GetHost(), object);
    CktDataModelProperty::OnAfterAttachedToAncestor(ancestor);
}

void CktDataModelObjectProperty::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    // This runs before the detachment, so IsInMap and GetHost are asked while the property still
    // has its ancestors.
    CktDataModelObject* object = GetDataModelObject();
    if (object != nullptr && IsInMap(true))
        CktDataModelObjectPropertyHooks::ObjectDetached(GetHost(), object);
    CktDataModelProperty::OnBeforeDetachedFromAncestor(ancestor);
}

// Deltas.

void CktDataModelObjectProperty::EmitAddRollbackDelta(CktDataModelObject* object)
{
    CktObjectPropertyHooksOf(*this).EmitAddRollbackDelta(object);
}

void CktDataModelObjectProperty::EmitAddRollforwardDelta(CktDataModelObject* object)
{
    CktObjectPropertyHooksOf(*this).EmitAddRollforwardDelta(object);
}

void CktDataModelObjectProperty::EmitDeleteRollbackDelta(CktDataModelObject* object)
{
    CktObjectPropertyHooksOf(*this).EmitDeleteRollbackDelta(object);
}

void CktDataModelObjectProperty::EmitDeleteRollforwardDelta(CktDataModelObject* object)
{
    CktObjectPropertyHooksOf(*this).EmitDeleteRollforwardDelta(object);
}
