// The interface through which a command processor drives a command.
#pragma once

class CktCommandInternal {
public:
    virtual ~CktCommandInternal() = default;

    virtual bool EmitsRollforwardDeltas() = 0;
    virtual bool EmitsRollbackDeltas() = 0;
    virtual void OnBeforeExecute() = 0;
    virtual void ExecuteInternal() = 0;
    virtual void OnAfterExecute() = 0;
};
