// Selects every topic, boundary and relationship the active view shows that was not selected.
#pragma once

#include "CktCommand.h"

#include <memory>

class CktDataModelObjectCollection;
class CktSelectionProperty;

class CktReverseSelectionCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktReverseSelectionCommand)
public:
    explicit CktReverseSelectionCommand(CktDocument* document);
    ~CktReverseSelectionCommand() override;

    void Execute() override;

private:
    std::unique_ptr<CktDataModelObjectCollection> m_pSelected;
    CktSelectionProperty* m_pSelection = nullptr;
};
