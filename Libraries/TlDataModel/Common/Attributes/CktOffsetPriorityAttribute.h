// An attribute of the Primitive type "OffsetPriority": an unsigned 32-bit number, read and written as by
// CktXmlUnsignedIntAttribute, without a range check; the class binds the type to a class of its own.
#pragma once

#include "CktXmlUnsignedIntAttribute.h"

class CktOffsetPriorityAttribute : public CktXmlUnsignedIntAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktOffsetPriorityAttribute, CktXmlUnsignedIntAttribute, CktXmlSchemaSimpleTypeMap)
};
