#include "CktPositiveCurrencyRepresentationAttribute.h"

#include "TlDataModelVocabulary.h"

// A value outside the table is written as the text of value 1.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPositiveCurrencyRepresentationAttribute,
                               PositiveCurrencyRepresentationTypeName, 1, 1, 1,
                               u"urn:corvane:SymbolNumber",
                               u"urn:corvane:NumberSymbol",
                               u"urn:corvane:SymbolSpaceNumber",
                               u"urn:corvane:NumberSpaceSymbol")
