// An attribute of the Primitive type "TaskPercentage": an unsigned 8-bit number, read and written as by
// CktXmlUnsignedByteAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktXmlUnsignedByteAttribute.h"

class CktTaskPercentageAttribute : public CktXmlUnsignedByteAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktTaskPercentageAttribute, CktXmlUnsignedByteAttribute, CktXmlSchemaSimpleTypeMap)
};
