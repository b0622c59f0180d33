// The garden's level folder, "<CP>\levels\garden\": one sector of "Ground"
// under the flower beds ("garden_flowers_a" and "garden_flowers_b", which
// the garden shows by the beds' stage), the walk "Garden Path" past the
// three beds that are worked, the garden's tuning ("GardenParameter") and
// its two sprays, the water and the seeds, with their picture.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes sector.txt, level.txt, general.txt, paths.txt, particles.txt and
// spray.tga; false when a file could not be written.
bool WriteGarden(Kit::OutputFolder& garden);
