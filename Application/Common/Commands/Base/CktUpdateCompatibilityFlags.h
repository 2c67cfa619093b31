// The done flags of the once-only document conversions: custom attributes of the map under the
// compatibility namespace, "true" when the conversion has run.
#pragma once

class CktDocument;

class CktUpdateCompatibilityFlags {
public:
    static bool IsCategoriesUpdated(CktDocument* document);
    static void SetCategoriesUpdated(CktDocument* document, bool updated);
    static bool IsVisibilityStyleUpdated(CktDocument* document);
    static void SetVisibilityStyleUpdated(CktDocument* document, bool updated);

private:
    static bool IsUpdated(CktDocument* document, const char16_t* attribute);
    static void SetUpdated(CktDocument* document, const char16_t* attribute, bool updated);
};
