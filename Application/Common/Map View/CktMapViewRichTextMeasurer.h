// The program's text measurer: topic text through the rich-text manager (Pango). The number,
// stamp, task-information and text-label measures belong to the topic renderer and answer no
// room until it exists.
#pragma once

#include "CktMapViewTextMeasurer.h"

class CktMapViewRichTextMeasurer : public CktMapViewTextMeasurer {
public:
    CktFloatSize MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth, bool useMinimumWidth,
                             bool keepEmpty, CktRichTextCache* cache) override;
    CktFloatSize MeasureNumbering(CktTopic* topic, const CString& text) override;
    CktFloatSize MeasureStamp(CktTopic* topic, CktVersionProperty* version, CktDateTimeStampsProperty* stamps) override;
    CktFloatSize MeasureTaskInformation(CktTopic* topic, CktTaskProperty* task) override;
    CktFloatSize MeasureTextLabels(CktTopic* topic, CktTextLabelsProperty* labels, bool showGroupNames) override;
};
