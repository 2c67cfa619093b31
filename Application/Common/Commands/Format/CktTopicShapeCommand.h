// Changes the shapes of topics and the margins between a shape and the content, for the
// sub-topic, label floating-topic and callout shapes; each value is read and written in the
// horizontal or the vertical attribute that applies to each topic.
#pragma once

#include "CktObjectModelCommand.h"
#include "CktRangeCommand.h"

#include <cstdint>
#include <memory>

class CktDataModelRange;
class CktTopicShapeProperty;

class CktTopicShapeCommand : public CktRangeCommand, public CktObjectModelCommand {
public:
    // The three kinds of shape a topic carries.
    enum EktKind { kSubTopic = 0, kFloatingTopic = 1, kCallout = 2 };

    explicit CktTopicShapeCommand(CktDocument* document);
    CktTopicShapeCommand(CktDocument* document, CktDataModelRange* range);
    CktTopicShapeCommand(CktDocument* document, CktDataModelObject* object);
    ~CktTopicShapeCommand() override;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // By kind; shapes are the values of the kind's shape enumeration.
    int32_t GetShape(EktKind kind);
    bool IsShapeDefault(EktKind kind);
    void SetShape(EktKind kind, int32_t shape);
    // Margins: 0 left, 1 right, 2 top, 3 bottom.
    float GetMargin(EktKind kind, int side);
    void SetMargin(EktKind kind, int side, float margin);
    // Both variants of the margin in the combined property.
    void SetMarginDefault(EktKind kind, int side);
    // The shape and its margins through the accessors, and the shape image.
    void ResetShape(EktKind kind);
    // The shape (and its image) through the accessor; the margins stay.
    void ResetShapeOnly(EktKind kind);
    // Both variants of the shape and all eight margins in the combined property, and the image.
    void SetShapeDefault(EktKind kind);
    bool HasShape(EktKind kind);
    // Whether the combined property holds an own shape, margin or image on the range.
    bool HasOwnValues(EktKind kind);
    // Every kind that holds own values back to the style; false when none held any.
    bool SetAllShapesDefault();
    // The kind's image shape value (sub-topic 9, label 6, callout 8).
    static int32_t GetImageShape(EktKind kind);

