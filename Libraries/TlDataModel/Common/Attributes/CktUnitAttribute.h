// An attribute of the Primitive type "Unit": a 32-bit float, read and written as by
// CktXmlFloatAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktXmlFloatAttribute.h"

class CktUnitAttribute : public CktXmlFloatAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktUnitAttribute, CktXmlFloatAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktUnitAttribute;
};
