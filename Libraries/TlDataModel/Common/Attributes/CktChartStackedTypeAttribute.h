// An attribute of the Primitive type "ChartStackedType":
// an EktChartStackedType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktChartStackedType.h"

class CktChartStackedTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktChartStackedTypeAttribute, EktChartStackedType)
};
