/*
 * Throws a heap-allocated exception by pointer, with one fixed message text.
 */
#include "CMemoryException.h"

IMPLEMENT_RUNTIME_CLASS(CMemoryException, CException)

CMemoryException::CMemoryException() : CSimpleException(u"Out of memory exception") {}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}
