// What a value property sees of each of its typed values: the value's index within the
// property, the mixed and taken-from-default flags of editing several objects as one, the
// bracket around every change, and the lookup of the typed value that supplies its default.
// It is the attribute member's own base (one vtable for both); its flags share the member's
// flag byte, and its small fields fill the room before the member's value.
#pragma once

#include "CktXmlDirectAttributeBase.h"
#include "EktDefaultSource.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CktDataModelValueProperty;
class CktXmlTypedComplexElement;

class CktDataModelDirectValueBase : public CktXmlDirectAttributeBase {
public:
    static constexpr uint8_t MixedFlag = 0x01;
    static constexpr uint8_t TakenFromDefaultFlag = 0x02;
    static_assert(((MixedFlag | TakenFromDefaultFlag) & AttributeBoundFlag) == 0);

    CktDataModelDirectValueBase() = default;
    ~CktDataModelDirectValueBase() override;

    using CktXmlDirectNode::Initialize;

    // The value property that owns the typed value; null when no element on the way up is one.
    // Found from the owner when asked: the value keeps no pointer to it.
    CktDataModelValueProperty* GetContainingValueProperty()
    {
        return IsInitialized() ? FindContainingValueProperty(GetOwner()) : nullptr;
    }
    // Other is a typed value of the same kind at the same index of a property of the same
    // class; changed is shared by all typed values of one property during one pass: a value
    // that really changes opens the property's bracket when changed is still false and sets it.
    virtual void MergeWith(CktDataModelDirectValueBase* other, bool& changed) = 0;
    virtual void SetFrom(CktDataModelDirectValueBase* other, bool& changed) = 0;
    virtual void SetFromDefaultOf(CktDataModelDirectValueBase* other, bool& changed) = 0;
    virtual bool IsDirectValueNull() const = 0;
    virtual void InvalidateDefaultsCache() const = 0;
    // The address of the stored value (a value of the typed value's value type), and of the
    // value it stands for: its own value when present, else its default.
    virtual const void* GetDirectValueStorage() const = 0;
    virtual const void* GetEffectiveValueStorage() const = 0;
    // Other is a typed value of the same kind at the same index of a property of the same
    // class: whether both read alike now (own value, default found, its step and value, and with
    // the flag the typed value it is found in now), and a hash that agrees with it.
    virtual bool ReadsAsSameAs(const CktDataModelDirectValueBase* other, bool sources) const = 0;
    virtual size_t GetReadHash(bool sources) const = 0;

    // The typed values defaults were taken from while a record is set, each with the value that
    // took it: what a stand-in read when it was resolved, which the values keep no pointer to.
    using DefaultSources = std::vector<std::pair<const CktDataModelDirectValueBase*, const CktDataModelDirectValueBase*>>;
    static DefaultSources* SetDefaultSourcesRecord(DefaultSources* record);

    uint32_t GetIndex() const { return m_index; }
    bool IsMixed() const { return (m_memberFlags & MixedFlag) != 0; }
    bool IsTakenFromDefault() const { return (m_memberFlags & TakenFromDefaultFlag) != 0; }
    // The mixed and taken-from-default flags.
    uint8_t GetFlags() const { return m_memberFlags & (MixedFlag | TakenFromDefaultFlag); }
    // In a range's working copy: the value is left out of the write-back, each object keeps its own.
    void MarkMixed() { SetMixed(); }

    // Registers the value with its property and keeps the index it gets.
    void Initialize();
    // Index and flags to 0.
    void Uninitialize();
    void OnAfterInitializeValue() {}
    // The property's BeforeValuePropertyModified and AfterValuePropertyModified.
    void OnBeforeSetValue();
    void OnAfterSetValue();

    // The typed value of the given index in a property; null for a null property.
    CktDataModelDirectValueBase* FindDefaultDataModelDirectValueFromProperty(CktDataModelValueProperty* property, uint32_t index) const;
    // The typed value that supplies the default of the typed value of the given index of the
    // owning property, looked up from the source; used tells the last step consulted.
    CktDataModelDirectValueBase* FindDefaultDataModelDirectValue(uint32_t index, EktDefaultSource source,
                                                                 EktDefaultSourceUsed& used) const;

protected:
    // The owner element itself when it is a value property, else the nearest ancestor that is.
    static CktDataModelValueProperty* FindContainingValueProperty(CktXmlTypedComplexElement* owner);
    // Opens the property's bracket once per pass.
    void OpenBracket(bool& changed)
    {
        if (!changed) {
            OnBeforeSetValue();
            changed = true;
        }
    }
    void SetMixed() { m_memberFlags |= MixedFlag; }
    void ClearMixed() { m_memberFlags &= static_cast<uint8_t>(~MixedFlag); }
    void SetTakenFromDefault() { m_memberFlags |= TakenFromDefaultFlag; }
    void ClearTakenFromDefault() { m_memberFlags &= static_cast<uint8_t>(~TakenFromDefaultFlag); }
    // Notes a default taken while a record is set.
    void NoteDefaultSource(const CktDataModelDirectValueBase* found) const
    {
        if (s_pDefaultSources != nullptr)
            s_pDefaultSources->emplace_back(this, found);
    }

    static DefaultSources* s_pDefaultSources;

    // Of a typed value with a default: the step its cached default came from (an
    // EktDefaultSourceUsed), and its customizer's distance from the value (0 for none).
    mutable uint8_t m_defaultSourceUsed = kDefaultSourceUsedNotLookedUp;

private:
    uint16_t m_index = 0;

protected:
    int16_t m_customizerOffset = 0;
};
