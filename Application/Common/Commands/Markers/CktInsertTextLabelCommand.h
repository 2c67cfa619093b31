// Adds a text label to the topics that do not have it yet and, unless told otherwise, takes off
// each of them the other labels of the label's mutually exclusive group.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"
#include "CString.h"

#include <cstdint>

class CktInsertTextLabelCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInsertTextLabelCommand)
public:
    static constexpr uint32_t kNoGroup = 0xFFFFFFFF;

    // The selection of the active view.
    CktInsertTextLabelCommand(CktDocument* document, const CString& label, uint32_t groupIndex);
    CktInsertTextLabelCommand(CktDocument* document, CktDataModelObject* object, const CString& label, uint32_t groupIndex);
    ~CktInsertTextLabelCommand() override;

    bool IsAdded() const { return m_added; }
    // Cleared by a caller that keeps the exclusive groups itself.
    void SetRemoveExclusive(bool removeExclusive) { m_removeExclusive = removeExclusive; }

    bool CanExecute() override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return !m_label.IsEmpty(); }

private:
    bool m_removeExclusive = true;
    CString m_label;
    uint32_t m_groupIndex;
    bool m_added = false;
};
