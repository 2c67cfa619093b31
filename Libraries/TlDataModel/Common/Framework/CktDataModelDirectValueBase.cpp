/*
 * Links a typed value to the value property around it, which it finds by walking up the element
 * tree each time it is needed. Initialize registers the value and keeps its index; changes are
 * then announced to the property in a before and after pair. That index also drives the default
 * lookup: the owning property is asked for another property in one or two steps, and the value at
 * the same index there supplies the default. Until the value is initialized no property is found,
 * so registration, notification and lookup do nothing.
 */
#include "CktDataModelDirectValueBase.h"

#include "CRuntimeClass.h"
#include "CktDataModelValueProperty.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

// Null means that defaults are not recorded; NoteDefaultSource tests this on each call. The
// pointer is shared by all typed values.
CktDataModelDirectValueBase::DefaultSources* CktDataModelDirectValueBase::s_pDefaultSources = nullptr;

// The previous record is returned so that a caller can put it back when its own recording ends,
// which lets recordings nest. The record is not owned here and must stay alive while it is set.
CktDataModelDirectValueBase::DefaultSources* CktDataModelDirectValueBase::SetDefaultSourcesRecord(DefaultSources* record)
{
    DefaultSources* previous = s_pDefaultSources;
    s_pDefaultSources = record;
    return previous;
}

namespace CktDataModelDirectValueBaseDetail {

// Whether objects of the class are value properties. The answer never changes for a class, and
// values ask it on every change and default lookup, so the classes last asked are remembered:
// each slot holds a class record's address with the answer in its low bit (records are aligned).
static bool IsValuePropertyClass(const CRuntimeClass* runtimeClass)
{
    static std::atomic<uintptr_t> slots[64];
    const auto address = reinterpret_cast<uintptr_t>(runtimeClass);
    // The low four bits are dropped before the slot is picked: address 0x1230 gives 0x123, which
    // is 291, and 291 % 64 is slot 35. Classes whose addresses lie 0x400 apart share a slot, and
    // the last one asked replaces the other.
    std::atomic<uintptr_t>& slot = slots[(address >> 4) % std::size(slots)];
    const uintptr_t known = slot.load(std::memory_order_relaxed);
    // An unused slot holds 0 and so matches no real class. Address and answer travel in one word,
    // so relaxed order is enough: a thread reads a complete pair or misses and works the answer
    // out again.
    if ((known & ~uintptr_t{1}) == address)
        return (known & 1) != 0;
    const bool isProperty = runtimeClass->IsDerivedFrom(&CktDataModelValueProperty::classCktDataModelValueProperty);
    slot.store(address | (isProperty ? 1 : 0), std::memory_order_relaxed);
    return isProperty;
}

}  // namespace CktDataModelDirectValueBaseDetail

CktDataModelDirectValueBase::~CktDataModelDirectValueBase() = default;

CktDataModelValueProperty* CktDataModelDirectValueBase::FindContainingValueProperty(CktXmlTypedComplexElement* owner)
{
    for (CktXmlElement* element = owner; element != nullptr; element = element->GetParentElement()) {
        // The class test is what makes the downcast valid. It starts with the owner itself, so a
        // value declared directly in a value property ends the walk at once.
        if (CktDataModelDirectValueBaseDetail::IsValuePropertyClass(element->GetRuntimeClass()))
            return static_cast<CktDataModelValueProperty*>(element);
    }
    return nullptr;
}

void CktDataModelDirectValueBase::Initialize()
{
    if (CktDataModelValueProperty* property = GetContainingValueProperty()) {
        const uint32_t index = property->AddDataModelDirectValue(this);
        // 65535 still fits; 65536 would be cut to 0 and make this value pass for the first one, so
        // the process stops instead.
        if (index > std::numeric_limits<uint16_t>::max())
            std::abort();  // values are members of their property's elements: far fewer
        m_index = static_cast<uint16_t>(index);
    }
}

