// An attribute of the Primitive type "SeriesStyle":
// an EktSeriesStyleType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSeriesStyleType.h"

class CktSeriesStyleAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSeriesStyleAttribute, EktSeriesStyleType)
};
