/*
 * Binds the text capitalization type to its five URN texts; None is a value with a text of its
 * own, in first place.
 */
#include "CktTextCapitalizationAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTextCapitalizationAttribute,
                               TextCapitalizationTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:SentenceStyle",
                               u"urn:corvane:BookTitleStyle",
                               u"urn:corvane:AllUpperCase",
                               u"urn:corvane:AllLowerCase")
