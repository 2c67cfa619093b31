// The shared font manager: what the selection's text looks like (its first font and attribute
// set, whether others differ, and for each attribute its one value or that it is mixed), and
// the font panel that shows it. The panel's changes name only what the user changed.
#pragma once

#include "TlAttributedString.h"
#include "TlFont.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class TlFontManager {
public:
    // One value over the selection, or mixed; no value and not mixed when nothing was seen.
    template <class T>
    struct Mixed {
        std::optional<T> value;
        bool mixed = false;
        void Add(const T& other)
        {
            if (mixed)
                return;
            if (!value)
                value = other;
            else if (!(*value == other))
                mixed = true;
        }
        bool operator==(const Mixed&) const = default;
    };

    struct Summary {
        Mixed<std::string> family;
        Mixed<float> size;
        Mixed<bool> bold;
        Mixed<bool> italic;
        Mixed<bool> underline;
        Mixed<bool> strikethrough;
        Mixed<TlTextColor> color;
        // Adds one run of text.
        void Add(const TlFont* font, const TlTextAttributes& attributes);
        bool IsEmpty() const;
        bool operator==(const Summary&) const = default;
    };

    // What the user changed in the panel; an absent value is "no change".
    struct Changes {
        std::optional<std::string> family;
        std::optional<float> size;
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<bool> underline;
        std::optional<bool> strikethrough;
        std::optional<TlTextColor> color;
        bool HasFontChanges() const { return family || size || bold || italic; }
        bool HasAttributeChanges() const { return underline || strikethrough || color; }
        bool IsEmpty() const { return !HasFontChanges() && !HasAttributeChanges(); }
    };

    static TlFontManager& Shared();

    void SetSelectedFont(const std::optional<TlFont>& font, bool multiple);
    void SetSelectedAttributes(const std::optional<TlTextAttributes>& attributes, bool multiple);
    void SetSelectionSummary(const Summary& summary);
    const std::optional<TlFont>& GetSelectedFont() const { return m_font; }
    bool IsMultipleFont() const { return m_fontMultiple; }
    const std::optional<TlTextAttributes>& GetSelectedAttributes() const { return m_attributes; }
    bool IsMultipleAttributes() const { return m_attributesMultiple; }
    const Summary& GetSummary() const { return m_summary; }
    // How many times the selection was handed over (tests follow updates by it).
    unsigned GetUpdateCount() const { return m_updates; }

    // The panel's Apply goes to the target the window layer installs (the active map view).
    using Target = std::function<void(const Changes&)>;
    // The owner names who installed the target, so that only it takes it away again.
    void SetTarget(Target target, const void* owner = nullptr)
    {
        m_target = std::move(target);
        m_targetOwner = owner;
    }
    void ClearTarget(const void* owner)
    {
        if (m_targetOwner == owner)
            SetTarget(nullptr);
    }
    bool HasTarget() const { return static_cast<bool>(m_target); }
    void SendChanges(const Changes& changes);

    // The panel hears every change of the selection.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);

private:
    void Notify();

    std::optional<TlFont> m_font;
    bool m_fontMultiple = false;
    std::optional<TlTextAttributes> m_attributes;
    bool m_attributesMultiple = false;
    Summary m_summary;
    unsigned m_updates = 0;
    Target m_target;
    const void* m_targetOwner = nullptr;
    std::map<int, std::function<void()>> m_listeners;
    int m_nextListener = 1;
};
