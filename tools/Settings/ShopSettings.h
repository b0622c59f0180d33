// The town shops' and the academy's settings: their goods, books and
// exams ("CityShopMenuState_Items.txt", "AcademyMenuState_Items.txt", made
// by class name into the casts "Shop" and "Academy") and each screen's own
// cast with the game time a visit costs and the clock shown.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes the four files into the settings folder; false when it could not.
bool WriteShopSettings(Kit::OutputFolder& settings);
