// What a property reference is made of: the element name of the referenced property, the
// reference of the group that contains it (or none when the reference starts at the object),
// its index path, its type and the context in which a missing property is made. The XML
// element CktDataModelPropertyReference and the slots of the range supply these parts.
#pragma once

#include "CAtlArray.h"

#include <cstdint>

class CktDataModelPropertyReferenceBase;
class CktXmlContext;
class CktXmlName;
class CktXmlSchemaTypeMap;

class CktDataModelPropertyReferenceHost {
public:
    using CktIndexPath = CAtlArray<uint32_t>;

    virtual ~CktDataModelPropertyReferenceHost() = default;

    virtual const CktXmlName& GetQualifiedNameInternal() = 0;
    // Null for a shallow reference, which starts at the object.
    virtual CktDataModelPropertyReferenceBase* GetContainingReferenceInternal() = 0;
    // Entry 0 is the array index of the property; in a shallow reference the next entries are
    // those of its containing groups, innermost first.
    virtual const CktIndexPath& GetIndexPathInternal() = 0;
    // May be null.
    virtual const CktXmlSchemaTypeMap* GetReferencedSchemaTypeMapInternal() = 0;
    virtual CktXmlContext* GetContextInternal() = 0;
};
