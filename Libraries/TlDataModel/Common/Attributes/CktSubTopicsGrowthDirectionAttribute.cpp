/*
 * Binds the horizontal growth direction of sub-topics to its four URN texts; the automatic one
 * names its axis, unlike the structure's plain Automatic.
 */
#include "CktSubTopicsGrowthDirectionAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsGrowthDirectionAttribute,
                               SubTopicsGrowthDirectionTypeName, 1, 1, 0,
                               u"urn:corvane:AutomaticHorizontal",
                               u"urn:corvane:Left",
                               u"urn:corvane:Right",
                               u"urn:corvane:LeftAndRight")
