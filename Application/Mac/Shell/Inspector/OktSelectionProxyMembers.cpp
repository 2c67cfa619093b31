/*
 * Moves format, task and link settings between the document's selection and the proxy's numbered
 * members. On the way in, GatherTopic reads one topic in small steps over repeated calls, while
 * relationships and boundaries are read in one go; the values collect in the Pass, and
 * FinishTopics adjusts them once the topics are in. Topics with equal keys share the values read
 * for the first of them, kept in pass.remembered. On the way out, Write stores the value and
 * offers it to WriteFormat, WriteTask and WriteLines in turn until one knows the member and runs a
 * command. Many enumerated values travel as the model's number plus 100, so readers and writers
 * must keep the same offset.
 */
#include "OktSelectionProxyMembers.h"

#include "CString.h"
#include "CTime.h"
#include "CktAppDataModelUtilities.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryShapeCommand.h"
#include "CktFloatingTopicsProperty.h"
#include "CktFont.h"
#include "CktHyperlinkProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktSubTopicsProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktViewGroupProperty.h"
#include "CktColorCommand.h"
#include "CktConnectionShapeCommand.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktFileURL.h"
#include "CktHyperlink.h"
#include "CktInsertBookmarkCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineShapeCommand.h"
#include "CktLineWidthCommand.h"
#include "CktMailToURL.h"
#include "CktOpenAttachmentCommand.h"
#include "CktRelationship.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktTaskCommand.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicLayoutCommand.h"
#include "CktTopicShapeCommand.h"
#include "CktURL.h"
#include "CktURLHyperlink.h"
#include "CktXmlUtilities.h"

#include <CoreFoundation/CFString.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace {

using OktSP = OktSelectionProxy;

// 2 automatic, 3 a colour of its own, 1 none (transparent).
int32_t ProxyColorType(bool isDefault, uint32_t packed)
{
    // The default is tested first, so an automatic colour that happens to be transparent still
    // gives 2.
    if (isDefault)
        return 2;
    // Only the top byte decides: 0xFF336699 gives 3, while 0x00336699 gives 1 although its lower
    // bytes are set.
    return (packed >> 24) != 0 ? 3 : 1;
}

std::string ProxyUtf8(const CString& text)
{
    return text.GetUTF8();
}

