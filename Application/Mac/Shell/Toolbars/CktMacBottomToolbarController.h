// Keeps the bottom bar's remove-filter button in step with the document: listens to changes of
// topics' visibility and to changes of the active view.
#pragma once

#include "CObject.h"

class CktDocument;
class CktEvent;
class OktBottomToolbarController;

class CktMacBottomToolbarController : public CObject {
public:
    CktMacBottomToolbarController(OktBottomToolbarController* owner, CktDocument* document);
    ~CktMacBottomToolbarController() override;
    CktMacBottomToolbarController(const CktMacBottomToolbarController&) = delete;
    CktMacBottomToolbarController& operator=(const CktMacBottomToolbarController&) = delete;

    // Whether the map's filter can be removed now.
    static bool CanRemoveFilter(CktDocument* document);

private:
    static void OnDocumentEvent(CktEvent* event, void* context);

    OktBottomToolbarController* m_owner;
    CktDocument* m_pDocument;
};
