// The yard's dressing beside its buildings: smoke from a chimney on the
// first house and a sign before the practice (in the level, where the
// intro sees them), smoke from the second house's chimney, and the smoke's
// picture, "smoke.tga" of the yard's level folder.
#pragma once

#include <string>

namespace Kit {
class LevelText;
}

void AddChimneyAndSign(Kit::LevelText& level);
// "particles.txt", the cast "Particles": the second house's chimney.
std::string YardParticles();
// The bytes of "smoke.tga": a soft white puff, opaque in the middle and
// clear at the rim.
std::string SmokePicture();
