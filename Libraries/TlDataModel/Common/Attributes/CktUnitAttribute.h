// An attribute of the Primitive type "Unit": a 32-bit float, read and written as by
// CktXmlFloatAttribute; a length read beyond what a map can be laid out and drawn at is cut to
// the largest one. The class binds the type to a class of its own.
#pragma once

#include "CktXmlFloatAttribute.h"

class CktUnitAttribute : public CktXmlFloatAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktUnitAttribute, CktXmlFloatAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktUnitAttribute;

    // Millimetres: well inside the 2^23 points that drawing coordinates can reach.
    static constexpr float kLargestLength = 1.0e6f;

    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
};
