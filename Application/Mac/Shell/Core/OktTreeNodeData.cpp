/*
 * Supplies the fallback order for data whose subclass defines none.
 */
#include "OktTreeNodeData.h"

int OktTreeNodeData::Compare(const OktTreeNodeData&) const
{
    return -1;
}
