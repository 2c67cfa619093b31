/*
 * Measures what a topic draws, finds the part of it under a point, and answers the topic's style
 * questions. The measures build on each other through the topic's layout record: MeasureContent
 * places the inline elements, MeasureRightExtension and MeasureLeftExtension then read the content
 * size kept in the record, and GetLowerExtension stacks the boxes whose heights those two stored.
 * The hit tests run on the same record, so their answers are as fresh as the last measure. The
 * remaining methods work on the model without that record: attributes by orientation, shape
 * conversions, default growth and the sub-topics of one side.
 */
#include "CktMapViewTopicManager.h"

#include "CktAppDataModelUtilities.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCommentsProperty.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktDocumentGroupProperty.h"
#include "CktHitTestResult.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewInteractionManagers.h"
#include "CktZoomFactorProperty.h"
#include "CktTopicCache.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicCollection.h"
#include "CktXmlBooleanAttribute.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewTextMeasurer.h"
#include "CktNotesGroupProperty.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktCollapsedProperty.h"
#include "CktViewCache.h"
#include "CktViewConstants.h"
#include "CktVisibilityStyleProperty.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewTopicManager, CObject)

namespace TopicShapeMargins {
// Declared ahead because MeasureContent needs the margins, while the definition stands further
// down beside the other margin helpers.
void GetAll(CktTopic* topic, float& left, float& right, float& top, float& bottom);
} // namespace TopicShapeMargins

namespace TopicContentLayout {
// Margins of the task-information and text-labels boxes: left + right, top + bottom.
constexpr float kBoxMarginWidth = 0.5f + 0.5f;
constexpr float kBoxMarginHeight = 0.5f + 0.3f;
// Separates neighbouring icons, and the priority icon from the percentage icon. HitTestContent
// steps through the icons with the same gap, so measuring and hitting must share this constant.
constexpr float kIconGap = 0.2f;
constexpr float kIndicatorStart = CktTopicMapViewCache::kIndicatorStart;
// The task-information and text-labels boxes may be at least this wide, so a topic with very
// narrow content does not squeeze them to its own width.
constexpr float kLowerColumnMinimumCap = 50.0f;
// Counted only while the container is shown; a hidden container is measured with empty margins.
const CktFloatMargin& kBusinessDataMargins = CktViewConstants::BusinessDataContainerMargins;
// Lies between the content and the button strip to its right, and is counted as part of the
// strip's width wherever room is compared.
constexpr float kBusinessDataStripGap = 1.0f;
// Extra room added to a dimension when the record flags the business data as wider or taller.
constexpr float kBusinessDataOverflow = 1.1f;

// Both dimensions must be above zero. A padding or gap follows an element only when this holds, so
// an element that is not shown leaves no empty space behind.
bool IsPositive(const CktFloatSize& size)
{
    return size.width > 0.0f && size.height > 0.0f;
}

// Weaker than IsPositive: one dimension different from zero is enough.
bool IsNonZero(const CktFloatSize& size)
{
    return size.width != 0.0f || size.height != 0.0f;
}

// A measured box with its margins once more; nothing when the measure is empty.
CktFloatSize WithBoxMargins(CktFloatSize size)
{
    // Without this test an empty box would still claim 1 by 0.8 from the margins alone; a measured
    // 10 by 4 becomes 11 by 4.8.
    if (!IsPositive(size))
        return {};
    size.width += kBoxMarginWidth;
    size.height += kBoxMarginHeight;
    return size;
}

// Bottom-left anchored element in map coordinates.
CktFloatRect InlineRect(const CktFloatPoint& origin, const CktFloatPoint& position, const CktFloatSize& size)
{
    // y grows downwards and a position names the element's lower edge, hence the subtraction of
    // the height. With origin (100, 50), position (2, -1) and size 10 by 4 the rectangle starts at
    // (102, 45) and ends at y 49.
    return CktFloatRect(origin.x + position.x, origin.y + position.y - size.height, size.width, size.height);
}

// An element that is not shown is kept with a size of zero at an ordinary position, so an empty
// rectangle is refused before the point is looked at.
bool Contains(const CktFloatRect& rect, const CktFloatPoint& point)
{
    return rect.width != 0.0f && rect.height != 0.0f && rect.ContainsPoint(point);
}
} // namespace TopicContentLayout

