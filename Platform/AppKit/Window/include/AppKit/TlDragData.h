// The data of a drag over a canvas, read while the drag moves or drops: each read waits for the
// drag's source under a TlMainLoopHold.
#pragma once

#include "AppKit/TlDataOffer.h"

#include <cstdint>

typedef struct _GdkDragContext GdkDragContext;
typedef struct _GtkSelectionData GtkSelectionData;
typedef struct _GtkWidget GtkWidget;

class TlDragData : public TlDataOffer {
public:
    TlDragData(GtkWidget* widget, GdkDragContext* context);
    ~TlDragData() override;

    GdkDragContext* GetContext() const { return m_context; }
    // The time of the drag event being handled, for the reads it makes.
    void SetTime(uint32_t time) { m_time = time; }
    std::vector<std::string> GetTargets() override;
    bool Read(const std::string& target, std::vector<unsigned char>& data) override;
    // The answer of the drag's source, handed over by the canvas.
    void Received(GtkSelectionData* selection);

private:
    GtkWidget* m_widget;
    GdkDragContext* m_context;
    uint32_t m_time = 0;
    bool m_waiting = false;
    bool m_answered = false;
    bool m_ok = false;
    std::vector<unsigned char> m_received;
};
