/*
 * Edits the shape and the four margins of topics for three kinds: sub-topic, floating topic and
 * callout. Shape and margin values go through accessors that pair a horizontal with a vertical
 * attribute; defaults and images go through a working copy of the property, which is marked as
 * edited. Execute applies the edited working copies first and the accessors after them, remembers
 * the shapes in the document's command state, and resets margins of topics that left an image
 * shape. Two static functions translate between style levels and topic kinds.
 */
#include "CktTopicShapeCommand.h"

#include "CktCalloutFloatingTopicShapeAttribute.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktCommandStateManager.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktDualValueAccessor.h"
#include "CktLabelFloatingTopicShapeAttribute.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktSizeAttribute.h"
#include "CktSubTopicShapeAttribute.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktTopic.h"
#include "CktTopicShapeCommandState.h"
#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <vector>

namespace CktTopicShapeCommandSupport {

// Puts a local name into the application namespace. Property lookup compares whole names, so a
// name built without the namespace would not match.
CktXmlName ApName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(local));
}

// The shape pair of one kind, whatever its enumeration.
class CktShapeAccess {
public:
    // The typed accessors are owned and deleted through this base class, which needs the virtual
    // destructor.
    virtual ~CktShapeAccess() = default;
    virtual int32_t Get() = 0;
    virtual bool IsValueDefault() = 0;
    virtual void Set(int32_t shape) = 0;
    virtual void Reset() = 0;
    virtual void Apply() = 0;
    virtual void ForceOrientation(bool horizontal) = 0;
    virtual bool IsUsed() const = 0;
};

// Hides the enumeration of one kind behind int32_t, so the command can treat the three kinds
// alike. The cast in Set does not check the range; the caller must pass a value that belongs to
// this kind's enumeration.
template <typename TShape, class TAttribute>
class CktTypedShapeAccess : public CktShapeAccess {
public:
    CktTypedShapeAccess(CktDataModelRange* range, const CktXmlName& property, const char16_t* horizontal, const char16_t* vertical)
        : m_accessor(range, property, ApName(horizontal), ApName(vertical), false)
    {
    }
    int32_t Get() override { return m_accessor.Get(); }
    bool IsValueDefault() override { return m_accessor.IsValueDefault(); }
    void Set(int32_t shape) override { m_accessor.Set(static_cast<TShape>(shape)); }
    void Reset() override { m_accessor.Reset(); }
    void Apply() override { m_accessor.Apply(); }
    void ForceOrientation(bool horizontal) override { m_accessor.ForceOrientation(horizontal); }
    // A reset counts as use, just like a new value: Execute must prepare the topics' properties
    // for both.
    bool IsUsed() const override { return m_accessor.IsModified() || m_accessor.IsReset(); }

private:
    CktDualValueAccessor<TShape, kDefaultSourceStyle, TAttribute> m_accessor;
};

using CktMarginAccess = CktDualValueAccessor<float, kDefaultSourceStyle, CktSizeAttribute>;

// The position in this table is the side number used throughout: 0 left, 1 right, 2 top, 3 bottom.
// The vertical table and MarginOf must keep the same order.
const char16_t* const HorizontalMargins[4] = {LeftMarginAttributeName, RightMarginAttributeName, TopMarginAttributeName,
                                              BottomMarginAttributeName};
const char16_t* const VerticalMargins[4] = {VerticalLeftMarginAttributeName, VerticalRightMarginAttributeName,
                                            VerticalTopMarginAttributeName, VerticalBottomMarginAttributeName};

}  // namespace CktTopicShapeCommandSupport

// The accessors of one kind. Initialize fills the shape and all four margins before it stores the
// object, so a non-null entry in m_kinds can be used without checking its parts.
struct CktTopicShapeCommand::CktKindAccess {
    std::unique_ptr<CktTopicShapeCommandSupport::CktShapeAccess> m_shape;
    std::unique_ptr<CktTopicShapeCommandSupport::CktMarginAccess> m_margins[4];
};