CktMapViewTopicManager::CktMapViewTopicManager(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewTopicManager::~CktMapViewTopicManager()
{
    // Null when no one asked for the container manager, which delete accepts. The controller is
    // only referred to and is not deleted here.
    delete m_pBusinessDataContainerManager;
}

// Created on first use and kept until the destructor, so managers whose topics carry no business
// data do not pay for it while measuring.
CktMapViewBusinessDataContainerManager* CktMapViewTopicManager::GetBusinessDataContainerManager()
{
    if (m_pBusinessDataContainerManager == nullptr)
        m_pBusinessDataContainerManager = new CktMapViewBusinessDataContainerManager(m_pController);
    return m_pBusinessDataContainerManager;
}

// The cast relies on the controller handing out records of this type. Callers use the result at
// once without a null test, so the topic must have a record.
CktTopicMapViewCache* CktMapViewTopicManager::GetRecord(CktTopic* topic)
{
    return static_cast<CktTopicMapViewCache*>(m_pController->GetTopicViewCache(topic));
}

// Null when the document has no group property; IsStyleHiding takes that as nothing hidden. The
// document itself must exist.
CktVisibilityStyleProperty* CktMapViewTopicManager::GetVisibilityStyle()
{
    CktDocumentGroupProperty* group = m_pController->GetDocument()->GetDocumentGroupProperty();
    return group != nullptr ? group->GetVisibilityStyleProperty() : nullptr;
}

CktViewCache* CktMapViewTopicManager::GetViewCache()
{
    return m_pController->GetViewCache();
}

// The flag is a pointer to a member of the style, which lets one method serve all the flags. A
// missing style or a flag without a value means shown.
bool CktMapViewTopicManager::IsStyleHiding(StyleFlag flag)
{
    CktVisibilityStyleProperty* style = GetVisibilityStyle();
    if (style == nullptr)
        return false;
    const auto& value = style->*flag;
    return !value.IsNull() && value.GetValue();
}

// Either source is enough to hide: the document's visibility style or the view's own cache.
// Neither can show what the other hides.
bool CktMapViewTopicManager::IsHidden(StyleFlag flag, EktViewHiding hiding)
{
    return IsStyleHiding(flag) || GetViewCache()->IsHidden(hiding);
}

// ---- element sizes

CktFloatSize CktMapViewTopicManager::GetIndicatorSizeWhen(bool shown)
{
    // An empty size is how the measures say "not shown": it takes no room in a row and cannot be
    // hit later.
    return shown ? CktMapViewMetrics::GetIndicatorIconSize() : CktFloatSize();
}

CktFloatSize CktMapViewTopicManager::GetIconsSize(CktIconsProperty* icons)
{
    const uint32_t count = icons != nullptr ? icons->GetIconsCount() : 0;
    // The return for no icons also protects the unsigned count - 1 below from wrapping to a huge
    // number.
    if (count == 0 || IsHidden(&CktVisibilityStyleProperty::m_hideIcons, kViewHideIcons))
        return {};
    const CktFloatSize icon = CktMapViewMetrics::GetIconSize();
    // Gaps lie between icons only: three icons 4 wide take 3 * 4 + 2 * 0.2 = 12.4.
    return {count * icon.width + (count - 1) * TopicContentLayout::kIconGap, icon.height};
}

CktFloatSize CktMapViewTopicManager::GetTaskPriorityIconSize(CktTaskProperty* task)
{
    // Priority and percentage follow the flags for ordinary icons, not those for task information,
    // so the two groups can be hidden separately.
    return GetIndicatorSizeWhen(task != nullptr && !task->m_taskPriority.IsNull() && !IsHidden(&CktVisibilityStyleProperty::m_hideIcons, kViewHideIcons));
}

CktFloatSize CktMapViewTopicManager::GetTaskPercentageIconSize(CktTaskProperty* task)
{
    return GetIndicatorSizeWhen(task != nullptr && !task->m_taskPercentage.IsNull() && !IsHidden(&CktVisibilityStyleProperty::m_hideIcons, kViewHideIcons));
}

// The size comes from the image's size property. A missing property, a missing image or hidden
// images give an empty size, which also removes the padding beside the image in MeasureContent.
CktFloatSize CktMapViewTopicManager::GetImageSize(CktImageProperty* image)
{
    CktImage* object = image != nullptr ? image->GetImage() : nullptr;
    if (object == nullptr || IsHidden(&CktVisibilityStyleProperty::m_hideImages, kViewHideImages))
        return {};
    CktFloatSize size;
    object->GetImageSizeProperty()->GetSize(size.width, size.height);
    return size;
}

CktFloatSize CktMapViewTopicManager::GetNumberingSize(CktTopic* topic)
{
    const CString& text = GetRecord(topic)->GetText();
    if (text.IsEmpty())
        return {};
    // The trailing space is measured too and so becomes the distance between the number and the
    // text.
    return m_pController->GetTextMeasurer()->MeasureNumbering(topic, text + u' ');
}

CktFloatSize CktMapViewTopicManager::GetStampSize(CktTopic* topic)
{
    // The root test comes first and is a bit test on the topic kind. Only the style can hide the
    // stamp; the view's flags are not consulted here.
    if ((topic->GetTopicKind() & TopicKindRoot) == 0 || IsStyleHiding(&CktVisibilityStyleProperty::m_hideMapVersionNumber))
        return {};
    CktDocumentGroupProperty* group = m_pController->GetDocument()->GetDocumentGroupProperty();
    if (group == nullptr)
        return {};
    return m_pController->GetTextMeasurer()->MeasureStamp(topic, group->GetVersionProperty(), group->GetDateTimeStampsProperty());
}

CktFloatSize CktMapViewTopicManager::GetBookmarkIndicatorSize(CktBookmarkProperty* bookmark)
{
    return GetIndicatorSizeWhen(bookmark != nullptr && !bookmark->IsEmpty() &&
                                !IsHidden(&CktVisibilityStyleProperty::m_hideBookmarkIcons, kViewHideBookmarkIcons));
}

CktFloatSize CktMapViewTopicManager::GetTopicTagIndicatorSize(CktTopic* topic)
{
    return GetIndicatorSizeWhen(topic->HasTopicTag() && !IsHidden(&CktVisibilityStyleProperty::m_hideTopicTags, kViewHideTopicTags));
}

CktFloatSize CktMapViewTopicManager::GetCommentsIndicatorSize(CktCommentsProperty* comments)
{
    // Follows the view's icons flag; the view has no comments flag.
    return GetIndicatorSizeWhen(comments != nullptr && !comments->IsEmpty() &&
                                !IsHidden(&CktVisibilityStyleProperty::m_hideTopicComments, kViewHideIcons));
}

CktFloatSize CktMapViewTopicManager::GetHyperlinkIndicatorSize(CktHyperlinkProperty* hyperlink)
{
    return GetIndicatorSizeWhen(hyperlink != nullptr && !hyperlink->IsEmpty() &&
                                !IsHidden(&CktVisibilityStyleProperty::m_hideHyperlinkIcons, kViewHideHyperlinkIcons));
}

CktFloatSize CktMapViewTopicManager::GetNotesIndicatorSize(CktNotesGroupProperty* notes)
{
    return GetIndicatorSizeWhen(notes != nullptr && !notes->IsEmpty() &&
                                !IsHidden(&CktVisibilityStyleProperty::m_hideNotesIcons, kViewHideNotesIcons));
}

CktFloatSize CktMapViewTopicManager::GetAttachmentIndicatorSize(CktAttachmentGroupProperty* attachments)
{
    return GetIndicatorSizeWhen(attachments != nullptr && !attachments->IsEmpty() &&
                                !IsHidden(&CktVisibilityStyleProperty::m_hideAttachmentIcons, kViewHideAttachmentIcons));
}

CktFloatSize CktMapViewTopicManager::GetReminderIndicatorSize(CktTopic* topic)
{
    // A topic without a cache is marked asked through its document, not with a cache of its own.
    CktTopicCache* cache = CktTopicCache::Find(topic);
    // Asks through the document so that measuring does not create a cache for each topic without
    // one.
    if (cache == nullptr) {
        m_pController->GetDocument()->GetDocumentCache()->SetReminderStatesAsked();
        return {};
    }
    // The first measure only records that the state is wanted and reports no indicator. The
    // indicator takes room from a later measure on, once the state has become present, so a topic
    // must be measured again after its reminder is found.
    if (cache->GetReminderState() == kReminderNotAsked) {
        cache->SetReminderState(kReminderAsked);
        return {};
    }
    return GetIndicatorSizeWhen(cache->GetReminderState() == kReminderPresent &&
                                !IsHidden(&CktVisibilityStyleProperty::m_hideTicklerIcons, kViewHideTicklerIcons));
}

// The task must not be null, and its containing object must be a topic, since the cast is
// unchecked. MeasureRightExtension and MeasureLeftExtension ensure the first by asking
// HasVisibleTaskInfo beforehand.
CktFloatSize CktMapViewTopicManager::GetTaskInfoBoxSize(CktTaskProperty* task)
{
    return TopicContentLayout::WithBoxMargins(
        m_pController->GetTextMeasurer()->MeasureTaskInformation(static_cast<CktTopic*>(task->GetContainingObject()), task));
}

CktFloatSize CktMapViewTopicManager::GetTextLabelsBoxSize(CktTextLabelsProperty* labels)
{
    // The group names change the width of the labels, so their visibility has to be settled before
    // measuring.
    const bool showGroupNames = !IsHidden(&CktVisibilityStyleProperty::m_hideTextLabelGroupName, kViewHideTextLabelGroupName);
    return TopicContentLayout::WithBoxMargins(m_pController->GetTextMeasurer()->MeasureTextLabels(
        static_cast<CktTopic*>(labels->GetContainingObject()), labels, showGroupNames));
}

CktFloatSize CktMapViewTopicManager::GetBusinessDataIconSize(CktTopic* topic)
{
    CktBusinessDataGroupProperty* group = topic->FindBusinessDataGroupProperty();
    // A group that exists but holds nothing counts as no business data, the same test
    // MeasureContent makes before it adds the container.
    if (group == nullptr || group->IsEmpty())
        return {};
    CktFloatSize size;
    CktMapViewBusinessDataContainerManager::GetIndicatorSize(topic, size);
    return size;
}

bool CktMapViewTopicManager::HasVisibleTextLabels(CktTopic* topic)
{
    return !IsHidden(&CktVisibilityStyleProperty::m_hideTextLabelMarkers, kViewHideTextLabelMarkers) &&
           topic->FindTextLabelsProperty() != nullptr && topic->FindTextLabelsProperty()->GetTextLabelsCount() > 0;
}

// True when the box would have something to print: a deadline, a start date, a duration other than
// zero or a non-empty resource text. Priority and percentage do not count, as they are drawn as
// icons in the content row.
bool CktMapViewTopicManager::HasVisibleTaskInfo(CktTopic* topic)
{
    if (IsHidden(&CktVisibilityStyleProperty::m_hideTaskInformation, kViewHideTaskInformation))
        return false;
    CktTaskProperty* task = topic->FindTaskProperty();
    return task != nullptr && (!task->m_deadlineDate.IsNull() || !task->m_startDate.IsNull() ||
           (!task->m_durationHours.IsNull() && task->m_durationHours.GetValue() != 0) ||
           (!task->m_resources.IsNull() && !task->m_resources.GetValue().IsEmpty()));
}

CktFloatSize CktMapViewTopicManager::MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth,
                                                 bool useMinimumWidth, bool keepEmpty)
{
    CktRichTextCache* cache = nullptr;
    // The owner of a text need not be a topic, so the cast is checked. Text of another owner is
    // measured with a null rich text cache.
    if (auto* owner = dynamic_cast<CktTopic*>(text->GetContainingObject()))
        cache = GetRecord(owner)->GetRichTextCache();
    return m_pController->GetTextMeasurer()->MeasureText(text, wrapWidth, fixedWidth, minimumWidth, useMinimumWidth, keepEmpty, cache);
}

// ---- content box

