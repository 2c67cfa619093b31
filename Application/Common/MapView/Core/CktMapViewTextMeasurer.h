// Measures the texts inside a topic for the layout: the topic text and the number, stamp,
// task-information and text-label texts. The controller holds one and may be given another
// (a fixed-advance one gives exact numbers in tests). Sizes are millimetres of the map.
#pragma once

#include "CktFloatSize.h"

class CString;
class CktDateTimeStampsProperty;
class CktRichTextCache;
class CktTaskProperty;
class CktTextLabelsProperty;
class CktTextProperty;
class CktTopic;
class CktVersionProperty;

class CktMapViewTextMeasurer {
public:
    virtual ~CktMapViewTextMeasurer();

    // The text laid out at the wrap width (0 does not wrap). With a cache, the laid-out text stays
    // in it for drawing. keepEmpty: an empty text without fixed or minimum width measures to what
    // the layout yields rather than to one placeholder line.
    virtual CktFloatSize MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth,
                                     bool useMinimumWidth, bool keepEmpty, CktRichTextCache* cache) = 0;
    // A number text in the topic's font.
    virtual CktFloatSize MeasureNumbering(CktTopic* topic, const CString& text) = 0;
    // The version and date stamp of the central topic; the stamps may be null.
    virtual CktFloatSize MeasureStamp(CktTopic* topic, CktVersionProperty* version, CktDateTimeStampsProperty* stamps) = 0;
    // The box of task-information rows as the renderer draws it, its margins included.
    virtual CktFloatSize MeasureTaskInformation(CktTopic* topic, CktTaskProperty* task) = 0;
    // The box of text-label rows, with or without their group names, its margins included.
    virtual CktFloatSize MeasureTextLabels(CktTopic* topic, CktTextLabelsProperty* labels, bool showGroupNames) = 0;
};
