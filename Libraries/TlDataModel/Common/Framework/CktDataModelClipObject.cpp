/*
 * Keeps one data model object together with the optional facts about its former place, each in a
 * direct node that the table below ties to an element or attribute name. The static New fills
 * those nodes, and the getters read them back while ownership stays here. RemoveDataModelObject
 * hands the object on and leaves the rest of the clip object as it was.
 */
#include "CktDataModelClipObject.h"

#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktDataModelVerificationException.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelClipObject, ThoughtLoomCoreNamespaceUri, ClipObjectTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDataModelClipObject, ThoughtLoomCoreNamespaceUri, ClipObjectElementName)

BEGIN_XML_DIRECT_NODES(CktDataModelClipObject)
    XML_DIRECT_NODE_NAMED(m_object, CktDataModelObject::xmlElementNameCktDataModelObject)
    XML_DIRECT_NODE(m_parentObjectReference, ThoughtLoomCoreNamespaceUri, ParentObjectReferenceElementName)
    XML_DIRECT_NODE(m_containingPropertyReference, ThoughtLoomCoreNamespaceUri, ContainingPropertyReferenceElementName)
    XML_DIRECT_NODE(m_indexInProperty, ThoughtLoomCoreNamespaceUri, IndexInPropertyAttributeName)
END_XML_DIRECT_NODES()

CktDataModelClipObject::CktDataModelClipObject() = default;

CktDataModelClipObject::~CktDataModelClipObject() = default;

CktDataModelClipObject* CktDataModelClipObject::New(CktXmlContext* context, CktDataModelObject* object,
                                                    CktDataModelObjectReference* parentReference,
                                                    CktDataModelPropertyReference* propertyReference, uint32_t index)
{
    CktDataModelClipObject* clipObject = New(context);
    clipObject->m_object.SetTypedElement(object);
    // A reference that is not given leaves its node untouched, so the matching getter finds no
    // element.
    if (parentReference != nullptr)
        clipObject->m_parentObjectReference.SetTypedElement(parentReference);
    if (propertyReference != nullptr)
        clipObject->m_containingPropertyReference.SetTypedElement(propertyReference);
    // Index 0 is a real position and is stored; only 0xFFFFFFFF leaves the attribute null, which
    // is what HasIndexInProperty tests.
    if (index != NoIndex)
        clipObject->m_indexInProperty.SetValue(index);
    return clipObject;
}

CktDataModelObject* CktDataModelClipObject::GetDataModelObject() const
{
    return m_object.GetTypedElement();
}

CktDataModelObjectReference* CktDataModelClipObject::GetParentObjectReference() const
{
    return m_parentObjectReference.GetTypedElement();
}

CktDataModelPropertyReference* CktDataModelClipObject::GetContainingPropertyReference() const
{
    return m_containingPropertyReference.GetTypedElement();
}

CktDataModelObject* CktDataModelClipObject::RemoveDataModelObject()
{
    // The pointer must be read before the node is emptied, since the node cannot give it
    // afterwards. A second call finds nothing and returns null, and Verify throws from then on.
    CktDataModelObject* object = m_object.GetTypedElement();
    if (object != nullptr)
        m_object.SetTypedElement(nullptr);
    return object;
}

void CktDataModelClipObject::Verify(EktDataModelVerification kind)
{
    CktDataModelObject* object = m_object.GetTypedElement();
    // A damaged clip may lack its object; it is reported like an object without id.
    if (object == nullptr)
        throw CktDataModelVerificationException(nullptr, nullptr);
    // Only the held object is checked; the references and the index play no part in the result.
    object->Verify(kind);
}

CktDataModelHost* CktDataModelClipObject::GetHost() const
{
    // The host comes from the context and not from the held object, so the answer does not depend
    // on the object still being there.
    return CktDataModelHost::FromContext(GetContext());
}
