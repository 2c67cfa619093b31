/*
 * Binds the text and image position type to its four URN texts, each of which names the sides of
 * both text and image.
 */
#include "CktTopicTextAndImagePositionAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTopicTextAndImagePositionAttribute,
                               TopicTextAndImagePositionTypeName, 1, 1, 0,
                               u"urn:corvane:TextLeftImageRight",
                               u"urn:corvane:TextRightImageLeft",
                               u"urn:corvane:TextTopImageBottom",
                               u"urn:corvane:TextBottomImageTop")
