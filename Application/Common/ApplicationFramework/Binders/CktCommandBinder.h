// Turns menu actions and menu validation into commands: knows the processor that runs them and
// keeps child binders.
#pragma once

#include "CObject.h"

#include <vector>

class CktCommand;
class CktCommandProcessor;

class CktCommandBinder : public CObject {
    DECLARE_RUNTIME_CLASS(CktCommandBinder)
public:
    CktCommandBinder();
    ~CktCommandBinder() override;
    CktCommandBinder(const CktCommandBinder&) = delete;
    CktCommandBinder& operator=(const CktCommandBinder&) = delete;

    virtual CktCommandProcessor* GetCommandProcessor() = 0;
    virtual void AddBinder(CktCommandBinder* binder);
    // The first occurrence, when present.
    virtual void RemoveBinder(CktCommandBinder* binder);

    // Runs the command in the binder's processor; CanExecute is the caller's test.
    void ProcessCommand(CktCommand* command);
    const std::vector<CktCommandBinder*>& GetBinders() const { return m_binders; }

private:
    std::vector<CktCommandBinder*> m_binders;
};
