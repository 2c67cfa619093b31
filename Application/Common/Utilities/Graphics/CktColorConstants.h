#pragma once

#include "CktRGBAColor.h"

// Colours that several drawing modules share, made at static initialisation and kept to the end.

// Plain Quartz colours in the generic RGB space.
extern const CGColorRef kWhiteCGColor;
extern const CGColorRef kBlackCGColor;

extern const CktRGBAColor kWhiteColor;
extern const CktRGBAColor kImageEditorHandleFillColor;
extern const CktRGBAColor kImageEditorLineColor;
extern const CktRGBAColor kHintStripFrameColor;
extern const CktRGBAColor kHintStripFillColor;
extern const CktRGBAColor kHintStripDarkColor;
extern const CktRGBAColor kHintStripLightColor;

// Selection colours while the map view has the focus, and otherwise (images and printouts too).
extern const CktRGBAColor kSelectionFillColor;
extern const CktRGBAColor kSelectionLineColor;
extern const CktRGBAColor kSelectionDarkColor;
extern const CktRGBAColor kSelectionLightColor;
extern const CktRGBAColor kUnfocusedSelectionFillColor;
extern const CktRGBAColor kUnfocusedSelectionLineColor;
extern const CktRGBAColor kUnfocusedSelectionDarkColor;
extern const CktRGBAColor kUnfocusedSelectionLightColor;
