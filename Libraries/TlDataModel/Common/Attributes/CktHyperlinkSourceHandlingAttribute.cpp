/*
 * Ties CopySource, LinkToSource and KeepLink to values 1 to 3, with CopySource for new attributes
 * and unmatched texts.
 */
#include "CktHyperlinkSourceHandlingAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktHyperlinkSourceHandlingAttribute,
                               HyperlinkSourceHandlingTypeName, 1, 1, 0,
                               u"urn:corvane:CopySource",
                               u"urn:corvane:LinkToSource",
                               u"urn:corvane:KeepLink")
