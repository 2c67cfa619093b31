#include "CktAddObjectDelta.h"

#include "CktDataModelObject.h"
#include "CktDataModelObjectProperty.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelObjectsProperty.h"
#include "CktDataModelPropertyReference.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAddObjectDelta, ThoughtLoomDeltaNamespaceUri, AddObjectDeltaTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktAddObjectDelta, ThoughtLoomDeltaNamespaceUri, AddObjectDeltaElementName)

BEGIN_XML_DIRECT_NODES(CktAddObjectDelta)
    XML_DIRECT_NODE(m_toAddObject, ThoughtLoomDeltaNamespaceUri, ToAddObjectElementName)
    XML_DIRECT_NODE(m_parentObjectReference, ThoughtLoomDeltaNamespaceUri, ParentObjectReferenceElementName)
    XML_DIRECT_NODE(m_containingPropertyReference, ThoughtLoomDeltaNamespaceUri, ContainingPropertyReferenceElementName)
    XML_DIRECT_NODE(m_indexInProperty, ThoughtLoomDeltaNamespaceUri, IndexInPropertyAttributeName)
END_XML_DIRECT_NODES()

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
    if (index != NoIndex)
        delta->m_indexInProperty.SetValue(index);
    return delta;
}

CktDataModelObject* CktAddObjectDelta::GetToAddObject() const
{
    return m_toAddObject.GetTypedElement();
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

bool CktAddObjectDelta::Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection,
                              CktDeltaHost* deltaHost)
{
    TellBefore(deltaHost, this);
    bool applied = false;
    CktDataModelObjectReference* parentReference = GetParentObjectReference();
    CktDataModelPropertyReference* propertyReference = GetContainingPropertyReference();
    CktDataModelObject* recorded = GetToAddObject();
    CktDataModelObject* parent = parentReference != nullptr ? parentReference->ResolveObject() : nullptr;
    CktDataModelProperty* property = parent != nullptr && propertyReference != nullptr && recorded != nullptr
                                         ? propertyReference->ResolveOrCreateProperty(parent, nullptr)
                                         : nullptr;
    if (property != nullptr && CanApplyDeltaToProperty(property)) {
        auto* copy = static_cast<CktDataModelObject*>(recorded->Clone());
        if (copy != nullptr && InsertCopy(property, copy)) {
            applied = true;
            if (select)
                SelectAppliedObject(copy->GetSelectableSelfOrParentDataModelObject(), context == kDeltaApplicationContextAdded);
            context = kDeltaApplicationContextAdded;
        } else if (copy != nullptr) {
            // Nothing took the copy.
            copy->Delete();
        }
    }
    TellAfter(deltaHost, this);
    return applied;
}
