/*
 * Out-of-line members of the context stack; destroying it leaves the contexts alive.
 */
#include "CktXmlWritingContextsStack.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlWritingContextsStack, CObject)

CktXmlWritingContextsStack::CktXmlWritingContextsStack() : m_contexts(10) {}

CktXmlWritingContextsStack::~CktXmlWritingContextsStack() = default;