namespace CktTopicShapeCommandSupport {

struct CktKindNames {
    const char16_t* m_element;
    const char16_t* m_shape;
    const char16_t* m_verticalShape;
};

// Indexed by kind, so the rows must stay in the order sub-topic, floating topic, callout, which
// KindType and VisitShapes also rely on.
const CktKindNames KindNames[3] = {
    {SubTopicShapeElementName, SubTopicShapeAttributeName, VerticalSubTopicShapeAttributeName},
    {LabelFloatingTopicShapeElementName, LabelFloatingTopicShapeAttributeName, VerticalLabelFloatingTopicShapeAttributeName},
    {CalloutFloatingTopicShapeElementName, CalloutFloatingTopicShapeAttributeName, VerticalCalloutFloatingTopicShapeAttributeName},
};

// Any number other than 0 and 1 is taken as callout, so a new kind needs a case of its own here
// and in VisitShapes.
const CktXmlSchemaTypeMap* KindType(int kind)
{
    switch (kind) {
    case 0:
        return CktSubTopicShapeProperty::GetThisSchemaTypeMap();
    case 1:
        return CktLabelFloatingTopicShapeProperty::GetThisSchemaTypeMap();
    default:
        return CktCalloutFloatingTopicShapeProperty::GetThisSchemaTypeMap();
    }
}

// The typed shape value of a shape property, by kind.
template <class TVisit>
void VisitShapes(CktTopicShapeProperty* property, int kind, TVisit&& visit)
{
    // The cast is unchecked: the property must be of the class that belongs to the kind. The
    // visitor receives the horizontal value first and the vertical one second, each with its own
    // type, hence the generic lambdas of the callers.
    switch (kind) {
    case 0:
        visit(static_cast<CktSubTopicShapeProperty*>(property)->m_subTopicShape,
              static_cast<CktSubTopicShapeProperty*>(property)->m_verticalSubTopicShape);
        break;
    case 1:
        visit(static_cast<CktLabelFloatingTopicShapeProperty*>(property)->m_labelFloatingTopicShape,
              static_cast<CktLabelFloatingTopicShapeProperty*>(property)->m_verticalLabelFloatingTopicShape);
        break;
    default:
        visit(static_cast<CktCalloutFloatingTopicShapeProperty*>(property)->m_calloutFloatingTopicShape,
              static_cast<CktCalloutFloatingTopicShapeProperty*>(property)->m_verticalCalloutFloatingTopicShape);
        break;
    }
}

// Picks a margin from a list of four horizontal entries followed by four vertical ones. Side 2
// gives index 2, the top margin, when horizontal, and index 6, the vertical top margin, otherwise.
// The side must be 0 to 3.
CktTopicShapeProperty::CktMargin* MarginOf(CktTopicShapeProperty* property, int side, bool horizontal)
{
    CktTopicShapeProperty::CktMargin* margins[8] = {&property->m_leftMargin,         &property->m_rightMargin,
                                                     &property->m_topMargin,          &property->m_bottomMargin,
                                                     &property->m_verticalLeftMargin, &property->m_verticalRightMargin,
                                                     &property->m_verticalTopMargin,  &property->m_verticalBottomMargin};
    return margins[side + (horizontal ? 0 : 4)];
}

// A topic's own shape property of the kind, or null; none is made.
CktTopicShapeProperty* FindShapeProperty(CktTopic* topic, int kind)
{
    // Walks the children instead of calling the topic's getters, because those create a missing
    // property and a mere look would then change the topic.
    const CktXmlName name = ApName(KindNames[kind].m_element);
    for (POSITION pos = topic->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = topic->GetNextChild(pos);
        // The element test must come before the cast, and the class test before the result is
        // returned as a shape property. The first match ends the search.
        if (node->IsElement() && static_cast<CktXmlElement*>(node)->GetName() == name
            && node->IsKindOf(&CktTopicShapeProperty::classCktTopicShapeProperty))
            return static_cast<CktTopicShapeProperty*>(node);
    }
    return nullptr;
}

// The shape the topic shows for the kind, in the variant that applies to it.
int32_t PresentShape(CktTopic* topic, int kind)
{
    // A topic without its own property reports 0, the same number GetShape gives when there is no
    // accessor.
    CktTopicShapeProperty* property = FindShapeProperty(topic, kind);
    if (property == nullptr)
        return 0;
    const bool horizontal = topic->IsNonSubTopicsAttributesHorizontal();
    int32_t shape = 0;
    VisitShapes(property, kind, [&](auto& plain, auto& vertical) { shape = horizontal ? plain.Get() : vertical.Get(); });
    return shape;
}

}  // namespace CktTopicShapeCommandSupport

// The three constructors differ only in where the range comes from; Initialize does the rest for
// all of them.
CktTopicShapeCommand::CktTopicShapeCommand(CktDocument* document) : CktRangeCommand(document, -1), CktObjectModelCommand(this)
{
    Initialize();
}

