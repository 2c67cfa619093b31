// The shared colour panel: one window for the whole program whose chosen colour goes at once to
// the target the active window installs (the text being edited, or the selection). Picking a
// swatch applies it; a colour made in the custom editor applies with the Apply button.
#pragma once

#include <AppKit/TlAttributedString.h>

#include <functional>

typedef struct _GtkWidget GtkWidget;

class TlColorPanel {
public:
    TlColorPanel();
    ~TlColorPanel();
    TlColorPanel(const TlColorPanel&) = delete;
    TlColorPanel& operator=(const TlColorPanel&) = delete;

    static TlColorPanel& Shared();

    void Show();
    void Hide();
    void Toggle();
    bool IsVisible() const;
    GtkWidget* GetWindow();

    // The owner names who installed the target, so that only it takes it away again.
    using Target = std::function<void(const TlTextColor&)>;
    void SetTarget(Target target, const void* owner = nullptr);
    void ClearTarget(const void* owner);
    bool HasTarget() const { return static_cast<bool>(m_target); }

    // What a person does: picks a colour, as a click on a swatch does.
    void ChooseColor(const TlTextColor& color);
    TlTextColor GetColor();
    // Sends the colour shown to the target.
    void Apply();

    struct Signals;

private:
    // The window is made when first needed: a colour chooser costs a launch tens of milliseconds.
    void MakeWindow();

    Target m_target;
    const void* m_targetOwner = nullptr;
    bool m_updating = false;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_chooser = nullptr;
};
