// "InkData": ink as opaque bytes, which the host turns into an image object for display. The
// property keeps the last image object it made and deletes it with itself.
#pragma once

#include "CktDataModelBinaryDataProperty.h"

class CObject;

class CktInkDataProperty : public CktDataModelBinaryDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkDataProperty, CktDataModelBinaryDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktInkDataProperty();
    ~CktInkDataProperty() override;

    // A fresh image object from the current bytes each call (the one made before is deleted);
    // the host's unknown image, not kept, when there are no bytes or the host makes none.
    CObject* GetInkObject();

protected:
    void OnBeforeDelete() override;

private:
    void DeleteInkObject();

    CObject* m_pInkObject = nullptr;
};
