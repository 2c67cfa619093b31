// A direct element member over the class of an element most owners never have (see
// CktXmlDirectSparseElementBase).
//
//   CktXmlDirectSparseElement<CktBoundaryProperty> m_boundary;
#pragma once

#include "CktXmlDirectSparseElementBase.h"

template <class T>
class CktXmlDirectSparseElement : public CktXmlDirectSparseElementBase {
public:
    using ElementClass = T;

    // The type map the member is bound with (the element class's).
    static const CktXmlSchemaTypeMap* GetDeclaredTypeMap() { return T::GetThisSchemaTypeMap(); }

    T* GetTypedElement() const { return static_cast<T*>(CktXmlDirectSparseElementBase::GetTypedElement()); }
    void SetTypedElement(T* element) { CktXmlDirectSparseElementBase::SetTypedElement(element); }
};