void CktMapViewTopicManager::MeasureContent(CktTopic* topic, CktFloatSize& size)
{
    using namespace TopicContentLayout;
    // Positions are relative to the point GetTextOrigin returns: x to the right, y negative
    // upwards, each naming an element's left and lower edge. The returned size includes the shape
    // margins, but the record's content size is not written here; the extensions read it from the
    // record, so it must be stored before they run.
    CktTopicMapViewCache* record = GetRecord(topic);
    CktTopicLayoutProperty* layout = topic->GetTopicLayoutPropertyToRead();
    float L = 0.0f, R = 0.0f, T = 0.0f, B = 0.0f;
    TopicShapeMargins::GetAll(topic, L, R, T, B);
    const float P = layout->m_padding.Get();
    const float W = layout->m_width.Get();
    const int32_t pos = layout->m_topicTextAndImagePosition.Get();
    // Position 1 puts the image right of the text, 2 left of it, 3 below it and 4 above it, as the
    // offsets for xImage, xText, yImage and yText show.
    const bool stacked = pos == 3 || pos == 4;
    const bool sideBySide = pos == 1 || pos == 2;
    size = {};

    const CktFloatSize I = GetIconsSize(topic->FindIconsProperty());
    record->m_iconsSize = I;
    // The padding belongs to the icons: without icons the text starts where they would have stood.
    const float gI = IsPositive(I) ? P : 0.0f;

    const CktFloatSize S = GetStampSize(topic);
    record->SetStampSize(S);

    const CktFloatSize N = GetNumberingSize(topic);
    record->SetNumberingSize(N);

    CktTaskProperty* task = topic->FindTaskProperty();
    const CktFloatSize Q1 = GetTaskPriorityIconSize(task);
    const CktFloatSize Q2 = GetTaskPercentageIconSize(task);
    record->SetPriorityIconSize(Q1);
    record->SetPercentageIconSize(Q2);
    // Next to the percentage icon the priority icon needs just the small icon gap; alone it gets
    // the full padding to what follows. With both icons 4 wide, L 1 and P 2, the percentage starts
    // at 1 + 4 + 0.2 = 5.2 and the icons at 5.2 + 4 + 2 = 11.2.
    const float g1 = IsPositive(Q1) ? (IsNonZero(Q2) ? kIconGap : P) : 0.0f;
    const float g2 = IsPositive(Q2) ? P : 0.0f;

    CktFloatSize M;
    CktImageProperty* imageProperty = topic->FindImageProperty();
    // The record's image size is written only for a topic that has an image. HitTestContent
    // therefore checks for the image again before it uses that size.
    if (imageProperty != nullptr && imageProperty->GetImage() != nullptr) {
        M = GetImageSize(imageProperty);
        record->SetImageSize(M);
    }

    // Measured after the image, because a stacked image wider than the layout width widens the
    // text's wrap width.
    const CktFloatSize X = MeasureContentText(topic, record, W, stacked, M);

    float dxI = 0.0f, dxT = 0.0f, dyI = 0.0f, dyT = 0.0f;
    GetContentAlignmentOffsets(layout, stacked, sideBySide, X, M, dxI, dxT, dyI, dyT);

    // The padding between image and text applies only when both take room in that direction, so a
    // lone image or a lone text gets none.
    const float gH = X.width > 0.0f && M.width > 0.0f ? P : 0.0f;
    const float gV = X.height > 0.0f && M.height > 0.0f ? P : 0.0f;

    float xPriority = L;
    float xPercentage = L + Q1.width + g1;
    float xIcons = xPercentage + Q2.width + g2;
    const float x0 = xIcons + I.width + gI;
    float xImage = x0 + dxI + (pos == 1 ? X.width + gH : 0.0f);
    float xText = x0 + dxT + (pos == 2 ? M.width + gH : 0.0f);

    // The common lower edge of the icons and the content. It lies above the bottom margin and is
    // raised by the stamp's height: B 1 and a stamp 3 high give -4.
    float base = -B - S.height;
    float yImage = base - dyI - (pos == 4 ? X.height + gV : 0.0f);
    float yText = base - dyT - (pos == 3 ? M.height + gV : 0.0f);

    // Side by side the widths add up; otherwise the wider one decides. The icon columns and the
    // numbering come on top, each with the gap that was used for its x.
    const float blockWidth = sideBySide ? M.width + X.width + gH : std::max(X.width, M.width);
    size.width = blockWidth + (Q1.width + g1) + (Q2.width + g2) + (I.width + gI) + N.width;

    // The numbering takes the text's place before the text moves right to make room for it, so
    // this line must precede the shift of xText.
    float xNumbering = xText;
    float yNumbering = yText - N.height;
    // The text moves half a unit less than the numbering is wide, since the numbering was measured
    // with a trailing space. The full width still counts in size.width: a numbering 6 wide moves
    // the text by 5.5.
    xText += N.width > 0.5f ? N.width - 0.5f : N.width;
    // An image right of the text moves by the full numbering width. A stacked one moves by half of
    // it, which keeps a centred image in the middle of number and text together.
    if (pos == 1)
        xImage += N.width;
    else if (stacked)
        xImage += N.width * 0.5f;

    // A stamp wider than the content sets the width, and the row is centred in it. With content 30
    // and stamp 50 every x moves by 10. All the x values must move together or the elements would
    // drift apart.
    if (S.width > size.width) {
        const float shift = (S.width - size.width) / 2.0f;
        xPriority += shift;
        xPercentage += shift;
        xIcons += shift;
        xImage += shift;
        xText += shift;
        xNumbering += shift;
        size.width = S.width;
    }
    // Uses the final width: a stamp 10 wide in content 30 wide starts at L + 10, and one that set
    // the width itself starts at L.
    const float xStamp = L + std::fabs((size.width - S.width) * 0.5f);

    const float m = std::max({X.height, I.height, Q1.height, Q2.height});
    // The icons share a row with the text, so a stacked image is added to the taller of the two.
    // Image 20, text 5, icons 8 and padding 2 give 20 + 2 + 8 = 30 stacked, but max(8, 20) = 20
    // side by side.
    const float blockHeight = sideBySide ? std::max(m, M.height) : M.height + gV + m;
    size.height = blockHeight + S.height;

    // Both stay at the lower left corner of the content when the topic has no business data, so
    // the record does not keep places from an earlier measure.
    CktFloatPoint containerPosition{L, -B};
    CktFloatPoint stripPosition{L, -B};
    if (CktBusinessDataGroupProperty* group = topic->FindBusinessDataGroupProperty(); group != nullptr && !group->IsEmpty())
        MeasureBusinessData(topic, record, L, B, size, base, yImage, yText, yNumbering, containerPosition, stripPosition);

    // Added last, because the centring of the stamp and the business data work with the width and
    // height inside the margins. The positions already contain L and B.
    size.width += L + R;
    size.height += T + B;

    // The icons and the text first: what is not shown reads its place from them.
    record->m_iconsPosition = {xIcons, base};
    record->m_imagePosition = {xImage, yImage};
    record->m_textPosition = {xText, yText};
    // Only a root topic shows a stamp.
    record->SetStampPosition((topic->GetTopicKind() & TopicKindRoot) != 0 ? CktFloatPoint{xStamp, base} : CktFloatPoint());
    record->SetPriorityIconPosition({xPriority, base});
    record->SetPercentageIconPosition({xPercentage, base});
    record->SetNumberingPosition({xNumbering, yNumbering});
    record->SetBusinessDataContainerPosition(containerPosition);
    record->SetBusinessDataStripPosition(stripPosition);
}

CktFloatSize CktMapViewTopicManager::MeasureContentText(CktTopic* topic, CktTopicMapViewCache* record, float W, bool stacked,
                                                        const CktFloatSize& M)
{
    CktFloatSize X;
    // Measuring text is done only when the record is marked dirty. Whoever changes the text, the
    // layout width, the image width or the stacking must set that mark, since the stored size is
    // otherwise returned whatever arguments are passed.
    if (record->m_textSizeDirty != 0) {
        // Beside an image with a real size the text is measured with the keepEmpty option set.
        const bool keepEmpty = M.width != 0.0f && M.height != 0.0f;
        float wrap = W;
        if (stacked) {
            // Text above or below a wide image may run as wide as the image: layout width 40 and
            // image 60 wrap the text at 60. A narrower image leaves the layout width in force.
            if (M.width > W)
                wrap = M.width;
            record->m_useMinimumWidth = 1;
            record->SetMinimumTextWidth(0.0f);
        } else {
            record->m_useMinimumWidth = 0;
        }
        X = MeasureText(topic->GetTextProperty(), wrap, false, 0.0f, stacked, keepEmpty);
        record->m_textSizeDirty = 0;
        record->m_wrapWidth = wrap;
        // The larger of measured and wrap width: text 70 wide at wrap 60 stores 70, text 20 wide
        // stores 60. It is refreshed only together with the size.
        record->m_textExtentWidth = X.width > wrap ? X.width : wrap;
    } else {
        X = record->m_textSize;
    }
    record->m_textSize = X;
    return X;
}

void CktMapViewTopicManager::GetContentAlignmentOffsets(CktTopicLayoutProperty* layout, bool stacked, bool sideBySide,
                                                        const CktFloatSize& X, const CktFloatSize& M, float& dxI, float& dxT,
                                                        float& dyI, float& dyT)
{
    // Moves the smaller of image and text and leaves the larger at 0. The outputs are written only
    // for the alignments handled here, so the caller must set them to 0 beforehand.
    if (stacked) {
        const int32_t alignment = layout->m_topicLayoutHorizontalAlignment.Get();
        // Alignment 2 centres and 3 aligns right. For text 10 and image 30 wide the text moves by
        // 10 when centred and by 20 when aligned right; the image's difference is negative and
        // clamps to 0.
        if (alignment == 2) {
            dxI = std::max((X.width - M.width) * 0.5f, 0.0f);
            dxT = std::max((M.width - X.width) * 0.5f, 0.0f);
        } else if (alignment == 3) {
            dxI = std::max(X.width - M.width, 0.0f);
            dxT = std::max(M.width - X.width, 0.0f);
        }
    } else if (sideBySide) {
        const int32_t alignment = layout->m_topicLayoutVerticalAlignment.Get();
        // These offsets are subtracted from y by the caller, so they lift. Alignment 1 lifts the
        // shorter one by the whole height difference, which lines up the upper edges, and 2 by
        // half of it; otherwise both stand on the common lower edge.
        if (alignment == 1 || alignment == 2) {
            const float factor = alignment == 1 ? 1.0f : 0.5f;
            dyI = std::max(X.height - M.height, 0.0f) * factor;
            dyT = std::max(M.height - X.height, 0.0f) * factor;
        }
    }
}

