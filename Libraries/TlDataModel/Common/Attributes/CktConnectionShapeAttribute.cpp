/*
 * Defines the connection shape attribute through the shared macro, with six value names; NoArrow
 * is a value of its own, so a line end without an arrow has an explicit name.
 */
#include "CktConnectionShapeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktConnectionShapeAttribute,
                               ConnectionShapeTypeName, 1, 1, 0,
                               u"urn:corvane:NoArrow",
                               u"urn:corvane:Arrow",
                               u"urn:corvane:OpenArrow",
                               u"urn:corvane:StealthArrow",
                               u"urn:corvane:DiamondArrow",
                               u"urn:corvane:OvalArrow")
