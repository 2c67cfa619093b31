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

void CktXmlDirectAttributeBase::Suspend()
{
    // The owner's attributes went before: some let go of the value before leaving.
    m_memberFlags &= static_cast<uint8_t>(~AttributeBoundFlag);
    CktXmlDirectNode::Suspend();
}

bool CktXmlDirectAttributeBase::IsBoundTo(const CktXmlTypedAttribute* attribute) const
{
    if (IsNull() || attribute == nullptr)
        return false;
    if (attribute->HoldsValueAt(const_cast<CktXmlDirectAttributeBase*>(this)->GetValueStorage()))
        return true;
    // An attribute being deleted lets go of the value before it leaves the owner's map.
    return FindBoundAttribute() == attribute;
}

CktXmlTypedAttribute* CktXmlDirectAttributeBase::FindBoundAttribute() const
{
    // The entries as kept: a held value is bound to no member, and asking the attribute map would
    // make objects of every held value.
    const CktXmlAttributeMap::CPair* pair = GetOwner()->GetAttributeEntries().Lookup(GetName());
    return pair != nullptr && !CktXmlAttributeMap::IsHeld(pair->m_value) ? static_cast<CktXmlTypedAttribute*>(pair->m_value) : nullptr;
}

void CktXmlDirectAttributeBase::AttachTypedAttribute(CktXmlTypedAttribute* attribute)
{
    m_memberFlags |= AttributeBoundFlag;
    attribute->AttachValue(GetValueStorage());
}

void CktXmlDirectAttributeBase::DetachTypedAttribute(CktXmlTypedAttribute* attribute)
{
    m_memberFlags &= static_cast<uint8_t>(~AttributeBoundFlag);
    attribute->DetachValue();
}

void CktXmlDirectAttributeBase::SetNull(bool null)
{
    if (null) {
        if (CktXmlTypedAttribute* attribute = GetTypedAttribute())
            attribute->Delete();
        return;
    }
    CktXmlTypedAttribute* attribute = GetTypedAttribute();
    if (attribute == nullptr) {
        CktXmlTypedComplexElement* owner = GetOwner();
        // AddAttribute hands back one already there without adding: the count tells whether
        // this call made it, without a second lookup by name.
        const CktXmlAttributeMap& attributes = std::as_const(*owner).GetAttributeEntries();
        const size_t countBefore = attributes.GetCount();
        CktXmlAttribute* added = owner->AddAttribute(GetName());
        if (IsNull()) {
            // No typed declaration for the name: an attribute made only for this call would
            // stay behind as an empty plain attribute.
            if (added != nullptr && attributes.GetCount() > countBefore)
                added->Delete();
            return;
        }
        // The add hook bound the attribute made.
        attribute = static_cast<CktXmlTypedAttribute*>(added);
        PresetTypedAttribute(attribute);
    }
    if (!attribute->GetText().IsEmpty())
        attribute->ClearText();
}

CString CktXmlDirectAttributeBase::GetStringValue() const
{
    CktXmlTypedAttribute* attribute = GetTypedAttribute();
    if (attribute == nullptr)
        return CString();
    const char16_t* text = attribute->WriteValue(GetOwner()->GetContext());
    return CString(text != nullptr ? text : u"");
}
