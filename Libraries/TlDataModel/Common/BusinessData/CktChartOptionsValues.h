// The typed values of the chart options: the defaults a new or read options property takes
// for its absent values, and its emptiness (every value absent or holding its default).
// Included by the options' sources only.
#pragma once

#include "CktEnumeratedAttribute.h"

#include <type_traits>

namespace CktChartOptionsValues {

// Stores the default without a change: the property is being made.
template <class TValue>
void InitializeDefault(TValue& value, const typename TValue::ValueType& byDefault)
{
    if (value.IsNull())
        static_cast<typename TValue::AttributeMember&>(value).SetValue(byDefault);
}

// Absent, or the default as the program writes it; an enumeration text kept from a read
// that matched no value is content of its own.
template <class TValue>
bool HoldsDefault(const TValue& value, const typename TValue::ValueType& byDefault)
{
    if (value.IsNull())
        return true;
    if constexpr (std::is_base_of_v<CktEnumeratedAttribute, typename TValue::AttributeClass>) {
        const CktXmlTypedAttribute* attribute = value.FindTypedAttribute();
        if (attribute != nullptr && !attribute->GetText().IsEmpty())
            return false;
    }
    return value.GetValue() == byDefault;
}

template <class... TValues>
bool AllAbsent(const TValues&... values)
{
    return (values.IsNull() && ...);
}

template <class... TValues>
void RemoveAll(TValues&... values)
{
    (values.SetNull(), ...);
}

// The other's value, or absent as the other's.
template <class TValue>
void CopyFrom(TValue& value, const TValue& other)
{
    if (other.IsNull())
        value.SetNull();
    else
        value.SetValue(other.GetValue());
}

}  // namespace CktChartOptionsValues
