// How the containers of one business type are laid out: which buttons they show and the values
// that new business data of the type receives.
#pragma once

#include "CObject.h"
#include "CktFloatSize.h"

#include <cstdint>

// Abstract base of the container definitions. A derived class must answer the three pure virtual
// questions; the remaining ones have defaults read from the protected fields, which it can change
// without overriding anything.
class CktBusinessDataContainerDefinition : public CObject {
    DECLARE_RUNTIME_CLASS(CktBusinessDataContainerDefinition)
public:
    // The kind is set once here and has no setter, so it stays the same for the definition's life.
    explicit CktBusinessDataContainerDefinition(int32_t kind = 0);
    ~CktBusinessDataContainerDefinition() override;
    CktBusinessDataContainerDefinition(const CktBusinessDataContainerDefinition&) = delete;
    CktBusinessDataContainerDefinition& operator=(const CktBusinessDataContainerDefinition&) = delete;

    int32_t GetContainerKind() const { return m_kind; }

    virtual bool IsPinnable() const = 0;
    virtual bool IsCollapsible() const = 0;
    virtual bool IsScrollable() const = 0;
    virtual bool IsFramed() const { return m_framed; }
    virtual bool IsResizable() const { return m_resizable; }
    virtual bool IsRefreshable() const { return m_refreshable; }
    virtual const CktFloatSize& GetDefaultSize() const { return m_defaultSize; }
    // Zero-initialised by default, unlike the default size, which comes from a field.
    virtual CktFloatSize GetMinimumSize() const { return {}; }

    // Reaches callers only through IsRefreshable, so a class overriding that getter decides for
    // itself whether this flag counts.
    void SetRefreshable(bool refreshable) { m_refreshable = refreshable; }

protected:
    bool m_reserved[2] = {false, false};
    bool m_framed = true;
    bool m_resizable = true;
    bool m_refreshable = false;
    CktFloatSize m_defaultSize{0.0f, 0.0f};

private:
    int32_t m_kind;
};
