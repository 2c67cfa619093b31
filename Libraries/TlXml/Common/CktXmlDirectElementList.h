// A direct element list member over the class of its elements.
//
//   CktXmlDirectElementList<CktTopic> m_subTopics;
//   for (POSITION pos = m_subTopics.GetHeadPosition(); pos != nullptr;)
//       CktTopic* topic = m_subTopics.GetNextTypedElement(pos);
#pragma once

#include "CktXmlDirectElementListBase.h"

// Puts the element class on the untyped list: calls go to the base with the same arguments, and
// returned elements are cast to T. It adds no state, so the order and lifetime rules are those of
// the base. T must derive from CktXmlTypedElement without virtual inheritance, or the static_cast
// does not compile, and must offer a static GetThisSchemaTypeMap.
template <class T>
class CktXmlDirectElementList : public CktXmlDirectElementListBase {
    using Base = CktXmlDirectElementListBase;

public:
    using ElementClass = T;

    // The type map the member is bound with (the element class's).
    static const CktXmlSchemaTypeMap* GetDeclaredTypeMap() { return T::GetThisSchemaTypeMap(); }

    // Moves the position on to the following element, or to null at the end, and returns the one
    // it stood at.
    T* GetNextTypedElement(POSITION& position) const { return Typed(Base::GetNextTypedElement(position)); }
    T* GetPrevTypedElement(POSITION& position) const { return Typed(Base::GetPrevTypedElement(position)); }
    T* GetTypedElementAt(POSITION position) const { return Typed(Base::GetTypedElementAt(position)); }
    T* GetTypedElementsHead() const { return Typed(Base::GetTypedElementsHead()); }
    T* GetTypedElementsTail() const { return Typed(Base::GetTypedElementsTail()); }
    POSITION FindTypedElement(T* element, POSITION start = nullptr) const { return Base::FindTypedElement(element, start); }
    uint32_t FindIndexOfTypedElement(T* element, bool& found) const { return Base::FindIndexOfTypedElement(element, found); }

    POSITION AddHeadTypedElement(T* element) { return Base::AddHeadTypedElement(element); }
    POSITION AddTailTypedElement(T* element) { return Base::AddTailTypedElement(element); }
    POSITION InsertTypedElementAfter(POSITION position, T* element) { return Base::InsertTypedElementAfter(position, element); }
    POSITION InsertTypedElementBefore(POSITION position, T* element) { return Base::InsertTypedElementBefore(position, element); }
    void SetTypedElementAt(POSITION position, T* element) { Base::SetTypedElementAt(position, element); }
    // An empty list gives null, which the cast keeps as null.
    T* RemoveHeadTypedElement() { return Typed(Base::RemoveHeadTypedElement()); }
    T* RemoveTailTypedElement() { return Typed(Base::RemoveTailTypedElement()); }
    T* RemoveTypedElementsHead() { return Typed(Base::RemoveTypedElementsHead()); }
    T* RemoveTypedElementsTail() { return Typed(Base::RemoveTypedElementsTail()); }

private:
    // The cast is unchecked: it relies on the base walking over elements of the declared class
    // only.
    static T* Typed(CktXmlTypedElement* element) { return static_cast<T*>(element); }
};
