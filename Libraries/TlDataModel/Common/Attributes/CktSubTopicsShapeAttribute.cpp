/*
 * Supplies the seven URN texts in which the outline of a sub-topics group is written.
 */
#include "CktSubTopicsShapeAttribute.h"

#include "TlDataModelVocabulary.h"

// This table is separate from that of SubTopicShape, and the two have no text in common.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsShapeAttribute,
                               SubTopicsShapeTypeName, 1, 1, 0,
                               u"urn:corvane:Vertical",
                               u"urn:corvane:ConvexEllipse",
                               u"urn:corvane:ConcaveEllipse",
                               u"urn:corvane:ConvexCorner",
                               u"urn:corvane:ConcaveCorner",
                               u"urn:corvane:Inclined",
                               u"urn:corvane:Declined")
