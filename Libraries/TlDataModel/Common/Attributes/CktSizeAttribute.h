// An attribute of the Primitive type "Size": a 32-bit float, read and written as by
// CktUnitAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktUnitAttribute.h"

class CktSizeAttribute : public CktUnitAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktSizeAttribute, CktUnitAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktSizeAttribute;
};
