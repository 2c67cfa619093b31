/*
 * Stores the document for derived binders and leaves the choice of processor to them.
 */
#include "CktDocumentCommandBinderBase.h"

IMPLEMENT_RUNTIME_CLASS(CktDocumentCommandBinderBase, CktCommandBinder)

CktDocumentCommandBinderBase::CktDocumentCommandBinderBase(CktDocument* document) : m_pDocument(document)
{
}

CktDocumentCommandBinderBase::~CktDocumentCommandBinderBase() = default;
