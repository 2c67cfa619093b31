// The common base of typed simple and typed complex elements, with the xsi:nil state of
// elements of a simple type.
#pragma once

#include "CktXmlElement.h"
#include "CktXmlTypedElementInternal.h"

class CktXmlTypedElement : public CktXmlElement, public CktXmlTypedElementInternal {
    DECLARE_CREATABLE_CLASS(CktXmlTypedElement)
public:
    CktXmlTypedElement();
    ~CktXmlTypedElement() override;

    // CktXmlTypedElementInternal: 0 and nothing here; data-model classes keep an index.
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;

    // xsi:nil, only for an element of a simple type: the state is kept in the nil field, to
    // which an xsi:nil boolean attribute is bound once the element has been nil.
    void SetNil(bool nil);
    // An xsi:nil attribute read from a document.
    void SetNilValue(const char16_t* text);

private:
    bool HasSimpleType() const;
    // The xsi:nil attribute bound to the nil field, made and added when there is none.
    CktXmlAttribute* BindNilAttribute();
};