// Makes room for the container below the content and for the button strip at its right. The
// incoming size is still without shape margins, and the incoming positions are those of the
// content alone; all of them are corrected in place, so this must run after the row is laid out
// and before the margins are added.
void CktMapViewTopicManager::MeasureBusinessData(CktTopic* topic, CktTopicMapViewCache* record, float L, float B, CktFloatSize& size,
                                                 float& base, float& yImage, float& yText, float& yNumbering,
                                                 CktFloatPoint& containerPosition, CktFloatPoint& stripPosition)
{
    using namespace TopicContentLayout;
    CktMapViewBusinessDataContainerManager* manager = GetBusinessDataContainerManager();
    const bool hidden = IsBusinessDataContainerHidden(topic);
    const CktFloatMargin margins = hidden ? CktFloatMargin() : kBusinessDataMargins;
    CktFloatSize C;
    // A hidden container keeps the size zero, but its button strip is still measured and placed.
    if (!hidden)
        manager->GetContainerSize(topic, C);
    CktFloatSize D;
    CktMapViewBusinessDataContainerManager::GetButtonBarSize(topic, D);
    record->SetBusinessDataStripSize(D);

    const float w0 = size.width;
    const float h0 = size.height;
    stripPosition.x = L + w0 + kBusinessDataStripGap;
    // Half the height difference centres the strip beside the content: content 10 high and strip 4
    // high place it 3 above the bottom margin.
    stripPosition.y = -B - (h0 - D.height) * 0.5f;
    // The lower of image and text, as y grows downwards. It is taken before the content is lifted,
    // so the container occupies the place the content leaves.
    containerPosition.y = std::max(yImage, yText) - margins.bottom;
    containerPosition.x = L + margins.left;
    size.height = h0 + C.height + margins.top + margins.bottom;

    const float candidate = w0 + D.width + kBusinessDataStripGap;
    // The width the container asks for with its margins, at least that of the strip with its gap.
    const float need = margins.left + std::max(D.width + kBusinessDataStripGap, C.width) + margins.right;
    // Content and strip side by side are wide enough, so the container is centred below them.
    // Content 30 and strip 8 give a candidate of 39.
    if (candidate >= need) {
        size.width = candidate;
        containerPosition.x += (candidate - C.width) * 0.5f + margins.left;
    } else {
        size.width = need;
        // The container is the wider one, so the strip moves right to end one gap before the
        // container's right edge: container 60 and strip 8 put it 51 from the container's left.
        stripPosition.x = containerPosition.x + C.width - (D.width + kBusinessDataStripGap);
    }

    // The distance by which everything above the container has to rise.
    float shift = margins.top + C.height + margins.bottom;
    const CktFloatSize E = GetBusinessDataIconSize(topic);
    // An icon taller than content and container together sets the height, and half of the surplus
    // goes below so that the content stays centred.
    if (E.height > size.height) {
        shift += (E.height - size.height) * 0.5f;
        size.height = E.height;
    }

    // The wider and taller flags are read from the record after this call, not before. Keep that
    // order, as they decide the extra room below.
    manager->UpdateScrollState(topic, C);
    float extra = 0.0f;
    if (record->GetBusinessDataWider() != 0)
        size.width += kBusinessDataOverflow;
    if (record->GetBusinessDataTaller() != 0) {
        size.height += kBusinessDataOverflow;
        // The extra height also lifts the container itself, whereas the rest of the shift applies
        // only to what stands above it.
        extra = kBusinessDataOverflow;
    }
    shift += extra;

    // One shift for base, image, text, numbering and strip keeps their distances to each other.
    // With B 1, no stamp and a shift of 17 the base goes from -1 to -18.
    base -= shift;
    yImage -= shift;
    yText -= shift;
    yNumbering -= shift;
    stripPosition.y -= shift;
    containerPosition.y -= extra;
}

bool CktMapViewTopicManager::IsBusinessDataContainerHidden(CktTopic* topic)
{
    CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(m_pController->GetViewIndex(), false);
    // The container shows unless the topic has a stored value for this view that says otherwise.
    // The group is asked for with false, and its absence is accepted.
    if (group == nullptr)
        return false;
    CktCollapsedProperty* visibility = group->GetDataContainerVisibilityProperty();
    return visibility != nullptr && !visibility->m_collapsed.IsNull() && visibility->m_collapsed.GetValue();
}

// ---- right column, left area, lower column

void CktMapViewTopicManager::MeasureRightExtension(CktTopic* topic, CktFloatSize& size)
{
    using namespace TopicContentLayout;
    CktTopicMapViewCache* record = GetRecord(topic);
    // Requires the content size in the record from this round; an old width would misplace the
    // boxes below.
    const float cw = record->m_contentSize.width;
    size = {};

    // The indicators form one row measured from the anchor right of the shape, so x starts at the
    // constant while size.width counts only the indicators themselves.
    float x = kIndicatorStart;
    using R = CktTopicMapViewCache;
    // Stores place and size even for a hidden indicator, whose zero size neither advances the row
    // nor lets HitTestIndicators find it. Two shown indicators 3 wide stand at the start and at
    // the start plus 3; the order of the calls below is the order on the map.
    const auto place = [&](void (R::*setPosition)(const CktFloatPoint&), void (R::*setSize)(const CktFloatSize&), const CktFloatSize& s) {
        (record->*setPosition)({x, 0.0f});
        (record->*setSize)(s);
        x += s.width;
        size.width += s.width;
        size.height = std::max(size.height, s.height);
    };
    place(&R::SetBookmarkIndicatorPosition, &R::SetBookmarkIndicatorSize, GetBookmarkIndicatorSize(topic->FindBookmarkProperty()));
    place(&R::SetTopicTagIndicatorPosition, &R::SetTopicTagIndicatorSize, GetTopicTagIndicatorSize(topic));
    place(&R::SetCommentsIndicatorPosition, &R::SetCommentsIndicatorSize, GetCommentsIndicatorSize(topic->FindCommentsProperty()));
    place(&R::SetHyperlinkIndicatorPosition, &R::SetHyperlinkIndicatorSize, GetHyperlinkIndicatorSize(topic->FindHyperlinkProperty()));
    place(&R::SetNotesIndicatorPosition, &R::SetNotesIndicatorSize, GetNotesIndicatorSize(topic->FindNotesGroupProperty()));
    place(&R::SetAttachmentIndicatorPosition, &R::SetAttachmentIndicatorSize, GetAttachmentIndicatorSize(topic->FindAttachmentGroupProperty()));
    place(&R::SetReminderIndicatorPosition, &R::SetReminderIndicatorSize, GetReminderIndicatorSize(topic));

    const bool taskShown = HasVisibleTaskInfo(topic);
    const bool labelsShown = HasVisibleTextLabels(topic);
    // Taken while size.width still holds just the indicators, before the boxes widen it. With
    // content 40 and indicators 6 the cap is 50, with content 70 it is 76.
    const float cap = std::max(cw + size.width, kLowerColumnMinimumCap);
    CktFloatSize task;
    CktFloatSize labels;
    if (taskShown) {
        task = GetTaskInfoBoxSize(topic->GetTaskProperty());
        task.width = std::min(task.width, cap);
    }
    if (labelsShown) {
        labels = GetTextLabelsBoxSize(topic->GetTextLabelsProperty());
        labels.width = std::min(labels.width, cap);
    }

    float xc = 0.0f;
    bool widthsCount = true;
    // A collapse sign below the topic would cover boxes that start at the left edge, so they begin
    // to the right of it. The root topic keeps them at 0.
    if ((topic->GetTopicKind() & TopicKindRoot) == 0 && topic->GetCollapseSignSide() == 3) {
        const CktFloatSize sign = CktMapViewMetrics::GetCollapseSignSize();
        if (topic->IsTopicGrowthTree()) {
            const uint32_t growth = topic->GetTopicGrowth();
            if (growth == 0) {
                // A tree growing to the left can have its boxes on the left, where
                // MeasureLeftExtension places them afterwards. Their widths must then not widen
                // the right side.
                widthsCount = false;
            } else if (growth == 1 && GetSubTopicsConnectionPoint(topic) != kSubTopicsConnectionPointCenter) {
                // The trunk stands near the left edge here, so the boxes start a quarter of the
                // sign's width past its distance.
                xc = CktMapViewMetrics::GetCollapseSignDistance() + 0.25f * sign.width;
            } else {
                // The sign hangs from the middle, so the boxes start at its right edge: content 40
                // and sign 4 give 20 + 2 = 22.
                xc = 0.5f * cw + 0.5f * sign.width;
            }
        } else {
            xc = 0.5f * cw + 0.5f * sign.width;
        }
    }
    const auto column = [&](bool shown, void (R::*set)(const CktFloatRect&), CktFloatRect box, const CktFloatSize& s) {
        // The rectangle of a box that is not shown stays as it was, which is why
        // HitTestLowerColumn asks for the visibility again.
        if (!shown)
            return;
        // Only x, width and height change. The y in the stored rectangle belongs to
        // GetLowerExtension.
        box.x = xc;
        box.width = s.width;
        box.height = s.height;
        (record->*set)(box);
        const float width = widthsCount ? s.width : 0.0f;
        // The extension counts from the content's right edge. A box 46 wide at 22 ends at 68; with
        // content 40 this makes the extension 28, if the indicators do not already reach further.
        if (xc + width >= cw + size.width)
            size.width = xc + width - cw;
    };
    column(taskShown, &R::SetTaskInfoBoxRect, record->GetTaskInfoBoxRect(), task);
    column(labelsShown, &R::SetTextLabelsBoxRect, record->GetTextLabelsBoxRect(), labels);

    // One unit of distance at the outer edge, added only when something stands on this side.
    if (size.width > 0.0f)
        size.width += 1.0f;
}

