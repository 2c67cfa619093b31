/*
 * Decides which parts of a topic are drawn and at what map position, then hands each part to a
 * virtual method that does the painting. Positions come from the topic's view cache record as
 * offsets, and are added to an origin from the topic manager: the text origin for the content, the
 * indicator anchor for the indicators. The layout must therefore have filled that record before
 * anything is drawn. Hiding combines the document's visibility style with the view's own flags.
 * The row builders feed the measuring methods, and the frame methods work out a rectangle and its
 * options before calling overridable drawing hooks that do nothing here.
 */
#include "CktMapViewTopicRenderer.h"

#include "CktAppDataModelUtilities.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCollapsedProperty.h"
#include "CktCommentsProperty.h"
#include "CktDocument.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDocumentGroupProperty.h"
#include "CktGraphicsContext.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsProperty.h"
#include "CktImageProperty.h"
#include "CktMap.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewZoom.h"
#include "CktMapViewTopicManager.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVersionProperty.h"
#include "CktViewCache.h"
#include "CktViewConstants.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlBooleanAttribute.h"
#include "CString.h"

#include <cmath>

// The controller is kept as a plain pointer and not deleted here, so it must outlive the renderer.
// The methods use it without a null check.
CktMapViewTopicRenderer::CktMapViewTopicRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewTopicRenderer::~CktMapViewTopicRenderer() = default;

// The switch is passed as a pointer to member, so one method serves all the style's hide flags. A
// missing group, a missing style or an unset switch counts as not hiding.
bool CktMapViewTopicRenderer::IsStyleHiding(StyleSwitch styleSwitch)
{
    CktDocumentGroupProperty* group = m_pController->GetDocument()->GetDocumentGroupProperty();
    CktVisibilityStyleProperty* style = group != nullptr ? group->GetVisibilityStyleProperty() : nullptr;
    if (style == nullptr)
        return false;
    const auto& value = style->*styleSwitch;
    return !value.IsNull() && value.GetValue();
}

// Either source is enough to hide: a view cannot show again what the document's style hides.
bool CktMapViewTopicRenderer::IsHidden(StyleSwitch styleSwitch, EktViewHiding hiding)
{
    return IsStyleHiding(styleSwitch) || m_pController->GetViewCache()->IsHidden(hiding);
}

// Only the central topic is tested. For another topic this returns false even if the view hides
// it, so callers must not use it as a general visibility check.
bool CktMapViewTopicRenderer::IsHiddenCentralTopic(CktTopic* topic)
{
    return topic == m_pController->GetDocument()->GetCentralTopic() && m_pController->IsTopicHiddenInView(topic);
}

void CktMapViewTopicRenderer::DrawTopicContent(CktGraphicsContext* context, CktTopic* topic, bool, bool, bool)
{
    if (IsHiddenCentralTopic(topic))
        return;
    CktMapViewTopicManager* manager = m_pController->GetTopicManager();
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    // The cached positions are offsets from this origin. With an origin of (50, 20) and a cached
    // image position of (3, -4), the image is anchored at (53, 16).
    const CktFloatPoint O = manager->GetTextOrigin(topic);
    const auto at = [&O](const CktFloatPoint& a) { return CktFloatPoint{O.x + a.x, O.y + a.y}; };
    const bool markersShown = !IsHidden(&CktVisibilityStyleProperty::m_hideIcons, kViewHideIcons);
    const bool imagesShown = !IsHidden(&CktVisibilityStyleProperty::m_hideImages, kViewHideImages);
    // Saves painting outside the area being updated. It gates the image, the task icons, the
    // marker icons and the text, but not the stamp, the number, the boxes or the business data,
    // which are passed on regardless.
    const bool onScreen = context->IntersectsUpdateRects(record->m_topicRect);
    CktDocument* document = m_pController->GetDocument();

    // The stamp appears on the central topic alone and follows only the document's switch; no view
    // flag is consulted.
    if (topic == document->GetCentralTopic() && !IsStyleHiding(&CktVisibilityStyleProperty::m_hideMapVersionNumber)) {
        if (CktDocumentGroupProperty* group = document->GetDocumentGroupProperty())
            DrawStamp(context, topic, group->GetVersionProperty(), group->GetDateTimeStampsProperty(), at(record->GetStampPosition()));
    }
    CktImageProperty* image = topic->FindImageProperty();
    if (image != nullptr && image->GetImage() != nullptr && onScreen && imagesShown)
        DrawImage(context, topic, image, at(record->m_imagePosition));
    CktTaskProperty* task = topic->FindTaskProperty();
    if (task != nullptr && !task->m_taskPriority.IsNull() && onScreen && markersShown)
        DrawTaskPriorityIcon(context, topic, task, at(record->GetPriorityIconPosition()));
    // Priority and percentage are tested separately, so a task with just one of them set gets just
    // that icon. Both follow the same hide flags as the marker icons.
    if (task != nullptr && !task->m_taskPercentage.IsNull() && onScreen && markersShown)
        DrawTaskPercentageIcon(context, topic, task, at(record->GetPercentageIconPosition()));
    CktIconsProperty* icons = topic->FindIconsProperty();
    // Icons and text are drawn through the controller's current topic renderer rather than
    // directly on this object, so the overrides of whichever renderer the controller returns are
    // the ones that run.
    if (icons != nullptr && icons->GetIconsCount() > 0 && onScreen && markersShown)
        m_pController->GetTopicRenderer()->DrawIcons(context, topic, icons, at(record->m_iconsPosition));
    if (!record->GetText().IsEmpty())
        DrawNumbering(context, topic, at(record->GetNumberingPosition()));
    if (onScreen)
        m_pController->GetTopicRenderer()->DrawText(context, topic, topic->GetTextProperty(), O.x + record->m_textPosition.x,
                                                    O.y + record->m_textPosition.y);
    // The task and the labels may be null here, and no hide flag has been applied to either box,
    // so the overrides must handle both matters themselves.
    DrawTaskInformation(context, topic, task, at({record->GetTaskInfoBoxRect().x, record->GetTaskInfoBoxRect().y}));
    DrawTextLabels(context, topic, topic->FindTextLabelsProperty(), at({record->GetTextLabelsBoxRect().x, record->GetTextLabelsBoxRect().y}));
    DrawBusinessData(context, topic, O);
}

