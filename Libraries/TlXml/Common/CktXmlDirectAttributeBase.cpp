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

CktXmlTypedAttribute* CktXmlDirectAttributeBase::MakeBoundAttribute() const
{
    CktXmlTypedComplexElement* owner = GetOwner();
    const CktXmlAttributeMap::CPair* pair = owner->GetAttributeEntries().Lookup(GetName());
    if (pair == nullptr)
        return nullptr;
    if (CktXmlAttributeMap::IsHeldInMember(pair->m_value))
        return static_cast<CktXmlTypedAttribute*>(owner->MakeHeldAttribute(GetName()));
    return !CktXmlAttributeMap::IsHeld(pair->m_value) ? static_cast<CktXmlTypedAttribute*>(pair->m_value) : nullptr;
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

void CktXmlDirectAttributeBase::SetHeldInEntry(bool held)
{
    if (held)
        m_memberFlags |= AttributeBoundFlag;
    else
        m_memberFlags &= static_cast<uint8_t>(~AttributeBoundFlag);
}

bool CktXmlDirectAttributeBase::ReadHeldValue(const char16_t*, CktXmlNodeReadingContext*)
{
    return false;
}

const char16_t* CktXmlDirectAttributeBase::WriteHeldValue(CktXmlNodeWritingContext*)
{
    return nullptr;
}

void CktXmlDirectAttributeBase::CopyHeldValue(CktXmlDirectAttributeBase*)
{
}

void CktXmlDirectAttributeBase::SetNull(bool null)
{
    CktXmlTypedComplexElement* owner = IsNull() ? nullptr : GetOwner();
    const CktXmlAttributeMap::CPair* pair = owner != nullptr ? owner->GetAttributeEntries().Lookup(GetName()) : nullptr;
    // An entry that points at the member keeps no text and needs no object to go.
    if (pair != nullptr && CktXmlAttributeMap::IsHeldInMember(pair->m_value)) {
        if (null)
            owner->RemoveHeldAttributeValue(GetName());
        return;
    }
    CktXmlTypedAttribute* attribute =
        pair != nullptr && !CktXmlAttributeMap::IsHeld(pair->m_value) ? static_cast<CktXmlTypedAttribute*>(pair->m_value) : nullptr;
    if (null) {
        if (attribute != nullptr)
            attribute->Delete();
        return;
    }
    if (attribute == nullptr) {
        owner = GetOwner();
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
    if (IsNull())
        return CString();
    const CktXmlAttributeMap::CPair* pair = GetOwner()->GetAttributeEntries().Lookup(GetName());
    const char16_t* text = nullptr;
    if (pair != nullptr && CktXmlAttributeMap::IsHeldInMember(pair->m_value))
        text = const_cast<CktXmlDirectAttributeBase*>(this)->WriteHeldValue(GetOwner()->GetContext());
    else if (CktXmlTypedAttribute* attribute = FindBoundAttribute())
        text = attribute->WriteValue(GetOwner()->GetContext());
    else
        return CString();
    return CString(text != nullptr ? text : u"");
}