void CktMapViewTopicManager::MeasureLeftExtension(CktTopic* topic, CktFloatSize& size)
{
    using namespace TopicContentLayout;
    CktTopicMapViewCache* record = GetRecord(topic);
    const float cw = record->m_contentSize.width;
    const float ch = record->m_contentSize.height;
    size = {};

    // The business data icon sits astride the left edge, so only half its width counts as room
    // outside the content.
    const CktFloatSize E = GetBusinessDataIconSize(topic);
    size.height = E.height;
    // On a line-shaped topic the icon stands on the lower edge; elsewhere it is centred. Content
    // 20 high and an icon 8 high give -6.
    const float y = CktMapViewShapeManager::GetTopicShapeType(topic) == kTopicShapeTypeLine ? 0.0f : -(ch - E.height) * 0.5f;
    // Kept only for an icon that shows.
    record->SetBusinessDataIconRect(IsNonZero(E) ? CktFloatRect(-E.width * 0.5f, y, E.width, E.height) : CktFloatRect());

    // Only trees that grow to the left and whose connection point is not outside have their boxes
    // on this side.
    const bool toTheLeft = (topic->GetTopicKind() & TopicKindRoot) == 0 && topic->IsTopicGrowthTree() && topic->GetTopicGrowth() == 0 &&
                           GetSubTopicsConnectionPoint(topic) != kSubTopicsConnectionPointOutside;
    float m = E.width * 0.5f;
    if (toTheLeft) {
        const CktFloatSize sign = CktMapViewMetrics::GetCollapseSignSize();
        // The distance from the content's right edge to the right edge of the boxes. Content 40
        // with a centred trunk and a sign 4 wide gives 20 + 1 = 21.
        float d = GetSubTopicsConnectionPoint(topic) == kSubTopicsConnectionPointCenter ? 0.5f * cw
                                                                                          : CktMapViewMetrics::GetCollapseSignDistance();
        d += 0.25f * sign.width;
        const float cap = std::max(E.width * 0.5f + cw, kLowerColumnMinimumCap);
        using R = CktTopicMapViewCache;
        // Replaces the x and width that MeasureRightExtension stored for the same box, so this
        // measure must come second.
        const auto column = [&](void (R::*set)(const CktFloatRect&), CktFloatRect box, const CktFloatSize& measured) {
            CktFloatSize s = measured;
            s.width = std::min(s.width, cap);
            box.width = s.width;
            box.height = s.height;
            // The box grows to the left from a fixed right edge and may become negative: 40 - 21 -
            // 30 = -11 for a box 30 wide.
            box.x = cw - d - s.width;
            (record->*set)(box);
            // The room needed is how far the leftmost element passes the content's left edge, here
            // 11 unless the icon's half is wider.
            m = std::max(m, -box.x);
        };
        if (HasVisibleTaskInfo(topic))
            column(&R::SetTaskInfoBoxRect, record->GetTaskInfoBoxRect(), GetTaskInfoBoxSize(topic->GetTaskProperty()));
        if (HasVisibleTextLabels(topic))
            column(&R::SetTextLabelsBoxRect, record->GetTextLabelsBoxRect(), GetTextLabelsBoxSize(topic->GetTextLabelsProperty()));
    }
    if (m > 0.0f)
        size.width = m;
    // The last of the three measures: what the topic no longer shows frees its extras.
    record->DropExtrasWhenUnused();
}

CktFloatMargin CktMapViewTopicManager::GetLowerExtension(CktTopic* topic, const CktFloatRect& rect)
{
    CktTopicMapViewCache* record = GetRecord(topic);
    const float Bm = GetBottomMargin(topic);
    // Half a unit below the content's edge without its bottom margin. The labels box comes first
    // and the task box directly under it, so the heights from the width measures must already be
    // stored.
    float y = 0.5f - Bm;
    float total = 0.0f;
    if (HasVisibleTextLabels(topic)) {
        CktFloatRect labels = record->GetTextLabelsBoxRect();
        labels.y = y;
        record->SetTextLabelsBoxRect(labels);
        y += labels.height;
        total += labels.height;
    }
    if (HasVisibleTaskInfo(topic)) {
        CktFloatRect task = record->GetTaskInfoBoxRect();
        task.y = y;
        record->SetTaskInfoBoxRect(task);
        total += task.height;
    }
    // The boxes ask for room of their own only when they are taller than the structure margin and
    // the shape margin below the content. With margins 2 and 1 and boxes 8 high the whole 8 is
    // needed; with boxes 3 high nothing is.
    float lower = record->m_structureMargins.bottom + Bm < total ? total : 0.0f;
    // Stored before the reduction below, so the selection covers the full height of the boxes even
    // where the given rectangle already provides part of it.
    record->SetSelectionMargins(CktFloatMargin(0.0f, 0.0f, 0.0f, lower));
    // Room the rectangle already has below zero is not asked for twice: 8 with a rectangle
    // reaching to 3 leaves 5.
    if (lower > rect.GetMaxY())
        lower -= rect.GetMaxY();
    return CktFloatMargin(0.0f, 0.0f, 0.0f, lower);
}

// The zero point for the positions MeasureContent and GetLowerExtension store: the lower left of
// the topic without its left extension and structure margins. Drawing or hitting with another
// origin would shift every element.
CktFloatPoint CktMapViewTopicManager::GetTextOrigin(CktTopic* topic)
{
    const CktTopicMapViewCache* record = GetRecord(topic);
    return {record->m_topicRect.GetMinX() + record->GetSecondSideExtension().width + record->m_structureMargins.left,
            record->m_topicRect.GetMaxY() - record->m_structureMargins.bottom};
}

// The inner rectangle widened by the margins of the outline, so decorations drawn around the
// content lie within it.
CktFloatRect CktMapViewTopicManager::GetTopicShapeBounds(CktTopic* topic)
{
    const CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatRect inner = CktAppDataModelUtilities::GetTopicInnerRect(*record);
    const CktFloatMargin& m = record->m_shapeMargins;
    return CktFloatRect(inner.x - m.left, inner.y - m.top, inner.width + m.left + m.right, inner.height + m.top + m.bottom);
}

// x comes from the outline, so the indicators clear any decoration, but y comes from the inner
// rectangle, so they stand on the content's lower edge.
CktFloatPoint CktMapViewTopicManager::GetIndicatorAnchor(CktTopic* topic)
{
    return {GetTopicShapeBounds(topic).GetMaxX(), CktAppDataModelUtilities::GetTopicInnerRect(*GetRecord(topic)).GetMaxY()};
}

// ---- hit tests

bool CktMapViewTopicManager::HitTestContent(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    using namespace TopicContentLayout;
    // The order of the tests decides what is hit where elements overlap. The boxes below the topic
    // win over the inline elements, and the indicators come last.
    if (HitTestLowerColumn(topic, point, result))
        return true;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatPoint origin = GetTextOrigin(topic);

    CktImageProperty* imageProperty = topic->GetImageProperty();
    if (imageProperty->GetImage() != nullptr) {
        const CktFloatRect imageRect = InlineRect(origin, record->m_imagePosition, record->GetImageSize());
        // The handles must be tried before the image, because they reach over its edge and would
        // otherwise be taken for the image itself.
        if (m_pController->GetInteractionManagers()->IsEditingImageOf(topic) && HitTestImageHandles(imageRect, point, result)) {
            result.m_pElement = imageProperty;
            return true;
        }
        if (Contains(imageRect, point)) {
            result.m_pElement = imageProperty;
            // A part code has meaning only together with the element: for the task property 0 is
            // the priority and 1 the percentage, while for the icons property the code is the
            // icon's index.
            result.m_partCode = 7;
            return true;
        }
    }
    if (Contains(InlineRect(origin, record->GetPriorityIconPosition(), record->GetPriorityIconSize()), point)) {
        result.m_pElement = topic->GetTaskProperty();
        result.m_partCode = 0;
        return true;
    }
    if (Contains(InlineRect(origin, record->GetPercentageIconPosition(), record->GetPercentageIconSize()), point)) {
        result.m_pElement = topic->GetTaskProperty();
        result.m_partCode = 1;
        return true;
    }
    CktIconsProperty* icons = topic->GetIconsProperty();
    if (icons->GetIconsCount() > 0 && Contains(InlineRect(origin, record->m_iconsPosition, record->m_iconsSize), point)) {
        const CktFloatSize icon = CktMapViewMetrics::GetIconSize();
        // The gaps between icons belong to no icon: with icons 4 wide a point at 4.1 matches
        // neither the first, ending at 4, nor the second, starting at 4.2, and the search goes on
        // with the elements below.
        for (uint32_t i = 0; i < icons->GetIconsCount(); ++i) {
            const CktFloatRect rect(origin.x + record->m_iconsPosition.x + i * (icon.width + kIconGap),
                                    origin.y + record->m_iconsPosition.y - icon.height, icon.width, icon.height);
            if (Contains(rect, point)) {
                result.m_pElement = icons;
                result.m_partCode = i;
                return true;
            }
        }
    }
    if (Contains(InlineRect(origin, record->GetNumberingPosition(), record->GetNumberingSize()), point))
        return true;
    if (Contains(InlineRect(origin, record->m_textPosition, record->m_textSize), point)) {
        result.m_pElement = topic->GetTextProperty();
        return true;
    }
    const CktFloatPoint stripOrigin{origin.x + record->GetBusinessDataStripPosition().x, origin.y + record->GetBusinessDataStripPosition().y};
    if (GetBusinessDataContainerManager()->HitTestButtons(topic, point, stripOrigin, result))
        return true;
    return HitTestIndicators(topic, point, result);
}

bool CktMapViewTopicManager::HitTestLowerColumn(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    const CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatPoint origin = GetTextOrigin(topic);
    // A box that is not shown becomes an empty rectangle, which Contains refuses. Without this a
    // rectangle left in the record by an earlier measure could still be hit.
    const auto box = [&](bool shown, const CktFloatRect& stored) {
        return shown ? CktFloatRect(origin.x + stored.x, origin.y + stored.y, stored.width, stored.height)
                     : CktFloatRect(origin.x, origin.y, 0.0f, 0.0f);
    };
    if (TopicContentLayout::Contains(box(HasVisibleTaskInfo(topic), record->GetTaskInfoBoxRect()), point)) {
        result.m_pElement = topic->GetTaskProperty();
        result.m_partCode = 2;
        return true;
    }
    if (TopicContentLayout::Contains(box(HasVisibleTextLabels(topic), record->GetTextLabelsBoxRect()), point)) {
        result.m_pElement = topic->GetTextLabelsProperty();
        return true;
    }
    return false;
}

