// A direct member for one child element that most owners never have. It keeps no pointer to
// the element, only whether one may be there (in the entry pointer's spare bit): absent reads
// at once, and a present element is found behind the member's marker when asked.
#pragma once

#include "CktXmlDirectNodeWithMarker.h"

class CktXmlDirectSparseElementBase : public CktXmlDirectNodeWithMarker {
public:
    CktXmlDirectSparseElementBase() = default;
    ~CktXmlDirectSparseElementBase() override;

    uint32_t GetDirectNodeType() const override;

    CktXmlTypedElement* GetTypedElement() const { return GetSpareBit() ? FindTypedElement() : nullptr; }
    bool IsNull() const { return GetTypedElement() == nullptr; }
    // Puts the element in the member's place: an element there before is replaced (it leaves
    // the owner and is not deleted); null removes it.
    void SetTypedElement(CktXmlTypedElement* element);

    // Record only; the owner's add and remove hooks call them.
    void AttachTypedElement(CktXmlTypedElement* element);
    void DetachTypedElement(CktXmlTypedElement* element);

private:
    CktXmlTypedElement* FindTypedElement() const;
};
