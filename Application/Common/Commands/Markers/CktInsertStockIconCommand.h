// Puts a stock icon on a topic: at the given index, or in its own place (stock icons in ascending
// type order, ahead of the custom icons). The topic's other icons of the icon's mutually
// exclusive legend groups go, unless the caller takes care of that.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"
#include "EktIconType.h"

#include <cstdint>

class CktInsertStockIconCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInsertStockIconCommand)
public:
    // Index -1 puts the icon in its own place.
    CktInsertStockIconCommand(CktDocument* document, CktTopic* topic, EktIconType type, int32_t index);
    ~CktInsertStockIconCommand() override;

    void SetRemoveExclusive(bool removeExclusive) { m_removeExclusive = removeExclusive; }
    // After Execute: where the icon stands.
    int32_t GetIndex() const { return m_index; }

    // Refused for a topic that has the icon.
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    EktIconType m_type;
    bool m_removeExclusive = true;
    int32_t m_index;
};