// Sets only the part code; the caller adds the image property as the element.
bool CktMapViewTopicManager::HitTestImageHandles(const CktFloatRect& imageRect, const CktFloatPoint& point, CktHitTestResult& result)
{
    const float minX = imageRect.GetMinX();
    const float maxX = imageRect.GetMaxX();
    const float minY = imageRect.GetMinY();
    const float maxY = imageRect.GetMaxY();
    const float midX = (minX + maxX) * 0.5f;
    const float midY = (minY + maxY) * 0.5f;
    // Clockwise from the upper left corner, corners 12 to 15 and edge middles 8 to 11. On a very
    // small image the handles overlap and the earlier entry wins.
    const struct {
        CktFloatPoint handle;
        uint32_t part;
    } handles[] = {{{minX, minY}, 12}, {{midX, minY}, 9},  {{maxX, minY}, 14}, {{maxX, midY}, 10},
                   {{maxX, maxY}, 15}, {{midX, maxY}, 11}, {{minX, maxY}, 13}, {{minX, midY}, 8}};
    for (const auto& entry : handles) {
        if (IsPointOnHandle(entry.handle, point)) {
            result.m_partCode = entry.part;
            return true;
        }
    }
    return false;
}

bool CktMapViewTopicManager::IsPointOnHandle(const CktFloatPoint& handle, const CktFloatPoint& point)
{
    const CktFloatSize hit = CktMapViewMetrics::GetImageHandleHitSize();
    const CktZoomFactorProperty* zoomProperty = m_pController->GetMapViewGroupProperty()->GetZoomFactorProperty();
    const float zoom = zoomProperty != nullptr && !zoomProperty->m_zoomFactor.IsNull() ? zoomProperty->m_zoomFactor.GetValue() : 1.0f;
    // Dividing by the zoom keeps the handle the same size on the screen: a hit size of 8 at zoom 2
    // is 4 map units, 2 on each side. The factor must not be zero; a missing one counts as 1.
    const float w = hit.width / zoom;
    const float h = hit.height / zoom;
    return CktFloatRect(handle.x - w / 2.0f, handle.y - h / 2.0f, w, h).ContainsPoint(point);
}

bool CktMapViewTopicManager::HitTestIndicators(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    using namespace TopicContentLayout;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatPoint anchor = GetIndicatorAnchor(topic);
    // Visibility needs no test of its own here, because MeasureRightExtension stored a size of
    // zero for hidden indicators.
    const auto on = [&](const CktFloatPoint& position, const CktFloatSize& size) { return Contains(InlineRect(anchor, position, size), point); };

    // The reminder indicator is never hit.
    bool hit = false;
    // Hyperlink, bookmark and topic tag do not return at once, so on a point they share the later
    // one overwrites what the earlier one set.
    if (!topic->GetHyperlinkProperty()->IsEmpty() && on(record->GetHyperlinkIndicatorPosition(), record->GetHyperlinkIndicatorSize())) {
        result.m_pElement = topic->GetHyperlinkProperty();
        hit = true;
    }
    if (topic->HasBookmarkProperty() && !topic->GetBookmarkProperty()->IsEmpty() &&
        on(record->GetBookmarkIndicatorPosition(), record->GetBookmarkIndicatorSize())) {
        result.m_pElement = topic->GetBookmarkProperty();
        hit = true;
    }
    if (topic->HasTopicTag() && on(record->GetTopicTagIndicatorPosition(), record->GetTopicTagIndicatorSize())) {
        // The tag has no property to report and is known by its part code alone.
        result.m_partCode = 17;
        hit = true;
    }
    if (!topic->GetCommentsProperty()->IsEmpty() && on(record->GetCommentsIndicatorPosition(), record->GetCommentsIndicatorSize())) {
        result.m_pElement = topic->GetCommentsProperty();
        return true;
    }
    // Comments are tested before this return and thus win over the three above; notes and
    // attachments are reached only when none of those was hit.
    if (hit)
        return true;
    if (!topic->GetNotesGroupProperty()->IsEmpty() && on(record->GetNotesIndicatorPosition(), record->GetNotesIndicatorSize())) {
        result.m_pElement = topic->GetNotesGroupProperty();
        return true;
    }
    if (!topic->GetAttachmentGroupProperty()->IsEmpty() && on(record->GetAttachmentIndicatorPosition(), record->GetAttachmentIndicatorSize())) {
        result.m_pElement = topic->GetAttachmentGroupProperty();
        return true;
    }
    return false;
}

// ---- attributes by orientation

bool CktMapViewTopicManager::IsSubTopicsAttributesHorizontal(CktTopic* topic)
{
    // Orientation of the attributes that describe the lines and spacing of the sub-topics. The
    // topic's own shape and margins follow the other question, IsNonSubTopicsAttributesHorizontal,
    // and the two should not be exchanged.
    return topic->IsSubTopicsAttributesHorizontal();
}

bool CktMapViewTopicManager::IsNonSubTopicsAttributesHorizontal(CktTopic* topic)
{
    return topic->IsNonSubTopicsAttributesHorizontal();
}

// The style stores each attribute twice, once per orientation, and the getters here pick the copy
// that matches the topic's current one. Changing the orientation can therefore change the answer
// without a write.
EktSubTopicsConnectionStyle CktMapViewTopicManager::GetSubTopicsConnectionStyle(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapePropertyToRead();
    return topic->IsSubTopicsAttributesHorizontal() ? shape->m_subTopicsConnectionStyle.Get() : shape->m_verticalSubTopicsConnectionStyle.Get();
}

// Four stored values instead of two, as trees keep their own connection point.
// MeasureRightExtension and MeasureLeftExtension rely on this to find where a tree's trunk stands.
EktSubTopicsConnectionPoint CktMapViewTopicManager::GetSubTopicsConnectionPoint(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapePropertyToRead();
    const bool horizontal = topic->IsSubTopicsAttributesHorizontal();
    if (topic->IsTopicGrowthTree())
        return horizontal ? shape->m_subTopicsTreeConnectionPoint.Get() : shape->m_verticalSubTopicsTreeConnectionPoint.Get();
    return horizontal ? shape->m_subTopicsConnectionPoint.Get() : shape->m_verticalSubTopicsConnectionPoint.Get();
}

float CktMapViewTopicManager::GetDistanceFromParent(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapePropertyToRead();
    return topic->IsSubTopicsAttributesHorizontal() ? shape->m_distanceFromParent.Get() : shape->m_verticalDistanceFromParent.Get();
}

float CktMapViewTopicManager::GetDistanceBetweenSiblings(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapePropertyToRead();
    return topic->IsSubTopicsAttributesHorizontal() ? shape->m_distanceBetweenSiblings.Get() : shape->m_verticalDistanceBetweenSiblings.Get();
}

// The stored alignment. Code that lays out trees may need GetEffectiveSubTopicsAlignment, which
// overrules it for some connection points.
EktSubTopicsAlignment CktMapViewTopicManager::GetSubTopicsAlignment(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapePropertyToRead();
    return topic->IsSubTopicsAttributesHorizontal() ? shape->m_subTopicsAlignment.Get() : shape->m_subTopicsAlignmentDualVertical.Get();
}

EktSubTopicsAlignment CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(CktTopic* topic)
{
    if (topic->IsTopicGrowthTree()) {
        const EktSubTopicsConnectionPoint point = GetSubTopicsConnectionPoint(topic);
        // With these two connection points a tree is treated as centred whatever alignment is
        // stored; the stored value stays untouched and applies again when the point changes.
        if (point == kSubTopicsConnectionPointOutside || point == kSubTopicsConnectionPointSpread)
            return kSubTopicsAlignmentCenter;
    }
    return GetSubTopicsAlignment(topic);
}

EktSubTopicShape CktMapViewTopicManager::GetSubTopicShape(CktTopic* topic)
{
    CktSubTopicShapeProperty* shape = topic->GetSubTopicShapePropertyToRead();
    return topic->IsNonSubTopicsAttributesHorizontal() ? shape->m_subTopicShape.Get() : shape->m_verticalSubTopicShape.Get();
}

// Writes the copy that GetSubTopicShape reads for the current orientation and leaves the other
// alone. It asks for the property itself, not for the one the getters use to read; the label and
// callout setters work alike.
void CktMapViewTopicManager::SetSubTopicShape(CktTopic* topic, EktSubTopicShape value)
{
    CktSubTopicShapeProperty* shape = topic->GetSubTopicShapeProperty();
    (topic->IsNonSubTopicsAttributesHorizontal() ? shape->m_subTopicShape : shape->m_verticalSubTopicShape).SetValue(value);
}

EktLabelFloatingTopicShape CktMapViewTopicManager::GetLabelFloatingTopicShape(CktTopic* topic)
{
    CktLabelFloatingTopicShapeProperty* shape = topic->GetLabelFloatingTopicShapePropertyToRead();
    return topic->IsNonSubTopicsAttributesHorizontal() ? shape->m_labelFloatingTopicShape.Get()
                                                       : shape->m_verticalLabelFloatingTopicShape.Get();
}

void CktMapViewTopicManager::SetLabelFloatingTopicShape(CktTopic* topic, EktLabelFloatingTopicShape value)
{
    CktLabelFloatingTopicShapeProperty* shape = topic->GetLabelFloatingTopicShapeProperty();
    (topic->IsNonSubTopicsAttributesHorizontal() ? shape->m_labelFloatingTopicShape : shape->m_verticalLabelFloatingTopicShape).SetValue(value);
}

EktCalloutFloatingTopicShape CktMapViewTopicManager::GetCalloutFloatingTopicShape(CktTopic* topic)
{
    CktCalloutFloatingTopicShapeProperty* shape = topic->GetCalloutFloatingTopicShapePropertyToRead();
    return topic->IsNonSubTopicsAttributesHorizontal() ? shape->m_calloutFloatingTopicShape.Get()
                                                       : shape->m_verticalCalloutFloatingTopicShape.Get();
}

