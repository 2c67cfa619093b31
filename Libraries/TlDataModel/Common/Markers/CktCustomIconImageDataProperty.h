// "CustomIconImageData": the picture of a custom icon, in a topic's icons group or in a custom
// icon marker, known by its signature. "Index" is its place in the group's pictures. Written
// into an archive, the bytes go into the part "ico/<signature as GUID>.ico", which every
// picture of the same signature shares. The host caches one decoded image per signature.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktIconSignature.h"
#include "CktImageDataProperty.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

class CktIconSignatureAttribute;
class CktIconsGroupProperty;
class CktXmlUnsignedIntAttribute;

class CktCustomIconImageDataProperty : public CktImageDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCustomIconImageDataProperty, CktImageDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static const char16_t IcoFileName[];          // "ico/"
    static const char16_t IcoFileDotExtension[];  // ".ico"

    CktCustomIconImageDataProperty();
    ~CktCustomIconImageDataProperty() override;

    // The icons group that holds the picture; null in a marker.
    CktIconsGroupProperty* GetIconsGroupProperty() const;

    // Each a change of the picture; the holding group then finds it under its new signature.
    void SetIconSignature(const CktIconSignature& signature);
    void SetIconSignatureNull();

    // The host's cached image of the signature, else the decoded picture (or the unknown
    // custom icon), a copy of which the host then caches. The flag is not used.
    CObject* GetImageObject(bool fallback) override;
    // Stores the picture (the custom type is not used) and gives the host a copy to cache
    // unless it holds one for the signature already.
    void SetImageObject(EktImageType type, CObject* image, const CString& customType) override;
    CObject* GetUnknownImageObject() override;

    // "ico/" + the signature's 16 bytes as GUID text + ".ico" (+ ".zencr").
    CString CreateUniqueFileName(bool encrypted) override;
    static bool IsIconPartFileName(const CString& name);
    bool IsReadablePartFileName(const CString& name) override;

    // The image data, then the signature.
    void Empty() override;
    void SetFrom(CktDataModelValueProperty* other) override;
    bool IsCoreAttributeName(const CktXmlName& name) override;
    // Undo and redo find a picture by its signature, or by its place while either has none.
    bool IsMatching() override;
    bool Match(CktDataModelProperty* model) override;
    void AfterMatchCreated(CktDataModelProperty* model) override;

    // "Index", set without notification.
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
    CktDataModelDirectValueSimple<CktIconSignature, CktIconSignatureAttribute> m_iconSignature;

protected:
    // Into an archive, adds the folder "ico/" once before the first picture's part.
    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;

private:
    void UpdateGroupIndex();
};
