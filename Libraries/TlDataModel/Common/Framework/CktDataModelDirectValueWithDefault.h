// A typed value whose null value reads as a default looked up through the document, starting
// from the source N (the style, the parent, the ancestors ...), optionally adjusted by a
// customizer of the owning element. The default found is cached until the value property
// invalidates its defaults cache: the value made from it here, the step that found it and its
// customizer's distance in the room the base leaves before the own value. The typed value it
// came from is not kept: it is looked up again when asked for.
#pragma once

#include "CktDataModelDirectValue.h"
#include "CktDataModelDirectValueDefaultsCustomizer.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

template <typename T, EktDefaultSource N, class A>
class CktDataModelDirectValueWithDefault : public CktDataModelDirectValue<T, A> {
    using Base = CktDataModelDirectValue<T, A>;

public:
    explicit CktDataModelDirectValueWithDefault(CktDataModelDirectValueDefaultsCustomizerInterface<T>* customizer = nullptr)
    {
        this->m_customizerOffset = CustomizerOffset(customizer);
        this->OnAfterInitializeValue();
    }
    ~CktDataModelDirectValueWithDefault() override = default;

    // The own value, else the default (looked up on first need).
    const T& Get() const
    {
        if (!this->IsNull())
            return this->GetValue();
        if (this->m_defaultSourceUsed == kDefaultSourceUsedNotLookedUp)
            InitializeDefaultDataModelDirectValueAndDefaultValue();
        return m_defaultValue;
    }
    // An own value, also when it equals the default.
    T Set(const T& value)
    {
        this->ClearTakenFromDefault();
        Base::SetValue(value);
        return Get();
    }
    void SetValue(const T& value)
    {
        this->ClearTakenFromDefault();
        Base::SetValue(value);
    }
    // No own value from now on: Get yields the default.
    void SetDefault() { this->SetNull(); }
    bool IsDefault() const { return this->IsTakenFromDefault() || this->IsNull(); }

    // The typed value that supplies the default; null when none was found.
    CktDataModelDirectValueBase* GetDefaultDataModelDirectValue() const
    {
        if (this->m_defaultSourceUsed == kDefaultSourceUsedNotLookedUp)
            InitializeDefaultDataModelDirectValueAndDefaultValue();
        EktDefaultSourceUsed used = kDefaultSourceUsedNone;
        CktDataModelDirectValueBase* found = FindDefault(used);
        return found != this ? found : nullptr;
    }

    // The default lookup: the typed value found and the value made from its effective value.
    void InitializeDefaultDataModelDirectValueAndDefaultValue() const
    {
        EktDefaultSourceUsed used = kDefaultSourceUsedNone;
        CktDataModelDirectValueBase* found = FindDefault(used);
        TakeDefault(found, used);
    }

    // Whether Get would look the default up in the style now, with no customizer to ask.
    bool WaitsForStyleDefault() const
    {
        return N == kDefaultSourceStyle && this->IsNull() && this->m_defaultSourceUsed == kDefaultSourceUsedNotLookedUp
               && this->m_customizerOffset == 0;
    }
    // Takes the typed value a lookup found as the default.
    void TakeDefault(CktDataModelDirectValueBase* found, EktDefaultSourceUsed used) const
    {
        if (found == this)
            found = nullptr;
        // Kept before the chain is followed, so that a chain that comes back here ends.
        this->m_defaultSourceUsed = static_cast<uint8_t>(used);
        this->NoteDefaultSource(found);
        if (used == kDefaultSourceUsedNone || found == nullptr)
            return;
        const T& value = *static_cast<const T*>(found->GetEffectiveValueStorage());
        CktDataModelDirectValueDefaultsCustomizerInterface<T>* customizer = GetCustomizer();
        m_defaultValue = customizer != nullptr ? customizer->CustomizeDefaultValue(value, used) : value;
    }

