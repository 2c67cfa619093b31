#include "CktNegativeCurrencyRepresentationAttribute.h"

#include "TlDataModelVocabulary.h"

// A value outside the table is written as the text of value 2.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktNegativeCurrencyRepresentationAttribute,
                               NegativeCurrencyRepresentationTypeName, 1, 2, 2,
                               u"urn:corvane:ParenthesisSymbolNumber",
                               u"urn:corvane:SignSymbolNumber",
                               u"urn:corvane:SymbolSignNumber",
                               u"urn:corvane:SymbolNumberSign",
                               u"urn:corvane:ParenthesisNumberSymbol",
                               u"urn:corvane:SignNumberSymbol",
                               u"urn:corvane:NumberSignSymbol",
                               u"urn:corvane:NumberSymbolSign",
                               u"urn:corvane:SignNumberSpaceSymbol",
                               u"urn:corvane:SignSymbolSpaceNumber",
                               u"urn:corvane:NumberSpaceSymbolSign",
                               u"urn:corvane:SymbolSpaceNumberSign",
                               u"urn:corvane:SymbolSpaceSignNumber",
                               u"urn:corvane:NumberSignSpaceSymbol",
                               u"urn:corvane:ParenthesisSymbolSpaceNumber",
                               u"urn:corvane:ParenthesisNumberSpaceSymbol")
