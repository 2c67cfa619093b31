/*
 * Numbers Bezier, Straight, Angled and Curved from 1 to 4; a text matching none of them reads as
 * Bezier.
 */
#include "CktLineShapeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktLineShapeAttribute,
                               LineShapeTypeName, 1, 1, 0,
                               u"urn:corvane:Bezier",
                               u"urn:corvane:Straight",
                               u"urn:corvane:Angled",
                               u"urn:corvane:Curved")