std::string ProxyLocalized(const __CFString* key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// The last path component.
std::string ProxyLastComponent(const std::string& path)
{
    // "/docs/plan.txt" gives "plan.txt". A path that ends in a slash gives an empty string, and
    // one without a slash comes back whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the command on the document's selection, sets it up and runs it as its own undo step.
template <class TCommand, class TSetUp>
bool ProxyRun(OktSelectionProxy& proxy, TSetUp setUp)
{
    // The command is built straight on the proxy's document and lives until this function returns.
    // The setup callback runs at once, so it may capture the caller's locals by reference.
    TCommand command(proxy.GetDocument());
    setUp(command);
    proxy.RunCommand(&command, std::nullopt);
    // The constant true lets WriteLines return this call directly as "member handled".
    return true;
}

// The fill and line colours of a topic or boundary that has colours.
template <class TSink>
void ProxyGatherFillAndLine(TSink& sink, CktColorCommand&& colors)
{
    // The sink is a Pass for boundaries and a Gift for topics, so both can use the same code. An
    // object without colours adds nothing, and so has no say in what the selection shows.
    if (!colors.HasColorProperty())
        return;
    const uint32_t fill = colors.GetFillColor();
    sink.Add(OktSP::kFillColorType, ProxyColorType(colors.IsFillColorDefault(), fill));
    sink.Add(OktSP::kFillColor, OktProxyColor{fill});
    const uint32_t line = colors.GetLineColor();
    sink.Add(OktSP::kLineColorType, ProxyColorType(colors.IsLineColorDefault(), line));
    sink.Add(OktSP::kLineColor, OktProxyColor{line});
}

// Compares calendar fields in local time instead of seconds, so 09:00 and 17:00 of one day match
// while 23:59 and 00:01 of the next do not.
bool ProxySameLocalDay(double a, double b)
{
    const CTime first(a);
    const CTime second(b);
    return first.GetYear() == second.GetYear() && first.GetMonth() == second.GetMonth() && first.GetDay() == second.GetDay();
}

}  // namespace


// Mixes the four parts of a topic key. The factor 31 keeps equal shaper and direction pointers
// from cancelling out in the XOR, and the shift puts the level above the low 16 bits that the kind
// occupies. Collisions cost time only, since the map still compares whole keys.
size_t OktSelectionProxy::Pass::Remembered::KeyHash::operator()(const Key& key) const
{
    const size_t a = std::hash<const void*>()(key.shaper);
    const size_t b = std::hash<const void*>()(key.direction);
    return a ^ (b * 31) ^ (static_cast<size_t>(key.level) << 16) ^ key.kind;
}

// Tells whether more topics can still change what is shown for a member, which lets the readers
// skip costly work. As values are added the answer can go from false to true but not back, and the
// caching in GatherTopic leans on that. With shortcuts off it is false, so everything gets read.
bool OktSelectionProxy::Pass::Settled(int member) const
{
    const OktCountedSet* set = sets[member].get();
    if (!shortcuts || set == nullptr || set->Count() < 2)
        return false;
    // Two values normally settle a member as mixed. The cases here need more, because the values
    // themselves matter and not just that they differ.
    switch (member) {
    case OktSP::kStartDate:
    case OktSP::kDueDate:
        // Whether every value is a date is shown too.
        for (const auto& entry : set->Entries()) {
            if (!std::holds_alternative<OktProxyDate>(entry.first))
                return true;
        }
        // Two different dates do not settle the member: a later topic without a date would still
        // change the answer.
        return false;
    // Growth stays open until 105 or 106 has turned up, since FinishTopics looks for exactly these
    // two. Stopping at, say, 101 and 102 could miss a tree further on in the selection.
    case OktSP::kSubTopicsCombinedGrowth:
        // A tree among the topics takes away the connection point.
        return set->Contains(106) || set->Contains(105);
    default:
        return true;
    }
}

namespace {

// Replays a recorded gift into the sink, both for the topic it was read from and for later topics
// with the same key. Touched members are kept apart from added ones because they carry no value.
template <class TSink>
void ProxyGive(TSink& sink, const OktSelectionProxyMembers::Gift& gift)
{
    for (const auto& [member, value] : gift.added)
        sink.Add(member, value);
    for (int member : gift.touched)
        sink.Touch(member);
}

// An empty list counts as settled. Callers group the members that one command supplies, so the
// command is skipped only when none of its values is still needed.
bool ProxyAllSettled(const OktSelectionProxy::Pass& pass, std::initializer_list<int> members)
{
    for (int member : members) {
        if (!pass.Settled(member))
            return false;
    }
    return true;
}

// Children a topic may hold without changing what its format members or its descendants'
// defaults read.
bool ProxyHoldsNoFormat(CktTopic* topic)
{
    // GetNextChild moves pos forward, so the loop header has no step of its own.
    for (POSITION pos = topic->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = topic->GetNextChild(pos);
        if (!node->IsElement())
            continue;
        // This is a list of permitted kinds: an element of any other kind makes the answer false.
        // A new property kind therefore costs some speed until it is listed here, but cannot lead
        // to wrong shared values. List one only if it has no effect on format.
        if (!node->IsKindOf(&CktTextProperty::classCktTextProperty) && !node->IsKindOf(&CktTaskProperty::classCktTaskProperty)
            && !node->IsKindOf(&CktHyperlinkProperty::classCktHyperlinkProperty)
            && !node->IsKindOf(&CktBookmarkProperty::classCktBookmarkProperty)
            && !node->IsKindOf(&CktNotesGroupProperty::classCktNotesGroupProperty)
            && !node->IsKindOf(&CktAttachmentGroupProperty::classCktAttachmentGroupProperty)
            && !node->IsKindOf(&CktSubTopicsProperty::classCktSubTopicsProperty)
            && !node->IsKindOf(&CktFloatingTopicsProperty::classCktFloatingTopicsProperty)
            && !node->IsKindOf(&CktViewGroupProperty::classCktViewGroupProperty))
            return false;
    }
    return true;
}

// The topic's text colour is its style's.
bool ProxyTextColorFromStyle(CktTopic* topic)
{
    // ProxyHoldsNoFormat lets text properties through, although their font can carry a colour, so
    // the text cache needs this extra test. The first text property decides; a topic without one,
    // or without a font, takes its colour from the style.
    for (POSITION pos = topic->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = topic->GetNextChild(pos);
        if (node->IsElement() && node->IsKindOf(&CktTextProperty::classCktTextProperty)) {
            CktFont* font = static_cast<CktTextProperty*>(node)->GetFont();
            return font == nullptr || font->m_color.IsDefault();
        }
    }
    return true;
}

}  // namespace

// Builds the key under which topics share format values: the nearest ancestor with format of its
// own, the direction-defining topic, the level and the kind. Returns false when shortcuts are off
// or the topic has its own format; it must then be read by itself and its values not be shared.
bool OktSelectionProxyMembers::TopicKey(OktSelectionProxy::Pass& pass, CktTopic* topic, OktSelectionProxy::Pass::Remembered::Key& key)
{
    if (!pass.shortcuts || !ProxyHoldsNoFormat(topic))
        return false;
    if (pass.remembered == nullptr)
        pass.remembered = std::make_unique<OktSelectionProxy::Pass::Remembered>();
    // Remembers for each ancestor whether it is free of format, so a thousand siblings check their
    // parent once and not a thousand times. The answers and the pointers in the keys hold only as
    // long as the topics stay unchanged during the pass.
    auto& plain = pass.remembered->plain;
    // Clearing the key leaves the shaper null, which stands for "no ancestor has format of its
    // own".
    key = {};
    for (CktTopic* ancestor = topic->GetParentTopic(); ancestor != nullptr; ancestor = ancestor->GetParentTopic()) {
        auto found = plain.find(ancestor);
        if (found == plain.end())
            found = plain.emplace(ancestor, ProxyHoldsNoFormat(ancestor)).first;
        // The walk stops at the nearest such ancestor. Two topics below different plain parents
        // can still share a key if they meet the same shaper and agree in the other parts.
        if (!found->second) {
            key.shaper = ancestor;
            break;
        }
    }
    key.direction = topic->GetDirectionDefiningTopic();
    key.level = topic->GetLevel();
    key.kind = topic->GetTopicKind();
    return true;
}

// Does one step of reading a topic per call and returns true while steps remain, false once the
// topic is finished. The caller has to repeat the call with the same topic until it gets false,
// because the step number, the key and the half-filled gift wait in the pass between calls.
bool OktSelectionProxyMembers::GatherTopic(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic)
{
    if (pass.remembered == nullptr)
        pass.remembered = std::make_unique<OktSelectionProxy::Pass::Remembered>();
    OktSelectionProxy::Pass::Remembered& remembered = *pass.remembered;
    // The counter moves on before the work is done, so a step that has nothing to read still leads
    // to the next one.
    const int step = pass.topicStep++;
    constexpr int textStep = 4;
    // With neither format nor text wanted, the first call jumps from step 0 to step 5, where
    // tasks, links and attachments are read.
    if ((pass.flags & (OktSP::kUpdateFormat | OktSP::kUpdateText)) == 0 && step <= textStep) {
        pass.topicStep = textStep + 1;
        return true;
    }
    switch (step) {
    case 0:
        // Drops what the previous topic left behind. Without this, a topic that could not be
        // shared would leak its values into the next gift.
        remembered.pending = {};
        // The key and the flag are kept in the pass because step 3 stores under them and step 4
        // looks up the text colour with them, both in later calls.
        remembered.keyed = TopicKey(pass, topic, remembered.key);
        if (remembered.keyed) {
            // On a hit the recorded values are added as if they had been read, so the topic still
            // counts, and steps 1 to 3 are left out.
            if (auto found = remembered.format.find(remembered.key); found != remembered.format.end()) {
                ProxyGive(pass, found->second);
                pass.topicStep = textStep;
                return true;
            }
        }
        if ((pass.flags & OktSP::kUpdateFormat) != 0)
            ReadTopicSpacing(proxy, pass, topic, remembered.pending);
        return true;
    case 1:
        // Colours go into the pending gift and not straight into the pass, so that step 3 can
        // record the whole set under one key.
        if ((pass.flags & OktSP::kUpdateFormat) != 0
            && !ProxyAllSettled(pass, {OktSP::kFillColor, OktSP::kFillColorType, OktSP::kLineColor, OktSP::kLineColorType}))
            ProxyGatherFillAndLine(remembered.pending, CktColorCommand(proxy.GetDocument(), topic));
        return true;
    case 2:
        if ((pass.flags & OktSP::kUpdateFormat) != 0)
            ReadTopicShapes(proxy, pass, topic, remembered.pending);
        return true;
    case 3:
        ReadTopicLayout(proxy, pass, topic, remembered.pending);
        // Must come before the gift is stored, because the move below empties it. The gift may
        // lack members that were already settled when it was read; later topics with this key lose
        // nothing by that, as a settled member stays settled.
        ProxyGive(pass, remembered.pending);
        if (remembered.keyed)
            remembered.format.emplace(remembered.key, std::move(remembered.pending));
        return true;
    case textStep:
        // Text colour has its own step and its own cache, since a topic with plain format may
        // still have a coloured font.
        if ((pass.flags & OktSP::kUpdateText) != 0 && !ProxyAllSettled(pass, {OktSP::kTextColor, OktSP::kTextColorType}))
            GatherTopicText(proxy, pass, topic);
        return true;
    default:
        break;
    }
    // Back to step 0 for the next topic. What follows is read in this same call, which then
    // returns false.
    pass.topicStep = 0;
    if ((pass.flags & OktSP::kUpdateTask) != 0)
        GatherTopicTask(proxy, pass, topic);
    if ((pass.flags & OktSP::kUpdateHyperlink) != 0)
        GatherTopicLinks(proxy, pass, topic);
    if ((pass.flags & OktSP::kUpdateAttachments) != 0) {
        std::vector<std::string> names;
        CktAttachmentGroupProperty* attachments = topic->FindAttachmentGroupProperty();
        const uint32_t count = attachments != nullptr ? attachments->GetAttachmentCount() : 0;
        // At most 15 titles are listed. A topic without attachments still adds an empty list, so
        // it differs from one that has some.
        for (uint32_t i = 0; i < count && i < 15; ++i) {
            CktOpenAttachmentCommand open(proxy.GetDocument(), topic, i);
            names.push_back(ProxyUtf8(open.GetOpenTitle(false)));
        }
        pass.Add(OktSP::kAttachmentContents, names);
    }
    return false;
}

// Works like the format cache but with a stricter condition: the topic must have a key and take
// its text colour from its style. A topic with its own colour neither uses the cache nor fills it.
void OktSelectionProxyMembers::GatherTopicText(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic)
{
    // Relies on GatherTopic having created the remembered data and settled the key in step 0 for
    // this same topic.
    OktSelectionProxy::Pass::Remembered& remembered = *pass.remembered;
    auto* known = remembered.keyed && ProxyTextColorFromStyle(topic) ? &remembered.text : nullptr;
    if (known != nullptr) {
        if (auto found = known->find(remembered.key); found != known->end()) {
            ProxyGive(pass, found->second);
            return;
        }
    }
    Gift gift;
    ReadTopicText(proxy, topic, gift);
    ProxyGive(pass, gift);
    // An empty gift is stored as well, so topics without a text property are not asked again. The
    // gift is moved, so it has to be handed to the pass first.
    if (known != nullptr)
        known->emplace(remembered.key, std::move(gift));
}

// Reads growth first and the spacing after it, because the growth decides whether the org chart
// depth applies. The two are settled separately: growth may still be needed for the tree test in
// FinishTopics when the spacing values are already mixed.
void OktSelectionProxyMembers::ReadTopicSpacing(OktSelectionProxy& proxy, const OktSelectionProxy::Pass& pass, CktTopic* topic, Gift& gift)
{
    const bool spacingSettled = ProxyAllSettled(pass, {OktSP::kDistanceFromParent, OktSP::kDistanceBetweenSiblings, OktSP::kConnectionPoint,
                                                       OktSP::kConnectionStyle, OktSP::kOrgChartDepth});
    if (spacingSettled && pass.Settled(OktSP::kSubTopicsCombinedGrowth))
        return;
    CktDocument* document = proxy.GetDocument();
    CktSubTopicsCombinedGrowthCommand growth(document, topic);
    // Stays 0 when the growth command cannot execute, and 0 falls outside the range tested for the
    // depth below.
    uint32_t combined = 0;
    if (growth.CanExecute()) {
        combined = growth.GetCombinedGrowth();
        gift.Add(OktSP::kSubTopicsCombinedGrowth, static_cast<int32_t>(combined + 100));
    }
    if (spacingSettled)
        return;
    CktSubTopicsShapeCommand subTopics(document, topic);
    if (!subTopics.CanExecute())
        return;
    gift.Add(OktSP::kDistanceFromParent, subTopics.GetDistanceFromParent());
    gift.Add(OktSP::kDistanceBetweenSiblings, subTopics.GetDistanceBetweenSiblings());
    gift.Add(OktSP::kConnectionPoint, static_cast<int32_t>(subTopics.GetConnectionPoint()) + 100);
    gift.Add(OktSP::kConnectionStyle, static_cast<int32_t>(subTopics.GetConnectionStyle()) + 100);
    // Depth is read for growths 7 to 9 only. For other growths the member is touched without a
    // value, so they do not add a depth that means nothing for them.
    if (combined >= 7 && combined <= 9)
        gift.Add(OktSP::kOrgChartDepth, static_cast<int32_t>(subTopics.GetSubTopicsDepth()));
    else
        gift.Touch(OktSP::kOrgChartDepth);
}

// Packs text and image position and alignment into one number, as a single control shows both.
void OktSelectionProxyMembers::ReadTopicLayout(OktSelectionProxy& proxy, const OktSelectionProxy::Pass& pass, CktTopic* topic, Gift& gift)
{
    if (ProxyAllSettled(pass, {OktSP::kTopicTextImageAlignmentDetail, OktSP::kPadding, OktSP::kPreferredWidth}))
        return;
    CktTopicLayoutCommand layout(proxy.GetDocument(), topic);
    const int32_t position = layout.GetTextImagePosition();
    // Positions 1 and 2 are paired with the vertical alignment, the others with the horizontal
    // one. WriteFormat makes the same split when it unpacks the number.
    const int32_t alignment = position == 1 || position == 2 ? static_cast<int32_t>(layout.GetVerticalAlignment())
                                                             : static_cast<int32_t>(layout.GetHorizontalAlignment());
    // Position 2 with alignment 3 gives 6 + 3 - 3 + 100 = 106. WriteFormat takes 101 off to get 5,
    // then 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3. Both alignments have to run from 1 to 3 for this to be
    // reversible.
    gift.Add(OktSP::kTopicTextImageAlignmentDetail, 3 * position + alignment - 3 + 100);
    gift.Add(OktSP::kPadding, layout.GetPadding());
    gift.Add(OktSP::kPreferredWidth, layout.GetPreferredWidth());
}

// Picks the shape member that fits the topic's kind, so that the shapes of callouts, floating
// topics and ordinary topics do not mix in one member. The margins, in contrast, share the same
// four members for all kinds.
void OktSelectionProxyMembers::ReadTopicShapes(OktSelectionProxy& proxy, const OktSelectionProxy::Pass& pass, CktTopic* topic, Gift& gift)
{
    const uint16_t kind = topic->GetTopicKind();
    int shapeMember = -1;
    CktTopicShapeCommand::EktKind shapeKind = CktTopicShapeCommand::kSubTopic;
    // The order of the tests matters: a kind with both 0x200 and 0x100 set, such as 0x300, counts
    // as a callout and not as a floating topic.
    if ((kind & 0xF000) != 0 || (kind & 0x200) != 0) {
        shapeMember = OktSP::kCalloutShape;
        shapeKind = CktTopicShapeCommand::kCallout;
    } else if ((kind & 0x100) != 0) {
        shapeMember = OktSP::kFloatingTopicShape;
        shapeKind = CktTopicShapeCommand::kFloatingTopic;
    } else if (topic->IsCentralOrSubTopic()) {
        shapeMember = OktSP::kTopicShape;
    }
    // The test for -1 has to come first, since Settled uses the member as an index. A topic that
    // fits none of the three kinds adds neither shape nor margins.
    if (shapeMember < 0
        || ProxyAllSettled(pass, {shapeMember, OktSP::kLeftMargin, OktSP::kRightMargin, OktSP::kTopMargin, OktSP::kBottomMargin}))
        return;
    CktTopicShapeCommand shapes(proxy.GetDocument(), topic);
    // 0 stands for the default shape and a chosen shape is its number plus 100, so shape number 0
    // becomes 100 and stays distinct from the default.
    gift.Add(shapeMember, shapes.IsShapeDefault(shapeKind) ? 0 : shapes.GetShape(shapeKind) + 100);
    // The side is added to kLeftMargin, so the four margin members must stay consecutive and in
    // the same order as the command's sides.
    for (int side = 0; side < 4; ++side)
        gift.Add(OktSP::kLeftMargin + side, shapes.GetMargin(shapeKind, side));
}

void OktSelectionProxyMembers::ReadTopicText(OktSelectionProxy& proxy, CktTopic* topic, Gift& gift)
{
    CktTextCommand text(proxy.GetDocument(), topic);
    if (text.HasTextProperty()) {
        const uint32_t color = text.GetFontColor();
        gift.Add(OktSP::kTextColor, OktProxyColor{color});
        gift.Add(OktSP::kTextColorType, ProxyColorType(text.IsFontColorDefault(), color));
    }
}

void OktSelectionProxyMembers::GatherTopicTask(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic)
{
    // Held as an OktProxyValue so that both branches of the date expressions below have the same
    // type.
    const OktProxyValue notApplicable = EktProxyMarker::kNotApplicable;
    // A shortcut for the common topic without a task. Its values have to match what the full path
    // below gives for empty fields: 109 for completion, 100 for priority, 101 with 0 for duration.
    // Otherwise the same selection would look different with shortcuts on.
    if (pass.shortcuts && topic->FindTaskProperty() == nullptr) {
        // No task: every field empty.
        for (const auto& [member, value] : std::initializer_list<std::pair<int, OktProxyValue>>{
                 {OktSP::kComplete, 109}, {OktSP::kResources, std::string()}, {OktSP::kPriority, 100}, {OktSP::kStartDate, notApplicable},
                 {OktSP::kDueDate, notApplicable}, {OktSP::kDurationUnits, 101}, {OktSP::kDurationInCurrentUnits, 0}})
            pass.Add(member, value);
        return;
    }
    CktTaskCommand task(proxy.GetDocument(), topic);
    // 109 means no completion set, and WriteTask clears the field when it gets 109 back. A set
    // percentage is first turned into its step number, so step 2 is passed on as 102.
    pass.Add(OktSP::kComplete, task.IsPercentCompleteEmpty()
                               ? 109
                               : CktAppDataModelUtilities::PercentToTaskPercentage(task.GetPercentComplete()) + 100);
    pass.Add(OktSP::kResources, ProxyUtf8(task.GetResources()));
    pass.Add(OktSP::kPriority, task.IsPriorityEmpty() ? 100 : static_cast<int32_t>(task.GetPriority()) + 100);
    pass.Add(OktSP::kStartDate, task.IsStartDateEmpty() ? notApplicable : OktProxyValue(OktProxyDate{task.GetStartDate().GetTime()}));
    pass.Add(OktSP::kDueDate, task.IsDueDateEmpty() ? notApplicable : OktProxyValue(OktProxyDate{task.GetDueDate().GetTime()}));
    const bool unitsSet = !task.IsDurationUnitsEmpty();
    const int32_t units = unitsSet ? static_cast<int32_t>(task.GetDurationUnits()) : 0;
    // Without units the member still shows 101, that is unit 1, and the amount is given as 0.
    pass.Add(OktSP::kDurationUnits, unitsSet ? units + 100 : 101);
    // The model keeps the duration in unit 1, so it is converted to the topic's own units for
    // display. WriteTask converts in the opposite direction.
    pass.Add(OktSP::kDurationInCurrentUnits,
             unitsSet ? CktAppDataModelUtilities::ConvertDuration(1, static_cast<int32_t>(task.GetDuration()), units) : 0);
}

void OktSelectionProxyMembers::GatherTopicLinks(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic)
{
    // The first topic adds its bookmark name. Each later one finds the set already there and adds
    // the marker for multiple values without looking at its own bookmark, even if the names would
    // be equal.
    if (pass.Set(OktSP::kLabel) != nullptr) {
        pass.Add(OktSP::kLabel, EktProxyMarker::kMultipleValues);
    } else {
        CktBookmarkProperty* bookmark = topic->FindBookmarkProperty();
        if (bookmark == nullptr || bookmark->IsEmpty())
            pass.Add(OktSP::kLabel, std::string());
        else
            pass.Add(OktSP::kLabel, ProxyUtf8(CktXmlUtilities::StringToNCName(bookmark->m_name.GetValue(), u'_', true)));
    }
    GatherTopicHyperlink(proxy, pass);
}

// Link details are shown for a single selected object only. The link is found through the
// document's selection, which is why no topic is passed in.
void OktSelectionProxyMembers::GatherTopicHyperlink(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass)
{
    if (pass.selectionCount != 1) {
        pass.Add(OktSP::kHyperlinkModifyButtonEnabled, false);
        pass.Add(OktSP::kHyperlinkTypeString, EktProxyMarker::kMultipleValues);
        pass.Add(OktSP::kHyperlinkTypeIndex, 0);
        return;
    }
    CktInsertHyperlinkCommand command(proxy.GetDocument());
    pass.Add(OktSP::kHyperlinkModifyButtonEnabled, true);
    CktHyperlink* hyperlink = command.GetHyperlink();
    if (hyperlink == nullptr) {
        pass.Add(OktSP::kHyperlinkTypeString, std::string());
        pass.Add(OktSP::kHyperlinkTypeIndex, 0);
        return;
    }
    const HyperlinkFields described = DescribeHyperlink(hyperlink, ProxyUtf8(command.GetCachedName()));
    // Type 0 means a kind that DescribeHyperlink does not handle. Only the button state has been
    // added by then, and the type members get no value.
    if (described.typeIndex == 0)
        return;
    pass.Add(OktSP::kHyperlinkTypeString, described.typeString);
    pass.Add(OktSP::kHyperlinkTypeIndex, described.typeIndex);
    for (const auto& [member, text] : described.fields)
        pass.Add(member, text);
}

// Turns a link into its type name, its type index (1 URL, 2 topic, 3 file or folder, 4 mail) and
// the text fields for that type. The topic name comes from the caller because the link itself is
// not asked for it.
OktSelectionProxyMembers::HyperlinkFields OktSelectionProxyMembers::DescribeHyperlink(CktHyperlink* hyperlink, const std::string& topicName)
{
    HyperlinkFields described;
    // The kind decides which static_cast is valid, so each cast must stay inside its own case.
    switch (hyperlink->GetHyperlinkKind()) {
    case CktHyperlink::kURLKind: {
        const CktURL* url = static_cast<CktURLHyperlink*>(hyperlink)->GetURL();
        // A mail link is a URL link whose URL object says so, hence the second test and the cast
        // to the mail type. The null test covers links that have no URL object.
        if (url != nullptr && url->GetURLType() == CktURL::kMailURL) {
            const auto* mail = static_cast<const CktMailToURL*>(url);
            // Escapes are resolved for display, so a subject stored as "a%20b" is shown as "a b".
            described = {ProxyLocalized(CFSTR("IDS_INSPECTOR_HYPERLINK_TYPE_EMAIL")), 4,
                         {{OktSP::kHyperlinkMailtoAddress, ProxyUtf8(CktURL::ReplacePercentEscapes(mail->GetAddress()))},
                          {OktSP::kHyperlinkMailtoSubject, ProxyUtf8(CktURL::ReplacePercentEscapes(mail->GetSubject()))}}};
        } else {
            // Without a URL object the address the link keeps.
            described = {ProxyLocalized(CFSTR("IDS_INSPECTOR_HYPERLINK_TYPE_URL")), 1,
                         {{OktSP::kHyperlinkURL, ProxyUtf8(url != nullptr ? url->GetString() : hyperlink->GetAddress())}}};
        }
        break;
    }
    case CktHyperlink::kBookmarkKind:
        // Only the last part of the file path is shown, and the file field stays empty when the
        // link has no file path.
        described = {ProxyLocalized(CFSTR("IDS_INSPECTOR_HYPERLINK_TYPE_TOPIC")), 2,
                     {{OktSP::kHyperlinkTopicName, topicName},
                      {OktSP::kHyperlinkTopicFile,
                       hyperlink->IsWithoutFilePath() ? std::string() : ProxyLastComponent(ProxyUtf8(hyperlink->GetFilePath()))}}};
        break;
    case CktHyperlink::kFilePathKind: {
        // The unique_ptr owns the created URL and frees it at the end of the case. A null result
        // shows as an empty path.
        std::unique_ptr<CktFileURL> url(static_cast<CktFilePathHyperlink*>(hyperlink)->CreateURLRef());
        described = {ProxyLocalized(CFSTR("IDS_INSPECTOR_HYPERLINK_TYPE_FILE_FOLDER")), 3,
                     {{OktSP::kHyperlinkFileFolderPath, url != nullptr ? ProxyUtf8(url->GetFileSystemPath()) : std::string()}}};
        break;
    }
    default:
        break;
    }
    return described;
}

// Reads straight into the pass, with no steps, no cache and no settled tests. Only line colours
// are taken from the colour command, so a relationship does not affect the fill members.
void OktSelectionProxyMembers::GatherRelationship(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktRelationship* relationship)
{
    CktDocument* document = proxy.GetDocument();
    CktColorCommand colors(document, relationship);
    if (colors.HasColorProperty()) {
        const uint32_t line = colors.GetLineColor();
        pass.Add(OktSP::kLineColorType, ProxyColorType(colors.IsLineColorDefault(), line));
        pass.Add(OktSP::kLineColor, OktProxyColor{line});
    }
    pass.Add(OktSP::kLineDashStyle, static_cast<int32_t>(CktLineDashStyleCommand(document, relationship).GetLineDashStyle()) + 100);
    pass.Add(OktSP::kLineWidth, CktLineWidthCommand(document, relationship).GetLineWidth());
    CktConnectionShapeCommand ends(document, relationship);
    pass.Add(OktSP::kStartShape, static_cast<int32_t>(ends.GetStartShape()) + 100);
    pass.Add(OktSP::kEndShape, static_cast<int32_t>(ends.GetEndShape()) + 100);
    pass.Add(OktSP::kRelationshipShape, static_cast<int32_t>(CktLineShapeCommand(document, relationship).GetLineShape()) + 100);
}

// Shares the line members with relationships, so a selection holding both merges their dash style,
// width and line colour.
void OktSelectionProxyMembers::GatherBoundary(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktBoundary* boundary)
{
    CktDocument* document = proxy.GetDocument();
    ProxyGatherFillAndLine(pass, CktColorCommand(document, boundary));
    pass.Add(OktSP::kLineDashStyle, static_cast<int32_t>(CktLineDashStyleCommand(document, boundary).GetLineDashStyle()) + 100);
    pass.Add(OktSP::kLineWidth, CktLineWidthCommand(document, boundary).GetLineWidth());
    pass.Add(OktSP::kBoundaryShape, static_cast<int32_t>(CktBoundaryShapeCommand(document, boundary).GetBoundaryShape()) + 100);
}

// To be called after the last topic, because dropping the connection point is right only when the
// growth of the whole selection is known.
void OktSelectionProxyMembers::FinishTopics(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass)
{
    if ((pass.flags & OktSP::kUpdateFormat) == 0)
        return;
    // The command tests the selection's first object only: asked of that object alone, it does
    // not read the growth of every selected topic first.
    std::unique_ptr<CktSubTopicsCombinedGrowthCommand> made;
    if (pass.shortcuts && pass.first != nullptr)
        made = std::make_unique<CktSubTopicsCombinedGrowthCommand>(proxy.GetDocument(), pass.first);
    else
        made = std::make_unique<CktSubTopicsCombinedGrowthCommand>(proxy.GetDocument());
    CktSubTopicsCombinedGrowthCommand& growth = *made;
    // Tries each growth on the command and records whether it could be executed; the command is
    // never run, so the selection keeps its growth. Growth 1 goes to kTopicCanBeAutomaticLayout
    // itself and growth 9 to the member 8 places on, so these nine must stay consecutive.
    for (uint32_t k = 1; k <= 9; ++k) {
        growth.SetCombinedGrowth(k);
        pass.Add(OktSP::kTopicCanBeAutomaticLayout + static_cast<int>(k) - 1, growth.CanExecute());
    }
    // A tree has no connection point to choose.
    const OktCountedSet* growths = pass.Set(OktSP::kSubTopicsCombinedGrowth);
    // 105 and 106 are growths 5 and 6 plus 100. One such topic is enough to discard the connection
    // points gathered from all the others.
    if (growths != nullptr && (growths->Contains(106) || growths->Contains(105)))
        pass.sets[OktSP::kConnectionPoint].reset();
}

// Noon keeps the date on the same day even if it is later shifted by an hour. The -1 lets the
// library work out whether daylight saving time applies.
double OktSelectionProxyMembers::TodayAtNoon()
{
    const CTime now = CTime::GetCurrentTime();
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 12, 0, 0, -1).GetTime();
}

