/*
 * Gives the abstract attribute interface its out-of-line virtual destructor.
 */
#include "CktXmlSaxAttributes.h"

CktXmlSaxAttributes::~CktXmlSaxAttributes() = default;
