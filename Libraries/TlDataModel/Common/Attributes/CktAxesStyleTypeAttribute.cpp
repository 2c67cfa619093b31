/*
 * Defines the axes style attribute through the shared macro, with three value names:
 * ThreeDimensional, Math and Flat.
 */
#include "CktAxesStyleTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktAxesStyleTypeAttribute,
                               AxesStyleTypeName, 1, 1, 0,
                               u"urn:corvane:ThreeDimensional",
                               u"urn:corvane:Math",
                               u"urn:corvane:Flat")
