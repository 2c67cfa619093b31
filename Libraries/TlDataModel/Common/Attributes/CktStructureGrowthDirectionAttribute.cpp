/*
 * Binds the structure growth direction type to its four URN texts; Left is first here, but second
 * in the sub-topics growth direction table.
 */
#include "CktStructureGrowthDirectionAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktStructureGrowthDirectionAttribute,
                               StructureGrowthDirectionTypeName, 4, 4, 0,
                               u"urn:corvane:Left",
                               u"urn:corvane:Right",
                               u"urn:corvane:LeftAndRight",
                               u"urn:corvane:Automatic")