void CktDataModelDirectValueBase::Uninitialize()
{
    m_index = 0;
    // The flag byte is shared with the attribute member, so its bound flag has to survive; the
    // mixed and taken-from-default flags are cleared.
    m_memberFlags &= AttributeBoundFlag;
}

// Without a containing property the change simply goes unannounced. OpenBracket also calls this,
// once for a pass over several values, and does not make the closing call itself.
void CktDataModelDirectValueBase::OnBeforeSetValue()
{
    if (CktDataModelValueProperty* property = GetContainingValueProperty())
        static_cast<CktDataModelValuePropertyInternal*>(property)->BeforeValuePropertyModified();
}

void CktDataModelDirectValueBase::OnAfterSetValue()
{
    if (CktDataModelValueProperty* property = GetContainingValueProperty())
        static_cast<CktDataModelValuePropertyInternal*>(property)->AfterValuePropertyModified();
}

CktDataModelDirectValueBase* CktDataModelDirectValueBase::FindDefaultDataModelDirectValueFromProperty(
    CktDataModelValueProperty* property, uint32_t index) const
{
    // The property found may hold fewer values than the index asks for, which counts as no
    // default.
    if (property == nullptr || index >= property->GetDataModelDirectValueCount())
        return nullptr;
    return property->GetDataModelDirectValue(index);
}

CktDataModelDirectValueBase* CktDataModelDirectValueBase::FindDefaultDataModelDirectValue(uint32_t index, EktDefaultSource source,
                                                                                       EktDefaultSourceUsed& used) const
{
    used = kDefaultSourceUsedNone;
    // The cast is needed only because GetContainingValueProperty is not const; the value is not
    // changed here.
    CktDataModelValueProperty* owner = const_cast<CktDataModelDirectValueBase*>(this)->GetContainingValueProperty();
    if (owner == nullptr)
        return nullptr;
    CktDataModelValueProperty* found = nullptr;
    // The requested source is ignored in this case, and there is no second step.
    if (owner->IsDefaultsGroupContained()) {
        // A default of a style looks only at the more general defaults groups.
        found = owner->FindDefaultDataModelValuePropertyFromStyleSuperLevels(true, index);
        used = kDefaultSourceUsedStyle;
        return FindDefaultDataModelDirectValueFromProperty(found, index);
    }
    // First step: the part of the source before "Then" decides where to look. A source not listed
    // leaves the result null and used at none.
    switch (source) {
    case kDefaultSourceAncestors:
    case kDefaultSourceAncestorsThenStyle:
    case kDefaultSourceAncestorsThenParentStyle:
        found = owner->FindDefaultDataModelValuePropertyFromAncestors(true, index);
        used = kDefaultSourceUsedAncestors;
        break;
    case kDefaultSourceParent:
    case kDefaultSourceParentThenStyle:
    case kDefaultSourceParentThenParentStyle:
        found = owner->FindDefaultDataModelValuePropertyFromParent(true, index);
        used = kDefaultSourceUsedParent;
        break;
    case kDefaultSourceStyle:
        found = owner->FindDefaultDataModelValuePropertyFromStyle(true, index);
        used = kDefaultSourceUsedStyle;
        break;
    default:
        break;
    }
    // The second step runs only if the first found no property. With kDefaultSourceParentThenStyle
    // and nothing at the parent, the style is asked and used changes from parent to style, even if
    // the style has nothing either. With plain kDefaultSourceParent, used stays at parent and the
    // result is null.
    if (found == nullptr) {
        switch (source) {
        case kDefaultSourceParentThenStyle:
        case kDefaultSourceAncestorsThenStyle:
            found = owner->FindDefaultDataModelValuePropertyFromStyle(true, index);
            used = kDefaultSourceUsedStyle;
            break;
        case kDefaultSourceParentThenParentStyle:
        case kDefaultSourceAncestorsThenParentStyle:
            found = owner->FindDefaultDataModelValuePropertyFromParentStyle(true, index);
            used = kDefaultSourceUsedParentStyle;
            break;
        default:
            break;
        }
    }
    return FindDefaultDataModelDirectValueFromProperty(found, index);
}
