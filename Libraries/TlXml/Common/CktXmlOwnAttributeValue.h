// Reads and sets a typed attribute that keeps its value itself, with no direct member of the
// owner standing for it. The attribute counts only under its exact name and of its class (a
// plain attribute of the name holds no value); while absent the value reads as TValue{}.
// A name made held (Hold) keeps its values in the owner's attribute map without an attribute
// object while they fit: TValue is then an unsigned integer or a class with GetValue() and a
// constructor from uint64_t. A text is held only when it is exactly what writing the value gives
// (checked by writing it back, or by the class's static ReadWrittenForm(text, value) when it has one).
#pragma once

#include "CktXmlAttribute.h"
#include "CktXmlElement.h"
#include "CktXmlHeldAttributes.h"
#include "CktXmlName.h"

#include <cstdint>
#include <type_traits>
#include <utility>

template <typename TValue, class TAttribute>
struct CktXmlOwnAttributeValue {
    // From now on values of the name are held by their element where it declares the name
    // with TAttribute. Returns the name.
    static const CktXmlName& Hold(const CktXmlName& name)
    {
        CktXmlHeldAttributes::Hold(name, Codec());
        return name;
    }

    // The attribute object, made from a held value when held.
    static TAttribute* Find(CktXmlElement& owner, const CktXmlName& name)
    {
        const CktXmlAttributeMap::CPair* entry = owner.GetAttributeEntries().Lookup(name);
        if (entry == nullptr)
            return nullptr;
        return As(CktXmlAttributeMap::IsHeld(entry->m_value) ? owner.MakeHeldAttribute(name) : entry->m_value);
    }

    static bool IsPresent(const CktXmlElement& owner, const CktXmlName& name)
    {
        const CktXmlAttributeMap::CPair* entry = owner.GetAttributeEntries().Lookup(name);
        return entry != nullptr && (CktXmlAttributeMap::IsHeld(entry->m_value) || As(entry->m_value) != nullptr);
    }

    static TValue Get(const CktXmlElement& owner, const CktXmlName& name)
    {
        const CktXmlAttributeMap::CPair* entry = owner.GetAttributeEntries().Lookup(name);
        if (entry == nullptr)
            return TValue{};
        if (CktXmlAttributeMap::IsHeldValue(entry->m_value))
            return FromBits(CktXmlAttributeMap::HeldBits(entry->m_value));
        TAttribute* attribute = As(entry->m_value);
        return attribute != nullptr ? *static_cast<const TValue*>(attribute->GetValue()) : TValue{};
    }

    // Makes the attribute present through the owner's declaration of the name when absent.
    // Without a typed declaration the owner keeps nothing: a plain attribute made for this
    // call goes again.
    static void Set(CktXmlElement& owner, const CktXmlName& name, const TValue& value)
    {
        if (owner.HoldAttributeValue(name, TAttribute::GetThisClass(), ToBits(value)))
            return;
        const CktXmlAttributeMap& attributes = owner.GetAttributeEntries();
        CktXmlAttribute* attribute = owner.MakeHeldAttribute(name);
        if (attribute == nullptr) {
            // AddAttribute hands back one already there (of another spelling of the name)
            // without adding: only one this call added goes again.
            const size_t countBefore = attributes.GetCount();
            attribute = owner.AddAttribute(name);
            if (attribute != nullptr && As(attribute) == nullptr) {
                if (attributes.GetCount() > countBefore)
                    attribute->Delete();
                return;
            }
        }
        TAttribute* typed = As(attribute);
        if (typed == nullptr)
            return;
        if (!typed->GetText().IsEmpty())
            typed->ClearText();
        *static_cast<TValue*>(typed->GetValue()) = value;
    }

    static void Remove(CktXmlElement& owner, const CktXmlName& name)
    {
        owner.RemoveHeldAttributeValue(name);
        CktXmlAttribute* attribute = nullptr;
        owner.GetAttributeEntries().Lookup(name, attribute);
        if (TAttribute* typed = As(attribute))
            typed->Delete();
    }

private:
    static TAttribute* As(CktXmlAttribute* attribute)
    {
        return attribute != nullptr && !CktXmlAttributeMap::IsHeld(attribute) && attribute->IsKindOf(TAttribute::GetThisClass())
                   ? static_cast<TAttribute*>(attribute)
                   : nullptr;
    }

    static uint64_t ToBits(const TValue& value)
    {
        if constexpr (std::is_integral_v<TValue>)
            return static_cast<uint64_t>(value);
        else
            return value.GetValue();
    }
    static TValue FromBits(uint64_t bits)
    {
        if constexpr (std::is_integral_v<TValue>)
            return static_cast<TValue>(bits);
        else
            return TValue(bits);
    }

    // Reads and writes through one attribute of the class kept for the purpose.
    static TAttribute& Scratch()
    {
        static TAttribute* scratch = new TAttribute();
        return *scratch;
    }
    static bool ReadHeld(const char16_t* text, uint64_t& bits)
    {
        // A class that knows its written form reads it directly.
        if constexpr (requires(TValue value) { TAttribute::ReadWrittenForm(text, value); }) {
            TValue value{};
            if (!TAttribute::ReadWrittenForm(text, value))
                return false;
            bits = ToBits(value);
            return CktXmlAttributeMap::CanHold(bits);
        }
        TAttribute& scratch = Scratch();
        scratch.ReadValue(text, nullptr);
        if (!scratch.IsReadValueUsable())
            return false;
        bits = ToBits(*static_cast<const TValue*>(scratch.GetValue()));
        if (!CktXmlAttributeMap::CanHold(bits) || FromBits(bits) != *static_cast<const TValue*>(scratch.GetValue()))
            return false;
        const char16_t* written = scratch.WriteValue(nullptr);
        if (written == nullptr)
            return false;
        while (*written != 0 && *written == *text) {
            ++written;
            ++text;
        }
        return *written == *text;
    }
    static const char16_t* WriteHeld(uint64_t bits)
    {
        TAttribute& scratch = Scratch();
        *static_cast<TValue*>(scratch.GetValue()) = FromBits(bits);
        return scratch.WriteValue(nullptr);
    }
    static void StoreHeld(CktXmlAttribute* attribute, uint64_t bits)
    {
        *static_cast<TValue*>(static_cast<TAttribute*>(attribute)->GetValue()) = FromBits(bits);
    }
    static const CktXmlHeldAttributeCodec& Codec()
    {
        static const CktXmlHeldAttributeCodec codec{TAttribute::GetThisClass(), &ReadHeld, &WriteHeld, &StoreHeld};
        return codec;
    }
};
