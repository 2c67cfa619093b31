/*
 * Gives the abstract filter base its runtime class and out-of-line destructor.
 */
#include "CktEventFilter.h"

IMPLEMENT_RUNTIME_CLASS(CktEventFilter, CObject)

CktEventFilter::~CktEventFilter() = default;
