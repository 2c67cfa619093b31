// A direct attribute member over a value type and the typed attribute class that reads and
// writes it: the member keeps the value; the attribute, while present, keeps its value in
// the member. The member has no default and no change protocol: it is present exactly while
// the attribute exists. A class that adds behaviour to every member of its kind gives its
// own base (derived from CktXmlDirectAttributeBase), so that the value sits after its fields.
//
//   CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
#pragma once

#include "CktXmlDirectAttributeBase.h"

#include <memory>
#include <type_traits>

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

private:
    TValue m_value{};
};
