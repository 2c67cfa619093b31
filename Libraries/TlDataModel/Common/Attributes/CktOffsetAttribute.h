// An attribute of the Primitive type "Offset": a 32-bit float, read and written as by
// CktUnitAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktUnitAttribute.h"

class CktOffsetAttribute : public CktUnitAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktOffsetAttribute, CktUnitAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktOffsetAttribute;
};
