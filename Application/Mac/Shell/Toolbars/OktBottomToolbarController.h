// The bottom bar of a map window: the find field, whose Return finds the next topic with the
// text (Shift: the previous one), and the button that removes the map's topic filter, enabled
// while the filter hides topics.
#pragma once

#include <functional>
#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;
class CktDocument;
class CktMacBottomToolbarController;

class OktBottomToolbarController {
public:
    explicit OktBottomToolbarController(std::function<CktDocument*()> document);
    ~OktBottomToolbarController();
    OktBottomToolbarController(const OktBottomToolbarController&) = delete;
    OktBottomToolbarController& operator=(const OktBottomToolbarController&) = delete;

    GtkWidget* GetWidget() const { return m_bar; }
    // Starts listening to the document; Uninitialize stops.
    void AwakeFromNib();
    void Uninitialize();
    bool IsListening() const { return m_pBottomToolbarController != nullptr; }

    void SetRemoveFilterButtonEnabled(bool enabled);
    bool IsRemoveFilterButtonEnabled() const;
    // Finds the field's text, backwards when asked (Shift held).
    void DoFindNext(bool backwards);
    void SetFindText(const std::string& text);
    void RemoveFilter();

    struct Signals;

private:
    std::function<CktDocument*()> m_document;
    GtkWidget* m_bar = nullptr;
    GtkWidget* m_RemoveFilterButton = nullptr;
    GtkWidget* m_findComboBox = nullptr;
    CktMacBottomToolbarController* m_pBottomToolbarController = nullptr;
};
