// An attribute whose value is a typed value of a simple schema type. The value is reached
// through an untyped pointer whose pointee type is fixed by the concrete class; it is either
// allocated on first use and owned, or attached from outside (a direct member's storage).
#pragma once

#include "CktXmlAttribute.h"
#include "CktXmlTypedAttributeInternal.h"

class CktXmlTypedAttribute : public CktXmlAttribute, public CktXmlTypedAttributeInternal {
    DECLARE_RUNTIME_CLASS(CktXmlTypedAttribute)
public:
    CktXmlTypedAttribute();
    ~CktXmlTypedAttribute() override;

    // The value, allocated (and owned) when there is none yet.
    void* GetValue();
    // The attribute keeps its value at that address.
    bool HoldsValueAt(const void* value) const { return m_pValue == value; }

    // CktXmlTypedAttributeInternal
    // Frees an owned value, then keeps the given one without owning it.
    void SetValue(void* value) override;
    void AttachValue(void* value) override;
    void DetachValue() override;
    bool IsImmutable() const override;
    void SetImmutable(bool immutable) override;

    // The value type of the class: a new zero or empty value, its release, assignment from
    // another value of the type, and the initial value set at creation.
    virtual void* AllocateValue() = 0;
    virtual void FreeValue(void* value) = 0;
    virtual void CopyValue(void* value);
    virtual void InitializeValue();

    // CktXmlAttributeInternal: the value, then the plain text when the source has one.
    void Copy(CktXmlAttribute* source) override;

protected:
    void OnAfterCreate() override;
    void OnBeforeDelete() override;
    uint32_t GetNodeTypeFlags() const override;

    // Frees an owned value and forgets the value. Concrete classes call it from their
    // destructors, where their own FreeValue is still the one that runs.
    void ReleaseValue();

private:
    void* m_pValue = nullptr;
};
