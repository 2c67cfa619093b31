/*
 * Defines the construction and runtime class of a view, which stores its index.
 */
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktView, CObject)

CktView::CktView(uint32_t viewIndex) : m_viewIndex(viewIndex)
{
}

CktView::~CktView() = default;
