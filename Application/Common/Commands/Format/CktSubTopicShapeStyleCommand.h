// The sub-topic shape default of a kind and level in the style.
#pragma once

#include "CktTopicShapeStyleCommand.h"

class CktSubTopicShapeStyleCommand : public CktTopicShapeStyleCommand {
public:
    CktSubTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal);
    ~CktSubTopicShapeStyleCommand() override;
    void SetImage(int32_t imageType, CObject* image) { StoreImage(imageType, image); }
};
