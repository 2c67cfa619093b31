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
    // True when the callback itself takes the change back: its record is kept on the undo
    // stack even when the data model recorded nothing.
    virtual bool IsUndoing() const;
};
