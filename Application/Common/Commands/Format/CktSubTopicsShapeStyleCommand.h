// How the topics of a kind and level arrange their sub-topics, in the style: depth, the two
// distances, connection style and point (horizontal or vertical set) and the growth. A change
// of the growth re-applies growth to every topic but the central topic.
#pragma once

#include "CktStyleCommand.h"
#include "CktSubTopicsShapeProperty.h"

class CktSubTopicsShapeStyleCommand : public CktStyleCommand {
    using P = CktSubTopicsShapeProperty;

public:
    CktSubTopicsShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal);
    ~CktSubTopicsShapeStyleCommand() override;

    void Execute() override;

    uint32_t GetSubTopicsDepth() const { return GetMember<P, &P::m_subTopicsDepth>(); }
    void SetSubTopicsDepth(uint32_t depth) { SetMember<P, &P::m_subTopicsDepth>(depth); }
    float GetSiblingDistance() const;
    void SetSiblingDistance(float distance);
    float GetParentDistance() const;
    void SetParentDistance(float distance);
    EktSubTopicsConnectionStyle GetConnectionStyle() const;
    void SetConnectionStyle(EktSubTopicsConnectionStyle style);
    EktSubTopicsConnectionPoint GetConnectionPoint() const;
    void SetConnectionPoint(EktSubTopicsConnectionPoint point);
    EktSubTopicsGrowth GetSubTopicsGrowth() const { return GetMember<P, &P::m_subTopicsGrowth>(); }
    void SetSubTopicsGrowth(EktSubTopicsGrowth growth);
    void SetUpdateFloatingTopics(bool update) { m_updateFloatingTopics = update; }
    bool IsGrowthChanged() const { return m_growthChanged; }

private:
    bool m_horizontal;
    bool m_growthChanged = false;
    bool m_updateFloatingTopics = false;
};
