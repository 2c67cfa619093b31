/*
 * Lists PngImage, MetafileImage and IconImage as values 1 to 3, with PngImage as initial and
 * fallback value.
 */
#include "CktImageTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktImageTypeAttribute,
                               ImageTypeTypeName, 1, 1, 0,
                               u"urn:corvane:PngImage",
                               u"urn:corvane:MetafileImage",
                               u"urn:corvane:IconImage")
