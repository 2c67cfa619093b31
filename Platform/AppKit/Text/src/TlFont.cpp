#include "AppKit/TlFont.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

// The weight is on the OpenType scale and the width on fontconfig's own; 400 and 100 are their
// normal values.
struct TlFont::Face {
    std::string postScriptName;
    std::string family;
    std::string style;
    std::string file;
    int index = 0;
    int weight = 400;
    bool italic = false;
    int width = 100;
    // The Mac family a Liberation face stands in for, or empty.
    std::string standInFamily;
};

namespace TlFontLookup {

struct StandIn {
    const char* macFamily;
    const char* namePrefix;  // of the PostScript names
    const char* nameSuffix;  // after the style ("MT", "PSMT"), or empty
    const char* liberationFamily;
};

const StandIn kStandIns[] = {
    {"Arial", "Arial", "MT", "Liberation Sans"},
    {"Helvetica", "Helvetica", "", "Liberation Sans"},
    {"Times New Roman", "TimesNewRomanPS", "MT", "Liberation Serif"},
    {"Times", "Times", "", "Liberation Serif"},
    {"Courier New", "CourierNewPS", "MT", "Liberation Mono"},
    {"Courier", "Courier", "", "Liberation Mono"},
};

using FacePtr = std::shared_ptr<const TlFont::Face>;

std::string GetString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    // The string belongs to the pattern, so it is copied out before ListFaces destroys the font
    // set.
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value != nullptr)
        return reinterpret_cast<const char*>(value);
    return {};
}

FacePtr FaceFromPattern(FcPattern* pattern)
{
    auto face = std::make_shared<TlFont::Face>();
    face->postScriptName = GetString(pattern, FC_POSTSCRIPT_NAME);
    face->family = GetString(pattern, FC_FAMILY);
    face->style = GetString(pattern, FC_STYLE);
    face->file = GetString(pattern, FC_FILE);
    FcPatternGetInteger(pattern, FC_INDEX, 0, &face->index);
    double weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) != FcResultMatch) {
        int whole = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &whole);
        weight = whole;
    }
    // Fontconfig's regular 80 becomes 400 and its bold 200 becomes 700, the scale that IsBold and
    // ClosestFace count in.
    face->weight = static_cast<int>(FcWeightToOpenTypeDouble(weight));
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    face->italic = slant != FC_SLANT_ROMAN;
    double width = FC_WIDTH_NORMAL;
    if (FcPatternGetDouble(pattern, FC_WIDTH, 0, &width) != FcResultMatch) {
        int whole = FC_WIDTH_NORMAL;
        FcPatternGetInteger(pattern, FC_WIDTH, 0, &whole);
        width = whole;
    }
    face->width = static_cast<int>(width);
    return face;
}

