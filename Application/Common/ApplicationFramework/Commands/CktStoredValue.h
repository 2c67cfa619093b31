// Reading a typed value the way the document shows it: a value that is absent reads as its
// type's zero. The member keeps its last value when the attribute goes (an undone change, a
// removal), so reading it without the presence test would show that old value.
#pragma once

#include <type_traits>

template <class TValue>
auto CktStoredValue(const TValue& value)
{
    using T = std::remove_cvref_t<decltype(value.GetValue())>;
    return value.IsNull() ? T{} : value.GetValue();
}