void CktMapViewTopicRenderer::DrawBusinessData(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& origin)
{
    CktBusinessDataGroupProperty* data = topic->FindBusinessDataGroupProperty();
    if (data == nullptr || data->IsEmpty())
        return;
    const CktTopicMapViewCache* layout = m_pController->GetTopicViewCache(topic);
    // The indicator and the buttons come before the visibility test below, so they are still drawn
    // when the container itself is hidden.
    DrawBusinessDataIndicator(context, topic);
    DrawBusinessDataButtons(context, topic,
                            {origin.x + layout->GetBusinessDataStripPosition().x, origin.y + layout->GetBusinessDataStripPosition().y});
    CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(m_pController->GetViewIndex(), false);
    // The container is skipped only when the flag for this view is set and true. Without a view
    // group, a property or a value it counts as shown.
    CktCollapsedProperty* visibility = group != nullptr ? group->GetDataContainerVisibilityProperty() : nullptr;
    if (visibility != nullptr && !visibility->m_collapsed.IsNull() && visibility->m_collapsed.GetValue())
        return;
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    // P lies on the container's lower edge, since y grows downwards and the height is subtracted
    // to reach the top. With P.y 100, a height of 40 and a top margin of 4, the container starts
    // at y 60 and the separator's rectangle at y 58 with height 4.
    const CktFloatPoint P{origin.x + record->GetBusinessDataContainerPosition().x, origin.y + record->GetBusinessDataContainerPosition().y};
    const CktFloatSize& S = record->GetBusinessDataContainerSize();
    // Half the container's top margin above its top edge.
    const float top = CktViewConstants::BusinessDataContainerMargins.top;
    DrawSeparator(context, topic, CktFloatRect(P.x, P.y - (S.height + top / 2), S.width, top));
    DrawBusinessDataContainer(context, topic, CktFloatRect(P.x, P.y - S.height, S.width, S.height));
    // This rectangle starts at P.y, the lower edge, while the two above start from their top
    // edges.
    DrawBusinessDataScrollBars(context, topic, CktFloatRect(P.x, P.y, S.width, S.height));
}

