/*
 * Manages the ordered icons of a topic and keeps the pictures in the surrounding icons group in
 * step with them. Queries go through FindIcon with a predicate for a stock type or a custom
 * signature. Additions check for a duplicate, then share InsertIcon, which brackets the change
 * with the before and after notifications. A custom icon's picture is stored before the list
 * changes and removed after it has changed, so an icon in the list is not left without its picture
 * in between.
 */
#include "CktIconsProperty.h"

#include "CktCustomIcon.h"
#include "CktDataModelHost.h"
#include "CktIconsGroupProperty.h"
#include "CktMapModelContext.h"
#include "CktStockIcon.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <vector>

IMPLEMENT_XML_COMPLEX_CLASS(CktIconsProperty, ThoughtLoomApplicationNamespaceUri, IconsTypeName)

BEGIN_XML_DIRECT_NODES(CktIconsProperty)
    XML_DIRECT_NODE(m_icons, ThoughtLoomApplicationNamespaceUri, IconElementName)
END_XML_DIRECT_NODES()

CktIconsProperty::CktIconsProperty() = default;

CktIconsProperty::~CktIconsProperty() = default;

CktIconsGroupProperty* CktIconsProperty::GetIconsGroupProperty() const
{
    CktXmlElement* parent = GetParentElement();
    // The parent may be missing or of another class, so its class is tested before the cast.
    // Callers must expect null and then work without pictures.
    if (parent == nullptr || !parent->IsKindOf(&CktIconsGroupProperty::classCktIconsGroupProperty))
        return nullptr;
    return static_cast<CktIconsGroupProperty*>(parent);
}

CktIcon* CktIconsProperty::GetIconAt(uint32_t index) const
{
    return m_icons.GetTypedElementAt(index);
}

template <class Predicate>
bool CktIconsProperty::FindIcon(Predicate predicate, uint32_t& index) const
{
    for (uint32_t at = 0; at < m_icons.GetCount(); ++at) {
        // Empty places are passed over, so a predicate is not called with null. The index is
        // written only on a match.
        if (CktIcon* icon = m_icons.GetTypedElementAt(at); icon != nullptr && predicate(icon)) {
            index = at;
            return true;
        }
    }
    return false;
}

namespace CktIconsPropertyMatch {

// Gives null for a null icon as well as for one of another kind, which lets callers pass on the
// result of an index lookup untested.
CktStockIcon* AsStockIcon(CktIcon* icon)
{
    return icon != nullptr && icon->IsKindOf(&CktStockIcon::classCktStockIcon) ? static_cast<CktStockIcon*>(icon) : nullptr;
}

CktCustomIcon* AsCustomIcon(CktIcon* icon)
{
    return icon != nullptr && icon->IsKindOf(&CktCustomIcon::classCktCustomIcon) ? static_cast<CktCustomIcon*>(icon) : nullptr;
}

auto OfType(EktIconType type)
{
    // The type is captured by value because the predicate is used after this function has
    // returned.
    return [type](CktIcon* icon) {
        CktStockIcon* stock = AsStockIcon(icon);
        return stock != nullptr && stock->m_iconType.GetValue() == type;
    };
}

auto OfSignature(const CktIconSignature& signature)
{
    // Captures a copy of the signature, not the reference, so the predicate does not depend on the
    // caller's object.
    return [signature](CktIcon* icon) {
        CktCustomIcon* custom = AsCustomIcon(icon);
        return custom != nullptr && custom->m_iconSignature.GetValue() == signature;
    };
}

}  // namespace CktIconsPropertyMatch

CObject* CktIconsProperty::GetIconImageObjectAt(uint32_t index)
{
    if (CktIcon* icon = m_icons.GetTypedElementAt(index))
        return icon->GetImageObject();
    CktDataModelHost* host = GetHost();
    return host != nullptr ? host->GetUnknownCustomIconImageObject() : nullptr;
}

CObject* CktIconsProperty::GetIconImageObjectForStockIcon(EktIconType type)
{
    uint32_t index = 0;
    // FindIcon accepts only icons that exist, so the element at the found index can be used
    // without a null test.
    return FindIcon(CktIconsPropertyMatch::OfType(type), index) ? m_icons.GetTypedElementAt(index)->GetImageObject() : nullptr;
}

CObject* CktIconsProperty::GetIconImageObjectForCustomIcon(const CktIconSignature& signature)
{
    uint32_t index = 0;
    return FindIcon(CktIconsPropertyMatch::OfSignature(signature), index) ? m_icons.GetTypedElementAt(index)->GetImageObject()
                                                                           : nullptr;
}

bool CktIconsProperty::FindStockIconAt(uint32_t index, EktIconType& type) const
{
    CktStockIcon* stock = CktIconsPropertyMatch::AsStockIcon(m_icons.GetTypedElementAt(index));
    if (stock == nullptr)
        return false;
    type = stock->m_iconType.GetValue();
    return true;
}

bool CktIconsProperty::FindCustomIconAt(uint32_t index, CktIconSignature& signature) const
{
    CktCustomIcon* custom = CktIconsPropertyMatch::AsCustomIcon(m_icons.GetTypedElementAt(index));
    if (custom == nullptr)
        return false;
    signature = custom->m_iconSignature.GetValue();
    return true;
}

