// "IconsGroup": the icons of a topic and the pictures of its custom icons, each picture kept
// once per signature and found by it through an index in memory (rebuilt whenever the pictures
// or their signatures change, and after reading).
#pragma once

#include "CAtlMap.h"
#include "CktDataModelGroupProperty.h"
#include "CktIconSignature.h"
#include "CktIconsGroupPropertyInternal.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "EktImageType.h"

#include <cstdint>

class CObject;
class CktCustomIconImageDataProperty;
class CktIconsProperty;

class CktIconsGroupProperty : public CktDataModelGroupProperty, public CktIconsGroupPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktIconsGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIconsGroupProperty();
    ~CktIconsGroupProperty() override;

    // The icon list, made on first request.
    CktIconsProperty* GetIconsProperty();
    // The icon list when it is there, else null; nothing is made.
    CktIconsProperty* FindIconsProperty() const;

    // Appends a picture of the signature, also when one is held already.
    void AddCustomIconImageObject(const CktIconSignature& signature, EktImageType type, CObject* image);
    // Empties and deletes the picture the index finds for the signature; nothing happens when
    // there is none.
    void RemoveCustomIconImageObject(const CktIconSignature& signature);
    // The picture's image; null when the group holds no picture of the signature.
    CObject* GetCustomIconImageObject(const CktIconSignature& signature);
    // The picture the index finds for the signature, or null.
    CktCustomIconImageDataProperty* FindCustomIconImageData(const CktIconSignature& signature);
    uint32_t GetCustomIconImageDataCount() const { return m_customIconImageData.GetCount(); }
    CktCustomIconImageDataProperty* GetCustomIconImageDataAt(uint32_t index) const;

    // CktIconsGroupPropertyInternal. Drops the pictures left empty (closing up the places of
    // those after them), then rebuilds the index.
    void UpdateCustomIconImageDatasBySignature() override;

protected:
    void OnAfterInitialize() override;
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    void OnAfterCloneFrom(CktXmlSimpleNode* source) override;
    void OnBeforeDelete() override;
    // Pictures left empty are not written, and those after them close up.
    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;

    CktXmlDirectElement<CktIconsProperty> m_icons;
    CktXmlDirectElementArray<CktCustomIconImageDataProperty> m_customIconImageData;

private:
    // The index alone, without dropping anything.
    void RebuildIndex();

    CAtlMap<CktIconSignature, CktCustomIconImageDataProperty*> m_bySignature;
};