// Each indicator needs both its data and an open hide switch. Unlike the image and text,
// indicators are not tested against the update area here.
void CktMapViewTopicRenderer::DrawIndicators(CktGraphicsContext* context, CktTopic* topic, bool, bool, bool)
{
    if (IsHiddenCentralTopic(topic))
        return;
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    // From the same anchor as the hit test, so that a click on a drawn indicator hits it.
    const CktFloatPoint K = m_pController->GetTopicManager()->GetIndicatorAnchor(topic);
    const auto at = [&K](const CktFloatPoint& a) { return CktFloatPoint{K.x + a.x, K.y + a.y}; };
    using V = CktVisibilityStyleProperty;

    CktBookmarkProperty* bookmark = topic->FindBookmarkProperty();
    if (!IsHidden(&V::m_hideBookmarkIcons, kViewHideBookmarkIcons) && bookmark != nullptr && !bookmark->IsEmpty())
        DrawBookmarkIndicator(context, topic, bookmark, at(record->GetBookmarkIndicatorPosition()));
    if (!IsHidden(&V::m_hideTopicTags, kViewHideTopicTags) && topic->HasTopicTag())
        DrawTopicTagIndicator(context, topic, at(record->GetTopicTagIndicatorPosition()));
    // The view has no comments flag of its own: the icons flag hides them.
    CktCommentsProperty* comments = topic->FindCommentsProperty();
    if (!IsHidden(&V::m_hideTopicComments, kViewHideIcons) && comments != nullptr && !comments->IsEmpty())
        DrawCommentsIndicator(context, topic, comments, at(record->GetCommentsIndicatorPosition()));
    CktHyperlinkProperty* hyperlink = topic->FindHyperlinkProperty();
    if (!IsHidden(&V::m_hideHyperlinkIcons, kViewHideHyperlinkIcons) && hyperlink != nullptr && !hyperlink->IsEmpty())
        DrawHyperlinkIndicator(context, topic, hyperlink, at(record->GetHyperlinkIndicatorPosition()));
    CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
    if (!IsHidden(&V::m_hideNotesIcons, kViewHideNotesIcons) && notes != nullptr && !notes->IsEmpty())
        DrawNotesIndicator(context, topic, notes, at(record->GetNotesIndicatorPosition()));
    CktAttachmentGroupProperty* attachments = topic->FindAttachmentGroupProperty();
    if (!IsHidden(&V::m_hideAttachmentIcons, kViewHideAttachmentIcons) && attachments != nullptr && !attachments->IsEmpty())
        DrawAttachmentIndicator(context, topic, attachments, at(record->GetAttachmentIndicatorPosition()));
    // Reminder state is read from the topic's cache rather than from a property, and a topic
    // without a cache shows no reminder.
    const CktTopicCache* cache = CktTopicCache::Find(topic);
    if (cache != nullptr && cache->GetReminderState() == kReminderPresent &&
        !IsHidden(&V::m_hideTicklerIcons, kViewHideTicklerIcons))
        DrawReminderIndicator(context, topic, at(record->GetReminderIndicatorPosition()));
}

// The task must not be null. Rows are appended in a fixed order without clearing the list, so
// callers pass an empty one. A single date is enough for the dates row.
void CktMapViewTopicRenderer::BuildTaskInformationRows(CktTaskProperty* task, Rows& rows)
{
    if (!task->m_startDate.IsNull() || !task->m_deadlineDate.IsNull())
        rows.push_back(CktAppDataModelUtilities::GetTaskDatesText(task));
    // A duration of zero hours gives no row, the same as an unset one.
    if (!task->m_durationHours.IsNull() && task->m_durationHours.GetValue() != 0)
        rows.push_back(CktAppDataModelUtilities::GetDurationText(task));
    if (!task->m_resources.IsNull() && !task->m_resources.GetValue().IsEmpty())
        rows.push_back(CktAppDataModelUtilities::GetTaskResourcesText(task));
}

// Rows are appended, not replaced, and the labels must not be null. Without a map or a legend
// there are no groups, so each label of the topic ends up in a row of its own.
void CktMapViewTopicRenderer::BuildTextLabelRows(CktTextLabelsProperty* labels, bool showGroupNames, Rows& rows)
{
    CktMap* map = m_pController->GetDocument()->GetMap();
    CktMarkersSetGroupProperty* legend = map != nullptr ? map->GetMarkersSetGroupProperty() : nullptr;
    CktTextLabelMarkersSetCollection* groups = legend != nullptr ? legend->GetTextLabelMarkersSets() : nullptr;
    // Tells whether some legend group has a marker of this name. It walks the whole legend in the
    // worst case, and it is called once per label of the topic.
    const auto holdsMarker = [groups](const CString& name) {
        for (POSITION p = groups != nullptr ? groups->GetHeadPosition() : nullptr; p != nullptr;) {
            CktTextLabelMarkerCollection* markers = groups->GetNext(p)->GetTextLabelMarkers();
            for (POSITION q = markers->GetHeadPosition(); q != nullptr;) {
                if (markers->GetNext(q)->GetNameProperty()->m_name.GetValue() == name)
                    return true;
            }
        }
        return false;
    };
    // Names follow the legend's order, not the topic's. If group Status holds Open and Done, and
    // the topic has Done, Misc and Open, this loop adds "Status: Open, Done" and the last loop
    // adds "Misc". A name held by two groups appears in both rows.
    for (POSITION p = groups != nullptr ? groups->GetHeadPosition() : nullptr; p != nullptr;) {
        CktTextLabelMarkersSet* group = groups->GetNext(p);
        CString row;
        CktTextLabelMarkerCollection* markers = group->GetTextLabelMarkers();
        for (POSITION q = markers->GetHeadPosition(); q != nullptr;) {
            const CString name = markers->GetNext(q)->GetNameProperty()->m_name.GetValue();
            if (!labels->HasTextLabel(name))
                continue;
            if (!row.IsEmpty())
                row += CString(u", ");
            row += name;
        }
        // A group with none of the topic's labels must leave no row, or its bare name would take
        // up space in the box.
        if (row.IsEmpty())
            continue;
        rows.push_back(showGroupNames ? group->GetNameProperty()->m_name.GetValue() + CString(u": ") + row : row);
    }
    // Picks up the labels that no group matched, in the topic's own order, so that none of them is
    // lost when the legend lacks their marker.
    for (uint32_t i = 0; i < labels->GetTextLabelsCount(); ++i) {
        const CString name = labels->GetTextLabelNameAt(i);
        if (!holdsMarker(name))
            rows.push_back(name);
    }
}

