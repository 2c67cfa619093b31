#include "AppKit/TlAttributedString.h"

#include <algorithm>

TlAttributedString::TlAttributedString(std::u16string text, const TlTextAttributes& attributes) : m_text(std::move(text))
{
    if (!m_text.empty())
        m_runs.push_back(Run{0, attributes});
}

size_t TlAttributedString::SplitAt(size_t position)
{
    // The index of the run that starts at position, made by cutting the run that holds it.
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), position, [](size_t p, const Run& run) { return p < run.start; });
    size_t index = static_cast<size_t>(it - m_runs.begin()) - 1;
    if (m_runs[index].start == position)
        return index;
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, Run{position, m_runs[index].attributes});
    return index + 1;
}

void TlAttributedString::MergeRuns()
{
    std::vector<Run> merged;
    for (Run& run : m_runs) {
        if (!merged.empty() && merged.back().attributes == run.attributes)
            continue;
        merged.push_back(std::move(run));
    }
    m_runs = std::move(merged);
}

template <class TChange>
void TlAttributedString::Change(TlTextRange range, TChange change)
{
    size_t start = std::min(range.location, m_text.size());
    size_t end = std::min(range.location + std::min(range.length, m_text.size()), m_text.size());
    if (start >= end)
        return;
    size_t first = SplitAt(start);
    size_t last = end < m_text.size() ? SplitAt(end) : m_runs.size();
    first = SplitAt(start);
    for (size_t i = first; i < last; ++i)
        change(m_runs[i].attributes);
    MergeRuns();
}

void TlAttributedString::SetAttributes(TlTextRange range, const TlTextAttributes& attributes)
{
    Change(range, [&](TlTextAttributes& target) { target = attributes; });
}

void TlAttributedString::AddFont(TlTextRange range, const TlFont& font)
{
    Change(range, [&](TlTextAttributes& target) { target.font = font; });
}

void TlAttributedString::AddForegroundColor(TlTextRange range, const TlTextColor& color)
{
    Change(range, [&](TlTextAttributes& target) { target.foregroundColor = color; });
}

void TlAttributedString::AddUnderlineStyle(TlTextRange range, int style)
{
    Change(range, [&](TlTextAttributes& target) { target.underlineStyle = style; });
}

void TlAttributedString::AddStrikethroughStyle(TlTextRange range, int style)
{
    Change(range, [&](TlTextAttributes& target) { target.strikethroughStyle = style; });
}

void TlAttributedString::AddParagraphStyle(TlTextRange range, const TlParagraphStyle& style)
{
    Change(range, [&](TlTextAttributes& target) { target.paragraphStyle = style; });
}

void TlAttributedString::Append(const std::u16string& text, const TlTextAttributes& attributes)
{
    if (text.empty())
        return;
    if (m_runs.empty() || !(m_runs.back().attributes == attributes))
        m_runs.push_back(Run{m_text.size(), attributes});
    m_text += text;
}

const TlTextAttributes& TlAttributedString::AttributesAtIndex(size_t index, TlTextRange* effectiveRange) const
{
    static const TlTextAttributes none;
    if (index >= m_text.size()) {
        if (effectiveRange != nullptr)
            *effectiveRange = TlTextRange{m_text.size(), 0};
        return none;
    }
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), index, [](size_t p, const Run& run) { return p < run.start; });
    size_t run = static_cast<size_t>(it - m_runs.begin()) - 1;
    if (effectiveRange != nullptr)
        *effectiveRange = TlTextRange{m_runs[run].start, RunEnd(run) - m_runs[run].start};
    return m_runs[run].attributes;
}
