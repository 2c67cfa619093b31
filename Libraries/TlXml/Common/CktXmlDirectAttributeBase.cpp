#include "CktXmlDirectAttributeBase.h"

#include "CktXmlContext.h"
#include "CktXmlTypedAttribute.h"
#include "CktXmlTypedComplexElement.h"

#include <utility>

CktXmlDirectAttributeBase::~CktXmlDirectAttributeBase() = default;

uint32_t CktXmlDirectAttributeBase::GetDirectNodeType() const
{
    return DirectAttributeType;
}

void CktXmlDirectAttributeBase::AttachTypedAttribute(CktXmlTypedAttribute* attribute)
{
    // An attribute that the new one replaces under the same name must not keep writing into
    // the member.
    if (m_pAttribute != nullptr && m_pAttribute != attribute)
        m_pAttribute->DetachValue();
    m_pAttribute = attribute;
    if (attribute != nullptr)
        attribute->AttachValue(GetValueStorage());
}

CktXmlTypedAttribute* CktXmlDirectAttributeBase::DetachTypedAttribute()
{
    CktXmlTypedAttribute* attribute = m_pAttribute;
    m_pAttribute = nullptr;
    if (attribute != nullptr)
        attribute->DetachValue();
    return attribute;
}

void CktXmlDirectAttributeBase::SetNull(bool null)
{
    if (null) {
        if (m_pAttribute != nullptr)
            m_pAttribute->Delete();
        return;
    }
    if (m_pAttribute == nullptr) {
        CktXmlTypedComplexElement* owner = GetOwner();
        // AddAttribute hands back one already there without adding: the count tells whether
        // this call made it, without a second lookup by name.
        const CktXmlAttributeMap& attributes = std::as_const(*owner).GetAttributeEntries();
        const size_t countBefore = attributes.GetCount();
        CktXmlAttribute* added = owner->AddAttribute(GetName());
        if (m_pAttribute == nullptr) {
            // No typed declaration for the name: an attribute made only for this call would
            // stay behind as an empty plain attribute.
            if (added != nullptr && attributes.GetCount() > countBefore)
                added->Delete();
            return;
        }
        PresetTypedAttribute(m_pAttribute);
    }
    if (!m_pAttribute->GetText().IsEmpty())
        m_pAttribute->ClearText();
}

CString CktXmlDirectAttributeBase::GetStringValue() const
{
    if (m_pAttribute == nullptr)
        return CString();
    const char16_t* text = m_pAttribute->WriteValue(GetOwner()->GetContext());
    return CString(text != nullptr ? text : u"");
}
