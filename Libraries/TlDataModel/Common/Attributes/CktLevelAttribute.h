// An attribute of the Primitive type "Level": an unsigned 32-bit number, read and written as by
// CktXmlUnsignedIntAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktXmlUnsignedIntAttribute.h"

class CktLevelAttribute : public CktXmlUnsignedIntAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktLevelAttribute, CktXmlUnsignedIntAttribute, CktXmlSchemaSimpleTypeMap)
};
