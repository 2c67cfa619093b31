// An attribute of the Primitive type "SubTopicsShapeWidthFactor": a 32-bit float, read and written as by
// CktXmlFloatAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktXmlFloatAttribute.h"

class CktSubTopicsShapeWidthFactorAttribute : public CktXmlFloatAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktSubTopicsShapeWidthFactorAttribute, CktXmlFloatAttribute, CktXmlSchemaSimpleTypeMap)
};