// The faces whose object equals the value, ordered by file so that the choice is stable.
std::vector<FacePtr> ListFaces(const char* object, const std::string& value)
{
    std::vector<FacePtr> faces;
    if (value.empty() || !FcInit())
        return faces;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(value.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, FC_WEIGHT,
                                            FC_SLANT, FC_WIDTH, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set != nullptr) {
        for (int i = 0; i < set->nfont; ++i) {
            FacePtr face = FaceFromPattern(set->fonts[i]);
            if (!face->file.empty())
                faces.push_back(face);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // The index orders the faces inside one collection file. FindFace takes the first face and
    // ClosestFace keeps the first of equals, so both depend on this order.
    std::sort(faces.begin(), faces.end(), [](const FacePtr& a, const FacePtr& b) {
        return a->file != b->file ? a->file < b->file : a->index < b->index;
    });
    return faces;
}

bool IsBold(const TlFont::Face& face) { return face.weight >= 600; }

// Of the faces, the one closest to the wanted boldness, slant and width.
FacePtr ClosestFace(const std::vector<FacePtr>& faces, bool bold, bool italic, int width)
{
    FacePtr best;
    int bestScore = 0;
    for (const FacePtr& face : faces) {
        // Boldness outweighs slant, and slant outweighs the usual differences of width and weight.
        // When a bold upright face of width 100 is wanted, a bold italic of 700 scores 10000 and a
        // regular upright of 400 scores 100000 + 300, so the bold italic wins.
        int score = (IsBold(*face) != bold ? 100000 : 0) + (face->italic != italic ? 10000 : 0) +
                    std::abs(face->width - width) * 10 + std::abs(face->weight - (bold ? 700 : 400));
        if (!best || score < bestScore) {
            best = face;
            bestScore = score;
        }
    }
    return best;
}

// "Arial-BoldItalicMT" and the like: the stand-in and the style the name asks for.
FacePtr FindStandInFace(const std::string& name, std::string* standInFamily)
{
    for (const StandIn& standIn : kStandIns) {
        bool bold = false;
        bool italic = false;
        bool known = false;
        if (name == standIn.macFamily) {
            known = true;
        } else {
            std::string prefix = standIn.namePrefix;
            if (name.compare(0, prefix.size(), prefix) != 0)
                continue;
            std::string rest = name.substr(prefix.size());
            std::string suffix = standIn.nameSuffix;
            // "Arial-BoldItalicMT" leaves "-BoldItalicMT" after the prefix and "-BoldItalic" after
            // this step, which the map reads as bold and italic. "ArialMT" leaves an empty style,
            // the regular one.
            if (!suffix.empty() && rest.size() >= suffix.size() && rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) == 0)
                rest.resize(rest.size() - suffix.size());
            static const std::map<std::string, std::pair<bool, bool>> styles = {
                {"", {false, false}},           {"-Bold", {true, false}},          {"-Italic", {false, true}},
                {"-Oblique", {false, true}},     {"-BoldItalic", {true, true}},     {"-BoldOblique", {true, true}},
                {"-Roman", {false, false}},      {"-Regular", {false, false}}};
            auto found = styles.find(rest);
            // A prefix can match by chance: "TimesNewRomanPS-BoldMT" against Times leaves
            // "NewRomanPS-BoldMT", which is no style.
            if (found == styles.end())
                continue;
            known = true;
            bold = found->second.first;
            italic = found->second.second;
        }
        if (!known)
            continue;
        FacePtr face = ClosestFace(ListFaces(FC_FAMILY, standIn.liberationFamily), bold, italic, 100);
        if (face) {
            *standInFamily = standIn.macFamily;
            return face;
        }
    }
    return nullptr;
}

FacePtr FindFace(const std::string& name, std::string* standInFamily)
{
    standInFamily->clear();
    std::vector<FacePtr> faces = ListFaces(FC_POSTSCRIPT_NAME, name);
    if (faces.empty())
        faces = ListFaces(FC_FULLNAME, name);
    if (!faces.empty())
        return faces.front();
    faces = ListFaces(FC_FAMILY, name);
    if (!faces.empty())
        return ClosestFace(faces, false, false, 100);
    return FindStandInFace(name, standInFamily);
}

// Lookups are cached per name; fonts are asked for on every layout.
struct CacheEntry {
    FacePtr face;
};

// One cache for the whole process, without a lock, so lookups belong on one thread.
std::map<std::string, CacheEntry>& Cache()
{
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

FacePtr CachedFace(const std::string& name)
{
    auto found = Cache().find(name);
    if (found != Cache().end())
        return found->second.face;
    // Names come from documents too: the cache is emptied rather than grown without end.
    if (Cache().size() >= 4096)
        Cache().clear();
    std::string standIn;
    FacePtr face = FindFace(name, &standIn);
    if (face && !standIn.empty()) {
        auto copy = std::make_shared<TlFont::Face>(*face);
        copy->standInFamily = standIn;
        face = copy;
    }
    // A failed lookup is stored as a null face, so an unknown name costs the search only once
    // until the cache is emptied.
    Cache()[name] = CacheEntry{face};
    return face;
}

// The PostScript name of a stand-in face in its Mac family.
std::string StandInName(const std::string& macFamily, bool bold, bool italic)
{
    for (const StandIn& standIn : kStandIns) {
        if (macFamily != standIn.macFamily)
            continue;
        // Arial with both traits gives "Arial-BoldItalicMT", and with none plain "Arial".
        // FindStandInFace accepts the forms built here, so the name can be looked up again.
        std::string style = bold && italic ? "-BoldItalic" : bold ? "-Bold" : italic ? "-Italic" : "";
        if (style.empty())
            return standIn.macFamily;
        return std::string(standIn.namePrefix) + style + standIn.nameSuffix;
    }
    return macFamily;
}

// The face of the family closest to the traits; asked once per family and traits.
FacePtr FaceWithTraits(const std::string& family, bool bold, bool italic, int width)
{
    // Null results are kept too. The map is not emptied: its families come from faces already
    // found.
    static std::map<std::tuple<std::string, bool, bool, int>, FacePtr> faces;
    auto key = std::make_tuple(family, bold, italic, width);
    auto found = faces.find(key);
    if (found != faces.end())
        return found->second;
    FacePtr face = ClosestFace(ListFaces(FC_FAMILY, family), bold, italic, width);
    faces[key] = face;
    return face;
}

}  // namespace TlFontLookup

std::optional<TlFont> TlFont::WithName(const std::string& name, float pointSize)
{
    TlFontLookup::FacePtr face = TlFontLookup::CachedFace(name);
    if (!face)
        return std::nullopt;
    bool ownName = face->standInFamily.empty() && !face->postScriptName.empty();
    return TlFont(face, ownName ? face->postScriptName : name, pointSize);
}

TlFont TlFont::SystemFont(float pointSize)
{
    if (std::optional<TlFont> font = WithName("Helvetica", pointSize))
        return *font;
    // This face has no file, only a generic family name for the text engine to ask for. It is made
    // once, so fallback fonts share it.
    static TlFontLookup::FacePtr fallback = [] {
        auto face = std::make_shared<TlFont::Face>();
        face->family = "sans-serif";
        face->style = "Regular";
        face->postScriptName = "sans-serif";
        return face;
    }();
    return TlFont(fallback, fallback->postScriptName, pointSize);
}

// Adds traits and never takes one away: bold on an italic font asks for bold italic. The font
// comes back unchanged when it has the trait already or its family has no fitting face.
TlFont TlFont::ConvertToHaveTrait(unsigned trait) const
{
    bool bold = TlFontLookup::IsBold(*m_face) || (trait & kBoldTrait) != 0;
    bool italic = m_face->italic || (trait & kItalicTrait) != 0;
    if (bold == TlFontLookup::IsBold(*m_face) && italic == m_face->italic)
        return *this;
    TlFontLookup::FacePtr face = TlFontLookup::FaceWithTraits(m_face->family, bold, italic, m_face->width);
    // ClosestFace returns the nearest face even when none fits, so both traits are checked here.
    if (!face || TlFontLookup::IsBold(*face) != bold || face->italic != italic)
        return *this;
    if (!m_face->standInFamily.empty()) {
        // The face in the traits cache is shared and carries no Mac family, so the mark goes on a
        // copy.
        auto copy = std::make_shared<TlFont::Face>(*face);
        copy->standInFamily = m_face->standInFamily;
        return TlFont(copy, TlFontLookup::StandInName(m_face->standInFamily, bold, italic), m_pointSize);
    }
    return TlFont(face, face->postScriptName, m_pointSize);
}

unsigned TlFont::GetTraits() const
{
    return (TlFontLookup::IsBold(*m_face) ? kBoldTrait : 0u) | (m_face->italic ? kItalicTrait : 0u);
}

const std::string& TlFont::GetPostScriptName() const { return m_name; }
const std::string& TlFont::GetFamilyName() const { return m_face->standInFamily.empty() ? m_face->family : m_face->standInFamily; }
const std::string& TlFont::GetStyleName() const { return m_face->style; }
const std::string& TlFont::GetFaceFamily() const { return m_face->family; }
int TlFont::GetFaceWeight() const { return m_face->weight; }
bool TlFont::IsFaceItalic() const { return m_face->italic; }
int TlFont::GetFaceWidth() const { return m_face->width; }

TlFont TlFont::WithSize(float pointSize) const { return TlFont(m_face, m_name, pointSize); }

bool TlFont::operator==(const TlFont& other) const
{
    return m_name == other.m_name && m_pointSize == other.m_pointSize
           && (m_face == other.m_face
               || (m_face->file == other.m_face->file && m_face->index == other.m_face->index && m_face->family == other.m_face->family));
}
