// A direct attribute member over a value type and the typed attribute class that reads and
// writes it: the member keeps the value; the attribute, while present, keeps its value in
// the member. The member has no default and no change protocol: it is present exactly while
// the attribute exists.
//
//   CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
#pragma once

#include "CktXmlDirectAttributeBase.h"

#include <memory>
#include <type_traits>

template <typename TValue, class TAttribute>
class CktXmlDirectAttribute : public CktXmlDirectAttributeBase {
public:
    using ValueType = TValue;
    using AttributeClass = TAttribute;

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
        CktXmlDirectAttributeBase::Suspend();
    }

    // The value; it stays as it was when the attribute goes.
    const TValue& GetValue() const { return m_value; }
    // Makes the attribute present and sets the value.
    void SetValue(const TValue& value)
    {
        SetNull(false);
        m_value = value;
    }
    TAttribute* GetAttribute() const { return static_cast<TAttribute*>(GetTypedAttribute()); }

private:
    TValue m_value{};
};
