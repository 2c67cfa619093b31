// The character-data operations the layer uses.
#pragma once

class CktXmlCharacters;
class CktXmlElement;

class CktXmlCharactersInternal {
public:
    virtual ~CktXmlCharactersInternal() = default;
    virtual CktXmlCharacters* Clone(CktXmlElement* element) = 0;
};
