// A direct element member over the class of its element.
//
//   CktXmlDirectElement<CktTopicText> m_text;
#pragma once

#include "CktXmlDirectElementBase.h"

template <class T>
class CktXmlDirectElement : public CktXmlDirectElementBase {
public:
    using ElementClass = T;

    // The type map the member is bound with (the element class's).
    static const CktXmlSchemaTypeMap* GetDeclaredTypeMap() { return T::GetThisSchemaTypeMap(); }

    T* GetTypedElement() const { return static_cast<T*>(CktXmlDirectElementBase::GetTypedElement()); }
    void SetTypedElement(T* element) { CktXmlDirectElementBase::SetTypedElement(element); }
};
