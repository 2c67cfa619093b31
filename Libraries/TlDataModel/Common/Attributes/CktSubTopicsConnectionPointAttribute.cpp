/*
 * Binds the sub-topics connection point type to its four URN texts, in the order of the enum;
 * Outside and Inside are not adjacent.
 */
#include "CktSubTopicsConnectionPointAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsConnectionPointAttribute,
                               SubTopicsConnectionPointTypeName, 1, 1, 0,
                               u"urn:corvane:Center",
                               u"urn:corvane:Outside",
                               u"urn:corvane:Spread",
                               u"urn:corvane:Inside")
