/*
 * Defines the axes title format attribute through the shared macro, with five value names that
 * include None for the case without a format.
 */
#include "CktAxesTitleFormatAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktAxesTitleFormatAttribute,
                               AxesTitleFormatTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:Number",
                               u"urn:corvane:Currency",
                               u"urn:corvane:Scientific",
                               u"urn:corvane:Percentage")
