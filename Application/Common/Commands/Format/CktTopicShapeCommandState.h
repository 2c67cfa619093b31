// The shapes that a topic-shape command run without a change applies again: the last sub-topic,
// label floating-topic and callout shapes applied in the document.
#pragma once

#include "CktCommandState.h"

#include <cstdint>

class CktTopicShapeCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktTopicShapeCommandState)
public:
    CktTopicShapeCommandState();
    ~CktTopicShapeCommandState() override;

    int32_t m_subTopicShape = 1;
    int32_t m_floatingTopicShape = 1;
    int32_t m_calloutShape = 1;
};
