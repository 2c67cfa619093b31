// The shape default of one of the three topic shape kinds in the style: the shape in its
// horizontal or its vertical attribute, the four margins of the same set and the custom image.
#pragma once

#include "CktStyleCommand.h"

class CktTopicShapeProperty;
class CObject;

class CktTopicShapeStyleCommand : public CktStyleCommand {
public:
    // 0 sub-topic shape, 1 label floating-topic shape, 2 callout shape.
    CktTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal, int shapeKind);
    ~CktTopicShapeStyleCommand() override;

    int32_t GetShape() const;
    void SetShape(int32_t shape);
    void SetShapeDefault();
    bool IsShapeDefault() const;
    // Margins: 0 left, 1 right, 2 top, 3 bottom.
    float GetMargin(int side) const;
    void SetMargin(int side, float margin);
    float GetLeftMargin() const { return GetMargin(0); }
    float GetRightMargin() const { return GetMargin(1); }
    float GetTopMargin() const { return GetMargin(2); }
    float GetBottomMargin() const { return GetMargin(3); }
    void SetLeftMargin(float margin) { SetMargin(0, margin); }
    void SetRightMargin(float margin) { SetMargin(1, margin); }
    void SetTopMargin(float margin) { SetMargin(2, margin); }
    void SetBottomMargin(float margin) { SetMargin(3, margin); }
    CObject* GetImage() const;
    bool IsHorizontal() const { return m_horizontal; }

protected:
    void StoreImage(int32_t imageType, CObject* image);
    CktTopicShapeProperty* Shape() const;

private:
    bool m_horizontal;
    int m_shapeKind;
};
