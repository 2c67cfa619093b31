/*
 * Binds the vertical alignment of a topic layout to its three URN texts, with Center between Top
 * and Bottom.
 */
#include "CktTopicLayoutVerticalAlignmentAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTopicLayoutVerticalAlignmentAttribute,
                               TopicLayoutVerticalAlignmentTypeName, 1, 1, 0,
                               u"urn:corvane:Top",
                               u"urn:corvane:Center",
                               u"urn:corvane:Bottom")