void CktMapViewTopicManager::SetCalloutFloatingTopicShape(CktTopic* topic, EktCalloutFloatingTopicShape value)
{
    CktCalloutFloatingTopicShapeProperty* shape = topic->GetCalloutFloatingTopicShapeProperty();
    (topic->IsNonSubTopicsAttributesHorizontal() ? shape->m_calloutFloatingTopicShape : shape->m_verticalCalloutFloatingTopicShape)
        .SetValue(value);
}

namespace TopicShapeMargins {
enum Side { kLeft, kTop, kRight, kBottom };

// Returns a reference to the margin itself, so the same choice serves reading in Get and GetAll
// and restoring in Reset.
CktTopicShapeProperty::CktMargin& Pick(CktTopicShapeProperty* shape, bool horizontal, Side side)
{
    switch (side) {
    case kLeft:
        return horizontal ? shape->m_leftMargin : shape->m_verticalLeftMargin;
    case kTop:
        return horizontal ? shape->m_topMargin : shape->m_verticalTopMargin;
    case kRight:
        return horizontal ? shape->m_rightMargin : shape->m_verticalRightMargin;
    case kBottom:
    // Joined with the bottom case so that each path returns a reference.
    default:
        return horizontal ? shape->m_bottomMargin : shape->m_verticalBottomMargin;
    }
}

// Reads through the common base of the shape properties, so the caller need not know whether the
// topic is a sub-topic, a label or a callout.
float Get(CktTopic* topic, Side side)
{
    auto* shape = static_cast<CktTopicShapeProperty*>(topic->GetTopicShapePropertyToRead());
    return Pick(shape, topic->IsNonSubTopicsAttributesHorizontal(), side).Get();
}

// The four margins at once: the shape and its orientation are found once.
void GetAll(CktTopic* topic, float& left, float& right, float& top, float& bottom)
{
    auto* shape = static_cast<CktTopicShapeProperty*>(topic->GetTopicShapePropertyToRead());
    const bool horizontal = topic->IsNonSubTopicsAttributesHorizontal();
    left = Pick(shape, horizontal, kLeft).Get();
    right = Pick(shape, horizontal, kRight).Get();
    top = Pick(shape, horizontal, kTop).Get();
    bottom = Pick(shape, horizontal, kBottom).Get();
}

// The shape is passed in because each kind of topic has its own property, but the orientation
// still comes from the topic. Only the margin of the current orientation returns to its default.
void Reset(CktTopic* topic, CktTopicShapeProperty* shape, Side side)
{
    Pick(shape, topic->IsNonSubTopicsAttributesHorizontal(), side).SetDefault();
}
} // namespace TopicShapeMargins

float CktMapViewTopicManager::GetLeftMargin(CktTopic* topic)
{
    return TopicShapeMargins::Get(topic, TopicShapeMargins::kLeft);
}

float CktMapViewTopicManager::GetRightMargin(CktTopic* topic)
{
    return TopicShapeMargins::Get(topic, TopicShapeMargins::kRight);
}

float CktMapViewTopicManager::GetTopMargin(CktTopic* topic)
{
    return TopicShapeMargins::Get(topic, TopicShapeMargins::kTop);
}

float CktMapViewTopicManager::GetBottomMargin(CktTopic* topic)
{
    return TopicShapeMargins::Get(topic, TopicShapeMargins::kBottom);
}

// These four name the sub-topic shape property explicitly, so they reset that one whatever shape
// GetLeftMargin and its siblings would read for the topic.
void CktMapViewTopicManager::ResetSubTopicLeftMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetSubTopicShapeProperty(), TopicShapeMargins::kLeft);
}

void CktMapViewTopicManager::ResetSubTopicRightMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetSubTopicShapeProperty(), TopicShapeMargins::kRight);
}

void CktMapViewTopicManager::ResetSubTopicTopMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetSubTopicShapeProperty(), TopicShapeMargins::kTop);
}

void CktMapViewTopicManager::ResetSubTopicBottomMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetSubTopicShapeProperty(), TopicShapeMargins::kBottom);
}

// The same for the label shape property, whose margins are independent of those of the sub-topic
// shape.
void CktMapViewTopicManager::ResetLabelLeftMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetLabelFloatingTopicShapeProperty(), TopicShapeMargins::kLeft);
}

void CktMapViewTopicManager::ResetLabelRightMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetLabelFloatingTopicShapeProperty(), TopicShapeMargins::kRight);
}

void CktMapViewTopicManager::ResetLabelTopMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetLabelFloatingTopicShapeProperty(), TopicShapeMargins::kTop);
}

void CktMapViewTopicManager::ResetLabelBottomMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetLabelFloatingTopicShapeProperty(), TopicShapeMargins::kBottom);
}

// The same for the callout shape property.
void CktMapViewTopicManager::ResetCalloutLeftMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetCalloutFloatingTopicShapeProperty(), TopicShapeMargins::kLeft);
}

void CktMapViewTopicManager::ResetCalloutRightMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetCalloutFloatingTopicShapeProperty(), TopicShapeMargins::kRight);
}

void CktMapViewTopicManager::ResetCalloutTopMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetCalloutFloatingTopicShapeProperty(), TopicShapeMargins::kTop);
}

void CktMapViewTopicManager::ResetCalloutBottomMargin(CktTopic* topic)
{
    TopicShapeMargins::Reset(topic, topic->GetCalloutFloatingTopicShapeProperty(), TopicShapeMargins::kBottom);
}

// ---- shape conversions

namespace TopicShapeConversion {
// table[value] for values 0 to size - 1; anything else gives None.
int32_t Map(const int32_t* table, int32_t size, int32_t value)
{
    // The range test keeps a value from a newer or damaged style from reading past the table. The
    // size passed by the callers must equal the number of entries.
    return value >= 0 && value < size ? table[value] : 1;
}
} // namespace TopicShapeConversion

int32_t CktMapViewTopicManager::LabelShapeToSubTopicShape(int32_t shape)
{
    // Several labels share a sub-topic shape, so the way back can differ: 2 and 5 both give 3, and
    // SubTopicShapeToLabelShape turns 3 into 2. Starting from a sub-topic shape 0 to 9, the trip
    // through the label returns the same value.
    static const int32_t kTable[] = {0, 1, 3, 4, 8, 3, 9, 5, 6, 7, 2};
    return TopicShapeConversion::Map(kTable, 11, shape);
}

int32_t CktMapViewTopicManager::CalloutShapeToSubTopicShape(int32_t shape)
{
    // Twelve callout shapes meet on fewer sub-topic shapes: 3, 7 and 9 all give 3, and 5 and 6
    // both give 8.
    static const int32_t kTable[] = {0, 1, 2, 3, 4, 8, 8, 3, 9, 3, 5, 6};
    return TopicShapeConversion::Map(kTable, 12, shape);
}

int32_t CktMapViewTopicManager::SubTopicShapeToLabelShape(int32_t shape)
{
    static const int32_t kTable[] = {0, 1, 10, 2, 3, 7, 8, 9, 4, 6};
    return TopicShapeConversion::Map(kTable, 10, shape);
}

int32_t CktMapViewTopicManager::CalloutShapeToLabelShape(int32_t shape)
{
    // Not the same as going through the sub-topic shape: callout 7 gives label 5 here, but by way
    // of sub-topic shape 3 it would become label 2.
    static const int32_t kTable[] = {0, 1, 10, 2, 3, 4, 4, 5, 6, 2, 7, 8};
    return TopicShapeConversion::Map(kTable, 12, shape);
}

int32_t CktMapViewTopicManager::SubTopicShapeToCalloutShape(int32_t shape)
{
    // Sub-topic shapes 1 and 2 both become 1, and 7 and 8 both become 5, so converting there and
    // back can change the shape.
    static const int32_t kTable[] = {0, 1, 1, 3, 4, 10, 11, 5, 5, 8};
    return TopicShapeConversion::Map(kTable, 10, shape);
}

int32_t CktMapViewTopicManager::LabelShapeToCalloutShape(int32_t shape)
{
    // An input of 11 or more falls outside the table and gives 1, as in the other conversions.
    static const int32_t kTable[] = {0, 1, 3, 4, 5, 3, 8, 10, 11, 5, 1};
    return TopicShapeConversion::Map(kTable, 11, shape);
}

// ---- default growth by style level

namespace TopicStyleLevels {
// The style kind and level index of a topic kind at a level: levels 1 to 5 give indexes 0 to 4,
// 0 and -1 give -1; other kinds or levels leave the value unwritten.
void FromTopicKind(uint32_t topicKind, int32_t level, int32_t& styleKind, int32_t& index)
{
    // Levels 0 and -1 both mean the topic itself rather than one of its sub-topic levels. Kind 2
    // at level 3 gives style kind 4 and index 2, at level 0 style kind 3 and index -1.
    const bool top = level == -1 || level == 0;
    switch (topicKind) {
    case 1:
        styleKind = top ? 1 : 2;
        break;
    case 2:
        styleKind = top ? 3 : 4;
        break;
    case 3:
    case 4:
        styleKind = top ? 5 : 6;
        break;
    case 5:
        styleKind = top ? 10 : 11;
        break;
    case 6:
        styleKind = 8;
        break;
    case 7:
        styleKind = 7;
        break;
    default:
        break;
    }
    // The outputs keep the caller's values where nothing matches, so both must be initialised
    // before the call.
    if (top)
        index = -1;
    else if (level >= 1 && level <= 5)
        index = level - 1;
}

// The topic-level kind of a sub-topic style kind.
int32_t TopicLevelKind(int32_t styleKind)
{
    // Kinds that already stand for the topic itself map to themselves, which lets
    // GetDefaultSubTopicsGrowth ask for the parent kind without a case of its own.
    switch (styleKind) {
    case 2:
        return 1;
    case 4:
        return 3;
    case 6:
        return 5;
    case 11:
        return 10;
    default:
        return styleKind;
    }
}

// Must list the same four kinds that TopicLevelKind changes.
bool IsSubTopicKind(int32_t styleKind)
{
    return styleKind == 2 || styleKind == 4 || styleKind == 6 || styleKind == 11;
}
} // namespace TopicStyleLevels

