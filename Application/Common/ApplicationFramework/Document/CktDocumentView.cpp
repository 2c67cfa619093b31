/*
 * Gives the abstract view base its runtime class record and its out-of-line destructor.
 */
#include "CktDocumentView.h"

IMPLEMENT_RUNTIME_CLASS(CktDocumentView, CObject)

CktDocumentView::~CktDocumentView() = default;
