// The font panel: family, size, bold, italic, underline, strikethrough and colour of what is
// selected, each showing a mixed state when the selection differs in it. Apply hands the font
// manager only the values the user changed since the panel last showed the selection.
#pragma once

#include <AppKit/TlFontManager.h>

#include <optional>

typedef struct _GtkWidget GtkWidget;

class TlFontPanel {
public:
    explicit TlFontPanel(TlFontManager& manager);
    ~TlFontPanel();
    TlFontPanel(const TlFontPanel&) = delete;
    TlFontPanel& operator=(const TlFontPanel&) = delete;

    static TlFontPanel& Shared();

    void Show();
    void Hide();
    void Toggle();
    bool IsVisible() const;
    GtkWidget* GetWindow() const { return m_window; }

    // Shows the font manager's selection and forgets the user's changes, unless it is the
    // selection already shown: a selection handed over again keeps what the user chose.
    void ShowSelection();
    const TlFontManager::Changes& GetChanges() const { return m_changes; }
    void Apply();

    // What a person does in the panel.
    void ChooseFamily(const std::string& family);
    void ChooseSize(float size);
    // 0 bold, 1 italic, 2 underline, 3 strikethrough. A box that shows a mixed selection goes
    // on, off, then mixed (no change) again.
    void ClickStyle(int index);
    void ChooseColor(const TlTextColor& color);
    // Mixed states as shown: the style boxes' inconsistent marks, an empty family or size.
    bool IsStyleMixed(int index) const;
    bool IsStyleChecked(int index) const;
    std::string GetShownFamily() const;
    std::string GetShownSize() const;
    bool IsColorMixed() const;

    struct Signals;

private:
    TlFontManager& m_manager;
    int m_listener = 0;
    bool m_updating = false;
    TlFontManager::Changes m_changes;
    std::optional<TlFontManager::Summary> m_shown;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_family = nullptr;
    GtkWidget* m_size = nullptr;
    GtkWidget* m_styles[4] = {};
    // Which boxes showed a mixed selection: their clicks can come back to no change.
    bool m_styleShownMixed[4] = {};
    GtkWidget* m_color = nullptr;
    GtkWidget* m_colorMixed = nullptr;
};
