// What code that knows only the interface reaches of a property that holds a list of objects.
// Each operation answers false and changes nothing for an object of a class the list does not
// take.
#pragma once

#include <cstdint>

class CktDataModelObject;

class CktDataModelObjectsPropertyInternal {
public:
    virtual ~CktDataModelObjectsPropertyInternal() = default;

    // Index 0 is the head; 0xFFFFFFFF or an index at or past the end is the tail; any other
    // index goes before the object now at that position (counting objects only).
    virtual bool TryToInsertBefore(uint32_t index, CktDataModelObject* object) = 0;
    virtual bool TryToInsertAfter(uint32_t index, CktDataModelObject* object) = 0;
    virtual bool TryToAddHead(CktDataModelObject* object) = 0;
    virtual bool TryToAddTail(CktDataModelObject* object) = 0;
};