bool CktIconsProperty::HasStockIcon(EktIconType type) const
{
    uint32_t index = 0;
    return FindIcon(CktIconsPropertyMatch::OfType(type), index);
}

bool CktIconsProperty::HasCustomIcon(const CktIconSignature& signature) const
{
    uint32_t index = 0;
    return FindIcon(CktIconsPropertyMatch::OfSignature(signature), index);
}

uint32_t CktIconsProperty::GetStockIconIndex(EktIconType type) const
{
    uint32_t index = 0;
    return FindIcon(CktIconsPropertyMatch::OfType(type), index) ? index : 0;
}

uint32_t CktIconsProperty::GetCustomIconIndex(const CktIconSignature& signature) const
{
    uint32_t index = 0;
    return FindIcon(CktIconsPropertyMatch::OfSignature(signature), index) ? index : 0;
}

// Does not look for duplicates; the add operations do that first. With three icons, inserting at 1
// returns 1, while inserting at 7, or passing insert as false, appends and returns 3.
uint32_t CktIconsProperty::InsertIcon(CktIcon* icon, bool insert, uint32_t index)
{
    const uint32_t count = m_icons.GetCount();
    const uint32_t at = insert && index < count ? index : count;
    BeforeValuePropertyModified();
    m_icons.InsertTypedElementAt(at, icon);
    AfterValuePropertyModified();
    return at;
}

uint32_t CktIconsProperty::AddStockIcon(EktIconType type, bool insert, uint32_t index)
{
    // Tested before anything is created, so a repeated type makes no node and sends no
    // notification.
    if (HasStockIcon(type))
        return index;
    return InsertIcon(CktStockIcon::New(CktMapModelNewNodeContext(GetHost(), GetContext()), type), insert, index);
}

uint32_t CktIconsProperty::AddCustomIconImageObject(const CktIconSignature& signature, EktImageType imageType, CObject* image,
                                                    bool insert, uint32_t index)
{
    if (HasCustomIcon(signature))
        return index;
    // Outside a group the icon is still added, but its picture is not stored.
    if (CktIconsGroupProperty* group = GetIconsGroupProperty())
        group->AddCustomIconImageObject(signature, imageType, image);
    return InsertIcon(CktCustomIcon::New(CktMapModelNewNodeContext(GetHost(), GetContext()), signature), insert, index);
}

void CktIconsProperty::RemoveIconAt(uint32_t index)
{
    CktIcon* icon = m_icons.GetTypedElementAt(index);
    if (icon == nullptr)
        return;
    CktIconSignature signature;
    // The signature must be read now, because the icon is gone by the time its picture is removed.
    const bool custom = FindCustomIconAt(index, signature);
    BeforeValuePropertyModified();
    // Taken out of the array before it is deleted, so the list does not point to a deleted icon.
    m_icons.RemoveAt(index);
    icon->Delete();
    AfterValuePropertyModified();
    CktIconsGroupProperty* group = GetIconsGroupProperty();
    // An icon whose signature equals a default-constructed one has no picture removed.
    if (custom && signature != CktIconSignature() && group != nullptr)
        group->RemoveCustomIconImageObject(signature);
}

void CktIconsProperty::DeleteAllIcons()
{
    // Works by slot from the end, so empty slots go too and removals do not shift those still to
    // come. It sends no notifications itself; callers put it between theirs.
    for (uint32_t at = m_icons.GetSlotCount(); at-- > 0;) {
        CktIcon* icon = m_icons.GetTypedElementAt(at);
        m_icons.RemoveAt(at);
        if (icon != nullptr)
            icon->Delete();
    }
}

void CktIconsProperty::RemoveAllIcons()
{
    // Signatures are collected first, since deleting the icons loses them and the pictures are
    // removed only after the list change is complete.
    std::vector<CktIconSignature> signatures;
    for (uint32_t at = 0; at < m_icons.GetCount(); ++at) {
        CktIconSignature signature;
        if (FindCustomIconAt(at, signature))
            signatures.push_back(signature);
    }
    BeforeValuePropertyModified();
    DeleteAllIcons();
    AfterValuePropertyModified();
    CktIconsGroupProperty* group = GetIconsGroupProperty();
    for (const CktIconSignature& signature : signatures) {
        if (group != nullptr)
            group->RemoveCustomIconImageObject(signature);
    }
}

void CktIconsProperty::SetFrom(CktDataModelValueProperty* other)
{
    // Null, another class and the list itself are left to the base. Copying from itself would
    // otherwise delete the icons before they could be cloned.
    if (other == nullptr || other == this || !other->IsKindOf(&classCktIconsProperty)) {
        CktDataModelValueProperty::SetFrom(other);
        return;
    }
    auto* source = static_cast<CktIconsProperty*>(other);
    BeforeValuePropertyModified();
    DeleteAllIcons();
    CktDataModelValueProperty::SetFrom(other);
    // Each clone is appended, which keeps the source's order. Cloning gives this list icons of its
    // own, so deleting them later leaves the source intact.
    for (uint32_t at = 0; at < source->m_icons.GetCount(); ++at) {
        if (CktIcon* icon = source->m_icons.GetTypedElementAt(at))
            m_icons.InsertTypedElementAt(m_icons.GetCount(), static_cast<CktIcon*>(icon->Clone()));
    }
    AfterValuePropertyModified();
}