CktTopicShapeCommand::CktTopicShapeCommand(CktDocument* document, CktDataModelRange* range)
    : CktRangeCommand(document, range), CktObjectModelCommand(this)
{
    Initialize();
}

CktTopicShapeCommand::CktTopicShapeCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangeCommand(document, object), CktObjectModelCommand(this)
{
    Initialize();
}

CktTopicShapeCommand::~CktTopicShapeCommand() = default;

void CktTopicShapeCommand::Initialize()
{
    using namespace CktTopicShapeCommandSupport;
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TOPICSHAPE"));
    // All three kinds need a working property, or no accessor is built at all. The command can
    // still exist then: shapes and margins read as 0 and the accessor-based setters have no
    // effect.
    if (m_pRange == nullptr || !HasShape(kSubTopic) || !HasShape(kFloatingTopic) || !HasShape(kCallout))
        return;
    for (int kind = 0; kind < 3; ++kind) {
        auto access = std::make_unique<CktKindAccess>();
        const CktXmlName property = ApName(KindNames[kind].m_element);
        const CktKindNames& names = KindNames[kind];
        if (kind == kSubTopic)
            access->m_shape = std::make_unique<CktTypedShapeAccess<EktSubTopicShape, CktSubTopicShapeAttribute>>(
                m_pRange, property, names.m_shape, names.m_verticalShape);
        else if (kind == kFloatingTopic)
            access->m_shape = std::make_unique<CktTypedShapeAccess<EktLabelFloatingTopicShape, CktLabelFloatingTopicShapeAttribute>>(
                m_pRange, property, names.m_shape, names.m_verticalShape);
        else
            access->m_shape =
                std::make_unique<CktTypedShapeAccess<EktCalloutFloatingTopicShape, CktCalloutFloatingTopicShapeAttribute>>(
                    m_pRange, property, names.m_shape, names.m_verticalShape);
        for (int side = 0; side < 4; ++side)
            access->m_margins[side] = std::make_unique<CktMarginAccess>(m_pRange, property, ApName(HorizontalMargins[side]),
                                                                        ApName(VerticalMargins[side]), false);
        // Stored only once it is complete, which is why other methods test just this pointer.
        m_kinds[kind] = std::move(access);
    }
}

int32_t CktTopicShapeCommand::GetImageShape(EktKind kind)
{
    // The image shape has a separate constant for each kind. The braces turn both constants into
    // int32_t, so the two branches have one type.
    if (kind == kSubTopic)
        return kSubTopicShapeImage;
    return kind == kFloatingTopic ? int32_t{kLabelFloatingTopicShapeImage} : int32_t{kCalloutFloatingTopicShapeImage};
}

// Gives the range's working copy for the kind, or null without a range. Changes made to it reach
// the topics only if the kind is marked as edited, so use EditWorkingProperty for writing.
CktTopicShapeProperty* CktTopicShapeCommand::GetWorkingProperty(EktKind kind)
{
    if (m_pRange == nullptr)
        return nullptr;
    return static_cast<CktTopicShapeProperty*>(m_pRange->GetRangeDataModelValueProperty(
        CktTopicShapeCommandSupport::ApName(CktTopicShapeCommandSupport::KindNames[kind].m_element),
        CktTopicShapeCommandSupport::KindType(kind)));
}

// Marks the kind as edited so that Execute applies the working copy. The mark is set before the
// lookup and stays even if null is returned.
CktTopicShapeProperty* CktTopicShapeCommand::EditWorkingProperty(EktKind kind)
{
    m_edited[kind] = true;
    return GetWorkingProperty(kind);
}

bool CktTopicShapeCommand::HasShape(EktKind kind)
{
    return GetWorkingProperty(kind) != nullptr;
}

// Looks at both orientations, not just the one in use. The margin loop stops at the first own
// value it finds.
bool CktTopicShapeCommand::HasOwnValues(EktKind kind)
{
    CktTopicShapeProperty* property = GetWorkingProperty(kind);
    if (property == nullptr)
        return false;
    bool own = false;
    CktTopicShapeCommandSupport::VisitShapes(property, kind, [&](auto& plain, auto& vertical) {
        own = !plain.IsDefault() || !vertical.IsDefault();
    });
    for (int side = 0; side < 4 && !own; ++side)
        own = !CktTopicShapeCommandSupport::MarginOf(property, side, true)->IsDefault()
              || !CktTopicShapeCommandSupport::MarginOf(property, side, false)->IsDefault();
    // Data held by the property counts as an own value even when the shape and all margins are at
    // their defaults.
    return own || !property->IsDataNull();
}

