/*
 * Measures topic text by forwarding each request to the static rich-text manager, while the other
 * four measures return a value-initialized size without reading their arguments.
 */
#include "CktMapViewRichTextMeasurer.h"

#include "CktMapViewRichTextManager.h"

CktFloatSize CktMapViewRichTextMeasurer::MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth,
                                                     bool useMinimumWidth, bool keepEmpty, CktRichTextCache* cache)
{
    CktFloatSize size;
    // The manager answers through the last two pointers, which fill the local size; text and cache
    // pass through as given, null included, so handling them rests with the manager.
    CktMapViewRichTextManager::MeasureText(text, wrapWidth, fixedWidth, minimumWidth, useMinimumWidth, keepEmpty, cache, &size.width,
                                           &size.height);
    return size;
}

CktFloatSize CktMapViewRichTextMeasurer::MeasureNumbering(CktTopic*, const CString&)
{
    return {};
}

CktFloatSize CktMapViewRichTextMeasurer::MeasureStamp(CktTopic*, CktVersionProperty*, CktDateTimeStampsProperty*)
{
    return {};
}

CktFloatSize CktMapViewRichTextMeasurer::MeasureTaskInformation(CktTopic*, CktTaskProperty*)
{
    return {};
}

CktFloatSize CktMapViewRichTextMeasurer::MeasureTextLabels(CktTopic*, CktTextLabelsProperty*, bool)
{
    // Either value of the flag gives the same size.
    return {};
}
