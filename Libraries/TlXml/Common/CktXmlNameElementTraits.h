// Key traits of CktXmlName in the hash maps and ordered maps. Ordered maps keyed by names
// yield their entries in the order in which the local names were first interned, names of
// one local name in the order in which their namespaces were first interned.
#pragma once

#include "CktXmlName.h"

#include <cstdint>

class CktXmlNameElementTraits {
public:
    static uint32_t Hash(const CktXmlName& name)
    {
        const uint32_t ns = name.GetNamespaceIndex();
        return (ns << 20) | ((ns >> 12) ^ name.GetLocalIndex());
    }

    static bool CompareElements(const CktXmlName& a, const CktXmlName& b) { return a == b; }

    static int CompareElementsOrdered(const CktXmlName& a, const CktXmlName& b)
    {
        if (a.GetLocalIndex() != b.GetLocalIndex())
            return a.GetLocalIndex() < b.GetLocalIndex() ? -1 : 1;
        if (a.GetNamespaceIndex() != b.GetNamespaceIndex())
            return a.GetNamespaceIndex() < b.GetNamespaceIndex() ? -1 : 1;
        return 0;
    }
};
