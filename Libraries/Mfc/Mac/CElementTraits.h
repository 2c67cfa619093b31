// How the containers hash, compare and order their elements and keys.
//   Hash(a)                   -> unsigned 32-bit; a hash map puts a key in bin Hash % bin count
//   CompareElements(a, b)     -> true when a and b are equal
//   CompareElementsOrdered(a, b) -> negative, 0 or positive as a sorts before, with or after b
// Integral types, enumerations and pointers hash by value; other types compare with == and <
// and need a specialisation to be hashed. The program's own key types specialise this template.
#pragma once

#include <cstdint>
#include <type_traits>

class CString;

template <typename T>
class CElementTraits {
public:
    static uint32_t Hash(const T& element)
    {
        if constexpr (std::is_enum_v<T>) {
            return HashIntegral(static_cast<std::underlying_type_t<T>>(element));
        } else if constexpr (std::is_integral_v<T>) {
            return HashIntegral(element);
        } else if constexpr (std::is_pointer_v<T>) {
            return HashBits(reinterpret_cast<uintptr_t>(element));
        } else {
            static_assert(sizeof(T) == 0, "no hash for this type: specialise CElementTraits");
            return 0;
        }
    }

    static bool CompareElements(const T& a, const T& b) { return a == b; }

    static int CompareElementsOrdered(const T& a, const T& b)
    {
        if constexpr (std::is_pointer_v<T>) {
            const uintptr_t left = reinterpret_cast<uintptr_t>(a);
            const uintptr_t right = reinterpret_cast<uintptr_t>(b);
            return left < right ? -1 : (right < left ? 1 : 0);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }

private:
    template <typename U>
    static uint32_t HashIntegral(U value)
    {
        if constexpr (std::is_same_v<U, bool>)
            return value ? 1u : 0u;
        else
            return HashBits(static_cast<std::make_unsigned_t<U>>(value));
    }

    // Values wider than 32 bits fold their upper half into the lower one.
    template <typename U>
    static uint32_t HashBits(U bits)
    {
        if constexpr (sizeof(U) > sizeof(uint32_t))
            return static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32);
        else
            return static_cast<uint32_t>(bits);
    }
};

// Strings compare and order with CString::Compare and hash over their UTF-16 units (those of
// the canonical decomposition when the text is not plain ASCII, as Compare finds canonically
// equivalent texts equal).
template <>
class CElementTraits<CString> {
public:
    static uint32_t Hash(const CString& element);
    static bool CompareElements(const CString& a, const CString& b);
    static int CompareElementsOrdered(const CString& a, const CString& b);
};
