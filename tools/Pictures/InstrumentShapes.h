// InstrumentShapes: the treatment room's instruments and medicines drawn
// in a 64 x 64 design box, the working end at the upper left, where the
// tool cursor's point is. The drawer's icons draw them smaller on a plate,
// the cursors full size. Progress (0 to 1) is the frame of an animated
// cursor: the glove's squeeze, the forceps closing, the blood test filling,
// a loaded syringe, swab or tube emptying.
#pragma once

#include "tools/Kit/ExaminationAtlas.h"
#include "tools/Pictures/Pen.h"

#include <string>

namespace InstrumentShapes {

constexpr Kit::Rgba Ink { 38, 32, 28, 255 };

// False for a name that is no instrument.
bool DrawInstrument(const Pen& box, const std::string& name, float progress);
// A syringe holding the colour, a tube of ointment of the colour (full at
// progress 0), the disinfectant's swab (soaked at 0).
void DrawLoadedSyringe(const Pen& box, Kit::Rgba load, float progress);
void DrawOintmentTube(const Pen& box, Kit::Rgba load, float progress);
void DrawDisinfectantSwab(const Pen& box, float progress);
// The default cursor: a hand pointing to the upper left.
void DrawHand(const Pen& box);
// A medicine as its drawer shows it: a tube for an ointment, else a vial
// (the disinfectant a bottle), with its letters.
void DrawMedicine(const Pen& box, const Kit::ExaminationIcon& icon, const Kit::Typeface& letters);

} // namespace InstrumentShapes
