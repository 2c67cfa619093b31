// A typed value of a value property: a direct attribute member (the value type T and the
// attribute class A that reads and writes it) joined with the change protocol. Every change
// is bracketed by the containing value property's BeforeValuePropertyModified and
// AfterValuePropertyModified; an assignment of the value already held changes nothing. It is
// only ever a base: of CktDataModelDirectValueSimple and CktDataModelDirectValueWithDefault.
#pragma once

#include "CktDataModelDirectValueBase.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedAttribute.h"

template <typename T, class A>
class CktDataModelDirectValue : public CktXmlDirectAttribute<T, A, CktDataModelDirectValueBase> {
public:
    using AttributeMember = CktXmlDirectAttribute<T, A, CktDataModelDirectValueBase>;

    CktDataModelDirectValue() = default;
    ~CktDataModelDirectValue() override = default;

    // The change-protocol assignment: nothing when the own value equals the new one.
    void SetValue(const T& value)
    {
        const T copy = value;
        this->ClearMixed();
        if (!this->IsNull() && IsEqual(this->GetValue(), copy))
            return;
        this->OnBeforeSetValue();
        AttributeMember::SetValue(copy);
        this->OnAfterSetValue();
    }
    T Set(const T& value)
    {
        SetValue(value);
        return this->GetValue();
    }
    // The change-protocol removal; notifies also when the value is null already. The storage
    // keeps its last value.
    void SetNull()
    {
        this->ClearMixed();
        this->OnBeforeSetValue();
        this->CktXmlDirectAttributeBase::SetNull(true);
        this->OnAfterSetValue();
    }

    // CktDataModelDirectValueBase
    void MergeWith(CktDataModelDirectValueBase* other, bool& changed) override
    {
        if (other->IsDirectValueNull()) {
            this->SetMixed();
            return;
        }
        const T& value = *static_cast<const T*>(other->GetDirectValueStorage());
        if (!this->IsNull() && IsEqual(this->GetValue(), value))
            return;
        this->SetMixed();
        this->OpenBracket(changed);
        AttributeMember::SetValue(value);
    }
    void SetFrom(CktDataModelDirectValueBase* other, bool& changed) override
    {
        this->ClearMixed();
        if (other->IsMixed())
            return;
        if (!other->IsDirectValueNull()) {
            const T& value = *static_cast<const T*>(other->GetDirectValueStorage());
            // The pair is of one class: the other's attribute may keep a text read that
            // matched no value of an enumeration, which is taken over with the value. A value
            // kept by the member alone has no text.
            auto* sourceValue = static_cast<CktDataModelDirectValue*>(other);
            const CString& sourceText = TextOf(sourceValue->FindTypedAttribute());
            if (!this->IsNull() && IsEqual(this->GetValue(), value) && sourceText == TextOf(this->FindTypedAttribute()))
                return;
            this->OpenBracket(changed);
            AttributeMember::SetValue(value);
            if (!sourceText.IsEmpty() || !TextOf(this->FindTypedAttribute()).IsEmpty())
                this->GetTypedAttribute()->Copy(sourceValue->GetTypedAttribute());
        } else if (!this->IsNull()) {
            this->OpenBracket(changed);
            this->CktXmlDirectAttributeBase::SetNull(true);
        }
    }
    void SetFromDefaultOf(CktDataModelDirectValueBase*, bool&) override {}
    bool IsDirectValueNull() const override { return this->IsNull(); }
    void InvalidateDefaultsCache() const override {}
    const void* GetDirectValueStorage() const override { return &this->GetValue(); }
    const void* GetEffectiveValueStorage() const override { return &this->GetValue(); }
    bool ReadsAsSameAs(const CktDataModelDirectValueBase* other, bool /*sources*/) const override
    {
        const auto* same = static_cast<const CktDataModelDirectValue*>(other);
        if (this->GetFlags() != same->GetFlags() || this->IsNull() != same->IsNull())
            return false;
        return this->IsNull() || IsEqual(this->GetValue(), same->GetValue());
    }
    size_t GetReadHash(bool /*sources*/) const override { return this->IsNull() ? 1 : 2; }

    // CktXmlDirectNode: registration with the containing value property.
    void AfterInitialize() override
    {
        AttributeMember::AfterInitialize();
        this->CktDataModelDirectValueBase::Initialize();
    }
    void Suspend() override
    {
        AttributeMember::Suspend();
        this->Uninitialize();
        this->InvalidateDefaultsCache();
    }
    void Resume() override
    {
        AttributeMember::Resume();
        this->CktDataModelDirectValueBase::Initialize();
    }

protected:
    // A float NaN is never equal, so assigning it always counts as a change.
    static bool IsEqual(const T& a, const T& b) { return !(a != b); }
    // The plain text of an attribute; empty for none.
    static const CString& TextOf(const CktXmlTypedAttribute* attribute)
    {
        static const CString none;
        return attribute != nullptr ? attribute->GetText() : none;
    }
    // Makes the attribute present and stores the value, without the change protocol.
    void StoreValue(const T& value) { AttributeMember::SetValue(value); }
    void RemoveValue() { this->CktXmlDirectAttributeBase::SetNull(true); }
};
