// A direct member that stands for one child element of its name. The element stands right
// after the member's marker in the owner's child list, so the node after the marker is the
// member's element exactly when it is a typed element of the member's name.
#pragma once

#include "CktXmlDirectNodeWithMarker.h"
#include "Position.h"

class CktXmlDirectElementBase : public CktXmlDirectNodeWithMarker {
public:
    CktXmlDirectElementBase() = default;
    ~CktXmlDirectElementBase() override;

    uint32_t GetDirectNodeType() const override;

    CktXmlTypedElement* GetTypedElement() const { return m_pElement; }
    // Where the member keeps its element: owners that address values of the element through
    // the member read it from there.
    CktXmlTypedElement* const* GetElementSlot() const { return &m_pElement; }
    bool IsNull() const { return m_pElement == nullptr; }
    // Puts the element in the member's place: an element there before is replaced (it leaves
    // the owner and is not deleted); null removes it.
    void SetTypedElement(CktXmlTypedElement* element);
    // The same for a pointer that was converted from a CktXmlTypedElement*.
    void InitializeVoidElement(void* element);

    // Record only; the owner's add and remove hooks call them.
    void AttachTypedElement(CktXmlTypedElement* element);
    CktXmlTypedElement* DetachTypedElement();

protected:
    CktXmlTypedElement* m_pElement = nullptr;

};
