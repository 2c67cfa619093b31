/*
 * Edits how the topics of a range arrange their sub-topics, along two routes. Distances,
 * connection point, connection style and alignment go through accessors that each pair a
 * horizontal with a vertical attribute, while the return to defaults goes through the member
 * functions of the base command. Every constructor ends in Initialize, which builds all five
 * accessors or none. A setter hands its value to an accessor and raises one shared flag; Execute
 * runs the base command first and applies the accessors only if that flag is up.
 */
#include "CktSubTopicsShapeCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktSubTopicsShapeCommand::CktSubTopicsShapeCommand(CktDocument* document)
    : CktRangeMemberCommand(document, ApplicationName(SubTopicsShapeElementName))
{
    Initialize();
}

CktSubTopicsShapeCommand::CktSubTopicsShapeCommand(CktDocument* document, CktDataModelRange* range)
    : CktRangeMemberCommand(document, range, ApplicationName(SubTopicsShapeElementName))
{
    Initialize();
}

CktSubTopicsShapeCommand::CktSubTopicsShapeCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangeMemberCommand(document, object, ApplicationName(SubTopicsShapeElementName))
{
    Initialize();
}

CktSubTopicsShapeCommand::~CktSubTopicsShapeCommand() = default;

void CktSubTopicsShapeCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SUBTOPICS_SHAPE"));
    // Without a working property all accessors stay null: the getters then return zero values, the
    // setters do nothing and Execute stops after the base command.
    if (GetWorkingProperty() == nullptr)
        return;
    // The accessors differ in type, so the lambda takes the concrete class from the unique_ptr it
    // is given. The horizontal name comes first and the vertical one second; swapped names would
    // send values to the wrong attribute.
    auto make = [this](auto& accessor, const char16_t* horizontal, const char16_t* vertical) {
        using Accessor = typename std::remove_reference_t<decltype(accessor)>::element_type;
        accessor = std::make_unique<Accessor>(m_pRange, m_propertyName, ApplicationName(horizontal), ApplicationName(vertical), false);
    };
    make(m_distanceFromParent, DistanceFromParentAttributeName, VerticalDistanceFromParentAttributeName);
    make(m_distanceBetweenSiblings, DistanceBetweenSiblingsAttributeName, VerticalDistanceBetweenSiblingsAttributeName);
    make(m_connectionPoint, SubTopicsConnectionPointAttributeName, VerticalSubTopicsConnectionPointAttributeName);
    make(m_connectionStyle, SubTopicsConnectionStyleAttributeName, VerticalSubTopicsConnectionStyleAttributeName);
    make(m_alignment, SubTopicsAlignmentAttributeName, SubTopicsAlignmentDualVerticalAttributeName);
}

namespace CktSubTopicsShapeCommandSupport {

// Falls back to a value-initialised result when the accessor was not built: 0.0f for a distance,
// the enumerator with value 0 for the enumerations.
template <class TAccessor>
auto Get(const std::unique_ptr<TAccessor>& accessor) -> std::remove_cvref_t<decltype(accessor->Get())>
{
    return accessor != nullptr ? accessor->Get() : std::remove_cvref_t<decltype(accessor->Get())>{};
}

}  // namespace CktSubTopicsShapeCommandSupport

float CktSubTopicsShapeCommand::GetDistanceFromParent() { return CktSubTopicsShapeCommandSupport::Get(m_distanceFromParent); }
float CktSubTopicsShapeCommand::GetDistanceBetweenSiblings() { return CktSubTopicsShapeCommandSupport::Get(m_distanceBetweenSiblings); }
EktSubTopicsConnectionPoint CktSubTopicsShapeCommand::GetConnectionPoint() { return CktSubTopicsShapeCommandSupport::Get(m_connectionPoint); }
EktSubTopicsConnectionStyle CktSubTopicsShapeCommand::GetConnectionStyle() { return CktSubTopicsShapeCommandSupport::Get(m_connectionStyle); }
EktSubTopicsAlignment CktSubTopicsShapeCommand::GetAlignment() { return CktSubTopicsShapeCommandSupport::Get(m_alignment); }

