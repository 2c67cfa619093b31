// An attribute of the Primitive type "Transparency": an unsigned 32-bit number, read and written as by
// CktXmlUnsignedIntAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktXmlUnsignedIntAttribute.h"

class CktTransparencyAttribute : public CktXmlUnsignedIntAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktTransparencyAttribute, CktXmlUnsignedIntAttribute, CktXmlSchemaSimpleTypeMap)
};
