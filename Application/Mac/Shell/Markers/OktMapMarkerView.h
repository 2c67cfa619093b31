// The markers panel as a widget: the outline of the legend's tree drawn by the marker cell, with
// the buttons that open and save marker lists below it. A click on a marker's row puts it on the
// selected topics or takes it off; the right button, or a click on a row's arrow, opens the row's
// context menu, and so do Shift+F10 and the Menu key for the row the keyboard is on; a double
// click opens or closes a group; Escape ends a rename in place.
#pragma once

#include "OktMarkerCell.h"
#include "OktMarkerViewController.h"
#include "OktOutlineView.h"

#include <map>
#include <memory>
#include <string>

class CktDocument;

class OktMapMarkerView : public OktOutlineView, public OktMarkerOutline {
public:
    OktMapMarkerView();
    ~OktMapMarkerView() override;
    OktMapMarkerView(const OktMapMarkerView&) = delete;
    OktMapMarkerView& operator=(const OktMapMarkerView&) = delete;

    // The panel's top widget.
    GtkWidget* GetWidget() const { return m_box; }
    GtkWidget* GetTreeView() const { return m_treeView; }
    OktMarkerViewController& GetController() { return *m_controller; }
    void SetDocument(CktDocument* document) { m_controller->SetDocument(document); }

    // The row's area in the tree view's bin window, and the node of a row; null when none.
    bool GetRowArea(OktTreeNode* node, OktCellRect& area);
    OktTreeNode* NodeAt(int x, int y);
    // The context menu last opened; null when it closed.
    GtkWidget* GetOpenMenu() const { return m_menu; }

    // OktOutlineView
    bool IsItemExpanded(OktTreeNode* item) override;
    void ExpandItem(OktTreeNode* item) override;
    void CollapseItem(OktTreeNode* item) override;
    CktFloatPoint GetDocumentVisibleOrigin() override;
    void ScrollPoint(const CktFloatPoint& point) override;

    // OktMarkerOutline
    OktOutlineView* GetOutlineView() override { return this; }
    void ReloadData() override;
    void EditItem(OktTreeNode* item) override;

private:
    bool PathOf(OktTreeNode* node, GtkTreePath** path);
    void Fill(OktTreeNode* node, GtkTreeIter* parent);
    OktTreeNode* NodeOfPath(GtkTreePath* path);
    bool HandleButton(GdkEventButton* event);
    // At the pointer for a click; below the item's row, its first entry chosen, from the keyboard.
    void PopUpMenu(const OktTreeNode::Pointer& item, bool fromKeyboard = false);
    static void OnEdited(GtkCellRenderer* renderer, char* path, char* text, void* self);
    static void OnEditingStarted(GtkCellRenderer* renderer, GtkCellEditable* editable, char* path, void* self);
    static void OnEditingCanceled(GtkCellRenderer* renderer, void* self);

    std::unique_ptr<OktMarkerViewController> m_controller;
    GtkWidget* m_box = nullptr;
    GtkWidget* m_scrolled = nullptr;
    GtkWidget* m_treeView = nullptr;
    GtkTreeStore* m_store = nullptr;
    GtkTreeViewColumn* m_column = nullptr;
    GtkCellRenderer* m_renderer = nullptr;
    GtkWidget* m_menu = nullptr;
    std::map<OktTreeNode*, std::string> m_paths;
};
