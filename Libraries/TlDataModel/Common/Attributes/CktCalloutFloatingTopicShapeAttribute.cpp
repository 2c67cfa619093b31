/*
 * Defines the callout floating topic shape attribute through the shared macro, with eleven value
 * names.
 */
#include "CktCalloutFloatingTopicShapeAttribute.h"

#include "TlDataModelVocabulary.h"

// Rectangle and RectangleBalloon are separate values, as are RectangleBalloon and
// RoundedRectangleBalloon, so these names must be compared whole and not by a shared beginning or
// ending.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktCalloutFloatingTopicShapeAttribute,
                               CalloutFloatingTopicShapeTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:CalloutLine",
                               u"urn:corvane:RectangleBalloon",
                               u"urn:corvane:RoundedRectangleBalloon",
                               u"urn:corvane:OvalBalloon",
                               u"urn:corvane:ThoughtBubble",
                               u"urn:corvane:Highlight",
                               u"urn:corvane:Image",
                               u"urn:corvane:Rectangle",
                               u"urn:corvane:Hexagon",
                               u"urn:corvane:Octagon")
