/*
 * Defines the bar style attribute through the shared macro, with three value names: Square,
 * Cylinder and Cone.
 */
#include "CktBarStyleAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktBarStyleAttribute,
                               BarStyleTypeName, 1, 1, 0,
                               u"urn:corvane:Square",
                               u"urn:corvane:Cylinder",
                               u"urn:corvane:Cone")