// The flag is raised only where an accessor exists. Without it Execute would leave the new
// distance in the accessor and never apply it; the other three setters follow the same pattern.
void CktSubTopicsShapeCommand::SetDistanceFromParent(float distance)
{
    if (m_distanceFromParent != nullptr) {
        m_dualEdited = true;
        m_distanceFromParent->Set(distance);
    }
}

void CktSubTopicsShapeCommand::SetDistanceBetweenSiblings(float distance)
{
    if (m_distanceBetweenSiblings != nullptr) {
        m_dualEdited = true;
        m_distanceBetweenSiblings->Set(distance);
    }
}

void CktSubTopicsShapeCommand::SetConnectionPoint(EktSubTopicsConnectionPoint point)
{
    if (m_connectionPoint != nullptr) {
        m_dualEdited = true;
        m_connectionPoint->Set(point);
    }
}

void CktSubTopicsShapeCommand::SetConnectionStyle(EktSubTopicsConnectionStyle style)
{
    if (m_connectionStyle != nullptr) {
        m_dualEdited = true;
        m_connectionStyle->Set(style);
    }
}

// Resets both orientations, whichever one the topics use now, so no own value reappears when the
// growth changes. Depth is left alone, and the accessor flag is not touched.
void CktSubTopicsShapeCommand::SetAllDefault()
{
    SetMemberDefault<&P::m_distanceFromParent>();
    SetMemberDefault<&P::m_verticalDistanceFromParent>();
    SetMemberDefault<&P::m_distanceBetweenSiblings>();
    SetMemberDefault<&P::m_verticalDistanceBetweenSiblings>();
    SetMemberDefault<&P::m_subTopicsConnectionPoint>();
    SetMemberDefault<&P::m_verticalSubTopicsConnectionPoint>();
    SetMemberDefault<&P::m_subTopicsConnectionStyle>();
    SetMemberDefault<&P::m_verticalSubTopicsConnectionStyle>();
    SetMemberDefault<&P::m_subTopicsAlignment>();
    SetMemberDefault<&P::m_subTopicsAlignmentDualVertical>();
    SetMemberDefault<&P::m_subTopicsShape>();
    SetMemberDefault<&P::m_subTopicsShapeWidthFactor>();
}

// Tests the same twelve members that SetAllDefault resets, so the two lists must be kept in step.
// One member that is not at its default is enough for true.
bool CktSubTopicsShapeCommand::HasOwnValues()
{
    return !(IsMemberDefault<&P::m_distanceFromParent>() && IsMemberDefault<&P::m_verticalDistanceFromParent>()
             && IsMemberDefault<&P::m_distanceBetweenSiblings>() && IsMemberDefault<&P::m_verticalDistanceBetweenSiblings>()
             && IsMemberDefault<&P::m_subTopicsConnectionPoint>() && IsMemberDefault<&P::m_verticalSubTopicsConnectionPoint>()
             && IsMemberDefault<&P::m_subTopicsConnectionStyle>() && IsMemberDefault<&P::m_verticalSubTopicsConnectionStyle>()
             && IsMemberDefault<&P::m_subTopicsAlignment>() && IsMemberDefault<&P::m_subTopicsAlignmentDualVertical>()
             && IsMemberDefault<&P::m_subTopicsShape>() && IsMemberDefault<&P::m_subTopicsShapeWidthFactor>());
}

void CktSubTopicsShapeCommand::Execute()
{
    // The base command runs before the accessors, so their values are written after whatever it
    // applies.
    CktRangeMemberCommand::Execute();
    // Connection style, connection point, the two distances, then the alignment; a topic
    // without the property gets an empty one first (the working copy would carry the values
    // of the other topics into it).
    if (m_connectionStyle != nullptr && m_dualEdited) {
        std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
        for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = objects->GetNext(pos);
            // The range may hold objects of other kinds, so the kind is checked before the cast.
            // The getter is called for its effect alone and its result is dropped.
            if (object->IsKindOf(&CktTopic::classCktTopic))
                static_cast<CktTopic*>(object)->GetSubTopicsShapeProperty();
        }
        // One null check on the connection style covers all five pointers, because Initialize sets
        // them together.
        m_connectionStyle->Apply();
        m_connectionPoint->Apply();
        m_distanceFromParent->Apply();
        m_distanceBetweenSiblings->Apply();
        m_alignment->Apply();
    }
}
