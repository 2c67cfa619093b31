// How one map-view state tells the next how it is being entered: the edit hint (how inline
// editing starts), the relationship-edit hint, the size-edit hint and the insert-kind hint.
// The records start zero-filled.
#pragma once

#include "CObject.h"

#include <cstdint>

class CktDataModelObject;

class CktMapViewStateMachineActivationHintsManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewStateMachineActivationHintsManager)
public:
    struct EditHint {
        // 0 the whole text selected, 1 the caret at the last mouse point, 2 the word there
        // selected, 3 starting from the typed character in value.
        int32_t mode = 0;
        int32_t value = 0;
    };
    struct RelationshipEditHint {
        CktDataModelObject* object = nullptr;
        int32_t part = 0;  // 1-4: an end or a control point
    };
    struct SizeEditHint {
        CktDataModelObject* object = nullptr;
        int32_t handle = 0;
    };
    struct InsertKindHint {
        int32_t kind = 0;  // 1 floating topic, 2 floating picture
    };

    CktMapViewStateMachineActivationHintsManager();
    ~CktMapViewStateMachineActivationHintsManager() override;

    EditHint* GetEditHint() { return &m_editHint; }
    RelationshipEditHint* GetRelationshipEditHint() { return &m_relationshipEditHint; }
    SizeEditHint* GetSizeEditHint() { return &m_sizeEditHint; }
    InsertKindHint* GetInsertKindHint() { return &m_insertKindHint; }

private:
    EditHint m_editHint;
    RelationshipEditHint m_relationshipEditHint;
    SizeEditHint m_sizeEditHint;
    InsertKindHint m_insertKindHint;
};
