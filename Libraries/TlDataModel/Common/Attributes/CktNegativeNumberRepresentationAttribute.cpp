/*
 * Pairs four forms of negative numbers with values 1 to 4. An unmatched text reads as
 * AlwaysNegative; a value outside 1 to 4 has no table text.
 */
#include "CktNegativeNumberRepresentationAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktNegativeNumberRepresentationAttribute,
                               NegativeNumberRepresentationTypeName, 1, 1, 0,
                               u"urn:corvane:AlwaysNegative",
                               u"urn:corvane:RedNoNegative",
                               u"urn:corvane:BlackParenthesis",
                               u"urn:corvane:RedParenthesis")
