// An item of a toolbar: identifier, labels, tooltip, tag, a picture or a view with its size
// limits, the target and action it sends, its menu form and its enabled state.
#pragma once

#include <AppKit/TlPopUpMenuItem.h>

#include <any>
#include <memory>
#include <string>

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkToolItem GtkToolItem;
typedef struct _GtkWidget GtkWidget;
class TlActionTarget;
class TlPropertyList;
class TlToolbar;

struct TlSize {
    double width = 0.0;
    double height = 0.0;
    bool operator==(const TlSize&) const = default;
};

class TlToolbarItem {
public:
    explicit TlToolbarItem(std::string identifier);
    virtual ~TlToolbarItem();
    TlToolbarItem(const TlToolbarItem&) = delete;
    TlToolbarItem& operator=(const TlToolbarItem&) = delete;

    const std::string& GetIdentifier() const { return m_identifier; }
    void SetLabel(const std::string& label);
    const std::string& GetLabel() const { return m_label; }
    void SetPaletteLabel(const std::string& label) { m_paletteLabel = label; }
    const std::string& GetPaletteLabel() const { return m_paletteLabel; }
    void SetToolTip(const std::string& toolTip);
    const std::string& GetToolTip() const { return m_toolTip; }
    void SetTag(int tag) { m_tag = tag; }
    int GetTag() const { return m_tag; }

    // Takes a reference of its own.
    void SetImage(GdkPixbuf* image);
    GdkPixbuf* GetImage() const { return m_image; }
    // The item keeps a reference to the view.
    void SetView(GtkWidget* view);
    GtkWidget* GetView() const { return m_view; }
    virtual void SetMinSize(const TlSize& size);
    virtual void SetMaxSize(const TlSize& size);
    const TlSize& GetMinSize() const { return m_minSize; }
    const TlSize& GetMaxSize() const { return m_maxSize; }

    void SetTarget(TlActionTarget* target) { m_target = target; }
    TlActionTarget* GetTarget() const { return m_target; }
    void SetAction(const std::string& action) { m_action = action; }
    const std::string& GetAction() const { return m_action; }
    void SetMenuFormRepresentation(const TlPopUpMenuItem& item) { m_menuForm = std::make_unique<TlPopUpMenuItem>(item); }
    virtual const TlPopUpMenuItem* GetMenuFormRepresentation() { return m_menuForm.get(); }
    // The entry of a view item in the toolbar's overflow menu, made from its menu form: its
    // choices send their actions to the item's target. Null without a menu form.
    GtkWidget* NewMenuProxy();
    // The picture the customization palette shows; a view item's own picture when it has one.
    virtual GdkPixbuf* GetPaletteImage() const { return m_image; }

    virtual bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);
    // The platform's validation: nothing here.
    virtual void Validate() {}
    // Items that follow the toolbar's size mode answer true.
    virtual bool RespondsToSetSizeMode() const { return false; }
    virtual void SetSizeMode(int) {}
    // Key-value setting of a member by name; false for an unknown key.
    virtual bool SetValueForKey(const std::string&, const std::any&) { return false; }
    virtual bool RespondsToApplyCustomProperties() const { return false; }
    virtual void ApplyCustomProperties(const TlPropertyList&) {}

    TlToolbar* GetToolbar() const { return m_toolbar; }
    void SetToolbar(TlToolbar* toolbar) { m_toolbar = toolbar; }
    // The widget in the toolbar, made on first request.
    GtkToolItem* GetWidget();
    // Sends the action to the target, or to the toolbar's default target; the standard
    // customize action opens the toolbar's customization palette.
    bool Activate(int tag);
    bool SendAction(const std::string& action, int tag);
    // Pictures at the small size in the small size mode.
    void SetSmallPicture(bool small);

protected:
    void UpdateWidget();

private:
    // The item's target, else the toolbar's default one.
    TlActionTarget* EffectiveTarget() const;
    // Whether the item's widget and menu entry take input.
    bool IsWidgetEnabled() const;

    std::string m_identifier;
    std::string m_label;
    std::string m_paletteLabel;
    std::string m_toolTip;
    int m_tag = 0;
    GdkPixbuf* m_image = nullptr;
    GtkWidget* m_view = nullptr;
    TlSize m_minSize;
    TlSize m_maxSize;
    TlActionTarget* m_target = nullptr;
    std::string m_action;
    std::unique_ptr<TlPopUpMenuItem> m_menuForm;
    bool m_enabled = true;
    TlToolbar* m_toolbar = nullptr;
    GtkToolItem* m_widget = nullptr;
    GtkWidget* m_viewLabel = nullptr;
    GtkWidget* m_viewHolder = nullptr;
    bool m_smallPicture = false;
};
