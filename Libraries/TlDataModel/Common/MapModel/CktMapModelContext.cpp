/*
 * Chooses the context for new nodes; a null host, or one without a context, leads to the caller's
 * own, which is returned unchecked.
 */
#include "CktMapModelContext.h"

#include "CktDataModelHost.h"

CktXmlContext* CktMapModelNewNodeContext(CktDataModelHost* host, CktXmlContext* ownContext)
{
    CktXmlContext* context = host != nullptr ? host->GetContext() : nullptr;
    return context != nullptr ? context : ownContext;
}
