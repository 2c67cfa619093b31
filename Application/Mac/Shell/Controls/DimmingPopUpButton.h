// A pop-up button that shows a picture with a small arrow: drawn at 40 % when disabled (or when
// asked to look disabled), darkened while pressed. Its menu sends the chosen item's action
// with the item's tag.
#pragma once

#include <AppKit/TlPopUpMenuItem.h>
#include <AppKit/TlToolbarItem.h>

#include <vector>

typedef struct _cairo cairo_t;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkWidget GtkWidget;
class TlActionTarget;

class DimmingPopUpButton {
public:
    // A pull-down menu's first item is its title and is not offered.
    DimmingPopUpButton(const TlSize& frameSize, bool pullsDown);
    ~DimmingPopUpButton();
    DimmingPopUpButton(const DimmingPopUpButton&) = delete;
    DimmingPopUpButton& operator=(const DimmingPopUpButton&) = delete;

    GtkWidget* GetWidget() const { return m_widget; }
    bool PullsDown() const { return m_pullsDown; }

    // Takes a reference of its own; the pressed look is made again from it.
    void SetImage(GdkPixbuf* image);
    GdkPixbuf* GetImage() const { return m_image; }
    std::vector<TlPopUpMenuItem>& GetMenu() { return m_menu; }
    bool HasMenu() const { return !m_menu.empty(); }
    void SetTarget(TlActionTarget* target) { m_target = target; }
    // Sends the menu item's action with its tag.
    bool ChooseItem(size_t index);
    // Each item is enabled as its target validates its action; done before the menu opens.
    void ValidateItems();

    bool ShouldDrawDisabled() const { return m_shouldDrawDisabled; }
    void SetShouldDrawDisabled(bool disabled);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_highlighted; }
    const TlSize& GetOriginalFrameSize() const { return m_originalFrameSize; }
    void SetOriginalFrameSize(const TlSize& size) { m_originalFrameSize = size; }
    const TlSize& GetFrameSize() const { return m_frameSize; }
    int GetSizeMode() const { return m_sizeMode; }
    void SetSizeMode(int mode);

    GdkPixbuf* GetHighlightedImage();
    GdkPixbuf* GetArrowImage();
    void SetHighlightedImage(GdkPixbuf* image);
    void SetArrowImage(GdkPixbuf* image);
    void MakeImages();
    // Draws the button into a context of its bounds' size.
    void DrawRect(cairo_t* cr, double width, double height);
    // The opacity the picture and arrow are drawn with.
    double GetDrawFraction() const;

    struct Signals;

private:
    GtkWidget* m_widget = nullptr;
    bool m_pullsDown;
    bool m_shouldDrawDisabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    GdkPixbuf* m_image = nullptr;
    GdkPixbuf* m_highlightedImage = nullptr;
    GdkPixbuf* m_arrowImage = nullptr;
    TlSize m_originalFrameSize;
    TlSize m_frameSize;
    int m_sizeMode = 0;
    std::vector<TlPopUpMenuItem> m_menu;
    TlActionTarget* m_target = nullptr;
};
