// The treatment room's three sprite sheets ("instruments.tga",
// "medicines.tga", "interface.tga"), laid out as Kit::ExaminationAtlas
// says: each drawer item and menu button in its three states (on a light
// plate; on a gold one when selected; greyed and faint when inactive), and
// the tool cursor's sprites, each frame of an animated one a step further.
// Everything is drawn with a dark outline, so it reads on the drawer's grey
// band and over the patient alike.
#pragma once

#include "tools/Kit/ExaminationAtlas.h"
#include "tools/Kit/Picture.h"
#include "tools/Kit/Typeface.h"

struct ExaminationFaces
{
    const Kit::Typeface& letters; // a medicine's letters on its label
    const Kit::Typeface& glyph; // the help button's question mark
};

// The sheet with its sprites drawn, clear between them.
Kit::Picture ExaminationAtlasPicture(const ExaminationFaces& faces, Kit::ExaminationSheet sheet);
