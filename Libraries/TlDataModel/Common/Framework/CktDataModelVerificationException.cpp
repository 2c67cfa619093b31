/*
 * Gives the exception's virtual destructor its one out-of-line definition.
 */
#include "CktDataModelVerificationException.h"

CktDataModelVerificationException::~CktDataModelVerificationException() = default;