    // CktDataModelDirectValueBase
    void SetFrom(CktDataModelDirectValueBase* other, bool& changed) override
    {
        if (other->IsTakenFromDefault())
            return;
        if (!other->IsDirectValueNull())
            this->ClearTakenFromDefault();
        Base::SetFrom(other, changed);
    }
    void MergeWith(CktDataModelDirectValueBase* other, bool& changed) override
    {
        if (!other->IsDirectValueNull()) {
            this->ClearTakenFromDefault();
            Base::MergeWith(other, changed);
            return;
        }
        CktDataModelDirectValueBase* otherDefault = DefaultOf(other);
        Base::MergeWith(otherDefault != nullptr && !otherDefault->IsDirectValueNull() ? otherDefault : other, changed);
    }
    void SetFromDefaultOf(CktDataModelDirectValueBase* other, bool& changed) override
    {
        this->SetTakenFromDefault();
        CktDataModelDirectValueBase* otherDefault = DefaultOf(other);
        if (otherDefault != nullptr && !otherDefault->IsDirectValueNull())
            Base::SetFrom(otherDefault, changed);
    }
    void InvalidateDefaultsCache() const override { this->m_defaultSourceUsed = kDefaultSourceUsedNotLookedUp; }
    const void* GetEffectiveValueStorage() const override { return &Get(); }
    bool ReadsAsSameAs(const CktDataModelDirectValueBase* other, bool sources) const override
    {
        if (!Base::ReadsAsSameAs(other, sources))
            return false;
        const auto* same = static_cast<const CktDataModelDirectValueWithDefault*>(other);
        if (this->m_defaultSourceUsed != same->m_defaultSourceUsed || !this->IsEqual(m_defaultValue, same->m_defaultValue))
            return false;
        return !sources || KeptDefaultSource() == same->KeptDefaultSource();
    }
    size_t GetReadHash(bool sources) const override
    {
        const size_t source = sources ? reinterpret_cast<size_t>(KeptDefaultSource()) : 0;
        return Base::GetReadHash(sources) ^ (source * 31u + this->m_defaultSourceUsed);
    }

    void Suspend() override
    {
        Base::Suspend();
        m_defaultValue = T();
    }

    // The customizer given at construction; null for none.
    CktDataModelDirectValueDefaultsCustomizerInterface<T>* GetCustomizer() const
    {
        if (this->m_customizerOffset == 0)
            return nullptr;
        const char* self = reinterpret_cast<const char*>(this);
        return reinterpret_cast<CktDataModelDirectValueDefaultsCustomizerInterface<T>*>(const_cast<char*>(self + this->m_customizerOffset));
    }

private:
    // The lookup from the customized source.
    CktDataModelDirectValueBase* FindDefault(EktDefaultSourceUsed& used) const
    {
        CktDataModelDirectValueDefaultsCustomizerInterface<T>* customizer = GetCustomizer();
        const EktDefaultSource source = customizer != nullptr ? customizer->CustomizeDefaultSource(N) : N;
        return this->FindDefaultDataModelDirectValue(this->GetIndex(), source, used);
    }
    // The typed value the kept default comes from, looked up again; null while none is kept.
    const CktDataModelDirectValueBase* KeptDefaultSource() const
    {
        return this->m_defaultSourceUsed != kDefaultSourceUsedNotLookedUp ? GetDefaultDataModelDirectValue() : nullptr;
    }
    // A customizer is a member of the value's owner, so it is kept as its distance from the
    // value, which fits in room the value has spare.
    int16_t CustomizerOffset(const CktDataModelDirectValueDefaultsCustomizerInterface<T>* customizer) const
    {
        if (customizer == nullptr)
            return 0;
        const ptrdiff_t offset = reinterpret_cast<const char*>(customizer) - reinterpret_cast<const char*>(this);
        if (offset == 0 || offset < std::numeric_limits<int16_t>::min() || offset > std::numeric_limits<int16_t>::max())
            std::abort();  // not a member of the same owner
        return static_cast<int16_t>(offset);
    }

    // The default typed value of a typed value of this same instance.
    static CktDataModelDirectValueBase* DefaultOf(CktDataModelDirectValueBase* other)
    {
        return static_cast<CktDataModelDirectValueWithDefault*>(other)->GetDefaultDataModelDirectValue();
    }

    // The value first: a small one fills the room after the own value.
    mutable T m_defaultValue{};
};