// Entry point for values set by a control. Dates, the date colour and attachments take paths of
// their own and return early; the rest is stored first and then turned into a command.
void OktSelectionProxyMembers::Write(OktSelectionProxy& proxy, int member, const OktProxyValue& value)
{
    if (member == OktSP::kStartDate || member == OktSP::kDueDate) {
        // The observers are notified whatever the result. The command runs only if the proxy
        // accepted the value, it is a real date and there is a document, so a marker such as
        // kNotApplicable never reaches the task.
        const bool run = proxy.SetFlaggedValue(member, nullptr, &value);
        proxy.DidChangeValueForKey(OktSP::MemberKey(member));
        const auto* date = std::get_if<OktProxyDate>(&value);
        if (!run || date == nullptr || proxy.GetDocument() == nullptr)
            return;
        CktTaskCommand command(proxy.GetDocument());
        if (member == OktSP::kStartDate)
            command.SetStartDate(CTime(date->seconds));
        else
            command.SetDueDate(CTime(date->seconds));
        proxy.RunCommand(&command, std::nullopt);
        return;
    }
    if (member == OktSP::kTaskDateColor) {
        proxy.PublishTaskDateColor();
        return;
    }
    // Attachments are stored for display and no command is run. Null becomes kNotApplicable, so
    // the member always holds a value.
    if (member == OktSP::kAttachmentContents) {
        proxy.StoreValue(member, OktProxyValues::IsNull(value) ? OktProxyValue(EktProxyMarker::kNotApplicable) : value);
        return;
    }
    // Resources and the bookmark name are cleared by null, which a control writes for an empty field.
    const bool clears = (member == OktSP::kResources || member == OktSP::kLabel) && OktProxyValues::IsNull(value);
    // The store is tried in each case, also when clearing. If it refuses the value, only a null
    // for resources or label goes on, and then only with a document, because the writers below
    // build commands on it.
    if (!proxy.StoreUserValue(member, value) && !(clears && proxy.GetDocument() != nullptr))
        return;
    // The order is free in principle, as each member is handled by one writer; the first to return
    // true ends the chain. A member that none of them knows is stored without running a command.
    if (!WriteFormat(proxy, member, value) && !WriteTask(proxy, member, value))
        WriteLines(proxy, member, value);
}

