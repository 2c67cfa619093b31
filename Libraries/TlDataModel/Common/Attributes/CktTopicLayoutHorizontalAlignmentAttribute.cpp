/*
 * Binds the horizontal alignment of a topic layout to its three URN texts, with Center between
 * Left and Right.
 */
#include "CktTopicLayoutHorizontalAlignmentAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTopicLayoutHorizontalAlignmentAttribute,
                               TopicLayoutHorizontalAlignmentTypeName, 1, 1, 0,
                               u"urn:corvane:Left",
                               u"urn:corvane:Center",
                               u"urn:corvane:Right")
