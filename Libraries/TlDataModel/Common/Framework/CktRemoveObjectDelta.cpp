/*
 * Undoes an addition or redoes a removal by resolving a stored reference to an object and taking
 * that object out of the document. New fills the reference, Apply reads it back through the
 * getter, and the deltas applied one after another share a context value that Apply both reads and
 * updates.
 */
#include "CktRemoveObjectDelta.h"

#include "CktAddObjectDelta.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRemoveObjectDelta, ThoughtLoomDeltaNamespaceUri, RemoveObjectDeltaTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktRemoveObjectDelta, ThoughtLoomDeltaNamespaceUri, RemoveObjectDeltaElementName)

BEGIN_XML_DIRECT_NODES(CktRemoveObjectDelta)
    XML_DIRECT_NODE(m_toRemoveObjectReference, ThoughtLoomDeltaNamespaceUri, ToRemoveObjectReferenceElementName)
END_XML_DIRECT_NODES()

CktRemoveObjectDelta::CktRemoveObjectDelta() = default;

CktRemoveObjectDelta::~CktRemoveObjectDelta() = default;

CktRemoveObjectDelta* CktRemoveObjectDelta::New(CktXmlContext* context, CktDataModelObjectReference* objectReference)
{
    CktRemoveObjectDelta* delta = New(context);
    delta->SetName(xmlElementNameCktRemoveObjectDelta);
    delta->m_toRemoveObjectReference.SetTypedElement(objectReference);
    return delta;
}

CktDataModelObjectReference* CktRemoveObjectDelta::GetToRemoveObjectReference() const
{
    return m_toRemoveObjectReference.GetTypedElement();
}

bool CktRemoveObjectDelta::Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
                                 CktDeltaHost* deltaHost)
{
    // The host is told before and after even when nothing can be removed, so the two calls stay
    // paired.
    TellBefore(deltaHost, this);
    bool applied = false;
    CktDataModelObjectReference* reference = GetToRemoveObjectReference();
    CktDataModelObject* object = reference != nullptr ? reference->ResolveObject() : nullptr;
    CktDataModelProperty* property = object != nullptr ? object->GetContainingDataModelProperty() : nullptr;
    // A missing reference, an id that resolves to nothing and an object outside any property all
    // end here as a null property, and Apply then returns false with the context unchanged.
    if (property != nullptr && CanApplyDeltaToProperty(property)) {
        // Taken before the object goes.
        CktDataModelObject* parent = object->GetParentDataModelObject();
        CktDataModelObject* selectable = select && parent != nullptr ? parent->GetSelectableSelfOrParentDataModelObject() : nullptr;
        // A rolled-back removal of a lent copy gives it back to its delta.
        if (direction != kDeltaApplicationRollback || !CktAddObjectDelta::GiveBackLentObject(object))
            object->Delete();
        applied = true;
        // The context still describes the previous delta here, so this must come before the
        // assignment below. With two removals in a row starting from kDeltaApplicationContextNone,
        // the first passes false and the second true.
        if (select)
            SelectAppliedObject(selectable, context == kDeltaApplicationContextRemoved);
        // Set even when select is false, so the next delta sees the removal either way.
        context = kDeltaApplicationContextRemoved;
    }
    TellAfter(deltaHost, this);
    return applied;
}
