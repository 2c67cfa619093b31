// Reads and sets a typed attribute that keeps its value itself, with no direct member of the
// owner standing for it. The attribute counts only under its exact name and of its class (a
// plain attribute of the name holds no value); while absent the value reads as TValue{}.
#pragma once

#include "CktXmlAttribute.h"
#include "CktXmlElement.h"
#include "CktXmlName.h"

#include <utility>

template <typename TValue, class TAttribute>
struct CktXmlOwnAttributeValue {
    static TAttribute* Find(const CktXmlElement& owner, const CktXmlName& name)
    {
        CktXmlAttribute* attribute = nullptr;
        owner.GetAttributeMap().Lookup(name, attribute);
        return As(attribute);
    }

    static bool IsPresent(const CktXmlElement& owner, const CktXmlName& name) { return Find(owner, name) != nullptr; }

    static TValue Get(const CktXmlElement& owner, const CktXmlName& name)
    {
        TAttribute* attribute = Find(owner, name);
        return attribute != nullptr ? *static_cast<const TValue*>(attribute->GetValue()) : TValue{};
    }

    // Makes the attribute present through the owner's declaration of the name when absent.
    // Without a typed declaration the owner keeps nothing: a plain attribute made for this
    // call goes again.
    static void Set(CktXmlElement& owner, const CktXmlName& name, const TValue& value)
    {
        const CktXmlAttributeMap& attributes = std::as_const(owner).GetAttributeMap();
        CktXmlAttribute* attribute = nullptr;
        attributes.Lookup(name, attribute);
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

    static void Remove(const CktXmlElement& owner, const CktXmlName& name)
    {
        if (TAttribute* attribute = Find(owner, name))
            attribute->Delete();
    }

private:
    static TAttribute* As(CktXmlAttribute* attribute)
    {
        return attribute != nullptr && attribute->IsKindOf(TAttribute::GetThisClass()) ? static_cast<TAttribute*>(attribute)
                                                                                        : nullptr;
    }
};
