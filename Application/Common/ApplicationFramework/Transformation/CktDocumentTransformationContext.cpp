/*
 * Supplies the runtime class data and defaulted construction and destruction, with no state.
 */
#include "CktDocumentTransformationContext.h"

IMPLEMENT_RUNTIME_CLASS(CktDocumentTransformationContext, CObject)

CktDocumentTransformationContext::CktDocumentTransformationContext() = default;
CktDocumentTransformationContext::~CktDocumentTransformationContext() = default;
