// The default colours of a review topic: a topic whose review mark says a reviewer added it
// shows, by default, the topic fill colour and topic font colour of that reviewer's
// formatting, found through the map's review group by the mark's author e-mail. The colour
// defaults of a topic's fill and of its text font ask here.
//
//   uint32_t fill = CktReviewColors::CustomizeTopicFillColor(object, ordinaryDefault);
//
// A topic that is no review topic, a reviewer without settings, and a formatting without the
// colour all keep the ordinary default.
#pragma once

#include <cstdint>

class CktDataModelObject;

class CktReviewColors {
public:
    // True, with the reviewer's colour, when the object is a review topic whose reviewer's
    // formatting holds the colour; false, color untouched, otherwise.
    static bool FindTopicFillColor(CktDataModelObject* object, uint32_t& color);
    static bool FindTopicFontColor(CktDataModelObject* object, uint32_t& color);

    // The reviewer's colour when there is one, else the ordinary default given.
    static uint32_t CustomizeTopicFillColor(CktDataModelObject* object, uint32_t ordinary);
    static uint32_t CustomizeTopicFontColor(CktDataModelObject* object, uint32_t ordinary);

private:
    static bool FindTopicColor(CktDataModelObject* object, bool fill, uint32_t& color);
};
