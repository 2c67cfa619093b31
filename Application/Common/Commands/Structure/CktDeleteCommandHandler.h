// The Delete menu item of a document: titled after what the selection holds, and deleting the
// selection unless the map view is editing text in place.
#pragma once

#include "CktUiCommandHandler.h"

class CktDeleteCommandHandler : public CktUiCommandHandler {
    DECLARE_RUNTIME_CLASS(CktDeleteCommandHandler)
public:
    explicit CktDeleteCommandHandler(CktDocument* document);
    ~CktDeleteCommandHandler() override;

    void Execute() override;
    void Update(CCmdUI* commandUi) override;

    // The title key for the kinds of the selected objects.
    static const char16_t* GetTitleKey(uint32_t count, bool topics, bool boundaries, bool relationships);

private:
    // The active view edits a topic's text in place.
    bool IsEditing() const;
};