// Returns true when the member belongs to this group, so that Write stops looking. Number and
// length are both worked out up front, but each case uses only the one that fits its member.
bool OktSelectionProxyMembers::WriteFormat(OktSelectionProxy& proxy, int member, const OktProxyValue& value)
{
    CktDocument* document = proxy.GetDocument();
    const int32_t number = OktProxyValues::IntValue(value);
    const float length = OktProxyValues::FloatValue(value);
    switch (member) {
    case OktSP::kFillColor:
    case OktSP::kLineColor:
    case OktSP::kFillColorType:
    case OktSP::kLineColorType: {
        // A type of 1 writes colour 0, whose empty top byte ProxyColorType reads back as 1. Type 2
        // restores the default, and type 3 sets no colour, since the colour itself arrives through
        // the colour member.
        CktColorCommand command(document);
        const auto* color = std::get_if<OktProxyColor>(&value);
        if (member == OktSP::kFillColor && color != nullptr)
            command.SetFillColor(color->packed);
        else if (member == OktSP::kLineColor && color != nullptr)
            command.SetLineColor(color->packed);
        else if (member == OktSP::kFillColorType && number == 1)
            command.SetFillColor(0);
        else if (member == OktSP::kFillColorType && number == 2)
            command.SetFillColorDefault();
        else if (member == OktSP::kLineColorType && number == 1)
            command.SetLineColor(0);
        else if (member == OktSP::kLineColorType && number == 2)
            command.SetLineColorDefault();
        // nullopt makes the change an undo step of its own. A number lets repeated changes of the
        // same sort, such as dragging through a colour picker, coalesce; fill, line and text
        // colour use 0, 1 and 2 so that they are kept apart.
        proxy.RunCommand(&command, member == OktSP::kFillColor   ? std::optional<int32_t>(0)
                                   : member == OktSP::kLineColor ? std::optional<int32_t>(1)
                                                             : std::nullopt);
        return true;
    }
    case OktSP::kTextColor:
    case OktSP::kTextColorType: {
        CktTextCommand command(document);
        if (const auto* color = std::get_if<OktProxyColor>(&value); member == OktSP::kTextColor && color != nullptr)
            command.SetFontColor(color->packed);
        else if (member == OktSP::kTextColorType && number == 1)
            command.SetFontColor(0);
        else if (member == OktSP::kTextColorType && number == 2)
            command.SetFontColorDefault();
        proxy.RunCommand(&command, member == OktSP::kTextColor ? std::optional<int32_t>(2) : std::nullopt);
        return true;
    }
    case OktSP::kTopicShape:
    case OktSP::kCalloutShape:
    case OktSP::kFloatingTopicShape: {
        const auto kind = member == OktSP::kTopicShape     ? CktTopicShapeCommand::kSubTopic
                          : member == OktSP::kCalloutShape ? CktTopicShapeCommand::kCallout
                                                       : CktTopicShapeCommand::kFloatingTopic;
        CktTopicShapeCommand command(document);
        // Reverses ReadTopicShapes: 0 restores the default and 103 sets shape 3.
        if (number == 0)
            command.SetShapeDefault(kind);
        else
            command.SetShape(kind, number - 100);
        proxy.RunCommand(&command, std::nullopt);
        return true;
    }
    case OktSP::kSubTopicsCombinedGrowth: {
        CktSubTopicsCombinedGrowthCommand command(document);
        command.SetCombinedGrowth(static_cast<uint32_t>(number - 100));
        proxy.RunCommand(&command, std::nullopt);
        return true;
    }
    case OktSP::kLeftMargin:
        // With this setting on, the left margin stands for all four sides. Otherwise it is treated
        // like the other three in the cases below.
        if (proxy.m_useLeftMarginForAll) {
            SetAllMargins(proxy, value);
            return true;
        }
        [[fallthrough]];
    case OktSP::kRightMargin:
    case OktSP::kTopMargin:
    case OktSP::kBottomMargin: {
        CktTopicShapeCommand command(document);
        // The selection may mix kinds of topic, and the margin members do not say which kind they
        // came from, so the value is set for all three.
        for (auto kind : {CktTopicShapeCommand::kSubTopic, CktTopicShapeCommand::kFloatingTopic, CktTopicShapeCommand::kCallout})
            command.SetMargin(kind, member - OktSP::kLeftMargin, length);
        proxy.RunCommand(&command, member);
        return true;
    }
    case OktSP::kPadding:
    case OktSP::kPreferredWidth:
    case OktSP::kTopicTextImageAlignmentDetail: {
        CktTopicLayoutCommand command(document);
        if (member == OktSP::kPadding) {
            command.SetPadding(length);
        } else if (member == OktSP::kPreferredWidth) {
            command.SetPreferredWidth(length);
        } else {
            // Undoes the packing of ReadTopicLayout. 107 gives 6, so position 6 / 3 + 1 = 3 and
            // alignment 6 % 3 + 1 = 1.
            const int32_t detail = number - 101;
            command.SetTextImagePosition(static_cast<EktTopicTextAndImagePosition>(detail / 3 + 1));
            // A quotient above 1 means position 3 or higher, which goes with the horizontal
            // alignment.
            if (detail / 3 > 1)
                command.SetHorizontalAlignment(static_cast<EktTopicLayoutHorizontalAlignment>(detail % 3 + 1));
            else
                command.SetVerticalAlignment(static_cast<EktTopicLayoutVerticalAlignment>(detail % 3 + 1));
        }
        proxy.RunCommand(&command, member == OktSP::kTopicTextImageAlignmentDetail ? std::nullopt : std::optional<int32_t>(member));
        return true;
    }
    case OktSP::kOrgChartDepth:
    case OktSP::kDistanceFromParent:
    case OktSP::kDistanceBetweenSiblings:
    case OktSP::kConnectionPoint:
    case OktSP::kConnectionStyle:
        WriteSubTopics(proxy, member, value);
        return true;
    default:
        return false;
    }
}

