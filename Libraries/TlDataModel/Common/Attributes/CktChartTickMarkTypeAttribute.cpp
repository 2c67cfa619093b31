/*
 * Defines the tick mark attribute through the shared macro; its type name constant is
 * TickMarkTypeName, without the class name's Chart.
 */
#include "CktChartTickMarkTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktChartTickMarkTypeAttribute,
                               TickMarkTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:Outside",
                               u"urn:corvane:Inside",
                               u"urn:corvane:Cross")
