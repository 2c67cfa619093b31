// The vocabulary of the map view's state machine: the ids of its events and of its states.
// Every event is posted by the map-view controller.
#pragma once

#include <cstdint>

namespace CktMapViewEvents {

enum : int32_t {
    kLButtonDownOnObject = 0,
    kRButtonDownOnObject = 1,
    kDoubleClickOnObject = 2,
    kLButtonDownOnBackground = 6,
    kRButtonDownOnBackground = 7,
    kDoubleClickOnBackground = 8,
    kStartEditMode = 9,
    kStopEditMode = 10,
    kLButtonUp = 14,
    kRButtonUp = 15,
    kMouseMove = 16,
    kSelectionChanged = 17,
    kChar = 18,
    kNavigationKey = 21,
    kDelete = 22,
    kReturn = 24,
    kInsertKey = 25,
    kOtherKey = 26,
    kSpace = 27,
    kStartRelationshipMode = 29,
    kStartInsertMode = 30,
    kDragEnter = 31,
    kDragOver = 32,
    kDragLeave = 33,
    kDrop = 34,
    kTimer = 35,
    kEscape = 38,
    kStartFormatPainter = 39,
};

}  // namespace CktMapViewEvents

namespace CktMapViewStates {

// 11-17, 21, 22 and 28 belong to the insertion, drag-and-drop, inline-edit, object-edit and
// painter states; no state has the ids 18-20 or 25-27.
enum : int32_t {
    kRoot = 0,
    kDynamicCluster = 1,
    kStaticCluster = 2,
    kDetermineSelection = 3,
    kNothingSelected = 4,
    kSelected = 5,
    kLButtonPressed = 6,
    kObjectLButtonPressed = 7,
    kRButtonPressed = 8,
    kRubberBand = 9,
    kDragMap = 10,
    kBinaryInsertion = 11,
    kUnaryInsertion = 12,
    kDragAndDrop = 13,
    kTopicInlineEdit = 14,
    kTopicImageEdit = 15,
    kRelationshipEdit = 16,
    kTopicSizeEdit = 17,
    kInkEdit = 20,
    kFormatPainter = 21,
    kLayoutPainter = 22,
    kStyleNothingSelected = 23,
    kStyleSelected = 24,
    kStyleObjectPressed = 25,
    kStyleRButtonPressed = 26,
    kStyleBackgroundRButtonPressed = 27,
    kColorPainter = 28,
};

}  // namespace CktMapViewStates

// Timers of the map view, set through its host view.
namespace CktMapViewTimers {

enum : uint32_t {
    kPressAndHold = 1111,
    kDragHover = 1112,
    kAutoScroll = 1131,
    kVisualHints = 1900,
};

}  // namespace CktMapViewTimers

// Key codes as the controller records them, and the modifier bits of the view's events.
namespace CktMapViewKeys {

enum : uint32_t {
    kTab = 9,
    kReturn = 13,
    kEscape = 27,
    kSpace = 32,
    kDelete = 127,
    kUpArrow = 0xF700,
    kDownArrow = 0xF701,
    kLeftArrow = 0xF702,
    kRightArrow = 0xF703,
    kInsert = 0xF727,
    kForwardDelete = 0xF728,
    kHome = 0xF729,
    kBegin = 0xF72A,
    kEnd = 0xF72B,
    kPageUp = 0xF72C,
    kPageDown = 0xF72D,
    kNone = 65535,
};

enum : uint32_t {
    kShiftFlag = 1u << 17,
    kOptionFlag = 1u << 19,
    kCommandFlag = 1u << 20,
};

}  // namespace CktMapViewKeys