// Depth and the two distances are written only if the command can execute for the selection;
// connection point and style are run without that test. WriteFormat reports the member as handled
// either way.
void OktSelectionProxyMembers::WriteSubTopics(OktSelectionProxy& proxy, int member, const OktProxyValue& value)
{
    const int32_t number = OktProxyValues::IntValue(value);
    const float length = OktProxyValues::FloatValue(value);
    CktSubTopicsShapeCommand command(proxy.GetDocument());
    const bool hasProperty = command.CanExecute();
    if (member == OktSP::kOrgChartDepth) {
        if (!hasProperty)
            return;
        const auto* text = std::get_if<std::string>(&value);
        // Depth can arrive as text or as a number. The last entry of the list stands for -1, "3"
        // gives 3, and text without leading digits gives 0.
        const int32_t depth = text != nullptr ? (*text == OktSP::OrgChartDepthValues().back() ? -1 : std::atoi(text->c_str())) : number;
        // -1 becomes the largest unsigned value here, and ReadTopicSpacing casts it back to -1.
        command.SetSubTopicsDepth(static_cast<uint32_t>(depth));
    } else if (member == OktSP::kDistanceFromParent || member == OktSP::kDistanceBetweenSiblings) {
        if (!hasProperty)
            return;
        if (member == OktSP::kDistanceFromParent)
            command.SetDistanceFromParent(length);
        else
            command.SetDistanceBetweenSiblings(length);
    } else if (member == OktSP::kConnectionPoint) {
        command.SetConnectionPoint(static_cast<EktSubTopicsConnectionPoint>(number - 100));
    } else {
        command.SetConnectionStyle(static_cast<EktSubTopicsConnectionStyle>(number - 100));
    }
    // Distances change in small repeated steps, so their runs may coalesce; the other members each
    // make a separate undo step.
    const bool coalesces = member == OktSP::kDistanceFromParent || member == OktSP::kDistanceBetweenSiblings;
    proxy.RunCommand(&command, coalesces ? std::optional<int32_t>(member) : std::nullopt);
}

