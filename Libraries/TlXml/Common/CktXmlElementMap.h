// An ordered map of every child element of an element by name, those of one name in child-list
// order when the map is made and in insertion order after.
#pragma once

#include "CRBMultiMap.h"
#include "CktXmlNameElementTraits.h"

class CktXmlContext;
class CktXmlElement;

class CktXmlElementMap : public CRBMultiMap<CktXmlName, CktXmlElement*, CktXmlNameElementTraits> {
public:
    CktXmlElementMap() : CRBMultiMap(10) {}
    // Kept in the small-block allocator's slabs.
    static void* operator new(size_t size);
    static void operator delete(void* memory);
    // The context of the first node held; null when empty.
    CktXmlContext* GetContext() const;
};
