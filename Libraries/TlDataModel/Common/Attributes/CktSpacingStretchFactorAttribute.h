// An attribute of the Primitive type "SpacingStretchFactor": a 32-bit float, read and written as by
// CktXmlFloatAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktXmlFloatAttribute.h"

class CktSpacingStretchFactorAttribute : public CktXmlFloatAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktSpacingStretchFactorAttribute, CktXmlFloatAttribute, CktXmlSchemaSimpleTypeMap)
};
