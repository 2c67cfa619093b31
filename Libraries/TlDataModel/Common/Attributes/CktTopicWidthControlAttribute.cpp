/*
 * Binds the topic width control type to its three URN texts, in the order FixedWidth, AutoWidth,
 * NoWrap.
 */
#include "CktTopicWidthControlAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTopicWidthControlAttribute,
                               TopicWidthControlTypeName, 1, 1, 0,
                               u"urn:corvane:FixedWidth",
                               u"urn:corvane:AutoWidth",
                               u"urn:corvane:NoWrap")
