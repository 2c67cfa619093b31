// The values of the Primitive type "TopicTextAndImagePosition";
// CktTopicTextAndImagePositionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTopicTextAndImagePosition : int32_t {
    kTopicTextAndImagePositionTextLeftImageRight = 1,
    kTopicTextAndImagePositionTextRightImageLeft = 2,
    kTopicTextAndImagePositionTextTopImageBottom = 3,
    kTopicTextAndImagePositionTextBottomImageTop = 4
};
