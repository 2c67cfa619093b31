/*
 * Sets up an empty stack; destroying it does not delete the contexts.
 */
#include "CktXmlReadingContextsStack.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlReadingContextsStack, CObject)

CktXmlReadingContextsStack::CktXmlReadingContextsStack() : m_contexts(10) {}

CktXmlReadingContextsStack::~CktXmlReadingContextsStack() = default;