// Null when the document, its map or its style is missing, when the kind has no defaults group
// here, or when no group is found for the level. Callers have to bring a fallback.
CktSubTopicsShapeProperty* CktMapViewTopicManager::GetDefaultSubTopicsShapeProperty(CktDocument* document, int32_t styleKind, int32_t level)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    if (style == nullptr)
        return nullptr;
    CktTopicDefaultsGroupProperty* group = nullptr;
    // A negative level is read as the first one instead of wrapping to a huge unsigned number. The
    // kinds that stand for the topic itself ignore it.
    uint32_t found = level < 0 ? 0u : static_cast<uint32_t>(level);
    switch (styleKind) {
    case 1:
        group = style->GetRootTopicDefaultsGroupProperty();
        break;
    case 3:
        group = style->GetCalloutTopicDefaultsGroupProperty();
        break;
    case 5:
        group = style->GetLabelTopicDefaultsGroupProperty();
        break;
    case 10:
        group = style->GetOrgChartTopicDefaultsGroupProperty();
        break;
    case 2:
        group = style->FindRootSubTopicDefaultsGroupProperty(found);
        break;
    case 4:
        group = style->FindCalloutSubTopicDefaultsGroupProperty(found);
        break;
    case 6:
        group = style->FindLabelSubTopicDefaultsGroupProperty(found);
        break;
    case 11:
        group = style->FindOrgChartSubTopicDefaultsGroupProperty(found);
        break;
    default:
        break;
    }
    return group != nullptr ? group->GetDefaultSubTopicsShapeProperty() : nullptr;
}

EktSubTopicsGrowth CktMapViewTopicManager::GetDefaultSubTopicsGrowth(CktDocument* document, uint32_t topicKind, int32_t level)
{
    // A missing property gives the fallback, and likewise depthOf gives 0, so an incomplete style
    // ends in an answer rather than a null access.
    const auto growthOf = [&](int32_t styleKind, int32_t index, EktSubTopicsGrowth fallback) {
        CktSubTopicsShapeProperty* shape = GetDefaultSubTopicsShapeProperty(document, styleKind, index);
        return shape != nullptr ? shape->m_subTopicsGrowth.Get() : fallback;
    };
    const auto depthOf = [&](int32_t styleKind) {
        CktSubTopicsShapeProperty* shape = GetDefaultSubTopicsShapeProperty(document, styleKind, -1);
        return shape != nullptr ? shape->m_subTopicsDepth.Get() : 0u;
    };
    if (topicKind == 3)
        return kSubTopicsGrowthHorizontal;
    int32_t styleKind = 0;
    int32_t index = -1;
    // Kind 4 grows vertically at its own level, and further down as far as the topic's depth
    // reaches. At level 2 the index is 1: a depth of 3 is above 2 and gives vertical, a depth of 2
    // leaves the choice to the level's own style.
    if (topicKind == 4) {
        if (level == 0)
            return kSubTopicsGrowthVertical;
        TopicStyleLevels::FromTopicKind(4, level, styleKind, index);
        const int32_t parentKind = TopicStyleLevels::TopicLevelKind(styleKind);
        if (depthOf(parentKind) > static_cast<uint32_t>(index + 1))
            return kSubTopicsGrowthVertical;
        return growthOf(styleKind, index, kSubTopicsGrowthHorizontal);
    }
    TopicStyleLevels::FromTopicKind(topicKind, level, styleKind, index);
    const int32_t parentKind = TopicStyleLevels::TopicLevelKind(styleKind);
    CktSubTopicsShapeProperty* parent = GetDefaultSubTopicsShapeProperty(document, parentKind, -1);
    // Vertical growth of the topic reaches down to its sub-topics, but only within its depth;
    // horizontal growth is not passed on this way. The index is at least -1, so index + 1 cannot
    // turn into a large unsigned value.
    if (parent != nullptr && parent->m_subTopicsGrowth.Get() == kSubTopicsGrowthVertical) {
        if (!TopicStyleLevels::IsSubTopicKind(styleKind) || parent->m_subTopicsDepth.Get() > static_cast<uint32_t>(index + 1))
            return kSubTopicsGrowthVertical;
    }
    return growthOf(styleKind, index, kSubTopicsGrowthHorizontal);
}

bool CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(CktDocument* document, uint32_t topicKind, int32_t level)
{
    // Any growth other than the plain horizontal one answers false.
    return GetDefaultSubTopicsGrowth(document, topicKind, level) == kSubTopicsGrowthHorizontal;
}

bool CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontalForGrowth(CktDocument* document, uint32_t topicKind, uint32_t growth)
{
    int32_t level = -1;
    // Values 0 and 1 give level 0, 2 to 5 give levels 1 to 4, and larger ones leave -1. For topic
    // kind 4 the difference between 0 and -1 matters: 0 is vertical at once, -1 depends on the
    // style's depth.
    if (growth <= 1)
        level = 0;
    else if (growth <= 5)
        level = static_cast<int32_t>(growth) - 1;
    return IsDefaultSubTopicsGrowthHorizontal(document, topicKind, level);
}

bool CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(CktDocument* document, uint32_t topicKind)
{
    return IsDefaultSubTopicsGrowthHorizontal(document, topicKind, 0);
}

// ---- sub-topics by side

namespace TopicSides {
// The shown sub-topics of a parent of the orientation standing on the side, at the tail.
void CollectOnSide(CktTopic* topic, CktView* view, CktTopicCollection& topics, bool horizontal, uint32_t side)
{
    // A topic of the other orientation adds nothing, and topics already in the list stay there,
    // since matches are appended.
    if (topic->IsTopicHorizontal() != horizontal)
        return;
    // Along the list itself: a step to the next sibling searches the list from its head.
    CktTopicCollection* subTopics = topic->GetSubTopicsToRead();
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        CktTopic* sub = subTopics->GetNext(position);
        if (view->IsTopicVisible(sub, false) && sub->GetTopicSide() == side)
            topics.AddTail(sub);
    }
}
} // namespace TopicSides

void CktMapViewTopicManager::CollectRightSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics)
{
    // Side 1 is the right one; CollectUpperSubTopics and CollectLowerSubTopics pass 2 and 3 for a
    // vertical parent.
    TopicSides::CollectOnSide(topic, view, topics, true, 1);
}

namespace TopicSides {
// Left sub-topics come in reverse order, except below a topic other than the central one growing left only.
bool LeftInOrder(CktTopic* topic)
{
    return (topic->GetTopicKind() & TopicKindRoot) == 0 && topic->GetTopicGrowth() == 0;
}
} // namespace TopicSides

// Fills both sides in one walk over the sub-topics. The first list gets the right or the lower
// ones and the second the left or the upper ones, in the order the separate collect methods give,
// so a change to one of them has to be made here too.
void CktMapViewTopicManager::CollectBothSides(CktTopic* topic, CktView* view, bool horizontal, CktTopicCollection& first,
                                              CktTopicCollection& second)
{
    if (topic->IsTopicHorizontal() != horizontal)
        return;
    const bool inOrder = horizontal && TopicSides::LeftInOrder(topic);
    CktTopicCollection* subTopics = topic->GetSubTopicsToRead();
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        CktTopic* sub = subTopics->GetNext(position);
        if (!view->IsTopicVisible(sub, false))
            continue;
        const uint32_t side = sub->GetTopicSide();
        // In a horizontal topic everything not on side 1 counts as left, as in
        // CollectLeftSubTopics. In a vertical one only side 2 is upper, and a sub-topic on another
        // side joins neither list.
        if (side == (horizontal ? 1u : 3u))
            first.AddTail(sub);
        else if (horizontal && inOrder)
            second.AddTail(sub);
        else if (horizontal)
            second.AddHead(sub);
        else if (side == 2)
            second.AddTail(sub);
    }
}

void CktMapViewTopicManager::CollectLeftSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics)
{
    if (!topic->IsTopicHorizontal())
        return;
    // Decided once for the topic, since it does not depend on the sub-topic. With C and D on the
    // left the list becomes D, C when reversed and C, D when in order.
    const bool inOrder = TopicSides::LeftInOrder(topic);
    CktTopicCollection* subTopics = topic->GetSubTopicsToRead();
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        CktTopic* sub = subTopics->GetNext(position);
        if (!view->IsTopicVisible(sub, false) || sub->GetTopicSide() == 1)
            continue;
        // Inserting at the head reverses the order in the same walk, and it also places these
        // topics before any the caller already had in the list.
        if (inOrder)
            topics.AddTail(sub);
        else
            topics.AddHead(sub);
    }
}

void CktMapViewTopicManager::CollectUpperSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics)
{
    TopicSides::CollectOnSide(topic, view, topics, false, 2);
}

void CktMapViewTopicManager::CollectLowerSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics)
{
    TopicSides::CollectOnSide(topic, view, topics, false, 3);
}
