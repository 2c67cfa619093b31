/*
 * Defines the chart stacking attribute through the shared macro, with separate values for Stacked
 * and Stacked100Percent.
 */
#include "CktChartStackedTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktChartStackedTypeAttribute,
                               ChartStackedTypeName, 1, 1, 0,
                               u"urn:corvane:SideBySide",
                               u"urn:corvane:Stacked",
                               u"urn:corvane:Stacked100Percent")
