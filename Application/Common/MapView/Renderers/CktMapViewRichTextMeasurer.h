// The program's text measurer: topic text through the rich-text manager (Pango); the number,
// stamp, task-information and text-label measures of the controller's topic renderer.
#pragma once

#include "CktMapViewTextMeasurer.h"

class CktMapViewRendererHost;

class CktMapViewRichTextMeasurer : public CktMapViewTextMeasurer {
public:
    explicit CktMapViewRichTextMeasurer(CktMapViewRendererHost* controller) : m_pController(controller) {}
    CktFloatSize MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth, bool useMinimumWidth,
                             bool keepEmpty, CktRichTextCache* cache) override;
    CktFloatSize MeasureNumbering(CktTopic* topic, const CString& text) override;
    CktFloatSize MeasureStamp(CktTopic* topic, CktVersionProperty* version, CktDateTimeStampsProperty* stamps) override;
    CktFloatSize MeasureTaskInformation(CktTopic* topic, CktTaskProperty* task) override;
    CktFloatSize MeasureTextLabels(CktTopic* topic, CktTextLabelsProperty* labels, bool showGroupNames) override;

private:
    CktMapViewRendererHost* m_pController;
};
