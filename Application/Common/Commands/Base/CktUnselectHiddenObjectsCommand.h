// Drops from the selection of one view, or of every view, each object that the view no longer
// shows. Changes only selections.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktView;

class CktUnselectHiddenObjectsCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUnselectHiddenObjectsCommand)
public:
    // Every view of the document.
    explicit CktUnselectHiddenObjectsCommand(CktDocument* document);
    CktUnselectHiddenObjectsCommand(CktDocument* document, uint32_t viewIndex);
    ~CktUnselectHiddenObjectsCommand() override;

    void Execute() override;

private:
    void Clean(CktView* view);

    CktView* m_pView = nullptr;
};
