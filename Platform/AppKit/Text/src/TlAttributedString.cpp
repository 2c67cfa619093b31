/*
 * Keeps a UTF-16 text beside a sorted list of runs, each with its first position and a pointer to
 * its attributes; a run ends where the next one starts. Edits of a range go through Change, which
 * cuts runs at both ends, gives those between new attributes and joins equal neighbours again.
 * Attributes come from Share, which looks them up in one mutex-guarded store for the process. An
 * empty text has no runs; otherwise the first run starts at 0, and the index lookups rely on that.
 */
#include "AppKit/TlAttributedString.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace TlAttributedStringDetail {

// Equal attributes must hash alike, so a field added here has to take part in operator== too.
// Collisions do no harm, since Share compares the values.
size_t Hash(const TlTextAttributes& attributes)
{
    size_t hash = 0;
    const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    if (attributes.font) {
        mix(std::hash<std::string>()(attributes.font->GetPostScriptName()));
        mix(std::hash<float>()(attributes.font->GetPointSize()));
    }
    if (const std::optional<TlTextColor>& color = attributes.foregroundColor) {
        for (double component : {color->red, color->green, color->blue, color->alpha})
            mix(std::hash<double>()(component));
    }
    // An absent style mixes 0 and a present one its hash plus one, which tells style 0 from no
    // style where 0 hashes to 0.
    mix(attributes.underlineStyle ? std::hash<int>()(*attributes.underlineStyle) + 1 : 0);
    mix(attributes.strikethroughStyle ? std::hash<int>()(*attributes.strikethroughStyle) + 1 : 0);
    if (const std::optional<TlParagraphStyle>& paragraph = attributes.paragraphStyle) {
        mix(static_cast<size_t>(paragraph->alignment) + 1);
        mix(std::hash<int>()(paragraph->lineBreakMode));
        mix(std::hash<float>()(paragraph->hyphenationFactor));
    }
    mix(std::hash<const TlTextAttachment*>()(attributes.attachment.get()));
    return hash;
}

// Attributes kept at most; a full store starts again empty (the strings keep what they hold).
constexpr size_t kCapacity = 4096;

// The mutex guards both entries and last. The key is the Hash of the attributes, and different
// attributes may sit under one key.
struct Store {
    std::mutex mutex;
    std::unordered_multimap<size_t, std::shared_ptr<const TlTextAttributes>> entries;
    // The attributes shared last: texts made one after the other mostly share them.
    std::shared_ptr<const TlTextAttributes> last;
};

Store& GetStore()
{
    static Store* store = new Store;  // never destroyed: strings are also made while the process ends
    return *store;
}

}  // namespace TlAttributedStringDetail

// Tries the attributes shared last, then those with the same hash, and adds a copy only when
// neither matches. The lock is held throughout, so two threads cannot both add the same value.
TlAttributedString::SharedAttributes TlAttributedString::Share(const TlTextAttributes& attributes)
{
    using namespace TlAttributedStringDetail;
    // Pictures are not kept past the strings that hold them.
    if (attributes.attachment != nullptr)
        return std::make_shared<const TlTextAttributes>(attributes);
    Store& store = GetStore();
    const std::lock_guard<std::mutex> lock(store.mutex);
    if (store.last != nullptr && *store.last == attributes)
        return store.last;
    const size_t hash = Hash(attributes);
    const auto [first, last] = store.entries.equal_range(hash);
    for (auto at = first; at != last; ++at) {
        if (*at->second == attributes) {
            store.last = at->second;
            return at->second;
        }
    }
    // Runs keep their own references, so clearing frees only what no string uses. Afterwards equal
    // attributes may exist at two addresses, which is why comparisons elsewhere look at values
    // when the pointers differ.
    if (store.entries.size() >= kCapacity)
        store.entries.clear();
    SharedAttributes shared = std::make_shared<const TlTextAttributes>(attributes);
    store.entries.emplace(hash, shared);
    store.last = shared;
    return shared;
}

TlAttributedString::TlAttributedString(std::u16string text, const TlTextAttributes& attributes) : m_text(std::move(text))
{
    if (!m_text.empty())
        m_runs.push_back(Run{0, Share(attributes)});
}

