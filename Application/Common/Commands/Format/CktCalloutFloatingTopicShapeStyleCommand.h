// The callout shape default of a kind and level in the style.
#pragma once

#include "CktTopicShapeStyleCommand.h"

class CktCalloutFloatingTopicShapeStyleCommand : public CktTopicShapeStyleCommand {
public:
    CktCalloutFloatingTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal);
    ~CktCalloutFloatingTopicShapeStyleCommand() override;
};