// Returns the empty size before the virtual call when there are no rows, so an override is not
// asked from here to add margins around nothing.
CktFloatSize CktMapViewTopicRenderer::MeasureTaskInformation(CktTaskProperty* task)
{
    Rows rows;
    BuildTaskInformationRows(task, rows);
    return rows.empty() ? CktFloatSize() : MeasureTaskInformationRows(rows);
}

CktFloatSize CktMapViewTopicRenderer::MeasureTextLabels(CktTextLabelsProperty* labels, bool showGroupNames)
{
    Rows rows;
    BuildTextLabelRows(labels, showGroupNames, rows);
    return rows.empty() ? CktFloatSize() : MeasureTextLabelRows(rows);
}

// ---- selection and feedback frames

void CktMapViewTopicRenderer::DrawResizeStrip(CktGraphicsContext*, CktFloatRect&, const CktRGBAColor&, const CktRGBAColor&,
                                              const CktRGBAColor&, const CktRGBAColor&, float, bool, bool, bool)
{
}

// An empty default, so a renderer that does not override it shows no glow frame.
void CktMapViewTopicRenderer::DrawGradientOutline(CktGraphicsContext*, const CktFloatRect&, const CktRGBAColor&, const CktRGBAColor&,
                                                  bool, float)
{
}

// Leaves the clip untouched and reports that nothing was taken out.
bool CktMapViewTopicRenderer::ClipOutTopicDecorations(CktGraphicsContext*, CktTopic*)
{
    return false;
}

// Works out the strip's rectangle and flags; the colours pass through unchanged. The topic must
// have a text property, as it is read unchecked outside previews.
void CktMapViewTopicRenderer::DrawSelectionStrip(CktGraphicsContext* context, CktTopic* topic, const CktRGBAColor& frameColor,
                                                 const CktRGBAColor& stripColor, const CktRGBAColor& darkColor,
                                                 const CktRGBAColor& lightColor)
{
    CktFloatRect rect = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    // One device unit; the height of the converted size is negative in a flipped space.
    const CktFloatSize unit = context->ConvertSizeToUser(CktFloatSize{1.0f, 1.0f});
    // A negative height would shrink the rectangle instead of growing it, hence the absolute
    // values.
    rect.Inflate(std::fabs(unit.width), std::fabs(unit.height));
    const bool preview = m_pController->IsPreviewView();
    CktDocument* document = m_pController->GetDocument();
    // Without a document there is no first visible topic to compare with, so the grip stays.
    const bool grip = !preview && (document == nullptr || document->GetFirstVisibleTopic(m_pController) != topic);
    const bool arrows = !preview && !topic->GetTextProperty()->GetPlainText().IsEmpty();
    // The hook takes the rectangle by reference and may enlarge it. It is a local copy of the
    // shape bounds, so the change goes no further than this call.
    DrawResizeStrip(context, rect, frameColor, stripColor, darkColor, lightColor, CktMapViewZoom::GetZoomFactor(m_pController), grip,
                    arrows, true);
}

void CktMapViewTopicRenderer::DrawGlowFrame(CktGraphicsContext* context, CktTopic* topic, const CktRGBAColor& outerColor,
                                            const CktRGBAColor& innerColor, float width, bool ellipseAllowed)
{
    CktFloatRect rect = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    // Dividing by the zoom keeps the gap constant on screen: at zoom 2 it is half as many map
    // millimetres as at zoom 1.
    const float point = CktViewConstants::PointsToMillimeters / CktMapViewZoom::GetZoomFactor(m_pController);
    rect.Inflate(point, point);
    const EktTopicShapeType shape = CktMapViewShapeManager::GetTopicShapeType(topic);
    // Other shapes get a rectangular outline even when the caller allows an ellipse.
    const bool ellipse = ellipseAllowed && (shape == kTopicShapeTypeCircle || shape == kTopicShapeTypeOval);
    DrawGradientOutline(context, rect, outerColor, innerColor, ellipse, width);
}
