/*
 * Stores one end of a relationship as an object id with two offsets, and keeps the owning
 * relationship in step when the id changes. The two Set methods for the object go through
 * ChangeEnd, while the Initialize methods write the reference alone and leave connecting to their
 * caller.
 */
#include "CktConnectionProperty.h"

#include "CktDataModelObjectReference.h"
#include "CktDocumentChildren.h"
#include "CktRelationship.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktConnectionProperty, ThoughtLoomApplicationNamespaceUri, ConnectionTypeName)

BEGIN_XML_DIRECT_NODES(CktConnectionProperty)
    XML_DIRECT_NODE(m_cx, ThoughtLoomApplicationNamespaceUri, CxAttributeName)
    XML_DIRECT_NODE(m_cy, ThoughtLoomApplicationNamespaceUri, CyAttributeName)
    XML_DIRECT_NODE(m_objectReference, ThoughtLoomApplicationNamespaceUri, ObjectReferenceElementName)
END_XML_DIRECT_NODES()

CktConnectionProperty::CktConnectionProperty() = default;

CktConnectionProperty::~CktConnectionProperty() = default;

CktDataModelObjectReference* CktConnectionProperty::GetObjectReference()
{
    return CktDocumentChildren::GetOrMake(this, m_objectReference);
}

CktDataModelObject* CktConnectionProperty::GetConnectionObject() const
{
    // Reads the member directly, because GetObjectReference would add a reference element to the
    // document just to answer a query.
    const CktDataModelObjectReference* reference = m_objectReference.GetTypedElement();
    return reference != nullptr && reference->HasObjectIdRef() ? reference->ResolveObject() : nullptr;
}

CktId CktConnectionProperty::GetConnectionObjectIdRef() const
{
    const CktDataModelObjectReference* reference = m_objectReference.GetTypedElement();
    return reference != nullptr && reference->HasObjectIdRef() ? reference->GetObjectIdRef() : CktId();
}

template <class Change>
void CktConnectionProperty::ChangeEnd(Change change)
{
    // With no container, or one that is not a relationship, the pointer stays null and only the
    // reference is written.
    CktDataModelObject* container = GetContainingObject();
    CktRelationship* relationship = container != nullptr && container->IsKindOf(&CktRelationship::classCktRelationship)
                                        ? static_cast<CktRelationship*>(container)
                                        : nullptr;
    // This has to run while the reference still names the old object; once change has run, the old
    // id is gone from this end.
    if (relationship != nullptr)
        relationship->Disconnect();
    change(GetObjectReference());
    // Outside the document the ends are only references: nothing lists the relationship.
    if (relationship != nullptr && relationship->IsInMap(true) && relationship->IsValidToConnect())
        relationship->Connect();
}

void CktConnectionProperty::SetConnectionObject(CktDataModelObject* object)
{
    // Null leaves the end attached as it was, without a disconnect; it does not clear the
    // attachment.
    if (object == nullptr)
        return;
    ChangeEnd([object](CktDataModelObjectReference* reference) { reference->SetObject(object); });
}

void CktConnectionProperty::SetConnectionObjectIdRef(const CktId& id)
{
    ChangeEnd([&id](CktDataModelObjectReference* reference) { reference->SetObjectIdRef(id); });
}

void CktConnectionProperty::InitializeConnectionObject(CktDataModelObject* object)
{
    if (object != nullptr)
        GetObjectReference()->SetObject(object);
}

void CktConnectionProperty::InitializeConnectionObjectIdRef(const CktId& id)
{
    GetObjectReference()->SetObjectIdRef(id);
}

void CktConnectionProperty::GetControlPoint(float& cx, float& cy) const
{
    // Each axis falls back to 0 on its own: with only CX stored, as 5, the result is (5, 0).
    cx = m_cx.IsNull() ? 0.0f : m_cx.GetValue();
    cy = m_cy.IsNull() ? 0.0f : m_cy.GetValue();
}

void CktConnectionProperty::SetControlPoint(float cx, float cy)
{
    m_cx.SetValue(cx);
    m_cy.SetValue(cy);
}

void CktConnectionProperty::SetFrom(CktDataModelValueProperty* other)
{
    if (other != nullptr && other != this && other->IsKindOf(&CktConnectionProperty::classCktConnectionProperty)) {
        auto* source = static_cast<CktConnectionProperty*>(other);
        const CktId id = source->GetConnectionObjectIdRef();
        // Comparing the ids first spares the relationship a disconnect and reconnect when both
        // ends already refer to the same object.
        if (id != GetConnectionObjectIdRef())
            SetConnectionObjectIdRef(id);
    }
    // Reached for null, for this and for other classes too, so the base class decides what to do
    // with them.
    CktDataModelValueProperty::SetFrom(other);
}
