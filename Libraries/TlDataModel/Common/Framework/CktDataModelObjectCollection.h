// A collection of document objects: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them unless told to delete what it
// removes.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktDataModelObject;

class CktDataModelObjectCollection : public CObject, public CktCollection<CktDataModelObject> {
    DECLARE_RUNTIME_CLASS(CktDataModelObjectCollection)
public:
    CktDataModelObjectCollection();
    template <class TElement>
    explicit CktDataModelObjectCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktDataModelObject>(view)
    {
    }
    // With the flag set, a standalone collection deletes its objects when it is destroyed.
    ~CktDataModelObjectCollection() override;

    bool IsDeletingOnRemove() const { return m_deleteOnRemove; }
    void SetDeletingOnRemove(bool deleteOnRemove) { m_deleteOnRemove = deleteOnRemove; }

    // Removes the head until the collection is empty, deleting each removed object when the
    // flag is set.
    void RemoveAll() override;

private:
    bool m_deleteOnRemove = false;
};
