// The command binder of the markers panel: for each action of the panel's menus an update, which
// enables the menu item (and names the New Marker item), and an execute, which runs the command
// the action stands for or hands the work to the panel. It always works on the application's
// active document.
#pragma once

#include "CktCommandBinder.h"

class CCmdUI;
class CktDocument;
class CktMarkerViewController;

class CktMapMarkersCommandBinder : public CktCommandBinder {
    DECLARE_RUNTIME_CLASS(CktMapMarkersCommandBinder)
public:
    explicit CktMapMarkersCommandBinder(CktMarkerViewController* controller);
    ~CktMapMarkersCommandBinder() override;

    // The active document, or none.
    CktDocument* GetDocument() const;
    CktCommandProcessor* GetCommandProcessor() override;

    // A document is active and it is a map, a map template or a marker set.
    void OnUpdateDocumentKind(CCmdUI* ui);

    void OnUpdateAddToTopic(CCmdUI* ui);
    void OnAddToTopic();
    void OnUpdateRemoveFromTopic(CCmdUI* ui);
    void OnRemoveFromTopic();
    void OnUpdateRename(CCmdUI* ui);
    void OnRename();
    void OnUpdateRenameMarkerGroup(CCmdUI* ui);
    void OnRenameMarkerGroup();
    void OnUpdateModify(CCmdUI* ui);
    void OnModify();
    void OnUpdateDelete(CCmdUI* ui);
    void OnDelete();
    void OnUpdateDeleteMarkerGroup(CCmdUI* ui);
    void OnDeleteMarkerGroup();
    void OnUpdateSortMarkerGroup(CCmdUI* ui);
    void OnSortMarkerGroup();
    void OnUpdateMutuallyExclusive(CCmdUI* ui);
    void OnMutuallyExclusive();
    void OnUpdateMutuallyNonExclusive(CCmdUI* ui);
    void OnMutuallyNonExclusive();
    // Also names the item after the default name of a new marker of the selected group.
    void OnUpdateNewMarker(CCmdUI* ui);
    void OnNewMarker();
    void OnUpdateNewTextLabelMarkerGroup(CCmdUI* ui);
    void OnNewTextLabelMarkerGroup();
    void OnUpdateNewIconMarkerGroup(CCmdUI* ui);
    void OnNewIconMarkerGroup();
    void OnUpdateInsertLegend(CCmdUI* ui);

private:
    bool IsKindOk() const;
    void UpdateMapMarker(CCmdUI* ui, uint32_t mode);
    void MapMarker(uint32_t mode);

    CktMarkerViewController* m_pController;
};
