// The window's zoom pop-up: a combo box with an entry that offers the zoom combo box's items and
// takes a typed percentage on Return. It shows the view's zoom as the zoom changes.
#pragma once

#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;

class OktScalePopup {
public:
    struct Handlers {
        std::function<void(float factor)> zoomTo;
        std::function<void()> wholeMap;
        std::function<void()> fitSelection;
    };

    explicit OktScalePopup(Handlers handlers);
    ~OktScalePopup();
    OktScalePopup(const OktScalePopup&) = delete;
    OktScalePopup& operator=(const OktScalePopup&) = delete;

    GtkWidget* GetWidget() const { return m_combo; }
    // Shows the factor as a whole percentage, without acting on it.
    void ShowFactor(float factor);
    std::string GetText() const;
    // What choosing the item of the index does.
    void ChooseItem(int index);
    // What Return in the entry does: a percentage zooms, anything else shows the zoom again.
    void EnterText(const std::string& text);

private:
    GtkWidget* m_combo;
    Handlers m_handlers;
    float m_shown = 1.0f;
    bool m_updating = false;

    struct Signals;
    friend struct Signals;
};