// Touches only kinds that have own values, so the others are not marked as edited. The result
// tells the caller whether there is anything to execute.
bool CktTopicShapeCommand::SetAllShapesDefault()
{
    bool changed = false;
    for (EktKind kind : {kSubTopic, kFloatingTopic, kCallout}) {
        if (HasOwnValues(kind)) {
            SetShapeDefault(kind);
            changed = true;
        }
    }
    return changed;
}

// The sub-topic shape stands for all kinds here, although the accessors need all three.
bool CktTopicShapeCommand::CanExecute()
{
    return HasShape(kSubTopic);
}

int32_t CktTopicShapeCommand::GetShape(EktKind kind)
{
    return m_kinds[kind] != nullptr ? m_kinds[kind]->m_shape->Get() : 0;
}

// A kind without an accessor counts as default, in line with the 0 that GetShape returns for it.
bool CktTopicShapeCommand::IsShapeDefault(EktKind kind)
{
    return m_kinds[kind] == nullptr || m_kinds[kind]->m_shape->IsValueDefault();
}

void CktTopicShapeCommand::ClearShapeImage(EktKind kind)
{
    // Goes through the editing access, because an image removed from an unmarked working copy
    // would not be applied.
    if (CktTopicShapeProperty* property = EditWorkingProperty(kind))
        property->SetImageObject(kImageTypePngImage, nullptr, CString());
}

void CktTopicShapeCommand::SetShape(EktKind kind, int32_t shape)
{
    // An explicit choice turns off the remembered shapes, which would otherwise overwrite it in
    // Execute. The flag is cleared even if the kind has no accessor.
    m_useRememberedShapes = false;
    if (m_kinds[kind] == nullptr)
        return;
    m_kinds[kind]->m_shape->Set(shape);
    // Only the image shape keeps its image; choosing any other shape drops it.
    if (shape != GetImageShape(kind))
        ClearShapeImage(kind);
}

float CktTopicShapeCommand::GetMargin(EktKind kind, int side)
{
    return m_kinds[kind] != nullptr ? m_kinds[kind]->m_margins[side]->Get() : 0.0f;
}

// Writes through the accessor, so only the variant it works with is set, and the working copy is
// not marked as edited.
void CktTopicShapeCommand::SetMargin(EktKind kind, int side, float margin)
{
    m_useRememberedShapes = false;
    if (m_kinds[kind] != nullptr)
        m_kinds[kind]->m_margins[side]->Set(margin);
}

// Clears the margin in both orientations through the working copy, whereas SetMargin works through
// the accessor.
void CktTopicShapeCommand::SetMarginDefault(EktKind kind, int side)
{
    m_useRememberedShapes = false;
    if (CktTopicShapeProperty* property = EditWorkingProperty(kind)) {
        CktTopicShapeCommandSupport::MarginOf(property, side, true)->SetDefault();
        CktTopicShapeCommandSupport::MarginOf(property, side, false)->SetDefault();
    }
}

// Resets the shape and the four margins through the accessors and drops the image. ResetShapeOnly
// does the same but keeps the margins.
void CktTopicShapeCommand::ResetShape(EktKind kind)
{
    m_useRememberedShapes = false;
    if (m_kinds[kind] == nullptr)
        return;
    m_kinds[kind]->m_shape->Reset();
    for (auto& margin : m_kinds[kind]->m_margins)
        margin->Reset();
    ClearShapeImage(kind);
}

void CktTopicShapeCommand::ResetShapeOnly(EktKind kind)
{
    m_useRememberedShapes = false;
    if (m_kinds[kind] == nullptr)
        return;
    m_kinds[kind]->m_shape->Reset();
    ClearShapeImage(kind);
}

