// Moves or extends the selection of a map view with the keyboard: to the nearest topic in a
// direction, between a boundary and its summary topic, or to the next or previous topic. A
// collapsed topic is expanded first when the step goes into its sub-topics.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktDataModelObject;
class CktTopic;
class CktTopicCollection;
class CktView;

class CktNavigateMapCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktNavigateMapCommand)
public:
    enum : uint32_t { kLeft = 1, kRight = 2, kUp = 3, kDown = 4, kNext = 5, kPrevious = 6 };

    CktNavigateMapCommand(CktDocument* document, int32_t viewIndex);
    ~CktNavigateMapCommand() override;

    void Execute() override;

    uint32_t m_direction = kRight;
    bool m_selectOnly = true;
    bool m_addSiblings = false;

private:
    CktDataModelObject* FindBoundaryTarget(CktDataModelObject* boundary) const;
    CktDataModelObject* FindTopicTarget(CktTopic* topic);
    void ExpandWhenCollapsed(CktTopic* topic);
    void CollectSiblings(CktTopic* topic, CktTopicCollection& siblings) const;

    CktView* m_pView = nullptr;
};
