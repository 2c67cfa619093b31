/*
 * Binds the vertical growth direction of sub-topics to its four URN texts; AutomaticVertical
 * differs from the AutomaticHorizontal of the horizontal type.
 */
#include "CktSubTopicsVerticalGrowthDirectionAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsVerticalGrowthDirectionAttribute,
                               SubTopicsVerticalGrowthDirectionTypeName, 1, 1, 0,
                               u"urn:corvane:AutomaticVertical",
                               u"urn:corvane:Up",
                               u"urn:corvane:Down",
                               u"urn:corvane:UpAndDown")
