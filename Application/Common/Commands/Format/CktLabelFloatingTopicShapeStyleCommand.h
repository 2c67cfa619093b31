// The label floating-topic shape default of a kind and level in the style.
#pragma once

#include "CktTopicShapeStyleCommand.h"

class CktLabelFloatingTopicShapeStyleCommand : public CktTopicShapeStyleCommand {
public:
    CktLabelFloatingTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal);
    ~CktLabelFloatingTopicShapeStyleCommand() override;
    void SetImage(int32_t imageType, CObject* image) { StoreImage(imageType, image); }
};
