/*
 * Supplies the runtime class record and the out-of-line constructor and destructor; the list
 * behaviour comes from CktCollection.
 */
#include "CktDataModelPropertyCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktDataModelPropertyCollection, CObject)

CktDataModelPropertyCollection::CktDataModelPropertyCollection() = default;

CktDataModelPropertyCollection::~CktDataModelPropertyCollection() = default;
