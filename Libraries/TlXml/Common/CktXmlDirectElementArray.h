// A direct element array member over the class of its elements. The class keeps each
// element's index (GetArrayIndex, SetArrayIndex), usually in an index attribute.
//
//   CktXmlDirectElementArray<CktViewGroup> m_viewGroups;
#pragma once

#include "CktXmlDirectElementArrayBase.h"

template <class T>
class CktXmlDirectElementArray : public CktXmlDirectElementArrayBase {
    using Base = CktXmlDirectElementArrayBase;

public:
    using ElementClass = T;

    // The type map the member is bound with (the element class's).
    static const CktXmlSchemaTypeMap* GetDeclaredTypeMap() { return T::GetThisSchemaTypeMap(); }

    T* GetTypedElementAt(uint32_t index) const { return static_cast<T*>(Base::GetTypedElementAt(index)); }
    void SetTypedElementAt(uint32_t index, T* element) { Base::SetTypedElementAt(index, element); }
    void InsertTypedElementAt(uint32_t index, T* element) { Base::InsertTypedElementAt(index, element); }
    T* FindTypedElementToInsertBeforeAt(uint32_t index) const
    {
        return static_cast<T*>(Base::FindTypedElementToInsertBeforeAt(index));
    }
};
