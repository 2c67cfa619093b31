// The fuzz entry points. Each takes outside input as the program meets it and answers whether
// the input was accepted whole; every other outcome must be a refusal with the layer's own
// error, never a crash, a hang or a leak. The fuzzers call them from LLVMFuzzerTestOneInput,
// and the replay test calls them on the checked-in seeds and regression inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TlFuzz {

// A zip archive loaded, and every entry read to its end and closed.
bool LoadZipArchive(const uint8_t* data, size_t size);
// A plain XML document read into document classes with full schema checking.
bool ReadTypedDocument(const uint8_t* data, size_t size);
// A map archive opened as the document storage opens it, with FuzzPassword when encrypted.
bool OpenDocumentArchive(const uint8_t* data, size_t size);
// A small XML file read by the simple reader.
bool ReadSimpleDocument(const uint8_t* data, size_t size);

// RTF read into an attributed string; what was read is written as RTF and must read again.
bool ReadRtf(const uint8_t* data, size_t size);
// Picture bytes made into an image, measured and, for a bitmap, encoded again.
bool DecodePicture(const uint8_t* data, size_t size);
// HTML of another program pasted into a topic's notes; what was read, copied out of the notes
// as HTML, must read again with the same text.
bool ReadNotesHtml(const uint8_t* data, size_t size);
// Starts the application the paste target needs, in a home of its own, and takes it down at exit:
// for programs that run none of their own (the fuzzer, the seed writer).
void PasteStartApplication();
// Bytes of one flavour on the clipboard pasted into a small map (the first byte picks the
// flavour, the second the kind of paste); a paste that went in undoes, redoes, lays out and
// writes a map that opens again.
bool PasteClip(const uint8_t* data, size_t size);
// Inputs of PasteClip by name: every flavour a copy of a branch writes, an outline, a link and
// a file-name block.
std::vector<std::pair<std::string, std::vector<unsigned char>>> PasteSeeds();
// Bytes of one flavour dragged from another program and dropped on a small map in a view (the
// first byte picks the flavour, the second the place, the keys held and the effects allowed);
// a drop that went in undoes, redoes, lays out and writes a map that opens again.
bool DropClip(const uint8_t* data, size_t size);
// Inputs of DropClip by name: the paste seeds dropped onto a topic, beside one, on a
// relationship and on the background.
std::vector<std::pair<std::string, std::vector<unsigned char>>> DropSeeds();

// The password of the encrypted seeds.
extern const char FuzzPassword[];

}  // namespace TlFuzz

// Compiled into a fuzzer, a target's source defines the libFuzzer entry point with this.
#define TL_FUZZ_ENTRY_POINT(function)                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)    \
    {                                                                          \
        function(data, size);                                                  \
        return 0;                                                              \
    }
