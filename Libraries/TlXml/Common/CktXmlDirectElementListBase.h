// A direct member that stands for all child elements of its name, in document order. They
// stand in the owner's child list after the member's marker (begin) and before the marker
// that follows it (end; none for the open marker); the run is empty while the particle has
// no marker. Positions are the nodes themselves. The
// run holds only typed elements of the member's name and declared class: behind the open
// marker, elements of other undeclared names, comments and the like are passed over.
#pragma once

#include "CktXmlDirectNodeWithMarker.h"
#include "Position.h"

class CktXmlNode;

class CktXmlDirectElementListBase : public CktXmlDirectNodeWithMarker {
public:
    CktXmlDirectElementListBase() = default;
    ~CktXmlDirectElementListBase() override;

    uint32_t GetDirectNodeType() const override;
    // Iteration; null positions when the run is empty.
    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    // The element at the position; the position moves on (back), null past the end.
    CktXmlTypedElement* GetNextTypedElement(POSITION& position) const;
    CktXmlTypedElement* GetPrevTypedElement(POSITION& position) const;
    CktXmlTypedElement* GetTypedElementAt(POSITION position) const;
    CktXmlTypedElement* GetTypedElementsHead() const;
    CktXmlTypedElement* GetTypedElementsTail() const;
    uint32_t GetCount() const;
    bool IsEmpty() const;
    // The position of the element at an index; null when the run is not longer than it.
    POSITION FindIndex(uint32_t index) const;
    // Walks the owner's children from the start (the first child when null) to the element.
    POSITION FindTypedElement(CktXmlTypedElement* element, POSITION start = nullptr) const;
    // The element's position when it is an element of the run (a child of the owner of the
    // run's name and class), at once; null otherwise.
    POSITION PositionOfTypedElement(CktXmlTypedElement* element) const;
    // The element's index in the run; when it is not there, the run's length, with found
    // left as it was.
    uint32_t FindIndexOfTypedElement(CktXmlTypedElement* element, bool& found) const;

    // Changes, through the owner's child list (its hooks run). Each returns the new
    // element's position. A null position inserts first (after) or last (before).
    POSITION AddHeadTypedElement(CktXmlTypedElement* element);
    POSITION AddTailTypedElement(CktXmlTypedElement* element);
    POSITION InsertTypedElementAfter(POSITION position, CktXmlTypedElement* element);
    POSITION InsertTypedElementBefore(POSITION position, CktXmlTypedElement* element);
    // Replaces the element at the position; the old one leaves the owner, not deleted.
    void SetTypedElementAt(POSITION position, CktXmlTypedElement* element);
    // Removed elements leave the owner and are not deleted.
    void RemoveAt(POSITION position);
    CktXmlTypedElement* RemoveHeadTypedElement();
    CktXmlTypedElement* RemoveTailTypedElement();
    void RemoveHeadNoReturn();
    void RemoveTailNoReturn();
    CktXmlTypedElement* RemoveTypedElementsHead();
    CktXmlTypedElement* RemoveTypedElementsTail();
    void RemoveAll();
    // The two elements exchange places; each position keeps naming its element.
    void SwapElements(POSITION first, POSITION second);
    // These do nothing.
    void MoveToHead(POSITION position);
    void MoveToTail(POSITION position);
    void AttachTypedElement(CktXmlTypedElement* element);
    void DetachTypedElement(CktXmlTypedElement* element);

    // The marker (null without a content model or while it is not there) and the marker after
    // it (null for the open marker).
    POSITION GetBegin() const;
    POSITION GetEnd() const;

private:
    bool IsInRun(const CktXmlNode* node) const;
    // The first (last) element of the run from the node on (back), the node included.
    CktXmlNode* ForwardFrom(CktXmlNode* node) const;
    CktXmlNode* BackwardFrom(CktXmlNode* node) const;
    CktXmlNode* GetFirstNode() const;
    CktXmlNode* GetLastNode() const;
};