// Sets both variants of the shape and all eight margins to default in the working copy, then
// removes the image. The accessors are not involved, so this works whenever there is a working
// property.
void CktTopicShapeCommand::SetShapeDefault(EktKind kind)
{
    m_useRememberedShapes = false;
    CktTopicShapeProperty* property = EditWorkingProperty(kind);
    if (property == nullptr)
        return;
    CktTopicShapeCommandSupport::VisitShapes(property, kind, [](auto& plain, auto& vertical) {
        plain.SetDefault();
        vertical.SetDefault();
    });
    for (int side = 0; side < 4; ++side) {
        CktTopicShapeCommandSupport::MarginOf(property, side, true)->SetDefault();
        CktTopicShapeCommandSupport::MarginOf(property, side, false)->SetDefault();
    }
    property->SetImageObject(kImageTypePngImage, nullptr, CString());
}

void CktTopicShapeCommand::SetGrowthContext(uint32_t combinedGrowth)
{
    if (m_pRange == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    // This growth command is never executed. It is only asked which orientation the topics' own
    // attributes would have under the given growth, so that shape and margins land in the variant
    // that will apply.
    CktSubTopicsCombinedGrowthCommand growth(m_pDocument, objects.get());
    growth.SetCombinedGrowth(combinedGrowth);
    const bool horizontal = growth.IsOwnAttributesHorizontal();
    for (auto& kind : m_kinds) {
        if (kind == nullptr)
            continue;
        kind->m_shape->ForceOrientation(horizontal);
        for (auto& margin : kind->m_margins)
            margin->ForceOrientation(horizontal);
    }
}

void CktTopicShapeCommand::Execute()
{
    using namespace CktTopicShapeCommandSupport;
    if (m_pRange == nullptr)
        return;
    // The collection stays alive until the end of the method, while the list below is used several
    // times.
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    std::vector<CktTopic*> topics;
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object->IsKindOf(&CktTopic::classCktTopic))
            topics.push_back(static_cast<CktTopic*>(object));
    }
    // Topics whose shape of a kind is its image shape now.
    std::vector<CktTopic*> imageShaped[3];
    // Must be taken before anything is written: the last loop compares this state with the new one
    // to find the topics that have left the image shape.
    for (int kind = 0; kind < 3; ++kind)
        for (CktTopic* topic : topics)
            if (PresentShape(topic, kind) == GetImageShape(static_cast<EktKind>(kind)))
                imageShaped[kind].push_back(topic);

    // The state is optional. Without a document or a state manager the shapes are neither recalled
    // nor remembered.
    CktTopicShapeCommandState* state = nullptr;
    if (m_pDocument != nullptr && m_pDocument->GetCommandStateManager() != nullptr)
        state = static_cast<CktTopicShapeCommandState*>(
            m_pDocument->GetCommandStateManager()->GetCommandState(CktTopicShapeCommandState::GetThisClass()));
    // Runs only if no shape or margin setter was called before. The first SetShape clears the
    // flag, but the condition has been evaluated by then, so all three shapes are set. It has to
    // come before the loop below, since SetShape may mark a working copy as edited.
    if (m_useRememberedShapes && state != nullptr && HasShape(kSubTopic)) {
        SetShape(kSubTopic, state->m_subTopicShape);
        SetShape(kFloatingTopic, state->m_floatingTopicShape);
        SetShape(kCallout, state->m_calloutShape);
    }

    for (int kind = 0; kind < 3; ++kind) {
        // An unmarked working copy is not applied, so topics keep their own differing values for
        // that kind.
        if (m_edited[kind])
            m_pRange->ApplyDataModelValueProperty(ApName(KindNames[kind].m_element), KindType(kind));
        bool accessorsUsed = false;
        if (m_kinds[kind] != nullptr) {
            accessorsUsed = m_kinds[kind]->m_shape->IsUsed();
            for (auto& margin : m_kinds[kind]->m_margins)
                accessorsUsed = accessorsUsed || margin->IsModified() || margin->IsReset();
        }
        // The accessors write into the topics' own properties; a topic without one gets an
        // empty one (the working copy would carry the other topics' values into it).
        if (accessorsUsed) {
            // The results are dropped: the calls are here because each getter makes the property
            // when the topic lacks it.
            for (CktTopic* topic : topics) {
                if (kind == kSubTopic)
                    topic->GetSubTopicShapeProperty();
                else if (kind == kFloatingTopic)
                    topic->GetLabelFloatingTopicShapeProperty();
                else
                    topic->GetCalloutFloatingTopicShapeProperty();
            }
        }
    }
    // Starts after the working copies of all kinds are applied, so a shape or margin set through
    // an accessor is written on top of them.
    for (auto& kind : m_kinds) {
        if (kind == nullptr)
            continue;
        kind->m_shape->Apply();
        for (auto& margin : kind->m_margins)
            margin->Apply();
    }
    // Stores the shapes as the accessors report them after applying, for a later command that is
    // executed without explicit choices.
    if (state != nullptr && m_kinds[kSubTopic] != nullptr) {
        state->m_subTopicShape = GetShape(kSubTopic);
        state->m_floatingTopicShape = GetShape(kFloatingTopic);
        state->m_calloutShape = GetShape(kCallout);
    }
    for (int kind = 0; kind < 3; ++kind) {
        for (CktTopic* topic : imageShaped[kind]) {
            // Topics that still show the image shape keep their margins; only those that changed
            // to another shape go on.
            if (PresentShape(topic, kind) == GetImageShape(static_cast<EktKind>(kind)))
                continue;
            CktTopicShapeProperty* property = FindShapeProperty(topic, kind);
            if (property == nullptr)
                continue;
            // Only the four margins of the orientation that applies to the topic are reset; the
            // other four stay as they are. One pair of modification calls encloses all four
            // changes.
            const bool horizontal = topic->IsNonSubTopicsAttributesHorizontal();
            property->BeforeValuePropertyModified();
            for (int side = 0; side < 4; ++side)
                MarginOf(property, side, horizontal)->SetDefault();
            property->AfterValuePropertyModified();
        }
    }
}

