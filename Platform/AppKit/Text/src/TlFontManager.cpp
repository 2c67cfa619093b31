/*
 * Keeps what is selected and carries news both ways: SetSelectionSummary stores a summary and
 * calls the listeners, while SendChanges hands changes to one target, or drops them when there is
 * no target or they are empty. The other setters store without calling anyone.
 */
#include "AppKit/TlFontManager.h"

#include <utility>
#include <vector>

// Without a font, only underline, strikethrough and colour are added. An attribute that is not set
// counts as off, or as the default colour.
void TlFontManager::Summary::Add(const TlFont* font, const TlTextAttributes& attributes)
{
    if (font != nullptr) {
        family.Add(font->GetFamilyName());
        size.Add(font->GetPointSize());
        bold.Add((font->GetTraits() & TlFont::kBoldTrait) != 0);
        italic.Add((font->GetTraits() & TlFont::kItalicTrait) != 0);
    }
    underline.Add(attributes.underlineStyle.value_or(0) != 0);
    strikethrough.Add(attributes.strikethroughStyle.value_or(0) != 0);
    color.Add(attributes.foregroundColor.value_or(TlTextColor()));
}

bool TlFontManager::Summary::IsEmpty() const
{
    return *this == Summary();
}

TlFontManager& TlFontManager::Shared()
{
    static TlFontManager manager;
    return manager;
}

void TlFontManager::SetSelectedFont(const std::optional<TlFont>& font, bool multiple)
{
    m_font = font;
    m_fontMultiple = multiple;
}

void TlFontManager::SetSelectedAttributes(const std::optional<TlTextAttributes>& attributes, bool multiple)
{
    m_attributes = attributes;
    m_attributesMultiple = multiple;
}

void TlFontManager::SetSelectionSummary(const Summary& summary)
{
    m_summary = summary;
    ++m_updates;
    Notify();
}

void TlFontManager::SendChanges(const Changes& changes)
{
    if (m_target && !changes.IsEmpty())
        m_target(changes);
}

int TlFontManager::AddListener(std::function<void()> listener)
{
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void TlFontManager::RemoveListener(int id)
{
    m_listeners.erase(id);
}

void TlFontManager::Notify()
{
    // A listener may remove itself.
    std::vector<std::function<void()>> listeners;
    // The calls run on copies, so a listener removed by an earlier one in the same round is still
    // called.
    for (const auto& entry : m_listeners)
        listeners.push_back(entry.second);
    for (const auto& listener : listeners)
        listener();
}
