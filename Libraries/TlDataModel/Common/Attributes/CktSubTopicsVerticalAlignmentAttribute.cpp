/*
 * Binds the sub-topics vertical alignment type to its three URN texts, which are Left, Right and
 * Middle, with Middle last.
 */
#include "CktSubTopicsVerticalAlignmentAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSubTopicsVerticalAlignmentAttribute,
                               SubTopicsVerticalAlignmentTypeName, 1, 1, 0,
                               u"urn:corvane:Left",
                               u"urn:corvane:Right",
                               u"urn:corvane:Middle")
