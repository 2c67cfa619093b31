/*
 * Keeps deltas in the order they were made and replays them as one step, backwards to undo and
 * forwards to redo. Adding hands a delta to the group's element list, optionally dropping repeats,
 * and removing hands it back to the caller. As a group is itself a delta, groups nest, and Apply
 * recurses through them with one shared context and delta host.
 */
#include "CktGroupDelta.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktGroupDelta, ThoughtLoomDeltaNamespaceUri, GroupDeltaTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktGroupDelta, ThoughtLoomDeltaNamespaceUri, GroupDeltaElementName)

BEGIN_XML_DIRECT_NODES(CktGroupDelta)
    XML_DIRECT_NODE_NAMED(m_deltas, CktDelta::xmlElementNameCktDelta)
    XML_DIRECT_NODE(m_description, ThoughtLoomDeltaNamespaceUri, DescriptionAttributeName)
END_XML_DIRECT_NODES()

CktGroupDelta::CktGroupDelta() = default;

CktGroupDelta::~CktGroupDelta() = default;

CktGroupDelta* CktGroupDelta::New(CktXmlContext* context, const CString& description)
{
    CktGroupDelta* group = New(context);
    group->m_description.SetValue(description);
    return group;
}

CString CktGroupDelta::GetDescription() const
{
    // A group made without a description has a null attribute, which reads as an empty string.
    return m_description.IsNull() ? CString() : m_description.GetValue();
}

bool CktGroupDelta::IsEmpty() const
{
    return m_deltas.IsEmpty();
}

uint32_t CktGroupDelta::GetCount() const
{
    return m_deltas.GetCount();
}

POSITION CktGroupDelta::GetHeadDeltaPosition() const
{
    return m_deltas.GetHeadPosition();
}

POSITION CktGroupDelta::GetTailDeltaPosition() const
{
    return m_deltas.GetTailPosition();
}

CktDelta* CktGroupDelta::GetNextDelta(POSITION& position) const
{
    // The position is advanced by the call and becomes null after the last delta, which ends the
    // loops in this class.
    return m_deltas.GetNextTypedElement(position);
}

CktDelta* CktGroupDelta::GetPrevDelta(POSITION& position) const
{
    return m_deltas.GetPrevTypedElement(position);
}

CktDelta* CktGroupDelta::GetHeadDelta() const
{
    return m_deltas.GetTypedElementsHead();
}

CktDelta* CktGroupDelta::GetTailDelta() const
{
    return m_deltas.GetTypedElementsTail();
}

CktDelta* CktGroupDelta::RemoveHeadDelta()
{
    // The emptiness test comes first so that the list is never asked to remove an element it does
    // not have.
    return m_deltas.IsEmpty() ? nullptr : m_deltas.RemoveHeadTypedElement();
}

CktDelta* CktGroupDelta::RemoveTailDelta()
{
    return m_deltas.IsEmpty() ? nullptr : m_deltas.RemoveTailTypedElement();
}

void CktGroupDelta::AddDeltaToTail(CktDelta* delta, bool skipEqual)
{
    if (delta == nullptr)
        return;
    if (skipEqual) {
        for (POSITION pos = GetHeadDeltaPosition(); pos != nullptr;) {
            if (GetNextDelta(pos)->IsEqualTo(delta)) {
                // The group has taken the delta over, so it disposes of the repeat itself; the
                // caller must not use its pointer after an adding call with skipEqual.
                delta->Delete();
                return;
            }
        }
    }
    m_deltas.AddTailTypedElement(delta);
}

void CktGroupDelta::AddDeltaToHead(CktDelta* delta, bool skipEqual)
{
    if (delta == nullptr)
        return;
    if (skipEqual) {
        // The whole group is searched as in AddDeltaToTail, only starting from the other end.
        for (POSITION pos = GetTailDeltaPosition(); pos != nullptr;) {
            if (GetPrevDelta(pos)->IsEqualTo(delta)) {
                delta->Delete();
                return;
            }
        }
    }
    m_deltas.AddHeadTypedElement(delta);
}

bool CktGroupDelta::Apply(bool select, EktDeltaApplicationContext& context, EktDeltaApplicationDirection direction,
                          CktDeltaHost* deltaHost)
{
    // An empty group therefore succeeds in either direction.
    bool applied = true;
    if (direction == kDeltaApplicationRollback) {
        // Later changes may build on earlier ones, so they are undone first: deltas A, B, C run as
        // C, B, A.
        for (POSITION pos = GetTailDeltaPosition(); pos != nullptr;) {
            // A failure is noted without leaving the loop: if B fails, A is still rolled back and
            // the group answers false.
            if (!GetPrevDelta(pos)->Apply(select, context, direction, deltaHost))
                applied = false;
        }
    } else if (direction == kDeltaApplicationRollforward) {
        for (POSITION pos = GetHeadDeltaPosition(); pos != nullptr;) {
            if (!GetNextDelta(pos)->Apply(select, context, direction, deltaHost))
                applied = false;
        }
    } else {
        applied = false;
    }
    return applied;
}