bool OktSelectionProxyMembers::WriteTask(OktSelectionProxy& proxy, int member, const OktProxyValue& value)
{
    CktDocument* document = proxy.GetDocument();
    const int32_t number = OktProxyValues::IntValue(value);
    switch (member) {
    // Changing the units keeps the amount shown: 3 in the old unit becomes 3 in the new one, and
    // the duration in the model changes. If no number is shown, the amount is 0.
    case OktSP::kDurationUnits: {
        const int32_t units = number - 100;
        const OktProxyValue current = proxy.ValueForKey("durationInCurrentUnits");
        const int32_t amount = OktProxyValues::IsNumber(current) ? OktProxyValues::IntValue(current) : 0;
        CktTaskCommand command(document);
        // The duration is converted to unit 1 before it is stored. Setting it together with the
        // units on one command lets a single undo restore both.
        command.SetDuration(static_cast<uint32_t>(CktAppDataModelUtilities::ConvertDuration(units, amount, 1)));
        command.SetDurationUnits(static_cast<EktDurationUnit>(units));
        proxy.RunCommand(&command, std::nullopt);
        return true;
    }
    case OktSP::kDurationInCurrentUnits: {
        // Uses the units the proxy holds at the moment. For a topic without units that is 101, so
        // the amount counts in unit 1.
        const int32_t units = OktProxyValues::IntValue(proxy.GetStoredValue(OktSP::kDurationUnits)) - 100;
        CktTaskCommand command(document);
        command.SetDuration(static_cast<uint32_t>(CktAppDataModelUtilities::ConvertDuration(units, number, 1)));
        // Units are written only if missing or different. A topic that had none thus gets the ones
        // shown, without which the new duration would read back as 0.
        if (command.IsDurationUnitsEmpty() || command.GetDurationUnits() != units)
            command.SetDurationUnits(static_cast<EktDurationUnit>(units));
        proxy.RunCommand(&command, member);
        return true;
    }
    case OktSP::kPriority:
    case OktSP::kResources:
    case OktSP::kComplete: {
        CktTaskCommand command(document);
        const auto* text = std::get_if<std::string>(&value);
        // 100 means no priority, matching what GatherTopicTask reports, and 103 sets priority 3.
        if (member == OktSP::kPriority && number == 100)
            command.ClearPriority();
        else if (member == OktSP::kPriority)
            command.SetPriority(static_cast<EktTaskPriority>(number - 100));
        else if (member == OktSP::kResources && (text == nullptr || text->empty()))
            command.ClearResources();
        else if (member == OktSP::kResources)
            command.SetResources(CString(text->c_str()));
        else if (number - 100 == 9)
            command.ClearPercentComplete();
        else
            command.SetPercentComplete(static_cast<uint8_t>(CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(number - 100))));
        proxy.RunCommand(&command, std::nullopt);
        return true;
    }
    default:
        return false;
    }
}

