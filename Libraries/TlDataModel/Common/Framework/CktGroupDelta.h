// An ordered list of deltas, groups included, applied from the tail to the head to undo and
// from the head to the tail to redo. The application keeps one group per command, named
// after it in "Description".
#pragma once

#include "CString.h"
#include "CktDelta.h"
#include "CktXmlDirectElementList.h"
#include "Position.h"

class CktXmlSchemaGlobalElementMap;
class CktXmlStringAttribute;

class CktGroupDelta : public CktDelta {
    DECLARE_XML_COMPLEX_CLASS(CktGroupDelta, CktDelta)
    DECLARE_XML_GLOBAL_ELEMENT(CktGroupDelta)
    DECLARE_XML_DIRECT_NODES()
public:
    CktGroupDelta();
    ~CktGroupDelta() override;

    // An empty group with the description.
    static CktGroupDelta* New(CktXmlContext* context, const CString& description);

    CString GetDescription() const;
    bool IsEmpty() const;
    uint32_t GetCount() const;
    // Null positions for an empty group; the delta at the position, the position moving on.
    POSITION GetHeadDeltaPosition() const;
    POSITION GetTailDeltaPosition() const;
    CktDelta* GetNextDelta(POSITION& position) const;
    CktDelta* GetPrevDelta(POSITION& position) const;
    // Null for an empty group.
    CktDelta* GetHeadDelta() const;
    CktDelta* GetTailDelta() const;

    // Take the delta over. With skipEqual, a delta that records the same change as one the
    // group holds already is deleted instead, so the one recorded first is kept.
    void AddDeltaToTail(CktDelta* delta, bool skipEqual);
    void AddDeltaToHead(CktDelta* delta, bool skipEqual);
    // Take the first or last delta out of the group (null for an empty group); the caller owns it.
    CktDelta* RemoveHeadDelta();
    CktDelta* RemoveTailDelta();

    // Applies every delta in the order of the direction, with the same context; an unknown
    // direction applies nothing and answers false.
    bool Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
               CktDeltaHost* deltaHost) override;

protected:
    CktXmlDirectElementList<CktDelta> m_deltas;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_description;
};