TlAttributedString TlAttributedString::WithImage(std::string pngData, double width, double height)
{
    auto attachment = std::make_shared<TlTextAttachment>();
    attachment->pngData = std::move(pngData);
    attachment->width = width;
    attachment->height = height;
    attachment->fileName = "foo.png";
    TlTextAttributes attributes;
    attributes.attachment = std::move(attachment);
    return TlAttributedString(std::u16string(1, kTlAttachmentCharacter), attributes);
}

// Comparing run by run is enough because neighbours with equal attributes are always joined, so
// equal texts with equal attributes are cut at the same places.
bool TlAttributedString::operator==(const TlAttributedString& other) const
{
    if (m_text != other.m_text || m_runs.size() != other.m_runs.size())
        return false;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        const Run& otherRun = other.m_runs[i];
        if (run.start != otherRun.start || (run.attributes != otherRun.attributes && !(*run.attributes == *otherRun.attributes)))
            return false;
    }
    return true;
}

// Finds the first run that starts after index and steps back one: with runs at 0, 5 and 9, index 7
// finds the run at 9 and gives run 1. The string must have a run.
size_t TlAttributedString::RunAt(size_t index) const
{
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), index, [](size_t p, const Run& run) { return p < run.start; });
    return static_cast<size_t>(it - m_runs.begin()) - 1;
}

// The position must lie below the text's length. Cutting a single run of 10 units at 4 leaves runs
// at 0 and 4 and returns 1.
size_t TlAttributedString::SplitAt(size_t position)
{
    // The index of the run that starts at position, made by cutting the run that holds it.
    size_t index = RunAt(position);
    if (m_runs[index].start == position)
        return index;
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, Run{position, m_runs[index].attributes});
    return index + 1;
}

void TlAttributedString::MergeRuns()
{
    std::vector<Run> merged;
    for (Run& run : m_runs) {
        // Dropping a run is enough to join it to the one before, since that one now reaches to the
        // next start.
        if (!merged.empty() && (merged.back().attributes == run.attributes || *merged.back().attributes == *run.attributes))
            continue;
        merged.push_back(std::move(run));
    }
    m_runs = std::move(merged);
}

template <class TChange>
void TlAttributedString::Change(TlTextRange range, TChange change)
{
    size_t start = std::min(range.location, m_text.size());
    // The length is cut to the text's size before the addition, so a huge length meaning "to the
    // end" cannot wrap: in a text of 10, location 4 gives 4 + 10, cut to 10.
    size_t end = std::min(range.location + std::min(range.length, m_text.size()), m_text.size());
    if (start >= end)
        return;
    size_t first = SplitAt(start);
    // No run starts at the text's end, so there the run count serves. For range 3 to 6 of a single
    // run of 10 units the cuts give runs at 0, 3 and 6, and only run 1 is changed.
    size_t last = end < m_text.size() ? SplitAt(end) : m_runs.size();
    first = SplitAt(start);
    for (size_t i = first; i < last; ++i) {
        // The change is made to a copy, as other runs and strings may hold the same attributes.
        TlTextAttributes changed = *m_runs[i].attributes;
        change(changed);
        m_runs[i].attributes = Share(changed);
    }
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
    // The new run starts at the old length, so this has to come before the text grows.
    if (m_runs.empty() || !(*m_runs.back().attributes == attributes))
        m_runs.push_back(Run{m_text.size(), Share(attributes)});
    m_text += text;
}

// An index at or past the end gives empty attributes and an empty range at the end. The reference
// is to attributes a run holds, so do not keep it across an edit.
const TlTextAttributes& TlAttributedString::AttributesAtIndex(size_t index, TlTextRange* effectiveRange) const
{
    static const TlTextAttributes none;
    if (index >= m_text.size()) {
        if (effectiveRange != nullptr)
            *effectiveRange = TlTextRange{m_text.size(), 0};
        return none;
    }
    const size_t run = RunAt(index);
    if (effectiveRange != nullptr)
        *effectiveRange = TlTextRange{m_runs[run].start, RunEnd(run) - m_runs[run].start};
    return *m_runs[run].attributes;
}