    int32_t GetSubTopicShape() { return GetShape(kSubTopic); }
    bool IsSubTopicShapeDefault() { return IsShapeDefault(kSubTopic); }
    void SetSubTopicShape(int32_t shape) { SetShape(kSubTopic, shape); }
    int32_t GetFloatingTopicShape() { return GetShape(kFloatingTopic); }
    bool IsFloatingTopicShapeDefault() { return IsShapeDefault(kFloatingTopic); }
    void SetFloatingTopicShape(int32_t shape) { SetShape(kFloatingTopic, shape); }
    int32_t GetCalloutShape() { return GetShape(kCallout); }
    bool IsCalloutShapeDefault() { return IsShapeDefault(kCallout); }
    void SetCalloutShape(int32_t shape) { SetShape(kCallout, shape); }
    float GetLeftMargin() { return GetMargin(kSubTopic, 0); }
    float GetRightMargin() { return GetMargin(kSubTopic, 1); }
    float GetTopMargin() { return GetMargin(kSubTopic, 2); }
    float GetBottomMargin() { return GetMargin(kSubTopic, 3); }
    void SetLeftMargin(float margin) { SetMargin(kSubTopic, 0, margin); }
    void SetRightMargin(float margin) { SetMargin(kSubTopic, 1, margin); }
    void SetTopMargin(float margin) { SetMargin(kSubTopic, 2, margin); }
    void SetBottomMargin(float margin) { SetMargin(kSubTopic, 3, margin); }
    void SetLeftMarginDefault() { SetMarginDefault(kSubTopic, 0); }
    void SetRightMarginDefault() { SetMarginDefault(kSubTopic, 1); }
    void SetTopMarginDefault() { SetMarginDefault(kSubTopic, 2); }
    void SetBottomMarginDefault() { SetMarginDefault(kSubTopic, 3); }
    float GetFloatingTopicLeftMargin() { return GetMargin(kFloatingTopic, 0); }
    float GetFloatingTopicRightMargin() { return GetMargin(kFloatingTopic, 1); }
    float GetFloatingTopicTopMargin() { return GetMargin(kFloatingTopic, 2); }
    float GetFloatingTopicBottomMargin() { return GetMargin(kFloatingTopic, 3); }
    void SetFloatingTopicLeftMargin(float margin) { SetMargin(kFloatingTopic, 0, margin); }
    void SetFloatingTopicRightMargin(float margin) { SetMargin(kFloatingTopic, 1, margin); }
    void SetFloatingTopicTopMargin(float margin) { SetMargin(kFloatingTopic, 2, margin); }
    void SetFloatingTopicBottomMargin(float margin) { SetMargin(kFloatingTopic, 3, margin); }
    void SetFloatingTopicLeftMarginDefault() { SetMarginDefault(kFloatingTopic, 0); }
    void SetFloatingTopicRightMarginDefault() { SetMarginDefault(kFloatingTopic, 1); }
    void SetFloatingTopicTopMarginDefault() { SetMarginDefault(kFloatingTopic, 2); }
    void SetFloatingTopicBottomMarginDefault() { SetMarginDefault(kFloatingTopic, 3); }
    float GetCalloutLeftMargin() { return GetMargin(kCallout, 0); }
    float GetCalloutRightMargin() { return GetMargin(kCallout, 1); }
    float GetCalloutTopMargin() { return GetMargin(kCallout, 2); }
    float GetCalloutBottomMargin() { return GetMargin(kCallout, 3); }
    void SetCalloutLeftMargin(float margin) { SetMargin(kCallout, 0, margin); }
    void SetCalloutRightMargin(float margin) { SetMargin(kCallout, 1, margin); }
    void SetCalloutTopMargin(float margin) { SetMargin(kCallout, 2, margin); }
    void SetCalloutBottomMargin(float margin) { SetMargin(kCallout, 3, margin); }
    void SetCalloutLeftMarginDefault() { SetMarginDefault(kCallout, 0); }
    void SetCalloutRightMarginDefault() { SetMarginDefault(kCallout, 1); }
    void SetCalloutTopMarginDefault() { SetMarginDefault(kCallout, 2); }
    void SetCalloutBottomMarginDefault() { SetMarginDefault(kCallout, 3); }
    void ResetSubTopicShape() { ResetShape(kSubTopic); }
    void ResetFloatingTopicShape() { ResetShape(kFloatingTopic); }
    void ResetCalloutShape() { ResetShape(kCallout); }
    void SetSubTopicShapeDefault() { SetShapeDefault(kSubTopic); }
    void SetFloatingTopicShapeDefault() { SetShapeDefault(kFloatingTopic); }
    void SetCalloutShapeDefault() { SetShapeDefault(kCallout); }
    bool HasSubTopicShape() { return HasShape(kSubTopic); }
    bool HasFloatingTopicShape() { return HasShape(kFloatingTopic); }
    bool HasCalloutShape() { return HasShape(kCallout); }

    // Between the style sheet's levels (kind of defaults group and level index) and the style
    // editor's object kinds and topic levels.
    static void GetTopicKindFromStyleLevel(uint32_t styleLevel, uint32_t levelIndex, int32_t& kind, int32_t& topicLevel);
    static void GetStyleLevelFromTopicKind(int32_t kind, int32_t topicLevel, uint32_t& styleLevel, uint32_t& levelIndex);

    // Shows and edits the attributes that would apply under that combined growth value.
    void SetGrowthContext(uint32_t combinedGrowth);

private:
    struct CktKindAccess;

    void Initialize();
    CktTopicShapeProperty* GetWorkingProperty(EktKind kind);
    CktTopicShapeProperty* EditWorkingProperty(EktKind kind);
    void ClearShapeImage(EktKind kind);

    bool m_useRememberedShapes = true;
    bool m_edited[3] = {false, false, false};
    std::unique_ptr<CktKindAccess> m_kinds[3];
};
