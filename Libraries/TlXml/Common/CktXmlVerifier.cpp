/*
 * Gives the abstract verifier its runtime class, constructor and destructor.
 */
#include "CktXmlVerifier.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlVerifier, CktXmlService)

CktXmlVerifier::CktXmlVerifier(CktXmlContext* context) : CktXmlService(context) {}

CktXmlVerifier::~CktXmlVerifier() = default;
