// An attribute of the Primitive type "Unit": a 32-bit float, read and written as by
// CktXmlFloatAttribute; a length read beyond what a map can be laid out and drawn at is cut to
// the largest one. The class binds the type to a class of its own.
#pragma once

#include "CktXmlFloatAttribute.h"

#include <algorithm>
#include <cmath>

class CktUnitAttribute : public CktXmlFloatAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktUnitAttribute, CktXmlFloatAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktUnitAttribute;

    // Millimetres: well inside the 2^23 points that drawing coordinates can reach.
    static constexpr float kLargestLength = 1.0e6f;

    // A length as layout adds it: cut to the largest one either way, zero when not finite.
    static float Bounded(float length)
    {
        return std::isfinite(length) ? std::clamp(length, -kLargestLength, kLargestLength) : 0.0f;
    }

    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
};
