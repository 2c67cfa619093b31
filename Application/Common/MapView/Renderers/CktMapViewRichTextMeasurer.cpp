/*
 * Holds no measuring logic of its own. Topic text goes to a static manager call that needs no
 * controller; the other four measures ask the controller for its topic renderer at each call, so
 * both must exist by the time one of them is requested.
 */
#include "CktMapViewRichTextMeasurer.h"

#include "CktMapViewRendererHost.h"
#include "CktMapViewRichTextManager.h"
#include "CktMapViewTopicRenderer.h"

CktFloatSize CktMapViewRichTextMeasurer::MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth,
                                                     bool useMinimumWidth, bool keepEmpty, CktRichTextCache* cache)
{
    CktFloatSize size;
    CktMapViewRichTextManager::MeasureText(text, wrapWidth, fixedWidth, minimumWidth, useMinimumWidth, keepEmpty, cache, &size.width,
                                           &size.height);
    return size;
}

CktFloatSize CktMapViewRichTextMeasurer::MeasureNumbering(CktTopic* topic, const CString& text)
{
    return m_pController->GetTopicRenderer()->MeasureNumberingString(topic, text);
}

// The topic is ignored here: only the version and stamps properties reach the topic renderer,
// whereas numbering passes its topic on.
CktFloatSize CktMapViewRichTextMeasurer::MeasureStamp(CktTopic*, CktVersionProperty* version, CktDateTimeStampsProperty* stamps)
{
    return m_pController->GetTopicRenderer()->MeasureStamp(version, stamps);
}

CktFloatSize CktMapViewRichTextMeasurer::MeasureTaskInformation(CktTopic*, CktTaskProperty* task)
{
    return m_pController->GetTopicRenderer()->MeasureTaskInformation(task);
}

CktFloatSize CktMapViewRichTextMeasurer::MeasureTextLabels(CktTopic*, CktTextLabelsProperty* labels, bool showGroupNames)
{
    return m_pController->GetTopicRenderer()->MeasureTextLabels(labels, showGroupNames);
}
