// A direct attribute member over a value type and the typed attribute class that reads and
// writes it: the member keeps the value; the attribute, while present, keeps its value in
// the member. The member has no default and no change protocol: it is present exactly while
// the attribute exists. A class that adds behaviour to every member of its kind gives its
// own base (derived from CktXmlDirectAttributeBase), so that the value sits after its fields.
//
//   CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
#pragma once

#include "CktXmlDirectAttributeBase.h"
#include "CktXmlTypedAttribute.h"

#include <memory>
#include <type_traits>

// An attribute class whose whole state, without plain text, is its value names itself
// KeptByMember: a direct member may then keep the value with no attribute object. A class
// derived from it says so again only when that holds for it too.
template <class TAttribute>
concept CktXmlAttributeKeptByMember = std::is_same_v<typename TAttribute::KeptByMember, TAttribute>;

template <typename TValue, class TAttribute, class TBase = CktXmlDirectAttributeBase>
class CktXmlDirectAttribute : public TBase {
    static_assert(std::is_base_of_v<CktXmlDirectAttributeBase, TBase>);

public:
    using ValueType = TValue;
    using AttributeClass = TAttribute;
    // This member part of a derived class: plain reads and writes, without what it adds.
    using AttributeMember = CktXmlDirectAttribute;

    // The type map the member is bound with (the attribute class's).
    static const CktXmlSchemaTypeMap* GetDeclaredTypeMap() { return TAttribute::GetThisSchemaTypeMap(); }

    void* GetValueStorage() override { return &m_value; }
    // The owner goes back to its pool: the value is as after construction.
    void Suspend() override
    {
        if constexpr (std::is_move_assignable_v<TValue>) {
            m_value = TValue{};
        } else {
            std::destroy_at(&m_value);
            std::construct_at(&m_value);
        }
        TBase::Suspend();
    }

    // The value; it stays as it was when the attribute goes.
    const TValue& GetValue() const { return m_value; }
    // Makes the attribute present and sets the value.
    void SetValue(const TValue& value)
    {
        this->SetNull(false);
        m_value = value;
    }
    TAttribute* GetAttribute() const { return static_cast<TAttribute*>(this->GetTypedAttribute()); }

    bool ReadHeldValue(const char16_t* text, CktXmlNodeReadingContext* context) override
    {
        static_assert(sizeof(TAttribute) != 0, "the attribute class is complete where the member is made");
        if constexpr (CktXmlAttributeKeptByMember<TAttribute>) {
            TAttribute& scratch = Scratch();
            scratch.AttachValue(&m_value);
            scratch.ReadValue(text, context);
            const bool held = scratch.GetText().IsEmpty() && scratch.IsReadValueUsable();
            scratch.DetachValue();
            scratch.ClearText();
            return held;
        } else {
            return TBase::ReadHeldValue(text, context);
        }
    }
    const char16_t* WriteHeldValue(CktXmlNodeWritingContext* context) override
    {
        if constexpr (CktXmlAttributeKeptByMember<TAttribute>) {
            TAttribute& scratch = Scratch();
            scratch.AttachValue(&m_value);
            const char16_t* text = scratch.WriteValue(context);
            scratch.DetachValue();
            return text;
        } else {
            return TBase::WriteHeldValue(context);
        }
    }
    void CopyHeldValue(CktXmlDirectAttributeBase* target) override
    {
        if constexpr (CktXmlAttributeKeptByMember<TAttribute>)
            *static_cast<TValue*>(target->GetValueStorage()) = m_value;
        else
            TBase::CopyHeldValue(target);
    }

private:
    // One attribute of the class that reads and writes held values in the member's place (the
    // document tree is worked on by one thread at a time).
    static TAttribute& Scratch()
    {
        static TAttribute* scratch = new TAttribute();
        return *scratch;
    }

    TValue m_value{};
};
