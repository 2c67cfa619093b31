/*
 * Supplies the eight URN texts in which the style of sub-topic connections is written.
 */
#include "CktSubTopicsConnectionStyleAttribute.h"

#include "TlDataModelVocabulary.h"

// None has a text of its own, and the three elbow forms are separate values, fifth to seventh.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsConnectionStyleAttribute,
                               SubTopicsConnectionStyleTypeName, 2, 2, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:Straight",
                               u"urn:corvane:Arc",
                               u"urn:corvane:Curve",
                               u"urn:corvane:Elbow",
                               u"urn:corvane:RoundedElbow",
                               u"urn:corvane:ShearedElbow",
                               u"urn:corvane:Angle")
