// The yard's English voice group "vo_courtyard_english": every line the
// vet and the customers say in the yard (the vet calling the next patient,
// the owner's hello or complaint, both goodbyes, the vet's words while
// feeding, stroking and after a fetched ball), in its list
// Sfx/vo_courtyard_english.txt and its events' settings
// settings/vo_courtyard_english_sfx.txt. espeak-ng speaks them, a voice
// for each of the two vets and the two customers.
#pragma once

namespace Kit {
class OutputFolder;
}

namespace YardVoices {

// The sound files, the list and the settings; false when a line could not
// be spoken.
bool WriteFiles(Kit::OutputFolder& common);

} // namespace YardVoices
