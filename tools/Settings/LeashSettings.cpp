/*
 * Adds a default-built rope to the caller's cast, writing no file.
 */
#include "tools/Settings/LeashSettings.h"

#include "Game/Horses/Leash.h"
#include "tools/Kit/SettingsText.h"

void AddLeashSettings(Kit::SettingsText& cast)
{
    Leash leash;
    cast.Add("Leash", leash);
}
