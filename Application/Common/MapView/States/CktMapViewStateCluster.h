// The base of the map view's clusters: it owns the children its constructor makes and deletes
// them with itself.
#pragma once

#include "CktStateCluster.h"

#include <memory>
#include <vector>

class CktMapViewStateHost;
class CktMapViewStateMachineActivationHintsManager;

class CktMapViewStateCluster : public CktStateCluster {
    DECLARE_RUNTIME_CLASS(CktMapViewStateCluster)
public:
    CktMapViewStateCluster(int32_t stateId, CktStateCluster* parent);
    ~CktMapViewStateCluster() override;

    CktMapViewStateHost* GetController() const;
    CktMapViewStateMachineActivationHintsManager* GetActivationHintsManager() const;

protected:
    // Adds the child and takes it over.
    template <class State>
    State* AddOwnedChild(std::unique_ptr<State> child)
    {
        State* state = child.get();
        AddChildState(state);
        m_ownedChildren.push_back(std::move(child));
        return state;
    }

private:
    std::vector<std::unique_ptr<CktState>> m_ownedChildren;
};
