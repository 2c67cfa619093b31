// Renames a legend marker, or a text label used on topics that the legend does not name. A
// resource or category marker renames that value on the topics; a text label is renamed on
// every topic that carries it, in its place.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktDynamicTextLabelMarker;
class CktMarker;
class CktNameProperty;

class CktMarkerNameCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktMarkerNameCommand)
public:
    // An empty name keeps the current one.
    CktMarkerNameCommand(CktDocument* document, CktMarker* marker, const CString& name);
    CktMarkerNameCommand(CktDocument* document, CktDynamicTextLabelMarker* record, const CString& name);
    ~CktMarkerNameCommand() override;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CString GetCurrentName() const;
    bool IsSucceeded() const { return m_firstFlag; }

private:
    void RenameTextLabelOnTopics(const CString& current);

    CktDynamicTextLabelMarker* m_pRecord = nullptr;
    CktMarker* m_pMarker = nullptr;
    CktNameProperty* m_pNameProperty = nullptr;
    CString m_newName;
};
