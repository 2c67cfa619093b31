// A font face at a point size, found by PostScript name through fontconfig. Names of the usual
// Mac faces (Arial, Helvetica, Times, Courier and their styled PostScript names) stand for the
// metric-compatible Liberation faces.
#pragma once

#include <memory>
#include <optional>
#include <string>

class TlFont {
public:
    enum : unsigned { kItalicTrait = 1, kBoldTrait = 2 };

    // The face of that PostScript name, full name or family name (its regular face); none when
    // no installed face answers to it.
    static std::optional<TlFont> WithName(const std::string& name, float pointSize);
    // The default user-interface face.
    static TlFont SystemFont(float pointSize);

    // The face of the same family with the trait added; the font itself when there is none.
    TlFont ConvertToHaveTrait(unsigned trait) const;
    unsigned GetTraits() const;

    // The name the font was asked by when it was a stand-in name, else the face's own.
    const std::string& GetPostScriptName() const;
    const std::string& GetFamilyName() const;
    // The face's style, "Regular", "Bold", "Italic", "Bold Italic" or another; may be empty.
    const std::string& GetStyleName() const;
    float GetPointSize() const { return m_pointSize; }
    TlFont WithSize(float pointSize) const;

    // What a text engine needs to select the face.
    const std::string& GetFaceFamily() const;
    int GetFaceWeight() const;  // CSS/OpenType weight, 400 regular, 700 bold
    bool IsFaceItalic() const;
    int GetFaceWidth() const;   // fontconfig width, 100 normal

    bool operator==(const TlFont& other) const;
    bool operator!=(const TlFont& other) const { return !(*this == other); }

    struct Face;

private:
    TlFont(std::shared_ptr<const Face> face, std::string name, float pointSize)
        : m_face(std::move(face)), m_name(std::move(name)), m_pointSize(pointSize) {}

    std::shared_ptr<const Face> m_face;
    std::string m_name;
    float m_pointSize = 12.0f;
};
