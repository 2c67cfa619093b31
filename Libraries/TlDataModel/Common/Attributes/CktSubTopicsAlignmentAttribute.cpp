/*
 * Binds the sub-topics alignment type to its three URN texts; note that Center comes last, after
 * Top and Bottom.
 */
#include "CktSubTopicsAlignmentAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsAlignmentAttribute,
                               SubTopicsAlignmentTypeName, 1, 1, 0,
                               u"urn:corvane:Top",
                               u"urn:corvane:Bottom",
                               u"urn:corvane:Center")
