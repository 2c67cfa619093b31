// A colour well (a colour button with alpha) that also knows an automatic colour and a no-colour
// state, and sets the colour chooser up per well by its tag: wells registered as no-alpha tags
// offer no opacity, wells registered as discrete-update tags report a colour only when it is
// chosen. One well at a time is the active one: activating a well deactivates the one active
// before, and a deactivated well closes its chooser; a closed chooser deactivates its well. Each
// activation, and each deactivation of the active tag, is posted as
// "OktColorWellActivationChange" with the well as object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

class OktColorWell {
public:
    enum SpecialColor : int32_t { kOrdinaryColor = 0, kNoColor = 1, kAutomaticColor = 2 };
    static constexpr const char* kActivationChangeNotification = "OktColorWellActivationChange";

    explicit OktColorWell(int32_t tag);
    // Takes over a colour button made elsewhere (a builder file); it stays where it is.
    OktColorWell(int32_t tag, GtkWidget* button);
    ~OktColorWell();
    OktColorWell(const OktColorWell&) = delete;
    OktColorWell& operator=(const OktColorWell&) = delete;

    // The colour button.
    GtkWidget* GetWidget() const { return m_button; }
    // The well of a colour button; null for none.
    static OktColorWell* OfWidget(GtkWidget* button);
    int32_t GetTag() const { return m_tag; }

    static void RegisterNoAlphaTag(int32_t tag);
    static void RegisterDiscreteUpdateTag(int32_t tag);
    static bool IsNoAlphaTag(int32_t tag);
    static bool IsDiscreteUpdateTag(int32_t tag);
    // -1 while no well is active.
    static int32_t ActiveTag();

    // Makes this the active well and sets the chooser up for it; the button does this itself
    // when it opens the chooser, and closes the chooser again when the activation is undone at
    // once (by an observer of the activation).
    void Activate();
    void Deactivate();
    bool IsActive() const { return ActiveTag() == m_tag && m_active; }
    // Whether the chooser shows opacity and reports every change, as set by the last activation.
    bool ShowsAlpha() const;
    bool IsContinuous() const { return m_continuous; }

    int32_t GetSpecialColor() const { return m_specialColor; }
    // A change redraws the well.
    void SetSpecialColor(int32_t special);
    // Objects that disagree on the colour: the well shows "Multiple Values" instead of a colour
    // until it shows one again. A change redraws the well.
    void SetMultipleValues(bool multiple);
    bool ShowsMultipleValues() const { return m_multipleValues; }
    // Wide enough for "Multiple Values".
    void FitMultipleValues();

    // RGBA, 0 to 1.
    void SetColor(double red, double green, double blue, double alpha);
    void GetColor(double& red, double& green, double& blue, double& alpha) const;

    // What a binding of the well's value to a key path also binds its special colour to.
    static std::string SpecialColorKeyPath(const std::string& keyPath) { return keyPath + "Type"; }

private:
    // Reports the changes of the button's open chooser while the well is continuous; Cancel
    // returns to the colour the well had when it opened. Null stops following.
    void FollowChooser(GtkWidget* chooser);
    // Draws over the button's own drawing: the automatic-colour corners, the no-colour mark, or
    // "Multiple Values".
    void DrawOverlay(cairo_t* cr);
    static void DrawAutoColorCorners(cairo_t* cr, double x, double y, double width, double height);
    void Connect();
    void CloseChooser();

    GtkWidget* m_button;
    bool m_ownsButton = true;
    int32_t m_tag;
    int32_t m_specialColor = kOrdinaryColor;
    bool m_multipleValues = false;
    bool m_active = false;
    bool m_continuous = true;
    GtkWidget* m_chooser = nullptr;
    // The colour when the chooser opened, while it is open.
    struct Color {
        double red, green, blue, alpha;
    };
    std::optional<Color> m_opened;

    struct Signals;
    friend struct Signals;
};
