// People: the avatar and the customers, passers-by and shopkeepers, from
// the game's part tables (AvatarData) and model descriptions
// (ModelDescription): the avatar's skeleton "Avatar_Generic_Model.sn2",
// every part mesh AvatarData names for the four bases with its textures,
// the NPC rows' mesh options, skins and textures, each shopkeeper's model,
// and every animation those rows name, with the avatar's own.
#pragma once

class SampleWriter;

void WritePeople(SampleWriter& sample);
