// Resizes the pictures of topics from the image editor; a floating topic is moved so that it
// stays in place visually while a handle is dragged.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktImageSizeCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
public:
    explicit CktImageSizeCommand(CktDocument* document);
    ~CktImageSizeCommand() override;

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    void SetSize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }
    // The editor's handle (8 to 15) being dragged.
    void SetResizeHandle(int32_t handle) { m_handle = handle; }
    void SetAboutCentre(bool aboutCentre) { m_aboutCentre = aboutCentre; }

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

    // The move of a floating topic whose picture went from (w0, h0) to (w, h) by the handle.
    static void GetOffsetChange(uint16_t topicKind, int32_t handle, bool aboutCentre, float w0, float h0, float w, float h,
                                float& dx, float& dy);

private:
    float m_width = 0.0f;
    float m_height = 0.0f;
    int32_t m_handle = 0;
    bool m_aboutCentre = false;
};
