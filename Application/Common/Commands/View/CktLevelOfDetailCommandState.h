// The level the level-of-detail command shows next in a document; a change of the selection
// starts the cycle again.
#pragma once

#include "CktCommandState.h"

#include <cstdint>

class CktEvent;

class CktLevelOfDetailCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktLevelOfDetailCommandState)
public:
    CktLevelOfDetailCommandState();
    ~CktLevelOfDetailCommandState() override;

    void Initialize() override;
    int32_t GetLevel() const { return m_level; }
    void SetLevel(int32_t level) { m_level = level; }

private:
    static void OnEvent(CktEvent* event, void* context);

    int32_t m_level = 0;
    bool m_subscribed = false;
};
