// The tooltips of a map view: the layout removes them all before it arranges the map and
// registers each topic as it is arranged.
#pragma once

class CktTopic;

class CktTooltipManager {
public:
    virtual ~CktTooltipManager() = default;

    virtual void RemoveAllTooltips() = 0;
    virtual void RegisterTopicTooltips(CktTopic* topic) = 0;
    // A subtree the layout kept as it was. A manager that answers true keeps its root and has the
    // layout walk it (CktMapViewLayoutManager::RegisterSubtreeTooltips) only when it needs its
    // topics; otherwise the layout registers them all now.
    virtual bool RegisterKeptSubtree(CktTopic*) { return false; }
    // Whether that walk goes below the topic.
    virtual bool WantsSubtree(CktTopic*) { return true; }
};
