/*
 * Stores a property's address as XML and serves its parts to the resolving base through the host
 * interface. New fills a reference from a live property, with one nested reference per containing
 * group. The resolving code in CktDataModelPropertyReferenceBase then reads name, path, nesting,
 * type and context back through the Internal overrides. The type is known only to a reference made
 * by New from a property; otherwise it stays null and the resolver must find one itself.
 */
#include "CktDataModelPropertyReference.h"

#include "CktDataModelHost.h"
#include "CktDataModelProperty.h"
#include "CktIndexPathAttribute.h"
#include "CktXmlQNameAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelPropertyReference, ThoughtLoomCoreNamespaceUri,
                            PropertyReferenceTypeName)

BEGIN_XML_DIRECT_NODES(CktDataModelPropertyReference)
    XML_DIRECT_NODE(m_qualifiedName, ThoughtLoomCoreNamespaceUri, QualifiedNameAttributeName)
    XML_DIRECT_NODE(m_indexPath, ThoughtLoomCoreNamespaceUri, IndexPathAttributeName)
    XML_DIRECT_NODE(m_containingReference, ThoughtLoomCoreNamespaceUri, ContainingPropertyReferenceElementName)
END_XML_DIRECT_NODES()

namespace {

// The getters return references, so their empty answers need objects that outlive the call.
const CktXmlName CktPropertyReferenceNoName;
const CktDataModelPropertyReferenceHost::CktIndexPath CktPropertyReferenceNoPath;

}  // namespace

// The base receives this object as its own host. The host part is constructed after that base, so
// the base constructor may store the pointer but must not call through it.
CktDataModelPropertyReference::CktDataModelPropertyReference() : CktDataModelPropertyReferenceBase(this)
{
}

CktDataModelPropertyReference::~CktDataModelPropertyReference() = default;

// Needs a non-null property. Each level stores only its own array index: for a property of index 2
// in a group of index 1, the result has path {2} and its nested reference has path {1}.
CktDataModelPropertyReference* CktDataModelPropertyReference::New(CktDataModelProperty* property)
{
    CktDataModelPropertyReference* reference = New(property->GetContext());
    reference->m_pReferencedTypeMap = property->GetSchemaTypeMap();
    reference->m_qualifiedName.SetValue(property->GetName());
    // The path is written straight into the attribute's storage below, so the attribute must be
    // made present first; GetIndexPath reads a null attribute as an empty path.
    reference->m_indexPath.SetNull(false);
    CktIndexPath& path = reference->GetIndexPathStorage();
    path.RemoveAll();
    path.Add(property->GetArrayIndex());
    if (CktDataModelProperty* group = property->GetContainingGroupProperty())
        reference->m_containingReference.SetTypedElement(New(group));
    return reference;
}

CktDataModelHost* CktDataModelPropertyReference::GetHost() const
{
    return CktDataModelHost::FromContext(GetContext());
}

// Writable access to the numbers inside the attribute. It does not touch the null state, so a
// caller that fills the path has to set that itself.
CktDataModelPropertyReferenceHost::CktIndexPath& CktDataModelPropertyReference::GetIndexPathStorage()
{
    return *static_cast<CktIndexPath*>(m_indexPath.GetValueStorage());
}

const CktXmlName& CktDataModelPropertyReference::GetQualifiedName() const
{
    return m_qualifiedName.IsNull() ? CktPropertyReferenceNoName : m_qualifiedName.GetValue();
}

const CktDataModelPropertyReferenceHost::CktIndexPath& CktDataModelPropertyReference::GetIndexPath() const
{
    return m_indexPath.IsNull() ? CktPropertyReferenceNoPath : m_indexPath.GetValue();
}

const CktXmlName& CktDataModelPropertyReference::GetQualifiedNameInternal()
{
    return GetQualifiedName();
}

CktDataModelPropertyReferenceBase* CktDataModelPropertyReference::GetContainingReferenceInternal()
{
    return m_containingReference.GetTypedElement();
}

const CktDataModelPropertyReferenceHost::CktIndexPath& CktDataModelPropertyReference::GetIndexPathInternal()
{
    return GetIndexPath();
}

// Null unless New took the type from a property; ResolveOrCreateProperty then falls back to the
// type in the container's content model.
const CktXmlSchemaTypeMap* CktDataModelPropertyReference::GetReferencedSchemaTypeMapInternal()
{
    return m_pReferencedTypeMap;
}

CktXmlContext* CktDataModelPropertyReference::GetContextInternal()
{
    return GetContext();
}

// Drops the state kept outside the XML before the base class handles the deletion.
void CktDataModelPropertyReference::OnBeforeDelete()
{
    m_pReferencedTypeMap = nullptr;
    // The numbers live in the member: a revived reference must not read onto old ones.
    GetIndexPathStorage().RemoveAll();
    CktXmlTypedComplexElement::OnBeforeDelete();
}
