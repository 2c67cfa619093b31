/*
 * Supplies the nine URN texts in which the shape of a single sub-topic is written.
 */
#include "CktSubTopicShapeAttribute.h"

#include "TlDataModelVocabulary.h"

// None is a value with a text of its own, and it takes the first place, ahead of Line.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicShapeAttribute,
                               SubTopicShapeTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:Line",
                               u"urn:corvane:Rectangle",
                               u"urn:corvane:RoundedRectangle",
                               u"urn:corvane:Hexagon",
                               u"urn:corvane:Octagon",
                               u"urn:corvane:Circle",
                               u"urn:corvane:Oval",
                               u"urn:corvane:Image")
