// What a document window adds to the window layer: while a modal marker dialog runs (between
// the "documentOrderFixed" and "documentOrderUnFixed" notifications) it cannot become the main
// window, and a window placed from a stored frame keeps its place when windows are cascaded.
#pragma once

#include <cstdint>

class TlWindow;

class OktWindow {
public:
    static constexpr const char* kDocumentOrderFixedNotification = "documentOrderFixed";
    static constexpr const char* kDocumentOrderUnfixedNotification = "documentOrderUnFixed";

    explicit OktWindow(TlWindow* window);
    ~OktWindow();
    OktWindow(const OktWindow&) = delete;
    OktWindow& operator=(const OktWindow&) = delete;

    bool CanBecomeMainWindow() const { return !m_documentOrderFixed; }
    bool IsDocumentOrderFixed() const { return m_documentOrderFixed; }

    bool GetPreventCascade() const { return m_preventCascade; }
    void SetPreventCascade(bool prevent) { m_preventCascade = prevent; }
    // Puts the window's top-left corner at the point and answers where the next window goes;
    // a window that may not cascade stays where it is and answers the point itself.
    void CascadeTopLeftFromPoint(int& x, int& y);

    // The distance from one cascaded window to the next, in points.
    static constexpr int kCascadeStep = 22;

private:
    void SetDocumentOrderFixed(bool fixed);

    TlWindow* m_window;
    bool m_documentOrderFixed = false;
    bool m_preventCascade = false;
    uint64_t m_fixedObserver = 0;
    uint64_t m_unfixedObserver = 0;
};
