/*
 * Defines the virtual destructor through which callers delete base type views.
 */
#include "CktXmlNativeSchemaType.h"

CktXmlNativeSchemaType::~CktXmlNativeSchemaType() = default;
