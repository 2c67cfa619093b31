// "ImageData": one picture of a document: its encoded bytes, their format and, while the
// document is open, the platform image object the host decoded from them (owned and cached
// here). The base of the other picture-holding properties.
#pragma once

#include "CString.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelDirectValueSimple.h"
#include "EktImageType.h"

#include <cstdint>

class CObject;
class CktImageTypeAttribute;
class CktXmlStringAttribute;

class CktImageDataProperty : public CktDataModelBinaryDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktImageDataProperty, CktDataModelBinaryDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktImageDataProperty();
    ~CktImageDataProperty() override;

    // With bytes and a type, the object the host decodes (cached; with fallback the unknown
    // image when it cannot decode); without both, the default property's object, else null;
    // with only one of them, the unknown image with fallback, else null. Not the caller's.
    virtual CObject* GetImageObject(bool fallback);
    // Stores the picture as bytes the host writes, with its type and custom type; null empties
    // the picture. The caller keeps its object; the stored bytes are decoded when next asked.
    virtual void SetImageObject(EktImageType type, CObject* image, const CString& customType);
    // Deletes the cached object; the next GetImageObject decodes again.
    virtual void InvalidateImageObject();
    virtual CObject* GetUnknownImageObject();
    // The property whose picture stands in when this one has neither bytes nor type; none here.
    virtual CktImageDataProperty* FindDefaultImageDataProperty();
    // Handed to the host when the picture is written.
    virtual bool IsSavingImageObjectFlag();

    // The bytes, the type and the custom type go.
    void Empty() override;
    void SetFrom(CktDataModelValueProperty* other) override;
    void MergeWith(CktDataModelValueProperty* other) override;
    // Without picture of its own, the clone shows the default property's picture.
    CktDataModelValueProperty* CloneForMerge() override;

    // The slot of an alternate rendition; kept at run time only.
    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }

    CktDataModelDirectValueSimple<EktImageType, CktImageTypeAttribute> m_imageType;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_customImageType;

protected:
    void OnBeforeDelete() override;
    // Held by another value property (an alternate rendition), a change is one of the holder.
    void OnBeforeValuePropertyModified() override;
    void OnAfterValuePropertyModified() override;

private:
    void DeleteImageObject();
    CktDataModelValueProperty* GetHoldingValueProperty() const;

    CObject* m_pImageObject = nullptr;
    uint32_t m_arrayIndex = 0;
};
