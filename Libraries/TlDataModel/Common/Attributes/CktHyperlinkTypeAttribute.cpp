/*
 * Supplies three texts, the first of which, Unknown, is an ordinary entry: value 1, also given to
 * unmatched texts.
 */
#include "CktHyperlinkTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktHyperlinkTypeAttribute,
                               HyperlinkTypeTypeName, 1, 1, 0,
                               u"urn:corvane:Unknown",
                               u"urn:corvane:DocumentHyperlink",
                               u"urn:corvane:WebHyperlink")
