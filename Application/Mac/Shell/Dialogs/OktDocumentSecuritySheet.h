// The document security sheet of a map window: the open password typed twice, never shown and
// never filled in beforehand, with the choice of remembering it in the keychain once the map has
// a file. OK sets it through the protect-document command; the modify protection stays as it is.
#pragma once

#include <string>

class OktMapDocument;

class OktDocumentSecuritySheet {
public:
    // The error line's string key for the two fields once typed in (empty: no error), and
    // whether OK may be pressed: both empty, or a password of 8 to 40 characters typed the same
    // twice.
    static std::string ErrorKey(const std::string& password, const std::string& verify);
    static bool IsAcceptable(const std::string& password, const std::string& verify);

    // Shows the sheet over the document's window; true when the password was set.
    static bool Run(OktMapDocument* document);
    // What OK does with the typed password.
    static void Apply(OktMapDocument* document, const std::string& password, bool remember);
};
