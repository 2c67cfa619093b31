// A pop-up of colour kinds whose last item, "dummy" with tag 3, can stand as the current choice
// (a mixed or unset value) but is never offered in the open menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;

class OktColorTypePopup {
public:
    static constexpr int32_t kDummyTag = 3;

    OktColorTypePopup();
    ~OktColorTypePopup();
    OktColorTypePopup(const OktColorTypePopup&) = delete;
    OktColorTypePopup& operator=(const OktColorTypePopup&) = delete;

    GtkWidget* GetWidget() const { return m_combo; }
    // Items go before the dummy item.
    void AddItem(const std::string& title, int32_t tag);
    void SelectTag(int32_t tag);
    // -1 without a selection.
    int32_t GetSelectedTag() const;
    // The tags the menu offers now, in order.
    std::vector<int32_t> GetOfferedTags() const;

    // What opening and closing the menu do; the combo box calls them itself.
    void MenuWillOpen();
    void MenuDidClose();

private:
    void AppendDummy();
    bool RemoveDummy();
    // The item of the tag; false when there is none.
    bool FindTag(int32_t tag, struct _GtkTreeIter* iter) const;

    GtkWidget* m_combo;
    struct _GtkListStore* m_store;
    bool m_dummySelected = false;

    struct Signals;
    friend struct Signals;
};
