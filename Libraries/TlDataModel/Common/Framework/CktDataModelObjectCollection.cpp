#include "CktDataModelObjectCollection.h"

#include "CktDataModelObject.h"

IMPLEMENT_RUNTIME_CLASS(CktDataModelObjectCollection, CObject)

CktDataModelObjectCollection::CktDataModelObjectCollection() = default;

CktDataModelObjectCollection::~CktDataModelObjectCollection()
{
    // A view forgets its list: destroying it must not strip the document.
    if (m_deleteOnRemove && !IsView())
        RemoveAll();
}

void CktDataModelObjectCollection::RemoveAll()
{
    while (!IsEmpty()) {
        CktDataModelObject* object = RemoveHead();
        if (m_deleteOnRemove && object != nullptr)
            object->Delete();
    }
}
