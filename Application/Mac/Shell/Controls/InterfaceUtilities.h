// Menu command ids turned into model values, the modifier keys of the current event and the
// size of selection handles. The conversions leave the output alone for an id they do not know.
#pragma once

#include "CktFloatSize.h"
#include "EktBoundaryShape.h"
#include "EktTextAlignment.h"
#include "EktTextCapitalization.h"

#include <cstdint>

void CommandIdToBoundaryShape(uint32_t commandId, EktBoundaryShape& shape);
void CommandIdToTextAlignment(uint32_t commandId, EktTextAlignment& alignment);
void CommandIdToTextCapitalization(uint32_t commandId, EktTextCapitalization& capitalization);
// The combined growth value of the sub-topics growth command.
void CommandIdToCombinedGrowth(uint32_t commandId, uint32_t& growth);
// Priority 1-9, or completion step 0-8; false for an id outside the menu's range.
bool CommandIdToTaskPriority(uint32_t commandId, int32_t& priority);
bool CommandIdToTaskPercentage(uint32_t commandId, int32_t& step);
bool MoreCommandIdToTaskPriority(uint32_t commandId, int32_t& priority);
bool MoreCommandIdToTaskPercentage(uint32_t commandId, int32_t& step);

// Of the event being handled (Command is Ctrl, Option is Alt).
bool IsCommandKeyDown();
bool IsOptionKeyDown();
bool IsShiftKeyDown();
// The modifier flags of the event being handled; 0 outside an event.
uint32_t CurrentEventModifierFlags();

// A selection handle in map units: larger while the pen view is on.
CktFloatSize GetHandleSize();
