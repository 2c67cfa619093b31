/*
 * Turns a result code into a thrown CAtlException, so control never returns to the caller.
 */
#include "CAtlException.h"

void AtlThrow(int32_t result)
{
    throw CAtlException(result);
}
