/*
 * Orders ten label shapes as values 1 to 10, from None to Line. None is an ordinary entry with its
 * own text, so a new attribute holds 1, not 0, and is written as "urn:corvane:None".
 */
#include "CktLabelFloatingTopicShapeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktLabelFloatingTopicShapeAttribute,
                               LabelFloatingTopicShapeTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:Rectangle",
                               u"urn:corvane:RoundedRectangle",
                               u"urn:corvane:Oval",
                               u"urn:corvane:Highlight",
                               u"urn:corvane:Image",
                               u"urn:corvane:Hexagon",
                               u"urn:corvane:Octagon",
                               u"urn:corvane:Circle",
                               u"urn:corvane:Line")
