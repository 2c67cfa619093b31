/*
 * Binds the sub-topics growth type to its two URN texts, Horizontal before Vertical.
 */
#include "CktSubTopicsGrowthAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsGrowthAttribute,
                               SubTopicsGrowthTypeName, 1, 1, 0,
                               u"urn:corvane:Horizontal",
                               u"urn:corvane:Vertical")
