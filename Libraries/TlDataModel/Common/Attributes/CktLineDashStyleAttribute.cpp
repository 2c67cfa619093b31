/*
 * Gives eight dash styles the values 1 to 8, Solid being initial and fallback value. A text's
 * position is its value, so LongDash, sixth in the list, reads as 6.
 */
#include "CktLineDashStyleAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktLineDashStyleAttribute,
                               LineDashStyleTypeName, 1, 1, 0,
                               u"urn:corvane:Solid",
                               u"urn:corvane:RoundDot",
                               u"urn:corvane:SquareDot",
                               u"urn:corvane:Dash",
                               u"urn:corvane:DashDot",
                               u"urn:corvane:LongDash",
                               u"urn:corvane:LongDashDot",
                               u"urn:corvane:LongDashDotDot")
