/*
 * Implements the business data property that holds an attribute group together with a name width
 * and a short-form flag. The group is created on first request, cloned by SetFrom and removed by
 * Empty. SetFrom and Empty wrap their edits in a before and after call, and the value-property
 * pair reaches the base class only when m_changeBracket lets it through. Each before call
 * therefore needs its matching after call.
 */
#include "CktAttributeBoxBusinessDataProperty.h"

#include "CktAttributeGroup.h"
#include "CktSizeAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAttributeBoxBusinessDataProperty, ThoughtLoomApplicationNamespaceUri,
                            AttributeBoxBusinessDataTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktAttributeBoxBusinessDataProperty, ThoughtLoomApplicationNamespaceUri,
                             AttributeBoxBusinessDataElementName)

BEGIN_XML_DIRECT_NODES(CktAttributeBoxBusinessDataProperty)
    XML_DIRECT_NODE(m_attributeGroup, ThoughtLoomApplicationNamespaceUri, AttributeGroupElementName)
    XML_DIRECT_NODE(m_customPropertyNameWidth, ThoughtLoomApplicationNamespaceUri, AttributeNameAttributeNameWidth)
    XML_DIRECT_NODE(m_shortForm, ThoughtLoomApplicationNamespaceUri, AttributeNameShortForm)
END_XML_DIRECT_NODES()

CktAttributeBoxBusinessDataProperty::CktAttributeBoxBusinessDataProperty() = default;

CktAttributeBoxBusinessDataProperty::~CktAttributeBoxBusinessDataProperty() = default;

CktAttributeGroup* CktAttributeBoxBusinessDataProperty::GetAttributeGroup()
{
    if (CktAttributeGroup* group = m_attributeGroup.GetTypedElement())
        return group;
    // A missing group is added by the mere request, with no before or after call here;
    // FindAttributeGroup returns null instead.
    CktAttributeGroup* group = CktAttributeGroup::New(GetContext());
    m_attributeGroup.SetTypedElement(group);
    return group;
}

void CktAttributeBoxBusinessDataProperty::DeleteAttributeGroup()
{
    // Detaches first so that the field never refers to a deleted group, and does nothing when
    // there is none. It makes no before or after call itself; SetFrom and Empty call it between
    // theirs.
    if (CktAttributeGroup* group = m_attributeGroup.GetTypedElement()) {
        m_attributeGroup.SetTypedElement(nullptr);
        group->Delete();
    }
}

void CktAttributeBoxBusinessDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The kind check is what makes the static_cast below valid. Null, self or another kind returns
    // before the bracket opens, so no after call is owed.
    if (other == nullptr || other == this || !other->IsKindOf(&classCktAttributeBoxBusinessDataProperty))
        return;
    auto* source = static_cast<CktAttributeBoxBusinessDataProperty*>(other);
    BeforeValuePropertyModified();
    CktDataModelValueProperty::SetFrom(other);
    DeleteAttributeGroup();
    if (CktAttributeGroup* group = source->m_attributeGroup.GetTypedElement()) {
        // The old group is already gone here, so a source without a group, or a null clone, leaves
        // this property without one.
        if (auto* copy = static_cast<CktAttributeGroup*>(group->Clone()))
            m_attributeGroup.SetTypedElement(copy);
    }
    AfterValuePropertyModified();
}

void CktAttributeBoxBusinessDataProperty::Empty()
{
    BeforeModified();
    // The order matters: SetNull comes last so that the width ends absent. Swapped, it would end
    // as a present 0.
    m_customPropertyNameWidth.SetValue(0.0F);
    m_customPropertyNameWidth.SetNull();
    m_shortForm.SetNull();
    DeleteAttributeGroup();
    AfterModified();
}

void CktAttributeBoxBusinessDataProperty::BeforeValuePropertyModified()
{
    if (m_changeBracket.PassesOn())
        CktDataModelValueProperty::BeforeValuePropertyModified();
}

void CktAttributeBoxBusinessDataProperty::AfterValuePropertyModified()
{
    if (m_changeBracket.PassesOn())
        CktDataModelValueProperty::AfterValuePropertyModified();
}

void CktAttributeBoxBusinessDataProperty::OnBeforeDelete()
{
    // The bracket is reset before the base class does its own work for the deletion.
    m_changeBracket.Reset();
    CktDataModelValueProperty::OnBeforeDelete();
}

bool CktAttributeBoxBusinessDataProperty::HasAttributeGroup() const
{
    return m_attributeGroup.GetTypedElement() != nullptr;
}

CktAttributeGroup* CktAttributeBoxBusinessDataProperty::FindAttributeGroup() const
{
    return m_attributeGroup.GetTypedElement();
}