// Handles the line, boundary and bookmark members, each with a command of its own kind. The tag is
// worked out for all of them but has no meaning for the width or the label, which read the value
// directly.
bool OktSelectionProxyMembers::WriteLines(OktSelectionProxy& proxy, int member, const OktProxyValue& value)
{
    const int32_t tag = OktProxyValues::IntValue(value) - 100;
    switch (member) {
    case OktSP::kBoundaryShape:
        return ProxyRun<CktBoundaryShapeCommand>(proxy, [&](auto& c) { c.SetBoundaryShape(static_cast<EktBoundaryShape>(tag)); });
    case OktSP::kRelationshipShape:
        return ProxyRun<CktLineShapeCommand>(proxy, [&](auto& c) { c.SetLineShape(static_cast<EktLineShape>(tag)); });
    case OktSP::kLineDashStyle:
        return ProxyRun<CktLineDashStyleCommand>(proxy, [&](auto& c) { c.SetLineDashStyle(static_cast<EktLineDashStyle>(tag)); });
    case OktSP::kLineWidth:
        return ProxyRun<CktLineWidthCommand>(proxy, [&](auto& c) { c.SetLineWidth(OktProxyValues::FloatValue(value)); });
    case OktSP::kStartShape:
        return ProxyRun<CktConnectionShapeCommand>(proxy, [&](auto& c) { c.SetStartShape(static_cast<EktConnectionShape>(tag)); });
    case OktSP::kEndShape:
        return ProxyRun<CktConnectionShapeCommand>(proxy, [&](auto& c) { c.SetEndShape(static_cast<EktConnectionShape>(tag)); });
    case OktSP::kLabel:
        // An empty name removes the bookmark.
        return ProxyRun<CktInsertBookmarkCommand>(proxy, [&](auto& c) {
            const auto* text = std::get_if<std::string>(&value);
            // A value that is not text, such as null, is passed on as an empty name.
            c.SetBookmarkName(text != nullptr ? CString(text->c_str()) : CString());
        });
    default:
        // Shown only: layout capabilities, hyperlink fields.
        return false;
    }
}

