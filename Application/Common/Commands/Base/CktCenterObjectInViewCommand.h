// Makes an object visible in one view and centres the view's window on it.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktDataModelObject;
class CktView;

class CktCenterObjectInViewCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktCenterObjectInViewCommand)
public:
    // A negative index: the active view.
    CktCenterObjectInViewCommand(CktDocument* document, CktDataModelObject* object, int32_t viewIndex);
    ~CktCenterObjectInViewCommand() override;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktDataModelObject* m_pObject;
    CktView* m_pView = nullptr;
};
