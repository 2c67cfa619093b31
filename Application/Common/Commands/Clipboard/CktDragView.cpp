/*
 * Defines the view's virtual destructor out of line, in one place.
 */
#include "CktDragView.h"

CktDragView::~CktDragView() = default;
