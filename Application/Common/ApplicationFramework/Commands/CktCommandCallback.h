// Work outside the data model that follows a command's undo and redo; attached to its record.
#pragma once

#include "CObject.h"

class CktCommandCallback : public CObject {
    DECLARE_RUNTIME_CLASS(CktCommandCallback)
public:
    CktCommandCallback();
    ~CktCommandCallback() override;

    virtual void OnAfterExecute();
    virtual void OnBeforeUndo();
    virtual void OnAfterUndo();
    virtual void OnBeforeRedo();
    virtual void OnAfterRedo();
};
