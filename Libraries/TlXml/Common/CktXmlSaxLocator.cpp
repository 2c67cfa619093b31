/*
 * Gives the abstract locator interface its out-of-line virtual destructor.
 */
#include "CktXmlSaxLocator.h"

CktXmlSaxLocator::~CktXmlSaxLocator() = default;
