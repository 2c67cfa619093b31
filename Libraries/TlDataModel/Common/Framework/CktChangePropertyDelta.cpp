/*
 * Records the change of one value property and replays it in either direction. New stores the
 * earlier copy and the references that name the target; the later copy comes separately and is
 * needed only for rolling forward. Apply resolves the object, picks the copy for the direction,
 * lets ResolveChangedProperty find or make the property, and copies the value into it. The target
 * is looked up through the references on each call, so the delta holds no pointer to the live
 * object or property.
 */
#include "CktChangePropertyDelta.h"

#include "CktDataModelObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktDataModelValueProperty.h"
#include "CktDeltaHost.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktChangePropertyDelta, ThoughtLoomDeltaNamespaceUri, ChangePropertyDeltaTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktChangePropertyDelta, ThoughtLoomDeltaNamespaceUri, ChangePropertyDeltaElementName)

BEGIN_XML_DIRECT_NODES(CktChangePropertyDelta)
    XML_DIRECT_NODE(m_beforeChangeValue, ThoughtLoomDeltaNamespaceUri, BeforeChangeValueElementName)
    XML_DIRECT_NODE(m_afterChangeValue, ThoughtLoomDeltaNamespaceUri, AfterChangeValueElementName)
    XML_DIRECT_NODE(m_changedPropertyReference, ThoughtLoomDeltaNamespaceUri, ChangedPropertyReferenceElementName)
    XML_DIRECT_NODE(m_changedObjectReference, ThoughtLoomDeltaNamespaceUri, ChangedObjectReferenceElementName)
END_XML_DIRECT_NODES()

CktChangePropertyDelta::CktChangePropertyDelta() = default;

CktChangePropertyDelta::~CktChangePropertyDelta() = default;

CktChangePropertyDelta* CktChangePropertyDelta::New(CktXmlContext* context, CktDataModelValueProperty* beforeChange,
                                                    CktDataModelPropertyReference* propertyReference,
                                                    CktDataModelObjectReference* objectReference)
{
    CktChangePropertyDelta* delta = New(context);
    delta->SetName(xmlElementNameCktChangePropertyDelta);
    delta->m_beforeChangeValue.SetTypedElement(beforeChange);
    delta->m_changedPropertyReference.SetTypedElement(propertyReference);
    delta->m_changedObjectReference.SetTypedElement(objectReference);
    return delta;
}

void CktChangePropertyDelta::InitializeDataModelValuePropertyAfterChange(CktDataModelValueProperty* afterChange)
{
    // A copy taken before is replaced and freed; the one given is kept.
    CktDataModelValueProperty* previous = m_afterChangeValue.GetTypedElement();
    // Given the same copy again, the code below would store it and then delete it, leaving the
    // delta with a freed element.
    if (previous == afterChange)
        return;
    // The new copy goes in before the old one is deleted, so the member does not refer to a
    // deleted element in between.
    m_afterChangeValue.SetTypedElement(afterChange);
    if (previous != nullptr)
        previous->Delete();
}

CktDataModelValueProperty* CktChangePropertyDelta::GetBeforeChangeValue() const
{
    return m_beforeChangeValue.GetTypedElement();
}

CktDataModelValueProperty* CktChangePropertyDelta::GetAfterChangeValue() const
{
    return m_afterChangeValue.GetTypedElement();
}

CktDataModelPropertyReference* CktChangePropertyDelta::GetChangedPropertyReference() const
{
    return m_changedPropertyReference.GetTypedElement();
}

CktDataModelObjectReference* CktChangePropertyDelta::GetChangedObjectReference() const
{
    return m_changedObjectReference.GetTypedElement();
}

bool CktChangePropertyDelta::IsEqualTo(CktDelta* other)
{
    if (other == nullptr || !other->IsKindOf(&classCktChangePropertyDelta))
        return false;
    auto* change = static_cast<CktChangePropertyDelta*>(other);
    CktDataModelObjectReference* objectReference = GetChangedObjectReference();
    CktDataModelObjectReference* otherObjectReference = change->GetChangedObjectReference();
    CktDataModelPropertyReference* propertyReference = GetChangedPropertyReference();
    CktDataModelPropertyReference* otherPropertyReference = change->GetChangedPropertyReference();
    // A delta that lacks either reference equals nothing, not even itself, because its target is
    // unknown.
    if (objectReference == nullptr || otherObjectReference == nullptr || propertyReference == nullptr
        || otherPropertyReference == nullptr)
        return false;
    // The recorded ids are compared without resolving the objects, so two deltas can match even
    // when their object cannot be found.
    if (!(objectReference->GetObjectIdRef() == otherObjectReference->GetObjectIdRef()))
        return false;
    return propertyReference->IsEqualTo(otherPropertyReference);
}

// The source must not be null, as its class is compared with that of the property found; Apply
// checks this before calling.
CktDataModelValueProperty* CktChangePropertyDelta::ResolveChangedProperty(CktDataModelObject* object,
                                                                        CktDataModelValueProperty* source)
{
    CktDataModelPropertyReference* reference = GetChangedPropertyReference();
    if (reference == nullptr)
        return nullptr;
    CktDataModelProperty* property = reference->ResolveOrCreateProperty(object, source);
    // The kind is tested before the cast below, since the reference yields a general
    // CktDataModelProperty that need not be a value property.
    if (property == nullptr || !property->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
        return nullptr;
    // Copying between properties of two classes copies nothing.
    if (property->GetRuntimeClass() != source->GetRuntimeClass())
        return nullptr;
    return static_cast<CktDataModelValueProperty*>(property);
}

bool CktChangePropertyDelta::Apply(bool select, EktDeltaApplicationContext& context,
                                   EktDeltaApplicationDirection direction, CktDeltaHost* deltaHost)
{
    // TellBefore and TellAfter enclose the whole attempt and run on every path, also when nothing
    // is applied. An early return between them would leave the host with a begin and no end.
    TellBefore(deltaHost, this);
    bool applied = false;
    CktDataModelObjectReference* objectReference = GetChangedObjectReference();
    CktDataModelObject* object = objectReference != nullptr ? objectReference->ResolveObject() : nullptr;
    CktDataModelValueProperty* source = nullptr;
    // For a change from 1 to 2, rollback takes the copy holding 1 and rollforward the one holding
    // 2. Any other direction, or a copy that was never given, leaves the source null and the
    // document as it was.
    if (direction == kDeltaApplicationRollback)
        source = GetBeforeChangeValue();
    else if (direction == kDeltaApplicationRollforward)
        source = GetAfterChangeValue();
    if (object != nullptr && source != nullptr) {
        CktDataModelValueProperty* property = ResolveChangedProperty(object, source);
        if (property != nullptr && CanApplyDeltaToProperty(property)) {
            // Both calls must come before SetFrom, while the property still holds the value that
            // is about to be overwritten.
            property->EmitStyleDefaultRollbackDelta();
            property->EmitSettingRollbackDelta();
            property->SetFrom(source);
            applied = true;
            if (select)
                SelectAppliedObject(object->GetSelectableSelfOrParentDataModelObject(), true);
            // Written only after a change was made; otherwise the caller's value stays as it was
            // passed in.
            context = kDeltaApplicationContextChanged;
        }
    }
    TellAfter(deltaHost, this);
    return applied;
}
