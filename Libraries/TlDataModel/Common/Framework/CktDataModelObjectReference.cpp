/*
 * Stores an object's id as an XML attribute and turns it back into the object through the host of
 * the element's context. New writes the id straight into a fresh reference, while SetObject goes
 * through SetObjectIdRef, which tells the parent before and after the write when that parent is a
 * value property. No pointer to the object is kept, so ResolveObject asks the host anew on each
 * call.
 */
#include "CktDataModelObjectReference.h"

#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelProperty.h"
#include "CktDataModelValueProperty.h"
#include "CktUniqueIdAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelObjectReference, ThoughtLoomCoreNamespaceUri,
                            ObjectReferenceTypeName)

BEGIN_XML_DIRECT_NODES(CktDataModelObjectReference)
    XML_DIRECT_NODE(m_objectIdRef, ThoughtLoomCoreNamespaceUri, OidRefAttributeName)
END_XML_DIRECT_NODES()

CktDataModelObjectReference::CktDataModelObjectReference() = default;

CktDataModelObjectReference::~CktDataModelObjectReference() = default;

CktDataModelObjectReference* CktDataModelObjectReference::New(CktDataModelObject* object)
{
    CktDataModelObjectReference* reference = New(object->GetContext());
    // Without an id the attribute stays unset, and ResolveObject on the new reference then returns
    // null.
    if (object->HasObjectId())
        reference->m_objectIdRef.SetValue(object->GetObjectId());
    return reference;
}

void CktDataModelObjectReference::SetObjectIdRef(const CktId& id)
{
    CktXmlElement* parent = GetParentElement();
    if (parent == nullptr || !parent->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty)) {
        m_objectIdRef.SetValue(id);
        return;
    }
    auto* property = static_cast<CktDataModelValuePropertyInternal*>(static_cast<CktDataModelValueProperty*>(parent));
    // The first call must come while the old id is still in place, the second once the new one is.
    property->BeforeValuePropertyModified();
    m_objectIdRef.SetValue(id);
    property->AfterValuePropertyModified();
}

void CktDataModelObjectReference::SetObject(CktDataModelObject* object)
{
    SetObjectIdRef(object->GetObjectId());
}

CktDataModelObject* CktDataModelObjectReference::ResolveObject() const
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr || !HasObjectIdRef())
        return nullptr;
    return host->FindDataModelObjectById(GetObjectIdRef());
}

CktDataModelProperty* CktDataModelObjectReference::GetContainingProperty() const
{
    CktXmlElement* parent = GetParentElement();
    if (parent == nullptr || !parent->IsKindOf(&CktDataModelProperty::classCktDataModelProperty))
        return nullptr;
    return static_cast<CktDataModelProperty*>(parent);
}

CktDataModelHost* CktDataModelObjectReference::GetHost() const
{
    return CktDataModelHost::FromContext(GetContext());
}
