// The tooltips of a map view: the layout removes them all before it arranges the map and
// registers each topic as it is arranged.
#pragma once

class CktTopic;

class CktTooltipManager {
public:
    virtual ~CktTooltipManager() = default;

    virtual void RemoveAllTooltips() = 0;
    virtual void RegisterTopicTooltips(CktTopic* topic) = 0;
};
