/*
 * Maps Hour, Day, Week and Month to values 1 to 4; new attributes and unmatched texts both get
 * Hour.
 */
#include "CktDurationUnitAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktDurationUnitAttribute,
                               DurationUnitTypeName, 1, 1, 0,
                               u"urn:corvane:Hour",
                               u"urn:corvane:Day",
                               u"urn:corvane:Week",
                               u"urn:corvane:Month")
