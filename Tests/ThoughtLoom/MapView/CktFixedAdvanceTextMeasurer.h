// A text measurer with exact numbers: every UTF-16 unit advances the same width and every line
// is the same height. Lines break at line feeds and, with a wrap width, after as many units as
// fit. The other measures answer sizes the test sets.
#pragma once

#include "CktMapViewTextMeasurer.h"

#include "CString.h"

class CktFixedAdvanceTextMeasurer : public CktMapViewTextMeasurer {
public:
    CktFloatSize MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth, bool useMinimumWidth,
                             bool keepEmpty, CktRichTextCache* cache) override;
    CktFloatSize MeasureNumbering(CktTopic* topic, const CString& text) override;
    CktFloatSize MeasureStamp(CktTopic* topic, CktVersionProperty* version, CktDateTimeStampsProperty* stamps) override;
    CktFloatSize MeasureTaskInformation(CktTopic* topic, CktTaskProperty* task) override;
    CktFloatSize MeasureTextLabels(CktTopic* topic, CktTextLabelsProperty* labels, bool showGroupNames) override;

    // A string of the given units measured the same way.
    CktFloatSize MeasureString(const CString& text, float wrapWidth) const;

    float m_advance = 2.0f;
    float m_lineHeight = 5.0f;
    CktFloatSize m_stampSize;
    CktFloatSize m_taskInformationSize;
    CktFloatSize m_textLabelsSize;
    CktFloatSize m_textLabelsWithoutGroupNamesSize;

    // What the last text measure was asked.
    int m_textMeasureCount = 0;
    float m_lastWrapWidth = 0.0f;
    bool m_lastUseMinimumWidth = false;
    bool m_lastKeepEmpty = false;
    CktRichTextCache* m_pLastCache = nullptr;
    CString m_lastNumberingText;
};
