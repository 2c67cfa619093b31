// Measures and arranges what lies inside one topic of a map view (text, markers, image, task
// icons, number, stamp, business data, the indicators beside it and the task-information and
// text-label column below it), stores it in the topic's layout record, tells which content
// element lies under a point, and reads the shape and sub-topic attributes that apply to the
// topic's orientation. Lengths are millimetres of the map, y growing downwards.
#pragma once

#include "CObject.h"
#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include "EktCalloutFloatingTopicShape.h"
#include "EktLabelFloatingTopicShape.h"
#include "EktSubTopicShape.h"
#include "EktSubTopicsAlignment.h"
#include "EktSubTopicsConnectionPoint.h"
#include "EktSubTopicsConnectionStyle.h"
#include "EktSubTopicsGrowth.h"

#include <cstdint>

template <typename T, class A>
class CktDataModelDirectValueSimple;
class CktXmlBooleanAttribute;
enum EktViewHiding : int;

class CktAttachmentGroupProperty;
class CktBookmarkProperty;
class CktCommentsProperty;
class CktDocument;
class CktHitTestResult;
class CktHyperlinkProperty;
class CktIconsProperty;
class CktImageProperty;
class CktMapViewBusinessDataContainerManager;
class CktMapViewController;
class CktNotesGroupProperty;
class CktSubTopicsShapeProperty;
class CktTaskProperty;
class CktTextLabelsProperty;
class CktTextProperty;
class CktTopic;
class CktTopicCollection;
class CktTopicLayoutProperty;
class CktTopicMapViewCache;
class CktTopicShapeProperty;
class CktView;
class CktViewCache;
class CktVisibilityStyleProperty;

class CktMapViewTopicManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewTopicManager)
public:
    explicit CktMapViewTopicManager(CktMapViewController* controller);
    ~CktMapViewTopicManager() override;
    CktMapViewTopicManager(const CktMapViewTopicManager&) = delete;
    CktMapViewTopicManager& operator=(const CktMapViewTopicManager&) = delete;

    // Made on the first call and kept.
    CktMapViewBusinessDataContainerManager* GetBusinessDataContainerManager();

    // Content box, right column and left area. The measure pass asks them in this order and stores
    // the content size before the last two.
    void MeasureContent(CktTopic* topic, CktFloatSize& size);
    // Steps of the content box: the text size, the image and text offsets within the block, and
    // the business data container and strip with the room they add.
    CktFloatSize MeasureContentText(CktTopic* topic, CktTopicMapViewCache* record, float W, bool stacked, const CktFloatSize& M);
    void GetContentAlignmentOffsets(CktTopicLayoutProperty* layout, bool stacked, bool sideBySide, const CktFloatSize& X,
                                    const CktFloatSize& M, float& dxI, float& dxT, float& dyI, float& dyT);
    void MeasureBusinessData(CktTopic* topic, CktTopicMapViewCache* record, float L, float B, CktFloatSize& size, float& base,
                             float& yImage, float& yText, float& yNumbering, CktFloatPoint& containerPosition,
                             CktFloatPoint& stripPosition);
    void MeasureRightExtension(CktTopic* topic, CktFloatSize& size);
    void MeasureLeftExtension(CktTopic* topic, CktFloatSize& size);
    // Places the lower column under the content and answers the room it takes below the topic.
    CktFloatMargin GetLowerExtension(CktTopic* topic, const CktFloatRect& rect);
    // Left and bottom edges of the content box, in map coordinates.
    CktFloatPoint GetTextOrigin(CktTopic* topic);
    // The content area widened by the shape margins.
    CktFloatRect GetTopicShapeBounds(CktTopic* topic);
    // The point the indicators of the right column are stored from: the right edge of the shape
    // bounds and the bottom edge of the content box. Drawing, hit tests, hints and tooltips all
    // place the indicators from it.
    CktFloatPoint GetIndicatorAnchor(CktTopic* topic);

    bool HasVisibleTextLabels(CktTopic* topic);
    bool HasVisibleTaskInfo(CktTopic* topic);

    CktFloatSize MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth, bool useMinimumWidth,
                             bool keepEmpty);

    CktFloatSize GetIconsSize(CktIconsProperty* icons);
    CktFloatSize GetTaskPriorityIconSize(CktTaskProperty* task);
    CktFloatSize GetTaskPercentageIconSize(CktTaskProperty* task);
    CktFloatSize GetImageSize(CktImageProperty* image);
    CktFloatSize GetNumberingSize(CktTopic* topic);
    CktFloatSize GetStampSize(CktTopic* topic);
    CktFloatSize GetBookmarkIndicatorSize(CktBookmarkProperty* bookmark);
    CktFloatSize GetTopicTagIndicatorSize(CktTopic* topic);
    CktFloatSize GetCommentsIndicatorSize(CktCommentsProperty* comments);
    CktFloatSize GetHyperlinkIndicatorSize(CktHyperlinkProperty* hyperlink);
    CktFloatSize GetNotesIndicatorSize(CktNotesGroupProperty* notes);
    CktFloatSize GetAttachmentIndicatorSize(CktAttachmentGroupProperty* attachments);
    CktFloatSize GetReminderIndicatorSize(CktTopic* topic);
    CktFloatSize GetTaskInfoBoxSize(CktTaskProperty* task);
    CktFloatSize GetTextLabelsBoxSize(CktTextLabelsProperty* labels);
    CktFloatSize GetBusinessDataIconSize(CktTopic* topic);

    // Which content element lies under a map point; fills the element and part code of the result.
    bool HitTestContent(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestLowerColumn(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestImageHandles(const CktFloatRect& imageRect, const CktFloatPoint& point, CktHitTestResult& result);
    bool IsPointOnHandle(const CktFloatPoint& handle, const CktFloatPoint& point);
    bool HitTestIndicators(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result);

    // Shape and sub-topic attributes of the topic's orientation: the plain attribute when the
    // orientation test holds, else its "Vertical" twin.
    static bool IsSubTopicsAttributesHorizontal(CktTopic* topic);
    static bool IsNonSubTopicsAttributesHorizontal(CktTopic* topic);
    static EktSubTopicsConnectionStyle GetSubTopicsConnectionStyle(CktTopic* topic);
    static EktSubTopicsConnectionPoint GetSubTopicsConnectionPoint(CktTopic* topic);
    static float GetDistanceFromParent(CktTopic* topic);
    static float GetDistanceBetweenSiblings(CktTopic* topic);
    static EktSubTopicsAlignment GetSubTopicsAlignment(CktTopic* topic);
    // Center for a tree whose connection point is Outside or Spread.
    static EktSubTopicsAlignment GetEffectiveSubTopicsAlignment(CktTopic* topic);
    static EktSubTopicShape GetSubTopicShape(CktTopic* topic);
    static void SetSubTopicShape(CktTopic* topic, EktSubTopicShape shape);
    static EktLabelFloatingTopicShape GetLabelFloatingTopicShape(CktTopic* topic);
    static void SetLabelFloatingTopicShape(CktTopic* topic, EktLabelFloatingTopicShape shape);
    static EktCalloutFloatingTopicShape GetCalloutFloatingTopicShape(CktTopic* topic);
    static void SetCalloutFloatingTopicShape(CktTopic* topic, EktCalloutFloatingTopicShape shape);
    // Margins of the topic's own shape property.
    static float GetLeftMargin(CktTopic* topic);
    static float GetRightMargin(CktTopic* topic);
    static float GetTopMargin(CktTopic* topic);
    static float GetBottomMargin(CktTopic* topic);
    // Return one margin of one shape kind to the style's value.
    static void ResetSubTopicLeftMargin(CktTopic* topic);
    static void ResetSubTopicRightMargin(CktTopic* topic);
    static void ResetSubTopicTopMargin(CktTopic* topic);
    static void ResetSubTopicBottomMargin(CktTopic* topic);
    static void ResetLabelLeftMargin(CktTopic* topic);
    static void ResetLabelRightMargin(CktTopic* topic);
    static void ResetLabelTopMargin(CktTopic* topic);
    static void ResetLabelBottomMargin(CktTopic* topic);
    static void ResetCalloutLeftMargin(CktTopic* topic);
    static void ResetCalloutRightMargin(CktTopic* topic);
    static void ResetCalloutTopMargin(CktTopic* topic);
    static void ResetCalloutBottomMargin(CktTopic* topic);

    // A shape value carried to a topic of another kind; 0 stays 0, anything unknown gives None.
    static int32_t LabelShapeToSubTopicShape(int32_t shape);
    static int32_t CalloutShapeToSubTopicShape(int32_t shape);
    static int32_t SubTopicShapeToLabelShape(int32_t shape);
    static int32_t CalloutShapeToLabelShape(int32_t shape);
    static int32_t SubTopicShapeToCalloutShape(int32_t shape);
    static int32_t LabelShapeToCalloutShape(int32_t shape);

    // The "DefaultSubTopicsShape" of a defaults group of the map's style: style kinds 1, 3, 5 and
    // 10 the topic groups, 2, 4, 6 and 11 their sub-topic groups at the level or the nearest
    // lower one; null for any other kind or without a map.
    static CktSubTopicsShapeProperty* GetDefaultSubTopicsShapeProperty(CktDocument* document, int32_t styleKind, int32_t level);
    static EktSubTopicsGrowth GetDefaultSubTopicsGrowth(CktDocument* document, uint32_t topicKind, int32_t level);
    static bool IsDefaultSubTopicsGrowthHorizontal(CktDocument* document, uint32_t topicKind, int32_t level);
    static bool IsDefaultSubTopicsGrowthHorizontalForGrowth(CktDocument* document, uint32_t topicKind, uint32_t growth);
    static bool IsDefaultSubTopicsGrowthHorizontal(CktDocument* document, uint32_t topicKind);

    // The shown sub-topics on one side of the topic, added to the collection.
    static void CollectRightSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics);
    static void CollectLeftSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics);
    static void CollectUpperSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics);
    static void CollectLowerSubTopics(CktTopic* topic, CktView* view, CktTopicCollection& topics);
    // Right and left (horizontal) or lower and upper sub-topics in one walk, as the four above.
    static void CollectBothSides(CktTopic* topic, CktView* view, bool horizontal, CktTopicCollection& first, CktTopicCollection& second);

private:
    CktTopicMapViewCache* GetRecord(CktTopic* topic);
    CktVisibilityStyleProperty* GetVisibilityStyle();
    CktViewCache* GetViewCache();
    CktFloatSize GetIndicatorSizeWhen(bool shown);
    // The document's visibility style hides the subject; with the view's own flag.
    using StyleFlag = CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> CktVisibilityStyleProperty::*;
    bool IsStyleHiding(StyleFlag flag);
    bool IsHidden(StyleFlag flag, EktViewHiding hiding);
    bool IsBusinessDataContainerHidden(CktTopic* topic);

    CktMapViewController* m_pController;
    CktMapViewBusinessDataContainerManager* m_pBusinessDataContainerManager = nullptr;
};