// Turns a style level and a zero-based level index into a topic kind and level. An unknown style
// level gives kind 0 and leaves topicLevel as the caller had it, so the caller should initialise
// it.
void CktTopicShapeCommand::GetTopicKindFromStyleLevel(uint32_t styleLevel, uint32_t levelIndex, int32_t& kind, int32_t& topicLevel)
{
    kind = 0;
    // For style levels 1 to 6, odd means the top level 0 and even means a level from the index,
    // capped at 5. Style level 4 with index 2 gives kind 2, level 3; with index 7 the level would
    // be 8 and becomes 5; style level 3 gives kind 2, level 0.
    const auto pair = [&](int32_t pairKind) {
        kind = pairKind;
        topicLevel = styleLevel % 2 == 1 ? 0 : static_cast<int32_t>(std::min<uint32_t>(levelIndex + 1, 5));
    };
    switch (styleLevel) {
    case 1:
    case 2:
        pair(1);
        break;
    case 3:
    case 4:
        pair(2);
        break;
    case 5:
    case 6:
        pair(3);
        break;
    // Here the even number is the top level and the odd one carries the index, the reverse of the
    // pairs above, so the helper cannot be used.
    case 10:
        kind = 5;
        topicLevel = 0;
        break;
    case 11:
        kind = 5;
        topicLevel = static_cast<int32_t>(std::min<uint32_t>(levelIndex + 1, 5));
        break;
    // These two have no levels and report -1. Note the crossing: style level 7 is kind 7, but
    // style level 8 is kind 6.
    case 7:
        kind = 7;
        topicLevel = -1;
        break;
    case 8:
        kind = 6;
        topicLevel = -1;
        break;
    default:
        break;
    }
}

// The way back from a topic kind and level. Kind 2 with level 3 gives style level 4 and index 2.
// An unknown kind leaves styleLevel unchanged, yet levelIndex is still set from the level.
void CktTopicShapeCommand::GetStyleLevelFromTopicKind(int32_t kind, int32_t topicLevel, uint32_t& styleLevel, uint32_t& levelIndex)
{
    const bool top = topicLevel == 0;
    switch (kind) {
    case 1:
        styleLevel = top ? 1 : 2;
        break;
    case 2:
        styleLevel = top ? 3 : 4;
        break;
    case 3:
    // Kinds 3 and 4 share style levels 5 and 6, so kind 4 does not survive a round trip: the other
    // function returns 3.
    case 4:
        styleLevel = top ? 5 : 6;
        break;
    case 5:
        styleLevel = top ? 10 : 11;
        break;
    case 6:
        styleLevel = 8;
        break;
    case 7:
        styleLevel = 7;
        break;
    default:
        break;
    }
    // Level 0 and the levelless -1 both give the highest uint32_t value as index. Levels 1 to 5
    // become 0 to 4, and any other level leaves levelIndex untouched.
    if (topicLevel == -1 || topicLevel == 0)
        levelIndex = 0xFFFFFFFF;
    else if (topicLevel >= 1 && topicLevel <= 5)
        levelIndex = static_cast<uint32_t>(topicLevel - 1);
}