void OktSelectionProxyMembers::SetAllMargins(OktSelectionProxy& proxy, const OktProxyValue& value)
{
    CktDocument* document = proxy.GetDocument();
    if (document == nullptr)
        return;
    // One command carries all twelve settings, four sides for each of three kinds, so that a
    // single undo brings back all the margins.
    CktTopicShapeCommand command(document);
    for (auto kind : {CktTopicShapeCommand::kSubTopic, CktTopicShapeCommand::kFloatingTopic, CktTopicShapeCommand::kCallout}) {
        for (int side = 0; side < 4; ++side)
            command.SetMargin(kind, side, OktProxyValues::FloatValue(value));
    }
    proxy.RunCommand(&command, 58);
}

// Switches a start or due date on or off, with the value read as yes or no. Null is ignored, so a
// control with a mixed state does not change any task.
void OktSelectionProxyMembers::SetHasDate(OktSelectionProxy& proxy, int member, const OktProxyValue& value)
{
    CktDocument* document = proxy.GetDocument();
    if (document == nullptr || OktProxyValues::IsNull(value))
        return;
    CktTaskCommand command(document);
    const bool start = member == OktSP::kStartDate;
    if (OktProxyValues::IntValue(value) == 0) {
        if (start)
            command.ClearStartDate();
        else
            command.ClearDueDate();
    } else {
        const double today = TodayAtNoon();
        // The other date is read through the proxy, so it is the one shown for the selection. A
        // marker, for no date or for several, is not a date and leaves today as the choice.
        const OktProxyValue other = proxy.ValueForKey(start ? "dueDate" : "startDate");
        const auto* otherDate = std::get_if<OktProxyDate>(&other);
        // If today is the 10th and the due date is the 15th, a new start date falls on the 10th.
        // With a start date on the 15th, a new due date also falls on the 15th, and so not before
        // the start.
        double day = today;
        // A start date takes a due date of today; a due date takes any start date.
        if (otherDate != nullptr && (!start || ProxySameLocalDay(otherDate->seconds, today)))
            day = otherDate->seconds;
        if (start)
            command.SetStartDate(CTime(day));
        else
            command.SetDueDate(CTime(day));
    }
    proxy.RunCommand(&command, std::nullopt);
}
