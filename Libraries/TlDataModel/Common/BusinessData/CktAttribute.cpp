/*
 * Implements one custom property element: four XML attributes and one child value element, tied to
 * their XML names by the node table. The value is created on first request, while the two const
 * lookups leave the element as it is. The setters go through TlTableElementChange::Set, whereas
 * New with a URI and SetFrom write the fields directly.
 */
#include "CktAttribute.h"

#include "CktAttributeValue.h"
#include "CktTableElementChange.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAttribute, ThoughtLoomApplicationNamespaceUri, AttributeTypeName)

BEGIN_XML_DIRECT_NODES(CktAttribute)
    XML_DIRECT_NODE(m_customPropertyValue, ThoughtLoomApplicationNamespaceUri, AttributeValueElementName)
    XML_DIRECT_NODE(m_customPropertyName, ThoughtLoomApplicationNamespaceUri, AttributeNameAttributeName)
    XML_DIRECT_NODE(m_customPropertyUri, ThoughtLoomApplicationNamespaceUri, AttributeUriAttributeName)
    XML_DIRECT_NODE(m_basic, ThoughtLoomApplicationNamespaceUri, AttributeNameBasic)
    XML_DIRECT_NODE(m_readOnly, ThoughtLoomApplicationNamespaceUri, ReadOnlyAttributeName)
END_XML_DIRECT_NODES()

namespace CktAttributeDetail {
// Absent and present are separate states, so a null source makes the target null instead of giving
// it a default: an absent m_basic stays absent and does not become a present false.
template <class TMember>
void CopyPresence(TMember& target, const TMember& source)
{
    if (source.IsNull())
        target.SetNull(true);
    else
        target.SetValue(source.GetValue());
}
}  // namespace CktAttributeDetail

// The base receives this before the fields below it are constructed, so its constructor may keep
// the pointer but must not reach those fields.
CktAttribute::CktAttribute() : CktDataModelValuePropertyChildElement(this) {}

CktAttribute::~CktAttribute() = default;

CktAttribute* CktAttribute::New(CktXmlContext* context, const CString& uri)
{
    CktAttribute* attribute = New(context);
    attribute->m_customPropertyUri.SetValue(uri);
    return attribute;
}

CktAttributeValue* CktAttribute::GetAttributeValue()
{
    if (CktAttributeValue* value = m_customPropertyValue.GetTypedElement())
        return value;
    // Asking for a missing value adds one to the element; use FindAttributeValue or
    // HasAttributeValue to look without changing it.
    CktAttributeValue* value = CktAttributeValue::New(GetContext());
    m_customPropertyValue.SetTypedElement(value);
    return value;
}

void CktAttribute::SetAttributeName(const CString& name)
{
    TlTableElementChange::Set(*this, m_customPropertyName, name);
}

void CktAttribute::SetAttributeUri(const CString& uri)
{
    TlTableElementChange::Set(*this, m_customPropertyUri, uri);
}

void CktAttribute::SetBasic(bool basic)
{
    TlTableElementChange::Set(*this, m_basic, basic);
}

void CktAttribute::SetReadOnly(bool readOnly)
{
    TlTableElementChange::Set(*this, m_readOnly, readOnly);
}

void CktAttribute::SetFrom(CktAttribute* other)
{
    if (other == nullptr || other == this)
        return;
    // The old value is detached before it is deleted, so the field never refers to a deleted
    // element. This happens even when the other has no value, and this property then ends without
    // one too.
    if (CktAttributeValue* value = m_customPropertyValue.GetTypedElement()) {
        m_customPropertyValue.SetTypedElement(nullptr);
        value->Delete();
    }
    if (CktAttributeValue* value = other->m_customPropertyValue.GetTypedElement()) {
        // If Clone yields null, the value stays absent, while the four attributes below are still
        // copied.
        if (auto* copy = static_cast<CktAttributeValue*>(value->Clone()))
            m_customPropertyValue.SetTypedElement(copy);
    }
    CktAttributeDetail::CopyPresence(m_customPropertyName, other->m_customPropertyName);
    CktAttributeDetail::CopyPresence(m_customPropertyUri, other->m_customPropertyUri);
    CktAttributeDetail::CopyPresence(m_basic, other->m_basic);
    CktAttributeDetail::CopyPresence(m_readOnly, other->m_readOnly);
}

bool CktAttribute::HasAttributeValue() const
{
    return m_customPropertyValue.GetTypedElement() != nullptr;
}

CktAttributeValue* CktAttribute::FindAttributeValue() const
{
    return m_customPropertyValue.GetTypedElement();
}
