/*
 * Sets out Automatic, Portrait and Landscape as values 1 to 3, with Automatic standing in for
 * unmatched texts.
 */
#include "CktPageOrientationAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPageOrientationAttribute,
                               PageOrientationTypeName, 1, 1, 0,
                               u"urn:corvane:Automatic",
                               u"urn:corvane:Portrait",
                               u"urn:corvane:Landscape")
